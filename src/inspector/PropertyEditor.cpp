/*
 * Implements the editor class registry and the base property editor. A TELPropEditorClass links to
 * its parent to answer InheritsFrom and holds a factory that makes an editor for a given number of
 * objects. An editor holds one (object, property) entry per selected object in a vector it shares
 * with its nested editors. Reads take one entry, while writes go to every entry that still has an
 * object. ELCollectEditors builds the rows for a selection: one editor for each property of the
 * first object that every other object has with the same name, type and editor class.
 */
#include "inspector/PropertyEditor.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>

// ---- TELPropEditorClass ----

TELPropEditorClass::TELPropEditorClass(const char* name, const TELPropEditorClass* parent, Factory factory)
    : m_name(QString::fromLatin1(name)), m_parent(parent), m_factory(std::move(factory)) {}

// The chain starts at this class, so a class counts as inheriting from itself.
bool TELPropEditorClass::InheritsFrom(const TELPropEditorClass& other) const {
  for (const TELPropEditorClass* c = this; c; c = c->m_parent)
    if (c == &other) return true;
  return false;
}

// ---- TELPropEditor ----

const TELPropEditorClass& TELPropEditor::StaticClass() {
  static const TELPropEditorClass info("TELPropEditor", nullptr,
                                       [](int n) { return std::make_unique<TELPropEditor>(n); });
  return info;
}

const TELPropEditorClass& TELNestedPropEditor::StaticClass() {
  // Nested editors are made by their parents, never by class.
  static const TELPropEditorClass info("TELNestedPropEditor", &TELPropEditor::StaticClass(), nullptr);
  return info;
}

TELPropEditor::TELPropEditor(int propCount)
    : m_props(std::make_shared<std::vector<TELPropEntry>>(static_cast<size_t>(std::max(0, propCount)))) {}

// The nested editor shares the parent's entry vector, so forgetting an object through either one
// reaches both; it also takes the parent's no-setter flag.
TELPropEditor::TELPropEditor(const TELPropEditor& parent, int) : m_props(parent.m_props), m_noSetter(parent.m_noSetter) {}

TELPropEditor::~TELPropEditor() = default;

const TELPropEntry& TELPropEditor::Entry(int index) const {
  if (index < 0 || index >= PropCount()) throw EListError(Format("List index out of bounds (%d)", {index}));
  return (*m_props)[static_cast<size_t>(index)];
}

void TELPropEditor::SetPropEntry(int index, TObject* instance, const TPropInfo* prop) {
  // Called only for its bounds check: an index outside the list throws EListError before anything
  // is written.
  Entry(index);
  (*m_props)[static_cast<size_t>(index)] = TELPropEntry{instance, prop};
}

void TELPropEditor::ForgetInstance(const TObject* instance) {
  // Entries are emptied rather than removed, so indexes and PropCount stay the same; reads from an
  // emptied entry give 0 or an empty value, and writes skip it.
  for (TELPropEntry& e : *m_props)
    if (e.Instance == instance) e.Instance = nullptr;
}

void TELPropEditor::ForgetInstancesIf(const std::function<bool(const TObject* instance)>& gone) {
  for (TELPropEntry& e : *m_props)
    if (e.Instance && gone(e.Instance)) e.Instance = nullptr;
}

bool TELPropEditor::AllInstancesPresent() const {
  return std::all_of(m_props->begin(), m_props->end(), [](const TELPropEntry& e) { return e.Instance != nullptr; });
}

QString TELPropEditor::GetValue() { return QStringLiteral("(Unknown)"); }
void TELPropEditor::SetValue(const QString&) {}
TELPropEditorAttributes TELPropEditor::GetAttributes() { return {TELPropEditorAttribute::eaMultiSelect}; }
void TELPropEditor::GetValues(QStringList&) {}
void TELPropEditor::GetSubProperties(TELPropEditorList&, const TELGetEditorClass&) {}
QString TELPropEditor::GetName() { return PropInfoAt(0).Name; }
// A single object is always equal to itself; with more objects the base editor says no, so
// DisplayText is empty.
bool TELPropEditor::AllEqual() { return PropCount() == 1; }
void TELPropEditor::Edit() {}
void TELPropEditor::ListMeasureHeight(const QString&, TCanvas&, int&) {}
void TELPropEditor::ListMeasureWidth(const QString&, TCanvas&, int&) {}
void TELPropEditor::ListDrawValue(const QString&, TCanvas&, const QRect&, bool) {}

