// The inspector over objects: which rows it shows for one or several
// objects, agreement, writes to every object, the host's events, and the
// lifetimes of inspected objects and running editors.
#include "InspectorSamples.h"

#include "inspector/StandardPropertyEditors.h"
#include "toolkit/Application.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"

#include <QLineEdit>
#include <QTest>

#include <map>

namespace {

using A = TELPropEditorAttribute;

// The main window's seven layout properties.
void LayoutFilter(TObject*, TObject*, const TPropInfo& prop, bool& include) {
  // The filter keeps a property only when its exact name is in this fixed list of seven, whatever
  // its type. QStringList::contains matches case-sensitively by default.
  include = QStringList{"Caption", "Width", "Left", "Top", "Height", "Visible", "Anchors"}.contains(prop.Name);
}

// Both objects are of the same sample class and are owned by form. Tests that add both therefore
// meet the several-objects rules while the two classes still match.
class InspectorRows : public InspectorTest {
 protected:
  TInspected* first = new TInspected(form);
  TInspected* second = new TInspected(form);
};

TEST_F(InspectorRows, OneObjectShowsEveryPropertyWithGetterAndSetterSortedByName) {
  inspector->Add(first);
  // Name and the tab order show for one object only; Version has no setter,
  // OnClick is an event.
  EXPECT_EQ(Captions(), QStringList({"Amount", "Big", "Buddy", "Caption", "Color", "Count", "Day", "Detail",
                                     "Enabled", "Flag", "Huge", "Keys", "Letter", "Mode", "Name", "Order", "Ratio",
                                     "Result", "Sides", "Tag", "Text", "Value"}));
}

// Adding a second object of the same class drops the rows that allow one object only. Name and
// Order go, while a shared row such as Count stays.
TEST_F(InspectorRows, SeveralObjectsHideTheRowsThatAllowOneObjectOnly) {
  inspector->Add(first);
  inspector->Add(second);
  EXPECT_FALSE(Captions().contains("Name"));
  EXPECT_FALSE(Captions().contains("Order"));
  EXPECT_TRUE(Captions().contains("Count"));
}

// Only properties that have the same name and the same type in both classes remain. With these two
// sample classes that leaves three rows.
TEST_F(InspectorRows, ObjectsOfDifferentClassesShareOnlyPropertiesOfTheSameNameAndType) {
  auto* other = new TInspOther(form);
  inspector->Add(first);
  inspector->Add(other);
  // Mode is an enumeration in one class and a string in the other.
  EXPECT_EQ(Captions(), QStringList({"Count", "Tag", "Text"}));
}

// The rows are built again after each Add. Adding the edit box narrows the list to what the filter
// keeps in both controls.
TEST_F(InspectorRows, TheLayoutFilterOverALabelAndAnEditBox) {
  auto* label = new TLabel(form);
  auto* edit = new TEdit(form);
  inspector->OnFilterProp = LayoutFilter;
  inspector->Add(label);
  EXPECT_EQ(Captions(), QStringList({"Anchors", "Caption", "Height", "Left", "Top", "Visible", "Width"}));
  inspector->Add(edit);
  // The edit box has no Caption.
  EXPECT_EQ(Captions(), QStringList({"Anchors", "Height", "Left", "Top", "Visible", "Width"}));
}

// A property without a setter shows only once pkReadOnly is among the kinds, and then it is
// read-only. Setting the kinds builds the rows again, and pkEvents alone leaves just the event
// row.
TEST_F(InspectorRows, ReadOnlyPropertiesShowOnlyWithTheirKind) {
  inspector->Add(first);
  EXPECT_FALSE(Captions().contains("Version"));
  inspector->SetPropKinds({TELPropertyInspectorPropKind::pkProperties, TELPropertyInspectorPropKind::pkReadOnly});
  ASSERT_TRUE(Captions().contains("Version"));
  EXPECT_TRUE(Row("Version")->ReadOnly());
  EXPECT_EQ(Value("Version"), "7");
  inspector->SetPropKinds({TELPropertyInspectorPropKind::pkEvents});
  EXPECT_EQ(Captions(), QStringList({"OnClick"}));
}

// When the objects disagree the row shows an empty text. A typed value is written to both objects,
// after which they agree and the row shows it.
TEST_F(InspectorRows, DifferingValuesShowEmptyAndATypedValueGoesToEveryObject) {
  first->SetCount(1);
  second->SetCount(2);
  inspector->Add(first);
  inspector->Add(second);
  EXPECT_EQ(Value("Count"), "");
  Type("Count", "10");
  EXPECT_EQ(first->Count(), 10);
  EXPECT_EQ(second->Count(), 10);
  EXPECT_EQ(Value("Count"), "10");
  EXPECT_TRUE(Errors().isEmpty());
}

// SetDisplayValue compares the text with what the row shows. "5" over a Count of 5 neither calls
// the setter, which countWrites would reveal, nor fires OnModified. "6" fires OnModified exactly
// once.
TEST_F(InspectorRows, TheSameTextWritesNothingAndReportsNothing) {
  int modified = 0;
  inspector->OnModified = [&](TObject*) { ++modified; };
  first->SetCount(5);
  const int writes = first->countWrites;
  inspector->Add(first);
  Row("Count")->SetDisplayValue("5");
  EXPECT_EQ(first->countWrites, writes);
  EXPECT_EQ(modified, 0);
  Row("Count")->SetDisplayValue("6");
  EXPECT_EQ(modified, 1);
}

// In read-only mode every row reports esSimple and ReadOnly. The double click on Enabled then
// leaves it True instead of moving it to the next value.
TEST_F(InspectorRows, ReadOnlyInspectorShowsPlainTextAndDoubleClickDoesNothing) {
  inspector->Add(first);
  inspector->SetReadOnly(true);
  for (int r = 0; r < inspector->RowCount(); ++r) {
    EXPECT_EQ(inspector->ItemAtRow(r)->EditStyle(), TELPropEditStyle::esSimple);
    EXPECT_TRUE(inspector->ItemAtRow(r)->ReadOnly());
  }
  Row("Enabled")->DblClick();
  EXPECT_TRUE(first->Enabled());
}

// A double click on a row with a value list steps to the next value, so Enabled goes from True to
// False and back to True.
TEST_F(InspectorRows, DoubleClickAndCtrlEnterMoveToTheNextValue) {
  inspector->Add(first);
  Row("Enabled")->DblClick();
  EXPECT_FALSE(first->Enabled());
  Row("Enabled")->DblClick();
  EXPECT_TRUE(first->Enabled());
  // The sorted list is imAuto, imOff, imOn: Ctrl+Enter commits the typed
  // imAuto, then moves to the value after it.
  Application().Guard([&] { inspector->SetRow(Row("Mode")->Row()); });
  QLineEdit* edit = inspector->InplaceEditor()->LineEdit();
  edit->selectAll();
  QTest::keyClicks(edit, "imauto");
  QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  // After Ctrl+Enter the object holds imOff, not the typed imAuto, and the editor shows that new
  // text wholly selected.
  EXPECT_EQ(first->Mode(), TInspMode::imOff);
  EXPECT_EQ(edit->text(), "imOff");
  EXPECT_EQ(edit->selectedText(), "imOff");
}

// ---- sets over several objects ----

class InspectorAnchors : public InspectorTest {
 protected:
  // The two labels share akLeft but differ in akTop and akBottom, and neither has akRight. Over
  // both controls, akTop and akBottom disagree, akLeft agrees as True and akRight agrees as False.
  InspectorAnchors() {
    top->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop});
    bottom->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akBottom});
    inspector->OnFilterProp = LayoutFilter;
  }
  TLabel* top = new TLabel(form);
  TLabel* bottom = new TLabel(form);
};

