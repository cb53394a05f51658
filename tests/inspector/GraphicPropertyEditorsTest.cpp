// The graphic editors: colour, cursor and charset names both ways, the
// lists they offer and draw, and the colour chooser, the font chooser and
// the string list dialog through recorded dialogs.
#include "InspectorSamples.h"

#include "inspector/GraphicPropertyEditors.h"
#include "inspector/StringListDialog.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Buttons.h"
#include "toolkit/Canvas.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/Screen.h"

#include <algorithm>

namespace {

// Two memos sit on the form but only "memo" is inspected at first. Tests that add "other" make
// each row stand for both objects at once.
class GraphicEditors : public InspectorTest {
 protected:
  GraphicEditors() {
    memo->SetName(QStringLiteral("Memo1"));
    memo->SetParent(form);
    other->SetName(QStringLiteral("Memo2"));
    other->SetParent(form);
    inspector->Add(memo);
  }
  // Dereferences the editor of the row that Row finds by its dotted path.
  TELPropEditor& EditorOf(const QString& path) { return *Row(path)->Editor(); }
  // Returns the values exactly as the row's GetValues fills them, unsorted by this helper, so the
  // tests check each editor's own order: table order for colours, case-insensitive order for
  // cursors.
  QStringList ListOf(const QString& path) {
    QStringList values;
    Row(path)->GetValues(values);
    return values;
  }
  TMemo* memo = new TMemo(form);
  TMemo* other = new TMemo(form);
};

// Each case types the shown text and expects the same text back. A colour with a name shows that
// name; any other shows "$" and eight hex digits, including codes with a high byte set.
TEST_F(GraphicEditors, ColourNamesAndNumbersShowAndAreTypedBack) {
  const struct {
    TColor stored;
    const char* shown;
  } cases[] = {
      {clBtnFace, "clBtnFace"},
      {static_cast<TColor>(0x00FF8040), "$00FF8040"},  // blue 255, green 128, red 64
      {static_cast<TColor>(0x80000400), "$80000400"},  // a private code of the link label
      {clNone, "clNone"},
      {clDefault, "clDefault"},
      {static_cast<TColor>(0xFF000019), "$FF000019"},  // a system colour without a name
  };
  // Resetting to clBlack first means no case can pass just because the previous case left its
  // value.
  for (const auto& c : cases) {
    memo->SetColor(clBlack);
    Type("Color", c.shown);
    EXPECT_EQ(memo->Color(), c.stored) << c.shown;
    EXPECT_EQ(Value("Color"), c.shown);
  }
  // Name matching ignores case, and the display uses the table's spelling. The low byte holds red,
  // as in the second case, so clRed is stored as 0x0000FF.
  Type("Color", "clred");
  EXPECT_EQ(memo->Color(), 0x0000FF);
  EXPECT_EQ(Value("Color"), "clRed");
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
}

// Each rejected number gives the integer editor's message for the property's own range.
// "$100000000" is 2^32, one past a 32-bit value. Cursor uses a 16-bit signed range and Charset a
// byte.
TEST_F(GraphicEditors, NumbersOutOfRangeGiveTheIntegerEditorsMessage) {
  memo->SetCursor(crHandPoint);
  memo->FontObject()->SetCharset(0);
  Row("Font")->Expand();
  const struct {
    const char* row;
    const char* typed;
    const char* message;
  } cases[] = {
      {"Color", "$100000000", "Value must be between -2147483648 and 2147483647"},
      {"Cursor", "32768", "Value must be between -32768 and 32767"},
      {"Font.Charset", "256", "Value must be between 0 and 255"},
      {"Font.Charset", "-1", "Value must be between 0 and 255"},
  };
  // The errors are cleared per case, so each typed value must raise exactly one message.
  for (const auto& c : cases) {
    dialogs->errors.clear();
    Type(c.row, c.typed);
    EXPECT_EQ(Errors(), QStringList{c.message}) << c.row << " " << c.typed;
  }
  // An unknown name raises one error as well. The checks below show that none of the rejected
  // inputs changed the values set at the start.
  dialogs->errors.clear();
  Type("Cursor", "crNothing");
  EXPECT_EQ(Errors().size(), 1);
  EXPECT_EQ(memo->Cursor(), crHandPoint);
  EXPECT_EQ(memo->FontObject()->Charset(), 0);
}

// "crSize" is stored as -22 but shown as "crSizeAll", so two names share that value and the
// display picks the other one. The list leaves "crSize" out and holds 21 names in case-insensitive
// order. Values without a name, such as -1 and -5, show as plain numbers.
TEST_F(GraphicEditors, CursorNamesAndValues) {
  Type("Cursor", "crSize");
  EXPECT_EQ(memo->Cursor(), -22);
  EXPECT_EQ(Value("Cursor"), "crSizeAll");
  Type("Cursor", "CRHANDPOINT");
  EXPECT_EQ(memo->Cursor(), -21);
  Type("Cursor", "-1");
  EXPECT_EQ(Value("Cursor"), "-1");  // crNone has no name
  Type("Cursor", "-5");
  EXPECT_EQ(Value("Cursor"), "-5");
  const QStringList list = ListOf("Cursor");
  EXPECT_EQ(list.size(), 21);
  EXPECT_FALSE(list.contains("crSize"));
  QStringList sorted = list;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(list, sorted);
  EXPECT_EQ(list.first(), "crAppStart");
}

// A charset with a table name shows that name, and any other shows its number (3). Typing works
// with a name in any case, or with a number that is then shown by its name (186 becomes
// BALTIC_CHARSET).
TEST_F(GraphicEditors, CharsetNamesAndNumbers) {
  Row("Font")->Expand();
  const struct {
    int stored;
    const char* shown;
  } cases[] = {{0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {3, "3"}, {77, "MAC_CHARSET"}, {255, "OEM_CHARSET"}};
  for (const auto& c : cases) {
    memo->FontObject()->SetCharset(static_cast<uint8_t>(c.stored));
    inspector->RefreshValues();
    EXPECT_EQ(Value("Font.Charset"), c.shown);
  }
  Type("Font.Charset", "russian_charset");
  EXPECT_EQ(memo->FontObject()->Charset(), 204);
  Type("Font.Charset", "186");
  EXPECT_EQ(Value("Font.Charset"), "BALTIC_CHARSET");
  const QStringList list = ListOf("Font.Charset");
  EXPECT_EQ(list.size(), 18);
  EXPECT_EQ(list.first(), "ANSI_CHARSET");
  EXPECT_EQ(list.last(), "TURKISH_CHARSET");
}

// The colour list keeps its table order of 52 names. The font list must equal a copy of itself
// that has been sorted case-insensitively and deduplicated, which proves both the order and that
// each name appears once.
TEST_F(GraphicEditors, ValueListsInTheirOrders) {
  Row("Font")->Expand();
  const QStringList colours = ListOf("Color");
  ASSERT_EQ(colours.size(), 52);
  EXPECT_EQ(colours.mid(0, 3), QStringList({"clBlack", "clMaroon", "clGreen"}));  // table order, not sorted
  EXPECT_EQ(colours[20], "clActiveBorder");
  EXPECT_EQ(colours.last(), "clWindowText");
  // The installed faces (the packages the build installs bring these),
  // sorted, each once.
  const QStringList fonts = ListOf("Font.Name");
  for (const char* face : {"DejaVu Sans", "Liberation Mono", "Liberation Sans", "Liberation Serif"})
    EXPECT_TRUE(fonts.contains(face)) << face;
  QStringList sorted = fonts;
  sorted.sort(Qt::CaseInsensitive);
  sorted.removeDuplicates();
  EXPECT_EQ(fonts, sorted);
  Type("Font.Name", "No Such Face");
  EXPECT_EQ(memo->FontObject()->Name(), "No Such Face");  // any text is written
  // The test platform has no input methods: none are invented.
  auto ime = TELImeNamePropEditor::StaticClass().Create(1);
  QStringList imes;
  ime->GetValues(imes);
  EXPECT_EQ(imes, QStringList());
}

// Clearing the inspector first makes "Style" the pen's row and then the brush's row. Both editors
// are owner-drawn, and their lists come sorted by name, so psSolid comes after psInsideFrame.
TEST_F(GraphicEditors, PenAndBrushStylesAreSortedOwnerDrawnEnumerations) {
  TPen pen;
  TBrush brush;
  inspector->Clear();
  inspector->Add(&pen);
  EXPECT_EQ(EditorOf("Style").ClassType().Name(), "TELPenStylePropEditor");
  EXPECT_TRUE(Row("Style")->OwnerDrawValues());
  EXPECT_EQ(ListOf("Style"),
            QStringList({"psClear", "psDash", "psDashDot", "psDashDotDot", "psDot", "psInsideFrame", "psSolid"}));
  Type("Style", "psdot");
  EXPECT_EQ(pen.Style(), TPenStyle::psDot);
  inspector->Clear();
  inspector->Add(&brush);
  EXPECT_EQ(EditorOf("Style").ClassType().Name(), "TELBrushStylePropEditor");
  EXPECT_EQ(ListOf("Style").first(), "bsBDiagonal");
  Type("Style", "bsCross");
  EXPECT_EQ(brush.Style(), TBrushStyle::bsCross);
}

// Pixel (1,1) is the swatch frame: black when any channel is above 192 (clWhite, and $00FF8040
// whose blue is 255), white when the row is selected, and otherwise the colour itself. Pixel (8,8)
// lies inside the filled swatch. The row height is the text height of "Wg" plus 2.
TEST_F(GraphicEditors, ColourSwatchFrames) {
  TELPropEditor& editor = EditorOf("Color");
  TBitmap bitmap(100, 16);
  const QRect rect(0, 0, 100, 16);
  auto frameOf = [&](const char* value, bool selected) {
    // Setting the brush to clWindow before every draw means each call starts from the same brush,
    // whatever the previous swatch set.
    bitmap.Canvas().Brush().SetColor(clWindow);
    editor.ListDrawValue(value, bitmap.Canvas(), rect, selected);
    return bitmap.Canvas().Pixel(1, 1);
  };
  EXPECT_EQ(frameOf("clWhite", false), clBlack);  // a channel above 192
  EXPECT_EQ(frameOf("clNavy", true), clWhite);
  EXPECT_EQ(frameOf("clNavy", false), clNavy);
  EXPECT_EQ(bitmap.Canvas().Pixel(8, 8), clNavy);  // the swatch is filled
  EXPECT_EQ(frameOf("$00FF8040", false), clBlack);
  int height = 0;
  editor.ListMeasureHeight("clRed", bitmap.Canvas(), height);
  EXPECT_EQ(height, bitmap.Canvas().TextHeight("Wg") + 2);
}

// Object-valued rows show their class name in parentheses. With two objects, Color shows the value
// they share, or an empty text when they differ. Typing a value writes it to both objects.
TEST_F(GraphicEditors, SeveralObjectsShareTheGraphicRows) {
  EXPECT_EQ(Value("Font"), "(TFont)");
  EXPECT_EQ(Value("Lines"), "(TStrings)");
  inspector->Add(other);
  memo->SetColor(clYellow);
  other->SetColor(clYellow);
  inspector->RefreshValues();
  EXPECT_EQ(Value("Color"), "clYellow");
  other->SetColor(clRed);
  inspector->RefreshValues();
  EXPECT_EQ(Value("Color"), "");
  Type("Color", "clAqua");
  EXPECT_EQ(memo->Color(), clAqua);
  EXPECT_EQ(other->Color(), clAqua);
  for (const char* row : {"Cursor", "Font", "Lines"}) EXPECT_TRUE(HasRow(row)) << row;
  EXPECT_TRUE(Row("Lines")->ReadOnly());
}

// ---- dialogs ----

TEST_F(GraphicEditors, TheColourChooserWritesOnlyOnOk) {
  // The first answer changes the chooser's colour but cancels. So the preset is the current colour
  // and nothing is written.
  inspector->Add(other);
  memo->SetColor(clNavy);
  other->SetColor(clNavy);
  TColor preset = -1;
  dialogs->answerDialog = [&](TCommonDialog& dialog) {
    auto& chooser = dynamic_cast<TColorDialog&>(dialog);
    preset = chooser.Color;
    chooser.Color = 0x123456;
    return false;
  };
  EditorOf("Color").Edit();
  EXPECT_EQ(preset, clNavy);
  EXPECT_EQ(memo->Color(), clNavy);
  dialogs->answerDialog = [&](TCommonDialog& dialog) {
    dynamic_cast<TColorDialog&>(dialog).Color = 0x123456;
    return true;
  };
  // The accepted colour goes to both memos. It has no name, so it shows as "$00123456".
  Row("Color")->DblClick();  // a row with a list and a dialog opens the dialog
  EXPECT_EQ(memo->Color(), 0x123456);
  EXPECT_EQ(other->Color(), 0x123456);
  EXPECT_EQ(Value("Color"), "$00123456");
}

// The dialog is preset from the first object's font. An accepted font is copied into each object's
// own TFont. The objects keep separate TFont instances, so a later change to one does not reach
// the other, and a cancelled dialog changes nothing.
TEST_F(GraphicEditors, TheChosenFontIsCopiedIntoEachObjectsOwnFont) {
  inspector->Add(other);
  memo->FontObject()->SetName(QStringLiteral("Before"));
  QString preset;
  const QString face = Screen().Fonts().value(0);
  dialogs->answerDialog = [&](TCommonDialog& dialog) {
    auto& chooser = dynamic_cast<TFontDialog&>(dialog);
    preset = chooser.Font().Name();
    chooser.Font().SetName(face);
    chooser.Font().SetSize(14);
    chooser.Font().SetStyle({TFontStyle::fsBold});
    return true;
  };
  EXPECT_EQ(Row("Font")->EditStyle(), TELPropEditStyle::esEllipsis);
  Row("Font")->EditButtonClick();
  EXPECT_EQ(preset, "Before");
  for (TMemo* m : {memo, other}) {
    EXPECT_EQ(m->FontObject()->Name(), face);
    EXPECT_EQ(m->FontObject()->Size(), 14);
    EXPECT_EQ(m->FontObject()->Style(), TFontStyles({TFontStyle::fsBold}));
  }
  EXPECT_NE(memo->FontObject(), other->FontObject());
  memo->FontObject()->SetSize(20);
  EXPECT_EQ(other->FontObject()->Size(), 14);  // never shared
  dialogs->answerDialog = [&](TCommonDialog& dialog) {
    dynamic_cast<TFontDialog&>(dialog).Font().SetSize(30);
    return false;
  };
  Row("Font")->EditButtonClick();
  EXPECT_EQ(memo->FontObject()->Size(), 20);
}

TEST_F(GraphicEditors, ADialogWhoseObjectWentMeanwhileWritesNothing) {
  inspector->Add(other);
  Row("Font")->Expand();
  struct Case {
    const char* row;
    std::function<bool(TCommonDialog&)> answer;
  };
  const Case cases[] = {
      {"Color", [](TCommonDialog& d) { dynamic_cast<TColorDialog&>(d).Color = clRed; return true; }},
      {"Font", [](TCommonDialog& d) { dynamic_cast<TFontDialog&>(d).Font().SetSize(31); return true; }},
      {"Font.Color", [](TCommonDialog& d) { dynamic_cast<TColorDialog&>(d).Color = clRed; return true; }},
  };
  // Each pass makes a fresh memo, because the answer of the previous pass freed its own. The
  // answer frees the second object before it accepts. Afterwards the first memo must be unchanged,
  // and the inspector must hold only "memo".
  for (const Case& c : cases) {
    TMemo* going = new TMemo(form);
    going->SetParent(form);
    inspector->Clear();
    inspector->Add(memo);
    inspector->Add(going);
    // Clear drops the expansion, so sub-rows such as "Font.Color" need Font expanded again.
    if (QString(c.row).contains('.')) Row("Font")->Expand();
    dialogs->answerDialog = [&](TCommonDialog& d) {
      TComponent::Free(going);
      return c.answer(d);
    };
    Row(c.row)->EditButtonClick();
    EXPECT_NE(memo->Color(), clRed) << c.row;
    EXPECT_NE(memo->FontObject()->Color(), clRed) << c.row;
    EXPECT_NE(memo->FontObject()->Size(), 31) << c.row;
    EXPECT_EQ(inspector->Objects(), std::vector<TObject*>{memo}) << c.row;
  }
}

// The count label follows the memo's text while the dialog is open (3, then 4). Cancel leaves both
// objects' lines as they were. OK writes four lines to each object, and each keeps its own string
// list.
TEST_F(GraphicEditors, TheStringListDialogCountsLinesAndWritesOnlyOnOk) {
  inspector->Add(other);
  memo->Lines().SetText(QStringLiteral("one\ntwo\nthree"));
  QString shownCount, grownCount, caption, okCaption;
  QSize clientSize;
  auto open = [&](TModalResult answer) {
    dialogs->answerModal = [&, answer](TCustomForm& form) {
      auto& dlg = dynamic_cast<TELStringsEditorDlg&>(form);
      caption = dlg.Caption();
      okCaption = dlg.OkButton()->Caption();
      clientSize = dlg.ClientRect().size();
      shownCount = dlg.LineCountLabel()->Caption();
      dlg.Memo()->SetText(QStringLiteral("one\ntwo\nthree\nfour"));
      grownCount = dlg.LineCountLabel()->Caption();
      (answer == mrOk ? dlg.OkButton() : dlg.CancelButton())->Click();
    };
    Row("Lines")->EditButtonClick();
  };
  open(mrCancel);
  EXPECT_EQ(shownCount, "3 lines");
  EXPECT_EQ(grownCount, "4 lines");
  EXPECT_EQ(caption, "String List Editor");
  EXPECT_EQ(okCaption, "&Ok");
  EXPECT_EQ(clientSize, QSize(431, 279));
  EXPECT_EQ(memo->Lines().Count(), 3);
  EXPECT_EQ(other->Lines().Count(), 0);
  open(mrOk);
  for (TMemo* m : {memo, other}) {
    ASSERT_EQ(m->Lines().Count(), 4);
    EXPECT_EQ(m->Lines()[3], "four");
  }
  EXPECT_NE(memo->LinesObject(), other->LinesObject());
}

// The label adds "lines" to the count with no singular form. Execute returns false here because
// the modal answer clicks no button.
TEST_F(GraphicEditors, OneLineStillSaysLines) {
  TELStringsEditorDlg dlg(nullptr);
  TStringList one(QStringList{"only"});
  dlg.SetLines(one);
  dialogs->answerModal = [](TCustomForm&) {};
  EXPECT_FALSE(dlg.Execute());
  EXPECT_EQ(dlg.LineCountLabel()->Caption(), "1 lines");
}

}  // namespace