int64_t TELPropEditor::GetOrdValueAt(int index) const {
  const TELPropEntry& e = Entry(index);
  return e.Instance ? GetOrdProp(*e.Instance, *e.PropInfo) : 0;
}

int64_t TELPropEditor::GetInt64ValueAt(int index) const {
  const TELPropEntry& e = Entry(index);
  return e.Instance ? GetInt64Prop(*e.Instance, *e.PropInfo) : 0;
}

double TELPropEditor::GetFloatValueAt(int index) const {
  const TELPropEntry& e = Entry(index);
  return e.Instance ? GetFloatProp(*e.Instance, *e.PropInfo) : 0;
}

QString TELPropEditor::GetStrValueAt(int index) const {
  const TELPropEntry& e = Entry(index);
  return e.Instance ? GetStrProp(*e.Instance, *e.PropInfo) : QString();
}

TVariant TELPropEditor::GetVarValueAt(int index) const {
  const TELPropEntry& e = Entry(index);
  return e.Instance ? GetVariantProp(*e.Instance, *e.PropInfo) : TVariant();
}

TObject* TELPropEditor::GetObjValueAt(int index) const {
  const TELPropEntry& e = Entry(index);
  return e.Instance ? GetObjectProp(*e.Instance, *e.PropInfo) : nullptr;
}

void TELPropEditor::WritePairs(const std::function<void(TObject& instance, const TPropInfo& prop)>& write) {
  // Every object must take the value before any is written.
  for (const TELPropEntry& e : *m_props)
    if (e.Instance && !e.PropInfo->HasSetter()) throw Exception(QStringLiteral("Cannot modify a read-only value!"));
  // Set once any object has taken the value; if the very first write fails, Modified is not
  // called.
  bool written = false;
  try {
    for (const TELPropEntry& e : *m_props) {
      if (!e.Instance) continue;
      write(*e.Instance, *e.PropInfo);
      written = true;
    }
  } catch (...) {
    // The objects written before keep their values: the rows and the host
    // hear of them before the error is shown.
    if (written) Modified();
    throw;
  }
  Modified();
}

void TELPropEditor::SetOrdValue(int64_t value) {
  WritePairs([&](TObject& o, const TPropInfo& p) { SetOrdProp(o, p, value); });
}

void TELPropEditor::SetInt64Value(int64_t value) {
  WritePairs([&](TObject& o, const TPropInfo& p) { SetInt64Prop(o, p, value); });
}

void TELPropEditor::SetFloatValue(double value) {
  WritePairs([&](TObject& o, const TPropInfo& p) { SetFloatProp(o, p, value); });
}

void TELPropEditor::SetStrValue(const QString& value) {
  WritePairs([&](TObject& o, const TPropInfo& p) { SetStrProp(o, p, value); });
}

void TELPropEditor::SetVarValue(const TVariant& value) {
  WritePairs([&](TObject& o, const TPropInfo& p) { SetVariantProp(o, p, value); });
}

void TELPropEditor::SetObjValue(TObject* value) {
  WritePairs([&](TObject& o, const TPropInfo& p) { SetObjectProp(o, p, value); });
}

// A selection with differing values shows empty text.
QString TELPropEditor::DisplayText() { return AllEqual() ? GetValue() : QString(); }

void TELPropEditor::Modified() {
  if (OnModified) OnModified();
}

TComponent* TELPropEditor::GetComponent(const QString& name) {
  TComponent* component = nullptr;
  // Stays null when no handler is set or the handler finds nothing.
  if (OnGetComponent) OnGetComponent(name, component);
  return component;
}

void TELPropEditor::GetComponentNames(const TClassInfo& cls, QStringList& result) {
  if (OnGetComponentNames) OnGetComponentNames(cls, result);
}

QString TELPropEditor::GetComponentName(TComponent* component) {
  // The component's own name, which a handler may replace.
  QString name = component ? component->Name() : QString();
  if (OnGetComponentName) OnGetComponentName(component, name);
  return name;
}

// ---- collecting editors ----