// Expanding inserts the four elements as indented rows right after Anchors, each shown as True or
// False. Typing True into one element adds only that element, and the Anchors text is rebuilt from
// the new set.
TEST_F(InspectorAnchors, OneControlShowsItsMembersAndTakesAnElement) {
  inspector->Add(top);
  EXPECT_EQ(Value("Anchors"), "[akLeft,akTop]");
  Row("Anchors")->Expand();
  EXPECT_EQ(Captions().mid(1, 4), QStringList({"  akLeft", "  akTop", "  akRight", "  akBottom"}));
  EXPECT_EQ(Value("Anchors.akLeft"), "True");
  EXPECT_EQ(Value("Anchors.akRight"), "False");
  Type("Anchors.akRight", "True");
  EXPECT_EQ(top->Anchors(), TAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight}));
  EXPECT_EQ(Value("Anchors"), "[akLeft,akTop,akRight]");
}

// The whole set disagrees, so Anchors shows empty, and so does each element that disagrees.
// Writing akRight changes only that element in each control: top keeps akTop, bottom keeps
// akBottom, and both gain akRight.
TEST_F(InspectorAnchors, AnElementSetOnTwoControlsKeepsEachControlsOtherElements) {
  inspector->Add(top);
  inspector->Add(bottom);
  EXPECT_EQ(Value("Anchors"), "");
  Row("Anchors")->Expand();
  EXPECT_EQ(Value("Anchors.akLeft"), "True");
  EXPECT_EQ(Value("Anchors.akTop"), "");
  EXPECT_EQ(Value("Anchors.akRight"), "False");
  EXPECT_EQ(Value("Anchors.akBottom"), "");
  Type("Anchors.akRight", "True");
  EXPECT_EQ(top->Anchors(), TAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight}));
  EXPECT_EQ(bottom->Anchors(), TAnchors({TAnchorKind::akLeft, TAnchorKind::akRight, TAnchorKind::akBottom}));
  EXPECT_EQ(Value("Anchors.akRight"), "True");
}

