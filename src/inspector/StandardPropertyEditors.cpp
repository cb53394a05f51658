/*
 * Defines the standard inspector row editors and the function that picks one for a property.
 * ELDefaultEditorClass first matches the property's type by identity against a fixed table, then
 * font and string-list classes by inheritance, then the type's kind, and falls back to the base
 * editor. Each editor shows the value of the first pair through a GetXxxValueAt(0) accessor. It
 * writes through a SetXxxValue call, or per object through WritePairs for set elements. AllEqual
 * compares one value across every pair with SameForEveryPair. Set and variant editors build nested
 * sub-row editors from themselves, and those sub-rows read the parent's property.
 */
#include "inspector/StandardPropertyEditors.h"

#include "inspector/GraphicPropertyEditors.h"

#include "toolkit/Graphics.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Messages.h"
#include "toolkit/PropText.h"
#include "toolkit/Strings.h"

#include <array>

// Sub-row editors are made by their parents, never by class.
#define VORNIK_DEFINE_NESTED_PROP_EDITOR(E, Base)                                \
  const TELPropEditorClass& E::StaticClass() {                                   \
    static const TELPropEditorClass info(#E, &Base::StaticClass(), nullptr);     \
    return info;                                                                 \
  }

VORNIK_DEFINE_PROP_EDITOR(TELOrdinalPropEditor, TELPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELIntegerPropEditor, TELOrdinalPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELCharPropEditor, TELOrdinalPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELEnumPropEditor, TELOrdinalPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELSetPropEditor, TELOrdinalPropEditor)
VORNIK_DEFINE_NESTED_PROP_EDITOR(TELSetElemPropEditor, TELNestedPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELShortCutPropEditor, TELOrdinalPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELTabOrderPropEditor, TELIntegerPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELModalResultPropEditor, TELIntegerPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELFloatPropEditor, TELPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELStringPropEditor, TELPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELComponentNamePropEditor, TELStringPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELCaptionPropEditor, TELStringPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELInt64PropEditor, TELPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELDateTimePropEditor, TELPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELDatePropEditor, TELDateTimePropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELTimePropEditor, TELDateTimePropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELClassPropEditor, TELPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELComponentPropEditor, TELPropEditor)
VORNIK_DEFINE_PROP_EDITOR(TELVariantPropEditor, TELPropEditor)
VORNIK_DEFINE_NESTED_PROP_EDITOR(TELVariantTypePropEditor, TELNestedPropEditor)

using A = TELPropEditorAttribute;

namespace {

// Shared refusal for text a converter could not read; throwing before any setter runs leaves every
// object unchanged.
[[noreturn]] void InvalidValue() { throw EELPropEditor(QStringLiteral("Invalid property value")); }

// Refuses a value that InOrdinalRange rejects and names both bounds; e.g. for a type of 0..255,
// 300 throws "Value must be between 0 and 255".
void CheckRange(const TTypeInfo& type, int64_t value) {
  if (!InOrdinalRange(type, value))
    throw EELPropEditor(Format("Value must be between %d and %d", {type.MinValue, type.MaxValue}));
}

// Index i is the name for modal result value i, so the order must stay as it is; GetValue,
// GetValues and SetValue all turn positions into values.
const char* const kModalResults[] = {"mrNone", "mrOk",  "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                     "mrYes",  "mrNo",  "mrAll",    "mrNoToAll", "mrYesToAll"};

// Variant type names by type code; codes without a name are empty.
constexpr std::array<const char*, 18> kVariantTypes = {
    "Unassigned", "Null", "Smallint", "Integer", "Single", "Double", "Currency", "Date", "OleStr",
    "",           "",     "Boolean",  "",        "",       "",       "",         "",     "Byte"};
// Kept apart from the table and matched against varString by both the display and the parsing of
// the variant type row.
const char* const kStringType = "String";

// The shortcuts a shortcut row offers, in order.
std::vector<uint16_t> OfferedShortCuts() {
  // The list is rebuilt on each call; callers only iterate it.
  std::vector<uint16_t> list;
  // Modifier flags and key are combined with bitwise OR and cut to 16 bits, the form a shortcut is
  // stored and compared in.
  auto add = [&list](int modifiers, int key) { list.push_back(static_cast<uint16_t>(modifiers | key)); };
  // The full order is Ctrl+A..Z, Ctrl+Alt+A..Z, F1..F12 under four modifier sets, Insert and
  // Delete under three, then the two Backspace entries: 26+26+48+6+2 = 108 entries.
  for (int k = 'A'; k <= 'Z'; ++k) add(scCtrl, k);
  for (int k = 'A'; k <= 'Z'; ++k) add(scCtrl | scAlt, k);
  // Modifiers are the outer loop, so all twelve unmodified function keys come first, then the
  // twelve with Ctrl, and so on.
  for (int modifiers : {0, int{scCtrl}, int{scShift}, scShift | scCtrl})
    for (int k = VK_F1; k <= VK_F12; ++k) add(modifiers, k);
  // Here the key is the outer loop: Insert, Shift+Insert, Ctrl+Insert, then the same three for
  // Delete.
  for (int k : {int{VK_INSERT}, int{VK_DELETE}})
    for (int modifiers : {0, int{scShift}, int{scCtrl}}) add(modifiers, k);
  add(scAlt, VK_BACK);
  add(scShift | scAlt, VK_BACK);
  return list;
}

}  // namespace

// prop.PropType is dereferenced without a check, so a property must carry type info.
const TELPropEditorClass& ELDefaultEditorClass(const TPropInfo& prop) {
  const TTypeInfo* type = prop.PropType;
  // Types that are their own although their values are plain numbers or texts.
  const std::pair<const TTypeInfo*, const TELPropEditorClass*> byType[] = {
      {&Types::TComponentName(), &TELComponentNamePropEditor::StaticClass()},
      {&Types::TDate(), &TELDatePropEditor::StaticClass()},
      {&Types::TTime(), &TELTimePropEditor::StaticClass()},
      {&Types::TDateTime(), &TELDateTimePropEditor::StaticClass()},
      {&Types::TCaption(), &TELCaptionPropEditor::StaticClass()},
      {&Types::TModalResult(), &TELModalResultPropEditor::StaticClass()},
      {&Types::TTabOrder(), &TELTabOrderPropEditor::StaticClass()},
      {&Types::TShortCut(), &TELShortCutPropEditor::StaticClass()},
      {&Types::TColor(), &TELColorPropEditor::StaticClass()},
      {&Types::TCursor(), &TELCursorPropEditor::StaticClass()},
      {&Types::TFontCharset(), &TELFontCharsetPropEditor::StaticClass()},
      {&Types::TFontName(), &TELFontNamePropEditor::StaticClass()},
      {&Types::TImeName(), &TELImeNamePropEditor::StaticClass()},
      {&Types::TPenStyle(), &TELPenStylePropEditor::StaticClass()},
      {&Types::TBrushStyle(), &TELBrushStylePropEditor::StaticClass()},
  };
  // Identity wins before the kind switch, so a listed type never gets the generic editor of its
  // kind.
  for (const auto& [t, editor] : byType)
    if (t == type) return *editor;
  // Fonts and string lists by their classes, their descendants included.
  if (type->Kind == TTypeKind::tkClass && type->ClassType) {
    // These checks come before the tkClass case below, so a font or string list, or any descendant
    // of one, never gets the class or component editor.
    if (type->ClassType->InheritsFrom(TFont::StaticClass())) return TELFontPropEditor::StaticClass();
    if (type->ClassType->InheritsFrom(TStrings::StaticClass())) return TELStringsPropEditor::StaticClass();
  }
  switch (type->Kind) {
    case TTypeKind::tkInteger: return TELIntegerPropEditor::StaticClass();
    case TTypeKind::tkChar: return TELCharPropEditor::StaticClass();
    case TTypeKind::tkEnumeration: return TELEnumPropEditor::StaticClass();
    case TTypeKind::tkFloat: return TELFloatPropEditor::StaticClass();
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString: return TELStringPropEditor::StaticClass();
    case TTypeKind::tkSet: return TELSetPropEditor::StaticClass();
    case TTypeKind::tkClass:
      // A component descendant becomes a reference chosen by name. Any other class, or a class
      // type without ClassType, gets the expandable class editor.
      if (type->ClassType && type->ClassType->InheritsFrom(TComponent::StaticClass()))
        return TELComponentPropEditor::StaticClass();
      return TELClassPropEditor::StaticClass();
    case TTypeKind::tkVariant: return TELVariantPropEditor::StaticClass();
    case TTypeKind::tkInt64: return TELInt64PropEditor::StaticClass();
    // Kinds with no case here get the base editor.
    default: return TELPropEditor::StaticClass();
  }
}

// ---- ordinals ----

bool TELOrdinalPropEditor::AllEqual() {
  // Pair i's ordinal is the compared value, so integers, chars, enums and whole sets compare by
  // their stored number.
  return SameForEveryPair([this](int i) { return GetOrdValueAt(i); });
}

QString TELIntegerPropEditor::GetValue() { return IntegerToText(PropTypeInfo(), GetOrdValueAt(0)); }

void TELIntegerPropEditor::SetValue(const QString& value) {
  // Parse, range check, then write; either failure throws before SetOrdValue, so no object is
  // touched.
  const int64_t number = IntegerFromText(PropTypeInfo(), value);
  CheckRange(PropTypeInfo(), number);
  SetOrdValue(number);
}

QString TELCharPropEditor::GetValue() { return CharToText(GetOrdValueAt(0)); }

void TELCharPropEditor::SetValue(const QString& value) {
  // The char code is then range-checked against the property's type like any integer.
  const std::optional<int64_t> code = CharFromText(value);
  if (!code) InvalidValue();
  CheckRange(PropTypeInfo(), *code);
  SetOrdValue(*code);
}

TELPropEditorAttributes TELEnumPropEditor::GetAttributes() {
  // With no setter the row gets no attributes at all: no drop-down list and no multi-select.
  if (NoSetter()) return {};
  return {A::eaValueList, A::eaMultiSelect, A::eaSortList};
}

QString TELEnumPropEditor::GetValue() {
  const TTypeInfo& type = PropTypeInfo();
  const int64_t ordinal = GetOrdValueAt(0);
  // A stored ordinal outside the type's range shows the last name instead of failing; e.g. 7 in a
  // 0..3 type shows the name of 3.
  return EnumToText(type, InOrdinalRange(type, ordinal) ? ordinal : type.MaxValue);
}

void TELEnumPropEditor::GetValues(QStringList& values) {
  const TTypeInfo& type = PropTypeInfo();
  // The Boolean-like types of other sizes offer False and True only.
  const int64_t first = type.MinValue < 0 ? 0 : type.MinValue;
  // For an ordinary enum of 0..3 the bounds stay, and four names are listed.
  const int64_t last = type.MinValue < 0 ? 1 : type.MaxValue;
  for (int64_t v = first; v <= last; ++v) values << EnumToText(type, v);
}

void TELEnumPropEditor::SetValue(const QString& value) {
  const std::optional<int64_t> ordinal = EnumFromText(PropTypeInfo(), value);
  // Unlike the integer editor, no range check follows; the ordinal from EnumFromText is written as
  // given.
  if (!ordinal) InvalidValue();
  SetOrdValue(*ordinal);
}

TELPropEditorAttributes TELSetPropEditor::GetAttributes() {
  if (NoSetter()) return {};
  return {A::eaSubProperties, A::eaMultiSelect, A::eaReadOnly};
}

QString TELSetPropEditor::GetValue() {
  // The set is held as an ordinal and cut to 32 bits, so elements map to bits 0..31.
  return SetToText(PropTypeInfo(), static_cast<uint32_t>(GetOrdValueAt(0)));
}

void TELSetPropEditor::GetSubProperties(TELPropEditorList& result, const TELGetEditorClass&) {
  const TTypeInfo* element = PropTypeInfo().CompType;
  // Without an element type the set shows no sub-rows.
  if (!element) return;
  // One sub-row per element ordinal from the element type's MinValue to its MaxValue, each built
  // from this editor and its ordinal.
  for (int64_t e = element->MinValue; e <= element->MaxValue; ++e)
    result.push_back(std::make_unique<TELSetElemPropEditor>(*this, static_cast<int>(e)));
}

TELSetElemPropEditor::TELSetElemPropEditor(const TELPropEditor& parent, int element)
    : TELNestedPropEditor(parent), m_element(element) {}

TELPropEditorAttributes TELSetElemPropEditor::GetAttributes() {
  return {A::eaValueList, A::eaMultiSelect, A::eaSortList};
}

QString TELSetElemPropEditor::GetName() {
  const TTypeInfo* element = PropTypeInfo().CompType;
  // The parent's type supplies the element names; with no element type the name is empty.
  return element ? element->EnumName(m_element) : QString();
}

bool TELSetElemPropEditor::InSet(int64_t ordinal) const {
  // Ordinals outside 0..31 are never members, which also keeps the shift in range. E.g. element 2
  // in set 5 (binary 101): (5 >> 2) & 1 = 1, so True.
  return m_element >= 0 && m_element < 32 && (static_cast<uint32_t>(ordinal) >> m_element) & 1u;
}

QString TELSetElemPropEditor::GetValue() { return EnumToText(Types::Boolean(), InSet(GetOrdValueAt(0)) ? 1 : 0); }

void TELSetElemPropEditor::GetValues(QStringList& values) {
  values << EnumToText(Types::Boolean(), 0) << EnumToText(Types::Boolean(), 1);
}

bool TELSetElemPropEditor::AllEqual() {
  // Only this element's membership is compared, so objects with different sets that agree on this
  // bit count as equal.
  return SameForEveryPair([this](int i) { return InSet(GetOrdValueAt(i)); });
}

void TELSetElemPropEditor::SetValue(const QString& value) {
  const std::optional<int64_t> member = EnumFromText(Types::Boolean(), value);
  if (!member) InvalidValue();
  // Text is checked before the element range, so bad text throws even here. An out-of-range
  // element then returns without writing.
  if (m_element < 0 || m_element >= 32) return;
  // The shift is done in 64 bits, and m_element is already known to be below 32.
  const int64_t bit = int64_t{1} << m_element;
  // Each object keeps its own other elements.
  WritePairs([&](TObject& instance, const TPropInfo& prop) {
    // Read-modify-write per object: set 5 with element 1 made True becomes 7; set 5 with element 0
    // made False becomes 4.
    const int64_t set = GetOrdProp(instance, prop);
    SetOrdProp(instance, prop, *member ? set | bit : set & ~bit);
  });
}

TELPropEditorAttributes TELShortCutPropEditor::GetAttributes() { return {A::eaValueList, A::eaMultiSelect}; }

QString TELShortCutPropEditor::GetValue() {
  // Only the low 16 bits count, and 0 is shown as "(None)".
  const auto shortCut = static_cast<uint16_t>(GetOrdValueAt(0) & 0xFFFF);
  return shortCut == 0 ? QStringLiteral("(None)") : ShortCutToText(shortCut);
}

void TELShortCutPropEditor::GetValues(QStringList& values) {
  // "(None)" is listed first and stands for 0; the other entries follow OfferedShortCuts' order.
  values << QStringLiteral("(None)");
  for (uint16_t shortCut : OfferedShortCuts()) values << ShortCutToText(shortCut);
}

void TELShortCutPropEditor::SetValue(const QString& value) {
  // Empty text or text matching "(None)" by SameText clears the shortcut to 0 without parsing.
  if (value.isEmpty() || SameText(value, QStringLiteral("(None)"))) {
    SetOrdValue(0);
    return;
  }
  const std::optional<uint16_t> shortCut = TextToShortCut(value);
  if (!shortCut) InvalidValue();
  SetOrdValue(*shortCut);
}

TELPropEditorAttributes TELTabOrderPropEditor::GetAttributes() { return {}; }

TELPropEditorAttributes TELModalResultPropEditor::GetAttributes() { return {A::eaValueList, A::eaMultiSelect}; }

QString TELModalResultPropEditor::GetValue() {
  const int64_t value = GetOrdValueAt(0);
  // Values outside the name table show as plain numbers; the table holds 11 names, so 11 shows as
  // "11".
  if (value >= 0 && value < static_cast<int64_t>(std::size(kModalResults)))
    return QString::fromLatin1(kModalResults[value]);
  return IntToStr(value);
}

void TELModalResultPropEditor::GetValues(QStringList& values) {
  for (const char* name : kModalResults) values << QString::fromLatin1(name);
}

void TELModalResultPropEditor::SetValue(const QString& value) {
  // Empty text writes 0, the value named first in the table.
  if (value.isEmpty()) {
    SetOrdValue(0);
    return;
  }
  // A name match writes its index, so the table order decides the value.
  for (int i = 0; i < static_cast<int>(std::size(kModalResults)); ++i) {
    if (SameText(value, QString::fromLatin1(kModalResults[i]))) {
      SetOrdValue(i);
      return;
    }
  }
  // Text that is not a name goes through the integer editor, which parses it and range-checks it
  // against the property's type.
  TELIntegerPropEditor::SetValue(value);
}

// ---- floats, strings, 64-bit integers, dates ----

bool TELFloatPropEditor::AllEqual() {
  return SameForEveryPair([this](int i) { return GetFloatValueAt(i); });
}

// The property's FloatType picks the text format.
QString TELFloatPropEditor::GetValue() { return FloatToText(GetFloatValueAt(0), PropTypeInfo().FloatType); }

void TELFloatPropEditor::SetValue(const QString& value) { SetFloatValue(StrToFloat(value)); }

bool TELStringPropEditor::AllEqual() {
  return SameForEveryPair([this](int i) { return GetStrValueAt(i); });
}

QString TELStringPropEditor::GetValue() { return GetStrValueAt(0); }

void TELStringPropEditor::SetValue(const QString& value) { SetStrValue(value); }

TELPropEditorAttributes TELComponentNamePropEditor::GetAttributes() {
  if (NoSetter()) return {};
  return {A::eaNotNestable};
}

TELPropEditorAttributes TELCaptionPropEditor::GetAttributes() { return {A::eaMultiSelect, A::eaAutoUpdate}; }

bool TELInt64PropEditor::AllEqual() {
  return SameForEveryPair([this](int i) { return GetInt64ValueAt(i); });
}

QString TELInt64PropEditor::GetValue() { return IntToStr(GetInt64ValueAt(0)); }

void TELInt64PropEditor::SetValue(const QString& value) { SetInt64Value(StrToInt64(value)); }

TELPropEditorAttributes TELDateTimePropEditor::GetAttributes() {
  if (NoSetter()) return {};
  return {A::eaMultiSelect};
}

QString TELDateTimePropEditor::GetValue() {
  const double value = GetFloatValueAt(0);
  // A stored 0 shows as empty text, which SetValue turns back into 0.
  return value == 0 ? QString() : ToText(value);
}

void TELDateTimePropEditor::SetValue(const QString& value) {
  double number = 0;
  // Empty text writes 0. Text the subclass's FromText rejects throws using that subclass's
  // ErrorFormat, e.g. "'abc' is not a valid date" for the date editor.
  if (!value.isEmpty() && !FromText(value, number)) throw EConvertError(Format(ErrorFormat(), {value}));
  SetFloatValue(number);
}

// These pairs are the only difference between the three date editors; the base class does the
// reading, writing and empty handling.
QString TELDateTimePropEditor::ToText(double value) const { return DateTimeToText(value); }
bool TELDateTimePropEditor::FromText(const QString& text, double& value) const { return TryTextToDateTime(text, value); }
QString TELDatePropEditor::ToText(double value) const { return DateToText(value); }
bool TELDatePropEditor::FromText(const QString& text, double& value) const { return TryTextToDate(text, value); }
QString TELTimePropEditor::ToText(double value) const { return TimeToText(value); }
bool TELTimePropEditor::FromText(const QString& text, double& value) const { return TryTextToTime(text, value); }

// ---- objects ----

namespace {

// The objects the pairs' properties hold, none left out.
std::vector<TObject*> HeldObjects(const TELPropEditor& editor) {
  std::vector<TObject*> objects;
  // Pairs whose property holds no object are skipped, so sub-rows cover only the objects actually
  // held.
  for (int i = 0; i < editor.PropCount(); ++i)
    if (TObject* o = editor.GetObjValueAt(i)) objects.push_back(o);
  return objects;
}

}  // namespace

TELPropEditorAttributes TELClassPropEditor::GetAttributes() {
  if (NoSetter()) return {};
  return {A::eaSubProperties, A::eaMultiSelect, A::eaReadOnly};
}

// Shows the property type's name in parentheses, never the object's contents.
QString TELClassPropEditor::GetValue() { return Format("(%s)", {PropTypeInfo().Name}); }

void TELClassPropEditor::GetSubProperties(TELPropEditorList& result, const TELGetEditorClass& getEditorClass) {
  // The component editor makes the same call with true in place of false.
  ELCollectEditors(HeldObjects(*this), false, getEditorClass, result);
}

TELPropEditorAttributes TELComponentPropEditor::GetAttributes() {
  if (NoSetter()) return {};
  TELPropEditorAttributes attributes{A::eaValueList, A::eaMultiSelect, A::eaSortList, A::eaComponentRef};
  // Sub-rows appear only when the first pair holds an object and every pair holds that same
  // object, so the expansion shows one component.
  if (GetObjValueAt(0) && AllEqual()) attributes = attributes + TELPropEditorAttributes{A::eaSubProperties, A::eaVolatileSubProperties};
  return attributes;
}

bool TELComponentPropEditor::AllEqual() {
  // Compares object pointers, so two distinct components are never equal even with the same name.
  return SameForEveryPair([this](int i) { return GetObjValueAt(i); });
}

QString TELComponentPropEditor::GetValue() {
  // An object that is not a component shows as empty text.
  auto* component = dynamic_cast<TComponent*>(GetObjValueAt(0));
  return component ? GetComponentName(component) : QString();
}

void TELComponentPropEditor::GetValues(QStringList& values) {
  // Offers the names of components of the property's class; without class info the list stays
  // empty.
  if (const TClassInfo* cls = PropTypeInfo().ClassType) GetComponentNames(*cls, values);
}

void TELComponentPropEditor::SetValue(const QString& value) {
  // Empty text clears the reference in every object.
  if (value.isEmpty()) {
    SetObjValue(nullptr);
    return;
  }
  TComponent* component = GetComponent(value);
  const TClassInfo* cls = PropTypeInfo().ClassType;
  // Unknown names, a missing class, and components not of the property's class are all refused
  // before any write.
  if (!component || !cls || !component->InheritsFrom(*cls)) throw EPropertyError(QStringLiteral("Invalid property value"));
  SetObjValue(component);
}

void TELComponentPropEditor::GetSubProperties(TELPropEditorList& result, const TELGetEditorClass& getEditorClass) {
  ELCollectEditors(HeldObjects(*this), true, getEditorClass, result);
}

// ---- variants ----

TELPropEditorAttributes TELVariantPropEditor::GetAttributes() {
  if (NoSetter()) return {};
  return {A::eaSubProperties, A::eaMultiSelect};
}

QString TELVariantPropEditor::GetValue() {
  try {
    // Only EVariantError is caught; other exceptions from reading the value still propagate.
    return VariantToText(GetVarValueAt(0));
  } catch (const EVariantError&) {
    // A value of a type without a text form shows as such, and the row stays.
    return QStringLiteral("(Unknown)");
  }
}

void TELVariantPropEditor::SetValue(const QString& value) {
  // The first pair's current VarType is handed to the conversion together with the text.
  SetVarValue(VariantFromText(value, GetVarValueAt(0).VarType()));
}

void TELVariantPropEditor::GetSubProperties(TELPropEditorList& result, const TELGetEditorClass&) {
  // A variant always expands into exactly one row, its type.
  result.push_back(std::make_unique<TELVariantTypePropEditor>(*this));
}

TELPropEditorAttributes TELVariantTypePropEditor::GetAttributes() {
  return {A::eaValueList, A::eaMultiSelect, A::eaSortList};
}

QString TELVariantTypePropEditor::GetValue() {
  // BasicType picks the name shown, while AllEqual below compares the full VarType.
  const uint16_t code = GetVarValueAt(0).BasicType();
  // A code inside the table whose entry is empty shows as empty text.
  if (code < kVariantTypes.size()) return QString::fromLatin1(kVariantTypes[code]);
  if (code == varString) return QString::fromLatin1(kStringType);
  return QStringLiteral("(Unknown)");
}

void TELVariantTypePropEditor::GetValues(QStringList& values) {
  for (const char* name : kVariantTypes)
    if (*name) values << QString::fromLatin1(name);
  values << QString::fromLatin1(kStringType);
}

void TELVariantTypePropEditor::SetValue(const QString& value) {
  std::optional<uint16_t> code;
  // Exact comparison against the non-empty entries only; the loop stops at the first match.
  for (size_t i = 0; i < kVariantTypes.size() && !code; ++i)
    if (*kVariantTypes[i] && value == QLatin1String(kVariantTypes[i])) code = static_cast<uint16_t>(i);
  if (!code && value == QLatin1String(kStringType)) code = varString;
  // A name not offered by GetValues throws before the value is read.
  if (!code) throw Exception(QStringLiteral("Unknown Type"));
  // A value that does not fit the new type raises the conversion error and
  // stays as it is.
  SetVarValue(GetVarValueAt(0).ChangeType(*code));
}

bool TELVariantTypePropEditor::AllEqual() {
  // Compares the full VarType, so two values that show the same basic type name can still differ
  // here.
  return SameForEveryPair([this](int i) { return GetVarValueAt(i).VarType(); });
}
