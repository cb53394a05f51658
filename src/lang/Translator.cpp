/*
 * Applies the "path=value" lines of one section of a language file to a tree of components through
 * their properties. A file's bytes are decoded once into a list of lines. Each translate call then
 * finds its section's header and resolves each line's dotted path segment by segment: owned
 * components, object properties and indexed lists are entered until a final property, or a list
 * item's text, takes the value. Each line's outcome goes to OnLine when that is set. Assignment
 * errors are caught per line and shown in a message box only when m_showErrors is set.
 */
#include "lang/Translator.h"

#include "lang/FileEncoding.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageFileReader.h"
#include "lang/TextEncoding.h"
#include "toolkit/Application.h"
#include "toolkit/Forms.h"
#include "toolkit/IndexedList.h"
#include "toolkit/PropAccess.h"
#include "toolkit/PropText.h"
#include "toolkit/SysUtils.h"

#include <exception>

namespace {

// The index of the first segment of a path: "Item[3].Caption" gives 3.
int LeadingIndex(const QString& path) {
  const qsizetype dot = path.indexOf(QLatin1Char('.'));
  // "Item[3].Caption" gives ExtractIndex("Item[3]"), which is 3. A path without a dot is read
  // whole.
  return TOrqTranslator::ExtractIndex(dot < 0 ? path : path.left(dot));
}

// The one way the translator's reports reach the user.
void ShowTranslationError(const QString& text) { Application().MessageBox(text, QString(), MB_OK | MB_ICONWARNING); }

// The kinds a file can set; a property of any other kind counts as absent.
bool IsTranslatable(TTypeKind kind) {
  switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkString:
    case TTypeKind::tkSet:
    // Class properties count so that paths can pass through them, but AssignValue never stores
    // them.
    case TTypeKind::tkClass:
    case TTypeKind::tkLString:
      return true;
    default:
      return false;
  }
}

// The property a path's last segment names, or nullptr.
const TPropInfo* FinalProperty(const TObject& object, const QString& name) {
  const TPropInfo* prop = GetPropInfo(object, name);
  // A property of any other kind is reported as no property here. ApplyLine tells the two cases
  // apart later.
  return prop && IsTranslatable(prop->Kind()) ? prop : nullptr;
}

}  // namespace

const TClassInfo& TOrqTranslator::StaticClass() {
  static const TClassInfo info("TOrqTranslator", &TComponent::StaticClass());
  return info;
}

TOrqTranslator::TOrqTranslator(TComponent* owner) : TComponent(owner) {}

TOrqTranslator::~TOrqTranslator() = default;

void TOrqTranslator::LoadLanguageFile(const QString& fileName) {
  // The lines are created even when reading fails. A failed read leaves any earlier lines as they
  // were.
  if (!m_fileLines) m_fileLines = std::make_unique<TStringList>();
  const TLanguageFileRead read = ReadLanguageFile(fileName);
  if (read.Ok()) LoadLanguageBytes(read.Bytes, LanguageFileEncoding(fileName, read.Bytes).Encoding);
}

void TOrqTranslator::LoadLanguageBytes(const QByteArray& bytes, std::optional<TTextEncoding> encoding) {
  if (!m_fileLines) m_fileLines = std::make_unique<TStringList>();
  // Without an explicit encoding, the bytes decide it by detection.
  m_fileLines->SetText(encoding ? DecodeLanguageFile(bytes, *encoding) : DecodeLanguageFile(bytes));
}

TOrqTranslator* Translator = nullptr;

void TOrqTranslator::TranslateForm(TCustomForm* form) { TranslateSection(form->Name(), form); }

void TOrqTranslator::TranslateFrame(TFrame* frame) {
  // One section per class, from the frame's own class up to TFrame itself, which is excluded. A
  // base class's section is applied after the derived one's.
  for (const TClassInfo* cls = &frame->ClassType(); cls && cls != &TFrame::StaticClass(); cls = cls->Parent())
    TranslateSection(cls->Name(), frame);
}

void TOrqTranslator::TranslateSection(const QString& sectionName, TComponent* root) {
  if (!m_fileLines) return;
  const TStringList& lines = *m_fileLines;
  const QString header = QLatin1Char('[') + sectionName + QLatin1Char(']');
  int i = 0;
  while (i < lines.Count() && !SameText(lines[i], header)) ++i;
  for (++i; i < lines.Count(); ++i) {
    const QString line = lines[i];
    // The untrimmed line is tested, so a header only ends the section when it starts at the first
    // column.
    if (line.startsWith(QLatin1Char('['))) break;
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    TLineReport report;
    report.LineIndex = i;
    report.Path = Trim(line.left(eq));
    report.Value = Trim(line.mid(eq + 1));
    // The target is filled as far as the path was resolved, and OnLine receives it with the
    // outcome.
    report.Outcome = ApplyLine(report.Path, report.Value, root, report.Target);
    if (OnLine) OnLine(report);
  }
}

void TOrqTranslator::TranslateLine(const QString& line, TComponent* root) {
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  if (eq < 0) return;
  TPropertyTarget target;
  // One line without a section, a report or an OnLine call.
  ApplyLine(Trim(line.left(eq)), Trim(line.mid(eq + 1)), root, target);
}