// "yes" is refused with one message, the set is unchanged, and the in-place editor goes back to
// the shown "True". "fALSE" is accepted whatever its letter case and removes akLeft.
TEST_F(InspectorAnchors, AnElementTakesTrueAndFalseInAnyCaseAndRefusesOtherText) {
  inspector->Add(top);
  Row("Anchors")->Expand();
  Type("Anchors.akLeft", "yes");
  EXPECT_EQ(Errors(), QStringList({"Invalid property value"}));
  EXPECT_EQ(top->Anchors(), TAnchors({TAnchorKind::akLeft, TAnchorKind::akTop}));
  EXPECT_EQ(inspector->InplaceEditor()->Text(), "True");
  Type("Anchors.akLeft", "fALSE");
  EXPECT_EQ(top->Anchors(), TAnchors({TAnchorKind::akTop}));
}

// Collapse deletes the sub-rows, and a second Expand on an expanded row adds none. Four sub-rows
// remain and the list is the seven layout rows plus four elements, eleven in all.
TEST_F(InspectorAnchors, CollapsingClearsTheSubRowsAndExpandingAgainMakesThemOnce) {
  inspector->Add(top);
  TELPropertyInspectorItem* anchors = Row("Anchors");
  anchors->Expand();
  EXPECT_EQ(anchors->Count(), 4);
  anchors->Collapse();
  EXPECT_EQ(anchors->Count(), 0);
  anchors->Expand();
  anchors->Expand();
  EXPECT_EQ(anchors->Count(), 4);
  EXPECT_EQ(Captions().size(), 11);
}

// ---- bounds typed into the inspector ----