bool ELPropNameLess(const QString& a, const QString& b) {
  // Clearing bit 0x20 makes ASCII letters compare without regard to case: "Caption" sorts before
  // "color" because 'a' (0x41) is less than 'O' (0x4F). When one name is a prefix of the other,
  // the shorter one comes first.
  const int n = static_cast<int>(std::min(a.size(), b.size()));
  for (int i = 0; i < n; ++i) {
    const unsigned x = a[i].unicode() & ~0x20u;
    const unsigned y = b[i].unicode() & ~0x20u;
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

namespace {

// A property name with ASCII letters in upper case, as names match.
QString NameKey(const QString& name) {
  QString key = name;
  for (QChar& c : key)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return key;
}

// The published properties of a class, sorted, with their name keys, and by
// name key: every class is described once, so the lists are made once per
// class.
struct ClassProps {
  std::vector<std::pair<const TPropInfo*, QString>> sorted;
  QHash<QString, const TPropInfo*> byName;
};

const ClassProps& PropsOf(const TClassInfo& cls) {
  // The cache is never cleared. The returned references stay valid after later inserts, because
  // unordered_map does not move its elements when it rehashes.
  static std::unordered_map<const TClassInfo*, ClassProps> cache;
  auto it = cache.find(&cls);
  if (it != cache.end()) return it->second;
  std::vector<const TPropInfo*> sorted = cls.Properties();
  // A stable sort keeps the declaration order of names that are equal apart from case.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TPropInfo* x, const TPropInfo* y) { return ELPropNameLess(x->Name, y->Name); });
  ClassProps props;
  for (const TPropInfo* p : sorted) {
    props.sorted.emplace_back(p, NameKey(p->Name));
    // QHash::insert replaces an existing key, so among names that differ only in case, the last
    // one in sorted order is the one found by name.
    props.byName.insert(props.sorted.back().second, p);
  }
  return cache.emplace(&cls, std::move(props)).first->second;
}

}  // namespace

void ELCollectEditors(const std::vector<TObject*>& objects, bool nested, const TELGetEditorClass& getEditorClass,
                      TELPropEditorList& result) {
  // An empty selection adds no rows.
  if (objects.empty()) return;
  const size_t n = objects.size();
  // One candidate row per property of the first object that has an editor
  // class; every other object must have a property of the same name (letter
  // case ignored) and the identical type that gets the same editor class.
  struct Row {
    const TELPropEditorClass* editorClass;
    const QString* key;
    std::vector<const TPropInfo*> props;
    bool kept = true;
  };
  std::vector<Row> rows;
  // The key pointer refers into the cache, so it stays valid for as long as the rows exist.
  for (const auto& [prop, key] : PropsOf(objects[0]->ClassType()).sorted) {
    const TELPropEditorClass* cls = getEditorClass(objects[0], *prop);
    if (!cls) continue;
    rows.push_back({cls, &key, {prop}});
    rows.back().props.reserve(n);
  }
  // The matching properties of a class, found once for each class: a
  // selection holds many objects of few classes.
  std::unordered_map<const TClassInfo*, std::vector<const TPropInfo*>> matchesOf;
  for (size_t j = 1; j < n; ++j) {
    const TClassInfo& cls = objects[j]->ClassType();
    auto found = matchesOf.find(&cls);
    if (found == matchesOf.end()) {
      const ClassProps& other = PropsOf(cls);
      std::vector<const TPropInfo*> matches;
      for (const Row& row : rows) {
        const TPropInfo* match = other.byName.value(*row.key, nullptr);
        // The matches are parallel to rows: entry r belongs to row r, or is null when the class
        // has no property of that name with the identical type.
        matches.push_back(match && match->PropType == row.props[0]->PropType ? match : nullptr);
      }
      found = matchesOf.emplace(&cls, std::move(matches)).first;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      Row& row = rows[r];
      // Once a row is dropped it stays dropped, even if later objects match.
      if (!row.kept) continue;
      const TPropInfo* match = found->second[r];
      // The editor class is asked for each object, not once per class, because getEditorClass
      // receives the object itself.
      row.kept = match && getEditorClass(objects[j], *match) == row.editorClass;
      if (row.kept) row.props.push_back(match);
    }
  }
  for (const Row& row : rows) {
    if (!row.kept) continue;
    std::unique_ptr<TELPropEditor> editor = row.editorClass->Create(static_cast<int>(n));
    // Only the first object's property decides whether the row is read-only.
    editor->SetNoSetter(!row.props[0]->HasSetter());
    for (size_t j = 0; j < n; ++j) editor->SetPropEntry(static_cast<int>(j), objects[j], row.props[j]);
    const TELPropEditorAttributes attributes =
        editor->NoSetter() ? TELPropEditorAttributes{TELPropEditorAttribute::eaReadOnly} : editor->GetAttributes();
    // A read-only row's attributes lack eaMultiSelect, so with two or more objects selected such a
    // row is dropped here.
    if (n != 1 && !attributes.Contains(TELPropEditorAttribute::eaMultiSelect)) continue;
    if (nested && attributes.Contains(TELPropEditorAttribute::eaNotNestable)) continue;
    result.push_back(std::move(editor));
  }
}