TLineOutcome TOrqTranslator::ApplyLine(const QString& path, const QString& value, TComponent* root,
                                       TPropertyTarget& target) {
  try {
    target = FindComponentProperty(root, path, value);
    // A list item's text was already written during the lookup.
    if (target.Stored) return TLineOutcome::Applied;
    if (!target.Instance) return TLineOutcome::NothingHeld;
    if (!target.Prop) {
      const QString last = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
      // The property exists but has a kind the file cannot set, or the object has no such property
      // at all.
      return GetPropInfo(*target.Instance, last) ? TLineOutcome::NotSettable : TLineOutcome::NoProperty;
    }
    if (!m_loadGUI && IsLayoutProperty(target.Prop->Name)) return TLineOutcome::LayoutSkipped;
    AssignValue(target.Instance, target.Prop, value);
    // A class property passes the lookup but AssignValue leaves it alone, so the outcome reports
    // it as not settable.
    return target.Prop->Kind() == TTypeKind::tkClass ? TLineOutcome::NotSettable : TLineOutcome::Applied;
  } catch (const std::exception&) {
    // Any standard exception from the lookup or the assignment fails this line only. The remaining
    // lines of the section still run.
    if (m_showErrors) ShowTranslationError(Format("Unable to assign value for %s = %s", {path, value}));
    return TLineOutcome::Failed;
  }
}

TPropertyTarget TOrqTranslator::FindComponentProperty(TComponent* component, const QString& path,
                                                      const QString& value) {
  const qsizetype dot = path.indexOf(QLatin1Char('.'));
  // A one-segment path names a property of this component.
  if (dot < 0) return {component, FinalProperty(*component, path)};
  const QString head = path.left(dot);
  const QString tail = path.mid(dot + 1);

  // An owned component named like the segment is tried before any property of the same name.
  if (TComponent* owned = component->FindComponent(head)) return FindComponentProperty(owned, tail, value);

  TObject* object = GetObjectProp(*component, PropByName(*component, head));
  if (!object) return {};
  // An indexed list property continues with the rest of the path inside the list.
  if (auto* list = dynamic_cast<IIndexedList*>(object)) return EnterList(*list, tail, value);
  return FindObjectProperty(object, tail, value);
}

TPropertyTarget TOrqTranslator::EnterList(IIndexedList& list, const QString& path, const QString& value) {
  const TIndexedKind kind = list.ItemKind();
  // A line is named by the whole rest ("Strings[2]"); an item by the first
  // segment, after which the path names one of the item's properties.
  const int index = kind == TIndexedKind::Lines ? ExtractIndex(path) : LeadingIndex(path);
  // A path without brackets names no item.
  if (index == -1) return {};
  if (kind == TIndexedKind::Objects) {
    const qsizetype itemDot = path.indexOf(QLatin1Char('.'));
    // "Columns.Items[1].Caption" arrives as "Items[1].Caption", so item 1 is looked up and
    // "Caption" is resolved on it.
    return FindObjectProperty(list.ItemObject(index), itemDot < 0 ? QString() : path.mid(itemDot + 1), value);
  }
  // A line, a tree node or a list-view row takes the value as its text
  // whatever the rest of the path says.
  list.SetItemText(index, value);
  TPropertyTarget result;
  result.Stored = true;
  return result;
}

TPropertyTarget TOrqTranslator::FindObjectProperty(TObject* object, const QString& path, const QString& value) {
  const qsizetype dot = path.indexOf(QLatin1Char('.'));
  if (dot < 0) return {object, FinalProperty(*object, path)};
  // Each segment before the last must name an object property. A null object stops the path.
  TObject* held = GetObjectProp(*object, PropByName(*object, path.left(dot)));
  if (!held) return {};
  const QString tail = path.mid(dot + 1);
  // A component reached through a property switches to component lookup, so its owned components
  // can be named too.
  if (auto* component = dynamic_cast<TComponent*>(held)) return FindComponentProperty(component, tail, value);
  return FindObjectProperty(held, tail, value);
}

int TOrqTranslator::ExtractIndex(const QString& text) {
  const qsizetype open = text.indexOf(QLatin1Char('['));
  const qsizetype close = text.indexOf(QLatin1Char(']'));
  // Only the first "[" and the first "]" are used. "Strings[2]" gives 2.
  if (open < 0 || close < 0) return -1;
  return StrToInt(close > open ? text.mid(open + 1, close - open - 1) : QString());
}

void TOrqTranslator::AssignValue(TObject* instance, const TPropInfo* prop, const QString& value) {
  if (!instance || !prop) return;
  // Repeated here so that direct callers of AssignValue skip layout properties too.
  if (!m_loadGUI && IsLayoutProperty(prop->Name)) return;
  // Objects are reached through paths, never stored from a file.
  if (IsTranslatable(prop->Kind()) && prop->Kind() != TTypeKind::tkClass)
    SetPropText(*instance, *prop, value, TOrdinalText::Numbers);
}