TEST_F(InspectorAnchors, BoundsStayWithinTheirRanges) {
  inspector->Add(top);
  // Each case starts from an empty error list and must raise exactly its message while leaving the
  // bounds rectangle unchanged. So a refused value never moves or resizes the label.
  struct Case {
    const char* row;
    const char* text;
    const char* error;
  };
  // 2147483648 on Top is one past the 32-bit maximum yet is reported with the coordinate range.
  // Only non-numeric text such as "abc" gets the integer-format message.
  const Case cases[] = {
      {"Width", "-1", "Value must be between 0 and 32767"},
      {"Height", "40000", "Value must be between 0 and 32767"},
      {"Left", "-32769", "Value must be between -32768 and 32767"},
      {"Top", "2147483648", "Value must be between -32768 and 32767"},
      {"Left", "abc", "'abc' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs->errors.clear();
    const QRect before = top->BoundsRect();
    Type(c.row, c.text);
    EXPECT_EQ(Errors(), QStringList({c.error}));
    EXPECT_EQ(top->BoundsRect(), before);
  }
  // The lower bound itself, -32768, is accepted.
  Type("Left", "-32768");
  EXPECT_EQ(top->Left(), -32768);
}

// ---- writes that fail ----

TEST_F(InspectorRows, EveryObjectMustTakeTheValueBeforeAnyIsWritten) {
  // Version can be written in the first object, not in the second.
  auto* other = new TInspOther(form);
  // The read-only kind must be on for Version to show at all. The refusal from one object stops
  // the whole write before any object is touched, so other keeps Version 0.
  inspector->SetPropKinds({TELPropertyInspectorPropKind::pkProperties, TELPropertyInspectorPropKind::pkReadOnly});
  inspector->Add(other);
  inspector->Add(first);
  Type("Version", "5");
  EXPECT_EQ(Errors(), QStringList({"Cannot modify a read-only value!"}));
  EXPECT_EQ(other->Version(), 0);
}

TEST_F(InspectorRows, ASetterThatFailsOnTheSecondObjectRefreshesTheRowsAndReportsTheFirst) {
  int modified = 0;
  inspector->OnModified = [&](TObject*) { ++modified; };
  // countLimit makes the second object's Count setter fail above 5. The first object is already
  // written and reported once, the second keeps 0, and the refreshed row shows empty because the
  // two now differ.
  second->countLimit = 5;
  inspector->Add(first);
  inspector->Add(second);
  Type("Count", "10");
  EXPECT_EQ(Errors(), QStringList({"Count is too large"}));
  EXPECT_EQ(first->Count(), 10);
  EXPECT_EQ(second->Count(), 0);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(Value("Count"), "");
}

// OnModified runs while Changing() is still true. Clear() called from it raises the message shown
// to the user and leaves the one object inspected, and Changing() is false once the write is over.
TEST_F(InspectorRows, ClearFromOnModifiedDuringATypedWriteIsRefused) {
  inspector->Add(first);
  bool changing = false;
  inspector->OnModified = [&](TObject*) {
    changing = inspector->Changing();
    inspector->Clear();
  };
  Type("Count", "3");
  EXPECT_TRUE(changing);
  EXPECT_FALSE(inspector->Changing());
  EXPECT_EQ(Errors(), QStringList({"Property inspector is changing property value. Can not change objects"}));
  EXPECT_EQ(inspector->Objects().size(), 1u);
}

// ---- lifetimes ----

TEST_F(InspectorRows, AFreedObjectLeavesAndTheRowsAreBuiltAgain) {
  // Freeing an inspected component removes it from the objects and builds the rows again, so Name
  // returns for the one object left. Deleting that last object leaves no objects and no rows.
  inspector->Add(first);
  inspector->Add(second);
  EXPECT_FALSE(Captions().contains("Name"));
  TComponent::Free(second);
  EXPECT_EQ(inspector->Objects(), std::vector<TObject*>({first}));
  EXPECT_TRUE(Captions().contains("Name"));
  delete first;
  EXPECT_TRUE(inspector->Objects().empty());
  EXPECT_EQ(inspector->RowCount(), 0);
}

// The Buddy sub-rows belong to the referenced component. Freeing it removes those rows but keeps
// first inspected, and after RefreshValues the Buddy row shows empty.
TEST_F(InspectorRows, AComponentShownInAReferencesRowsLeavesThemWhenItGoes) {
  auto* buddy = new TInspOther(form);
  first->SetBuddy(buddy);
  inspector->Add(first);
  Row("Buddy")->Expand();
  ASSERT_TRUE(HasRow("Buddy.Text"));
  TComponent::Free(buddy);
  EXPECT_EQ(inspector->Objects(), std::vector<TObject*>({first}));
  EXPECT_FALSE(HasRow("Buddy.Text"));
  inspector->RefreshValues();
  EXPECT_EQ(Value("Buddy"), "");
}

// first's Count setter frees third through freeOnCount in the middle of the write. The write goes
// on without error, second still gets 4, and third leaves the objects only after the write.
TEST_F(InspectorRows, AnObjectFreedDuringAWriteLeavesAfterTheWrite) {
  auto* third = new TInspected(form);
  first->freeOnCount = third;
  inspector->Add(first);
  inspector->Add(third);
  inspector->Add(second);
  Type("Count", "4");
  EXPECT_TRUE(Errors().isEmpty());
  EXPECT_EQ(inspector->Objects(), std::vector<TObject*>({first, second}));
  EXPECT_EQ(second->Count(), 4);
  EXPECT_EQ(Value("Count"), "4");
}

// An editor whose dialog writes a value and notes whether it outlived the
// write; its class is registered for Count.
class TDialogEditor : public TELIntegerPropEditor {
  VORNIK_PROP_EDITOR_CLASS(TDialogEditor)
  using TELIntegerPropEditor::TELIntegerPropEditor;
  // Counting destructions lets Edit tell whether this editor was itself destroyed while
  // SetOrdValue was running.
  ~TDialogEditor() override { ++destroyed; }
  // The eaDialog attribute comes with the esEllipsis edit style that the test later expects on the
  // row.
  TELPropEditorAttributes GetAttributes() override { return {A::eaDialog, A::eaMultiSelect}; }
  void Edit() override {
    const int before = destroyed;
    // survivedWrite is true only if no editor was destroyed between reading before and the write
    // returning.
    SetOrdValue(42);
    survivedWrite = destroyed == before;
  }
  // Both counters are static so they stay readable after the editor instance is gone.
  static inline int destroyed = 0;
  static inline bool survivedWrite = false;
};

// The class record holds the name, TELIntegerPropEditor's record as its parent, and a factory that
// makes a TDialogEditor from an int. The registration below refers to this record.
const TELPropEditorClass& TDialogEditor::StaticClass() {
  static const TELPropEditorClass info("TDialogEditor", &TELIntegerPropEditor::StaticClass(),
                                       [](int n) { return std::make_unique<TDialogEditor>(n); });
  return info;
}

TEST_F(InspectorRows, ClearAndAddFromOnModifiedDuringADialogNeverFreeTheRunningEditor) {
  // A null class in the registration binds this editor to Integer properties named Count in any
  // class.
  inspector->RegisterPropEditor({&Types::Integer(), nullptr, "Count", &TDialogEditor::StaticClass()});
  inspector->Add(first);
  // OnModified swaps the inspected objects while the dialog's write is still running. The editor
  // must stay alive until Edit returns. 42 still lands in first, and the rebuilt row shows
  // second's Count of 0 with the dialog editor again, hence esEllipsis.
  inspector->OnModified = [&](TObject*) {
    inspector->Clear();
    inspector->Add(second);
  };
  TDialogEditor::survivedWrite = false;
  Row("Count")->EditButtonClick();
  EXPECT_TRUE(TDialogEditor::survivedWrite);
  EXPECT_EQ(first->Count(), 42);
  EXPECT_EQ(inspector->Objects(), std::vector<TObject*>({second}));
  EXPECT_EQ(Value("Count"), "0");
  EXPECT_EQ(Row("Count")->EditStyle(), TELPropEditStyle::esEllipsis);
}

// ---- the host's events and registrations ----

TEST_F(InspectorRows, OnGetEditorClassDecidesBeforeTheFilters) {
  // The filter drops every property, yet Version appears. OnGetEditorClass gave it an editor
  // class, and that decision is made before the filter runs.
  inspector->OnFilterProp = [](TObject*, TObject*, const TPropInfo&, bool& include) { include = false; };
  inspector->OnGetEditorClass = [](TObject*, TObject*, const TPropInfo& prop, const TELPropEditorClass*& cls) {
    if (prop.Name == "Version") cls = &TELIntegerPropEditor::StaticClass();
  };
  inspector->Add(first);
  EXPECT_EQ(Captions(), QStringList({"Version"}));
}

// The first registration fits every Integer property, the second only TInspOther's Integer
// properties, and the third TComponent properties named "buddy". TInspected's Count of 2 therefore
// shows as mrCancel through the modal-result editor. Buddy takes the class editor despite the
// name's letter case.
TEST_F(InspectorRows, TheLastFittingRegistrationWins) {
  inspector->RegisterPropEditor({&Types::Integer(), nullptr, "", &TELModalResultPropEditor::StaticClass()});
  inspector->RegisterPropEditor({&Types::Integer(), &TInspOther::StaticClass(), "", &TELPropEditor::StaticClass()});
  inspector->RegisterPropEditor({&TComponent::StaticClass().TypeInfo(), nullptr, "buddy",
                                 &TELClassPropEditor::StaticClass()});
  first->SetCount(2);
  inspector->Add(first);
  EXPECT_EQ(Value("Count"), "mrCancel");  // not for TInspOther objects
  EXPECT_EQ(Value("Buddy"), "(TComponent)");
}

TEST_F(InspectorRows, ComponentReferencesExpandIntoTheComponentsPropertiesWithTheirColours) {
  auto* buddy = new TInspOther(form);
  buddy->SetName("Pal");
  first->SetBuddy(buddy);
  // OnGetComponentNames supplies the choices and OnGetComponent turns a name back into a
  // component. Only "Pal" resolves, so the value list comes back sorted as Abe, Pal, and the
  // unknown "Nobody" is refused below.
  inspector->OnGetComponentNames = [](TObject*, const TClassInfo&, QStringList& names) { names << "Pal" << "Abe"; };
  inspector->OnGetComponent = [&](TObject*, const QString& name, TComponent*& c) {
    if (name == "Pal") c = buddy;
  };
  inspector->Add(first);
  EXPECT_EQ(Value("Buddy"), "Pal");
  QStringList values;
  Row("Buddy")->GetValues(values);
  EXPECT_EQ(values, QStringList({"Abe", "Pal"}));
  Row("Buddy")->Expand();
  // The name of a referenced component is never among its rows.
  EXPECT_EQ(Captions().mid(Row("Buddy")->Row() + 1, 4), QStringList({"  Count", "  Mode", "  Tag", "  Text"}));
  // Captions of references and of their rows have colours of their own.
  std::map<QString, TColor> colours;
  // The handler records the colour proposed for each caption as CellImage draws it. The map is
  // keyed by name, so the top-level Count drawn last overwrites Buddy.Count and must match the
  // font colour.
  inspector->OnGetCaptionColor = [&](TObject*, const TTypeInfo&, const QString& name, TColor& colour) {
    colours[name] = colour;
  };
  inspector->CellImage(0, Row("Buddy")->Row());
  inspector->CellImage(0, Row("Buddy.Count")->Row());
  inspector->CellImage(0, Row("Count")->Row());
  EXPECT_EQ(colours["Buddy"], clMaroon);
  EXPECT_EQ(colours["Count"], inspector->Font().Color());
  inspector->CellImage(0, Row("Buddy.Text")->Row());
  EXPECT_EQ(colours["Text"], clGreen);
  Type("Buddy", "Nobody");
  EXPECT_EQ(Errors(), QStringList({"Invalid property value"}));
  // Empty text clears the reference to nullptr without an error.
  Type("Buddy", "");
  EXPECT_EQ(first->Buddy(), nullptr);
}

// A change the host makes directly is not shown until RefreshValues. Then both the row and the
// active in-place editor show 77, and OnModified stays silent because the inspector wrote nothing.
TEST_F(InspectorRows, RefreshValuesShowsWhatTheHostChangedWithoutReportingIt) {
  int modified = 0;
  inspector->OnModified = [&](TObject*) { ++modified; };
  inspector->Add(first);
  inspector->SetRow(Row("Count")->Row());
  ASSERT_EQ(inspector->InplaceEditor()->Text(), "0");
  first->SetCount(77);
  EXPECT_EQ(Value("Count"), "0");
  inspector->RefreshValues();
  EXPECT_EQ(Value("Count"), "77");
  // The editor of the active row shows the new value too.
  EXPECT_EQ(inspector->ActiveItem(), Row("Count"));
  EXPECT_EQ(inspector->InplaceEditor()->Text(), "77");
  EXPECT_EQ(modified, 0);
}

}  // namespace
