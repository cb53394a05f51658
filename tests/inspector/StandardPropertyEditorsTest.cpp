// The standard editors: the texts of values both ways, the values they
// offer, their sub-rows, and their errors in the words the user sees.
#include "InspectorSamples.h"

#include "inspector/StandardPropertyEditors.h"

#include "support/WidgetDriver.h"

#include <functional>

namespace {

// The fixture inspects one TInspected from construction, so each test can type into its rows at
// once.
class Editors : public InspectorTest {
 protected:
  Editors() { inspector->Add(object); }
  // The row's text after typing `text` into it; the errors it raised go to
  // Errors().
  QString After(const QString& row, const QString& text) {
    // Value read after Type is the row's text once the editor has parsed, stored and formatted the
    // value again.
    Type(row, text);
    return Value(row);
  }
  TInspected* object = new TInspected(form);
};

// Besides the shown text, each case carries a predicate on the stored value, because one text can
// stand for differently stored values.
struct TextCase {
  const char* name;
  const char* row;
  const char* typed;
  const char* shown;                     // the row's text afterwards
  std::function<bool(const TInspected&)> stored;
};

class TypedValues : public Editors, public ::testing::WithParamInterface<TextCase> {};

// Each case must store its value, show the expected text and raise no error. Any errors are joined
// into the failure message.
TEST_P(TypedValues, AreStoredAndShownBack) {
  const TextCase& c = GetParam();
  EXPECT_EQ(After(c.row, c.typed), c.shown);
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join(", ").toStdString();
  EXPECT_TRUE(c.stored(*object));
}

// Worked cases: "$10" is read as hex and shown as 16. A Char takes "#65" as a code and shows "A",
// while a space and empty text show as #32 and #0. LongBool true is stored as -1. "ctrl+a" is
// stored as 0x4041 and shown as "Ctrl+A". Modifiers show Shift before Alt whatever order they were
// typed in. The double shows 15 significant digits. The last lambda names each instance after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Editors, TypedValues,
    ::testing::Values(
        TextCase{"IntegerHex", "Count", "$10", "16", [](const TInspected& o) { return o.Count() == 16; }},
        TextCase{"IntegerNegative", "Count", "-2147483648", "-2147483648",
                 [](const TInspected& o) { return o.Count() == INT32_MIN; }},
        TextCase{"CardinalTop", "Big", "4294967295", "4294967295",
                 [](const TInspected& o) { return o.Big() == 4294967295u; }},
        // An unnamed system colour written and shown as the bits it is made of.
        TextCase{"ColourBits", "Color", "$FF000019", "$FF000019",
                 [](const TInspected& o) { return static_cast<uint32_t>(o.Color()) == 0xFF000019u; }},
        TextCase{"CharByCode", "Letter", "#65", "A", [](const TInspected& o) { return o.Letter() == 'A'; }},
        TextCase{"CharSpace", "Letter", " ", "#32", [](const TInspected& o) { return o.Letter() == ' '; }},
        TextCase{"CharEmpty", "Letter", "", "#0", [](const TInspected& o) { return o.Letter() == 0; }},
        TextCase{"EnumAnyCase", "Mode", "IMAUTO", "imAuto",
                 [](const TInspected& o) { return o.Mode() == TInspMode::imAuto; }},
        TextCase{"BooleanLowerCase", "Enabled", "false", "False", [](const TInspected& o) { return !o.Enabled(); }},
        TextCase{"LongBoolTrue", "Flag", "true", "True", [](const TInspected& o) { return o.Flag() == -1; }},
        TextCase{"ShortCut", "Keys", "ctrl+a", "Ctrl+A", [](const TInspected& o) { return o.Keys() == 0x4041; }},
        TextCase{"ShortCutModifiersAnyOrder", "Keys", "alt+SHIFT+f5", "Shift+Alt+F5",
                 [](const TInspected& o) { return o.Keys() == (0x2000 | 0x8000 | 116); }},
        TextCase{"ShortCutNone", "Keys", "(none)", "(None)", [](const TInspected& o) { return o.Keys() == 0; }},
        TextCase{"ModalResultName", "Result", "MRCANCEL", "mrCancel", [](const TInspected& o) { return o.Result() == 2; }},
        TextCase{"ModalResultNumber", "Result", "11", "11", [](const TInspected& o) { return o.Result() == 11; }},
        TextCase{"ModalResultEmpty", "Result", "", "mrNone", [](const TInspected& o) { return o.Result() == 0; }},
        TextCase{"Single", "Ratio", "0.1", "0.1", [](const TInspected& o) { return o.Ratio() == 0.1f; }},
        TextCase{"Double", "Amount", "0.333333333333333333", "0.333333333333333",
                 [](const TInspected& o) { return o.Amount() > 0.3333; }},
        TextCase{"Int64", "Huge", "9223372036854775807", "9223372036854775807",
                 [](const TInspected& o) { return o.Huge() == INT64_MAX; }},
        TextCase{"String", "Text", " spaced ", " spaced ", [](const TInspected& o) { return o.Text() == " spaced "; }},
        TextCase{"DateEmpty", "Day", "", "", [](const TInspected& o) { return o.Day() == 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  const char* row;
  const char* typed;
  const char* error;
};

class RefusedValues : public Editors, public ::testing::WithParamInterface<ErrorCase> {};

// A refused value raises exactly one message and leaves both the row and the in-place editor at
// the text shown before typing.
TEST_P(RefusedValues, RaiseTheirMessageAndKeepTheValue) {
  const ErrorCase& c = GetParam();
  const QString before = Value(c.row);
  Type(c.row, c.typed);
  EXPECT_EQ(Errors(), QStringList({c.error}));
  EXPECT_EQ(Value(c.row), before);
  EXPECT_EQ(inspector->InplaceEditor()->Text(), before);
}

// Each range follows its property: Count has the full 32-bit range, Big 0 to 4294967295, Order -1
// to 32767 and a Char code 0 to 255. An unknown modal-result name falls through to integer
// parsing, and Int64 refuses exponent notation.
INSTANTIATE_TEST_SUITE_P(
    Editors, RefusedValues,
    ::testing::Values(ErrorCase{"IntegerTooLarge", "Count", "2147483648", "Value must be between -2147483648 and 2147483647"},
                      ErrorCase{"IntegerText", "Count", "abc", "'abc' is not a valid integer value"},
                      ErrorCase{"CardinalNegative", "Big", "-1", "Value must be between 0 and 4294967295"},
                      ErrorCase{"TabOrder", "Order", "40000", "Value must be between -1 and 32767"},
                      ErrorCase{"CharTwoLetters", "Letter", "AB", "Invalid property value"},
                      ErrorCase{"CharCodeTooLarge", "Letter", "#300", "Value must be between 0 and 255"},
                      ErrorCase{"CharCodeText", "Letter", "#x", "'x' is not a valid integer value"},
                      ErrorCase{"EnumUnknown", "Mode", "imMaybe", "Invalid property value"},
                      ErrorCase{"ShortCutUnknown", "Keys", "Ctrl+Banana", "Invalid property value"},
                      ErrorCase{"ModalResultText", "Result", "mrPerhaps", "'mrPerhaps' is not a valid integer value"},
                      ErrorCase{"Float", "Ratio", "x", "'x' is not a valid floating point value"},
                      ErrorCase{"Date", "Day", "xyz", "'xyz' is not a valid date"},
                      ErrorCase{"Int64", "Huge", "1e3", "'1e3' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

// Mode and the boolean lists come sorted. The shortcut list has 109 entries in a fixed order that
// is not alphabetical: it starts with (None) and the Ctrl letters, has Ctrl+Alt+A at index 27, and
// ends with the Del and BkSp entries.
TEST_F(Editors, ValueListsInTheirOrder) {
  auto values = [this](const QString& row) {
    QStringList list;
    Row(row)->GetValues(list);
    return list;
  };
  EXPECT_EQ(values("Mode"), QStringList({"imAuto", "imOff", "imOn"}));
  EXPECT_EQ(values("Enabled"), QStringList({"False", "True"}));
  EXPECT_EQ(values("Flag"), QStringList({"False", "True"}));
  EXPECT_EQ(values("Result").size(), 11);
  EXPECT_EQ(values("Result").first(), "mrNone");
  const QStringList keys = values("Keys");
  ASSERT_EQ(keys.size(), 109);
  EXPECT_EQ(keys.mid(0, 3), QStringList({"(None)", "Ctrl+A", "Ctrl+B"}));
  EXPECT_EQ(keys[27], "Ctrl+Alt+A");
  EXPECT_EQ(keys.mid(105), QStringList({"Shift+Del", "Ctrl+Del", "Alt+BkSp", "Shift+Alt+BkSp"}));
  EXPECT_TRUE(keys.contains("Shift+Ctrl+F12"));
}

TEST_F(Editors, ShownValuesOfStoredValues) {
  // These stored values lie outside what the editors name. Mode 7 shows a name, a Keys value of
  // 0x10000 shows (None), and Result -3 shows as the number. Letter 0x80 shows as the code #128,
  // Detail shows its class in parentheses, and day 0 shows empty.
  object->SetMode(static_cast<TInspMode>(7));
  object->SetKeys(0x10000);
  object->SetResult(-3);
  object->SetLetter(0x80);
  object->SetRatio(0.1f);
  inspector->RefreshValues();
  EXPECT_EQ(Value("Mode"), "imAuto");  // out of range: the name of the maximum
  EXPECT_EQ(Value("Keys"), "(None)");
  EXPECT_EQ(Value("Result"), "-3");
  EXPECT_EQ(Value("Letter"), "#128");
  EXPECT_EQ(Value("Ratio"), "0.1");
  EXPECT_EQ(Value("Detail"), "(TInspDetail)");
  EXPECT_EQ(Value("Day"), "");
}

// The set row itself is read-only, while its element rows are pick lists of True and False. The
// parent's text is rebuilt from the elements, and an empty set shows "[]".
TEST_F(Editors, SetRowsAreReadOnlyAndExpandIntoTheirElements) {
  EXPECT_EQ(Value("Sides"), "[isLeft,isTop]");
  EXPECT_TRUE(Row("Sides")->ReadOnly());
  Row("Sides")->Expand();
  EXPECT_EQ(Value("Sides.isBottom"), "False");
  EXPECT_EQ(Row("Sides.isBottom")->EditStyle(), TELPropEditStyle::esPickList);
  Type("Sides.isBottom", "True");
  EXPECT_EQ(Value("Sides"), "[isLeft,isTop,isBottom]");
  object->SetSides({});
  inspector->RefreshValues();
  EXPECT_EQ(Value("Sides"), "[]");
}

// The Detail row expands into the sub-object's own rows, and writing Detail.Size goes to the
// object Detail() returns.
TEST_F(Editors, ObjectRowsExpandIntoTheObjectsProperties) {
  Row("Detail")->Expand();
  EXPECT_EQ(Value("Detail.Label"), "detail");
  Type("Detail.Size", "9");
  EXPECT_EQ(object->Detail()->Size(), 9);
}

// Typed text keeps the variant's current type when it parses as that type: "7" stays Integer,
// while "7.5" does not and becomes a String. "(null)" gives Null, shown as "(Null)", and empty
// text gives Unassigned.
TEST_F(Editors, VariantsKeepTheirTypeWhenTheTextFitsIt) {
  object->SetValue(TVariant::FromInteger(5));
  inspector->RefreshValues();
  Row("Value")->Expand();
  EXPECT_EQ(Value("Value.Type"), "Integer");
  Type("Value", "7");
  EXPECT_EQ(object->Value(), TVariant::FromInteger(7));
  Type("Value", "7.5");
  EXPECT_EQ(object->Value(), TVariant::FromString("7.5"));
  EXPECT_EQ(Value("Value.Type"), "String");
  Type("Value", "(null)");
  EXPECT_TRUE(object->Value().IsNull());
  EXPECT_EQ(Value("Value"), "(Null)");
  Type("Value", "");
  EXPECT_TRUE(object->Value().IsEmpty());
  EXPECT_EQ(Value("Value.Type"), "Unassigned");
  EXPECT_TRUE(Errors().isEmpty());
}

// The type list is sorted. Converting "abc" to Integer fails and keeps the string. The type name
// must match exactly, so "integer" gives "Unknown Type", while switching to Null succeeds.
TEST_F(Editors, VariantTypeChangesKeepTheValueWhenItDoesNotFit) {
  object->SetValue(TVariant::FromString("abc"));
  inspector->RefreshValues();
  Row("Value")->Expand();
  QStringList types;
  Row("Value.Type")->GetValues(types);
  EXPECT_EQ(types, QStringList({"Boolean", "Byte", "Currency", "Date", "Double", "Integer", "Null", "OleStr",
                                "Single", "Smallint", "String", "Unassigned"}));
  Type("Value.Type", "Integer");
  EXPECT_EQ(Errors(), QStringList({"Could not convert variant of type (String) into type (Integer)"}));
  EXPECT_EQ(object->Value(), TVariant::FromString("abc"));
  dialogs->errors.clear();
  Type("Value.Type", "integer");
  EXPECT_EQ(Errors(), QStringList({"Unknown Type"}));
  dialogs->errors.clear();
  Type("Value.Type", "Null");
  EXPECT_TRUE(object->Value().IsNull());
}

// A varError value shows "ERROR", and a type code the editor does not know shows "(Unknown)"
// instead of failing the row.
TEST_F(Editors, VariantErrorValuesShowErrorAndOtherTypesNeverBreakTheRow) {
  object->SetValue(TVariant::WithType(varError));
  inspector->RefreshValues();
  EXPECT_EQ(Value("Value"), "ERROR");
  object->SetValue(TVariant::WithType(72));
  inspector->RefreshValues();
  EXPECT_EQ(Value("Value"), "(Unknown)");
}

TEST_F(Editors, DatesShowInTheLocalesFormat) {
  // Day 45000 is 15 March 2023; years always show with four digits.
  const struct {
    QLocale locale;
    const char* shown;
    const char* typed;
  } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "3/15/2023", "3/16/2023"},
               {QLocale(QLocale::German, QLocale::Germany), "15.03.2023", "16.03.2023"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each case pins its locale only for this iteration. Typing the next day in that locale's
    // format stores 45001, so parsing uses the same format as display.
    const LocalePin pin(c.locale);
    object->SetDay(45000);
    inspector->RefreshValues();
    EXPECT_EQ(Value("Day"), c.shown);
    Type("Day", c.typed);
    EXPECT_EQ(object->Day(), 45001);
  }
}

TEST_F(Editors, TheChoiceOfEditorFollowsTheTypeAndItsKind) {
  const std::pair<const char*, const char*> cases[] = {
      {"Count", "TELIntegerPropEditor"},     {"Letter", "TELCharPropEditor"},
      {"Mode", "TELEnumPropEditor"},         {"Sides", "TELSetPropEditor"},
      {"Ratio", "TELFloatPropEditor"},       {"Text", "TELStringPropEditor"},
      {"Caption", "TELCaptionPropEditor"},   {"Name", "TELComponentNamePropEditor"},
      {"Day", "TELDatePropEditor"},          {"Keys", "TELShortCutPropEditor"},
      {"Result", "TELModalResultPropEditor"}, {"Order", "TELTabOrderPropEditor"},
      {"Huge", "TELInt64PropEditor"},        {"Value", "TELVariantPropEditor"},
      {"Detail", "TELClassPropEditor"},      {"Buddy", "TELComponentPropEditor"},
      {"Color", "TELColorPropEditor"},
  };
  // The check goes by each row's editor class name. Caption's row is also expected to update
  // automatically.
  for (const auto& [row, editor] : cases) EXPECT_EQ(Row(row)->Editor()->ClassType().Name(), editor) << row;
  EXPECT_TRUE(Row("Caption")->AutoUpdate());
}

}  // namespace
