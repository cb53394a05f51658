/*
 * Keeps a list of inspected objects and builds one row per property editor that ELCollectEditors
 * returns for them, asking GetEditorClass which editor each property gets. Add, Clear and the
 * setters call Rebuild, which waits while the page is locked or a value is being written; Unlocked
 * then runs the pending DoRebuild. Each row owns its editor, and SetEditor routes the editor's
 * callbacks back to the inspector. Writes, dialogs and refreshes run inside Locked, so a rebuild
 * they cause waits until they are done. A watched component that goes is dropped from the objects
 * and from every editor, and the rows are then built again.
 */
#include "inspector/PropertyInspector.h"

#include "inspector/StandardPropertyEditors.h"
#include "toolkit/Edit.h"
#include "toolkit/ScopedValue.h"

#include <algorithm>

using A = TELPropEditorAttribute;

// Built once, on the first call, as a function-local static; the names follow the enum's
// declaration order.
const TTypeInfo& PropertyInspectorPropKindType() {
  static const TTypeInfo info =
      TTypeInfo::Enumeration("TELPropertyInspectorPropKind", {"pkProperties", "pkEvents", "pkReadOnly"});
  return info;
}

// The set type over the kind enumeration, which the published PropKinds property uses.
const TTypeInfo& PropertyInspectorPropKindsType() {
  static const TTypeInfo info = TTypeInfo::Set("TELPropertyInspectorPropKinds", PropertyInspectorPropKindType());
  return info;
}

// ---- TELPropertyInspectorItem ----

TELPropertyInspectorItem::TELPropertyInspectorItem(TELCustomPropertyInspector* inspector,
                                                   TELPropertyInspectorItem* parent)
    : TELPropsPageItem(inspector, parent) {}

TELPropertyInspectorItem::~TELPropertyInspectorItem() {
  // The children share this editor's pairs, so they go first.
  Clear();
}

// The cast holds because every row comes from CreateItem, which passes the inspector as the row's
// owner.
TELCustomPropertyInspector* TELPropertyInspectorItem::Inspector() const {
  return static_cast<TELCustomPropertyInspector*>(Owner());
}

// Children are made by CreateItem too, so each one is a TELPropertyInspectorItem.
TELPropertyInspectorItem* TELPropertyInspectorItem::Item(int index) const {
  return static_cast<TELPropertyInspectorItem*>(TELPropsPageItem::Item(index));
}

// `editor` must not be null: it is dereferenced at once. The callbacks capture the inspector, not
// the row, so they do not depend on the row's lifetime.
void TELPropertyInspectorItem::SetEditor(std::unique_ptr<TELPropEditor> editor) {
  m_editor = std::move(editor);
  TELCustomPropertyInspector* inspector = Inspector();
  // Modified refreshes every row from the objects and then raises the host's OnModified.
  m_editor->OnModified = [inspector] { inspector->Modified(); };
  m_editor->OnGetComponent = [inspector](const QString& name, TComponent*& component) {
    inspector->GetComponent(name, component);
  };
  m_editor->OnGetComponentNames = [inspector](const TClassInfo& cls, QStringList& result) {
    inspector->GetComponentNames(cls, result);
  };
  m_editor->OnGetComponentName = [inspector](TComponent* component, QString& name) {
    inspector->GetComponentName(component, name);
  };
  // The objects of the top rows are the inspected ones, watched already;
  // sub-rows may show others (objects held or referenced by them).
  if (Parent())
    for (int i = 0; i < m_editor->PropCount(); ++i) inspector->Watch(m_editor->InstanceAt(i));
  // Runs last, so the caption, look and value come from the editor that was just attached.
  UpdateParams();
}

// Runs inside Locked, so a rebuild that a setter asks for waits until every field is set. Without
// an editor the row is left as it is.
void TELPropertyInspectorItem::UpdateParams() {
  if (!m_editor) return;
  TELCustomPropertyInspector* inspector = Inspector();
  inspector->Locked([&] {
    SetCaption(m_editor->GetName());
    const TELPropEditorAttributes a = m_editor->GetAttributes();
    // A value list wins over a dialog when the editor has both. A read-only inspector always gets
    // esSimple, which hides the button.
    if (a.Contains(A::eaValueList) && !inspector->ReadOnly()) SetEditStyle(TELPropEditStyle::esPickList);
    else if (a.Contains(A::eaDialog) && !inspector->ReadOnly()) SetEditStyle(TELPropEditStyle::esEllipsis);
    else SetEditStyle(TELPropEditStyle::esSimple);
    // For example, eaSubProperties together with eaComponentRef, while ExpandComponentRefs is
    // false, gives exNever.
    const bool expands =
        a.Contains(A::eaSubProperties) && (!a.Contains(A::eaComponentRef) || inspector->ExpandComponentRefs());
    SetExpandable(expands ? TELPropsPageItemExpandable::exAlways : TELPropsPageItemExpandable::exNever);
    // A property without a setter is read-only even when the inspector allows writing.
    SetReadOnly(a.Contains(A::eaReadOnly) || inspector->ReadOnly() || m_editor->NoSetter());
    SetAutoUpdate(a.Contains(A::eaAutoUpdate));
    SetOwnerDrawValues(a.Contains(A::eaOwnerDrawValues));
    const QString text = m_editor->DisplayText();
    // Change is called only when the shown text differs, so refreshing an unchanged row reports
    // nothing.
    if (text != m_valueText) {
      m_valueText = text;
      Change();
    }
  });
}

void TELPropertyInspectorItem::SetDisplayValue(const QString& value) {
  // The comparison is case-sensitive: "true" over "True" is written, while an identical text
  // writes nothing and raises no OnWriting.
  if (!m_editor || value == m_valueText) return;
  TELCustomPropertyInspector* inspector = Inspector();
  if (inspector->OnWriting) inspector->OnWriting(inspector);
  // Locked: a rebuild that the write causes (a component going, the host
  // changing the objects from a dialog) waits until the write is over.
  inspector->Locked([&] {
    const QString old = m_valueText;
    {
      // m_changing is true only during SetValue. While it is set, Add and Clear throw and Rebuild
      // waits; TScopedValue restores the old value when the block ends.
      const TScopedValue changing(inspector->m_changing, true);
      m_editor->SetValue(value);
    }
    // A watched component went during the write, and the rows will be built again. The editor must
    // not read its objects, so the old text stays.
    if (inspector->m_objectsGone) return;
    // The row shows what the editor reports after the write, which can differ from the text that
    // was given.
    m_valueText = m_editor->DisplayText();
    if (m_valueText == old) return;
    Change();
    // Collapsing and expanding again makes DoExpand build the children from fresh sub-property
    // editors.
    if (Expanded() && m_editor->GetAttributes().Contains(A::eaVolatileSubProperties)) {
      Collapse();
      Expand();
    }
  });
}

// Appends to `values` instead of replacing them. The sort is stable and ignores case:
// {"b","A","a"} becomes {"A","a","b"}, and entries that differ only in case keep the editor's
// order.
void TELPropertyInspectorItem::GetValues(QStringList& values) {
  if (!m_editor) return;
  QStringList fresh;
  m_editor->GetValues(fresh);
  if (m_editor->GetAttributes().Contains(A::eaSortList))
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
  values << fresh;
}

// Without an editor, `height` stays as the caller passed it; the same holds for the width and
// drawing forwards below.
void TELPropertyInspectorItem::ListMeasureHeight(const QString& value, TCanvas& canvas, int& height) {
  if (m_editor) m_editor->ListMeasureHeight(value, canvas, height);
}

void TELPropertyInspectorItem::ListMeasureWidth(const QString& value, TCanvas& canvas, int& width) {
  if (m_editor) m_editor->ListMeasureWidth(value, canvas, width);
}

void TELPropertyInspectorItem::ListDrawValue(const QString& value, TCanvas& canvas, const QRect& rect, bool selected) {
  if (m_editor) m_editor->ListDrawValue(value, canvas, rect, selected);
}

// A read-only inspector opens no dialog. Edit runs inside Locked, so a rebuild that the dialog
// causes waits until Edit returns.
void TELPropertyInspectorItem::EditButtonClick() {
  if (!m_editor || Inspector()->ReadOnly()) return;
  // A dialog may let the host clear or refill the inspector: the rows are
  // built again once the dialog's editor is done.
  TELCustomPropertyInspector* inspector = Inspector();
  if (inspector->OnWriting) inspector->OnWriting(inspector);
  inspector->Locked([&] { m_editor->Edit(); });
}

void TELPropertyInspectorItem::DblClick() {
  if (!m_editor || Inspector()->ReadOnly()) return;
  const TELPropEditorAttributes a = m_editor->GetAttributes();
  // A dialog wins when both attributes are present.
  if (a.Contains(A::eaValueList) && !a.Contains(A::eaDialog)) {
    QStringList values;
    GetValues(values);
    if (values.isEmpty()) return;
    int at = -1;
    // Stops at the first match that ignores case.
    for (int i = 0; i < values.size() && at < 0; ++i)
      if (values[i].compare(m_valueText, Qt::CaseInsensitive) == 0) at = i;
    // Cycles through the list. With values {"False","True"} and the text "true", at is 1, at+1
    // equals the size, so the result is "False". A text that is not in the list also gives the
    // first value.
    SetDisplayValue(values[at < 0 || at + 1 >= values.size() ? 0 : at + 1]);
  } else if (a.Contains(A::eaDialog)) {
    EditButtonClick();
  }
}

// ---- TELCustomPropertyInspector ----

const TClassInfo& TELCustomPropertyInspector::StaticClass() {
  static const TClassInfo info("TELCustomPropertyInspector", &TELCustomPropsPage::StaticClass());
  return info;
}

TELCustomPropertyInspector::TELCustomPropertyInspector(TComponent* owner) : TELCustomPropsPage(owner) {}

// Removes the free notifications so that watched components no longer notify this inspector. The
// objects are not owned, so they are only forgotten.
TELCustomPropertyInspector::~TELCustomPropertyInspector() {
  UnwatchAll();
  m_objects.clear();
}

std::unique_ptr<TELPropsPageItem> TELCustomPropertyInspector::CreateItem(TELPropsPageItem* parent) {
  return std::make_unique<TELPropertyInspectorItem>(this, static_cast<TELPropertyInspectorItem*>(parent));
}

// Add and Clear throw EELPropsPage while a row's value is being written.
void TELCustomPropertyInspector::CheckChanging() const {
  if (m_changing)
    throw EELPropsPage(QStringLiteral("Property inspector is changing property value. Can not change objects"));
}

// Duplicates are not checked, so an object added twice is stored twice.
void TELCustomPropertyInspector::Add(TObject* object) {
  CheckChanging();
  m_objects.push_back(object);
  Rebuild();
}

void TELCustomPropertyInspector::Clear() {
  CheckChanging();
  m_objects.clear();
  Rebuild();
}

// Updating() covers a locked page. Unlocked later performs the deferred rebuild.
void TELCustomPropertyInspector::Rebuild() {
  if (Updating() || m_changing) {
    m_rebuildPending = true;
    return;
  }
  DoRebuild();
}

// Both flags are reset first. Every watch is dropped and then set again for the top objects;
// SetEditor adds the objects that sub-rows show.
void TELCustomPropertyInspector::DoRebuild() {
  m_rebuildPending = false;
  m_objectsGone = false;
  UnwatchAll();
  Locked([&] {
    Items().Clear();
    // Watching happens before the empty check, although an empty list watches nothing. Each editor
    // then gets its own row, in the order ELCollectEditors returns them.
    for (TObject* object : m_objects) Watch(object);
    if (m_objects.empty()) return;
    TELPropEditorList editors;
    ELCollectEditors(m_objects, false, EditorClassChooser(), editors);
    Items().SetCount(static_cast<int>(editors.size()));
    for (size_t i = 0; i < editors.size(); ++i)
      static_cast<TELPropertyInspectorItem*>(Items().Item(static_cast<int>(i)))->SetEditor(std::move(editors[i]));
  });
}

// A pending rebuild runs before the base class finishes unlocking.
void TELCustomPropertyInspector::Unlocked() {
  if (m_rebuildPending) DoRebuild();
  TELCustomPropsPage::Unlocked();
}

// An explicit stack with children pushed in reverse gives pre-order: rows A(A1,A2) and B are
// visited as A, A1, A2, B. A row's children are read after it is visited.
void TELCustomPropertyInspector::ForEachItem(const std::function<void(TELPropertyInspectorItem&)>& visit) {
  std::vector<TELPropertyInspectorItem*> stack;
  for (int i = Items().Count() - 1; i >= 0; --i)
    stack.push_back(static_cast<TELPropertyInspectorItem*>(Items().Item(i)));
  while (!stack.empty()) {
    TELPropertyInspectorItem* item = stack.back();
    stack.pop_back();
    visit(*item);
    for (int i = item->Count() - 1; i >= 0; --i) stack.push_back(item->Item(i));
  }
}

// Locked, so any rebuild that a refresh asks for waits until all rows are updated.
void TELCustomPropertyInspector::UpdateItems() {
  Locked([&] { ForEachItem([](TELPropertyInspectorItem& item) { item.UpdateParams(); }); });
}

void TELCustomPropertyInspector::Modified() {
  // While objects are gone, the editors could read a freed object, so nothing is refreshed;
  // OnModified is still raised.
  if (!m_objectsGone) UpdateItems();
  if (OnModified) OnModified(this);
}

void TELCustomPropertyInspector::RefreshValues() {
  if (!m_objectsGone) UpdateItems();
}

// Only components are watched, never the inspector itself, and each one only once.
// FreeNotification makes Notification hear about opRemove.
void TELCustomPropertyInspector::Watch(TObject* object) {
  auto* component = dynamic_cast<TComponent*>(object);
  if (!component || component == this) return;
  if (std::find(m_watched.begin(), m_watched.end(), component) != m_watched.end()) return;
  component->FreeNotification(this);
  m_watched.push_back(component);
}

void TELCustomPropertyInspector::UnwatchAll() {
  for (TComponent* component : m_watched) component->RemoveFreeNotification(this);
  m_watched.clear();
}

// The base class is told first. Only the removal of a watched component matters here.
void TELCustomPropertyInspector::Notification(TComponent* component, TOperation operation) {
  TELCustomPropsPage::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  const auto watched = std::find(m_watched.begin(), m_watched.end(), component);
  if (watched == m_watched.end()) return;
  m_watched.erase(watched);
  // The going object is compared by its address only.
  const TObject* gone = component;
  // Every occurrence is removed, including duplicates from Add.
  m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), gone), m_objects.end());
  // Sub-rows may also hold objects that belong to the going one (its font,
  // its lines), which no address tells apart: a sub-row keeps only objects
  // that are inspected or watched, until the rows are built again.
  auto known = [this](const TObject* o) {
    return std::find(m_objects.begin(), m_objects.end(), o) != m_objects.end() ||
           std::find(m_watched.begin(), m_watched.end(), o) != m_watched.end();
  };
  // Top rows drop only the gone object; sub-rows also drop every object that is neither inspected
  // nor watched.
  ForEachItem([&](TELPropertyInspectorItem& item) {
    if (!item.Editor()) return;
    item.Editor()->ForgetInstance(gone);
    if (item.Parent()) item.Editor()->ForgetInstancesIf([&](const TObject* o) { return !known(o); });
  });
  // Blocks UpdateItems and SetDisplayValue from reading objects until DoRebuild clears the flag.
  m_objectsGone = true;
  // No rebuild happens while the inspector itself is being destroyed.
  if (!IsDestroying()) Rebuild();
}

// The returned function captures this, so it is valid only as long as the inspector lives.
TELGetEditorClass TELCustomPropertyInspector::EditorClassChooser() {
  return [this](TObject* instance, const TPropInfo& prop) { return GetEditorClass(instance, prop); };
}

void TELCustomPropertyInspector::DoExpand(TELPropsPageItem* pageItem) {
  auto* item = static_cast<TELPropertyInspectorItem*>(pageItem);
  TELPropEditor* editor = item->Editor();
  if (!editor) return;
  // Mirrors UpdateParams: a component reference does not expand while ExpandComponentRefs is off.
  if (editor->GetAttributes().Contains(A::eaComponentRef) && !m_expandComponentRefs) return;
  TELPropEditorList editors;
  editor->GetSubProperties(editors, EditorClassChooser());
  // The sub-editors are gathered before locking; SetCount creates one child per editor, and each
  // child gets the editor at the same index.
  Locked([&] {
    // Children left from before never stay beside the new ones.
    item->Clear();
    item->SetCount(static_cast<int>(editors.size()));
    for (size_t i = 0; i < editors.size(); ++i) item->Item(static_cast<int>(i))->SetEditor(std::move(editors[i]));
  });
}

void TELCustomPropertyInspector::DoCollapse(TELPropsPageItem* item) {
  Locked([&] { item->Clear(); });
}

// Starts from the font colour. A component-reference row takes m_componentRefColor, and a direct
// child of one takes m_componentRefChildColor; deeper rows keep the font colour. OnGetCaptionColor
// may then change the result.
TColor TELCustomPropertyInspector::GetItemCaptionColor(TELPropsPageItem* pageItem) {
  auto* item = static_cast<TELPropertyInspectorItem*>(pageItem);
  auto* parent = static_cast<TELPropertyInspectorItem*>(item->Parent());
  TColor color = Font().Color();
  if (item->Editor() && item->Editor()->GetAttributes().Contains(A::eaComponentRef)) color = m_componentRefColor;
  else if (parent && parent->Editor() && parent->Editor()->GetAttributes().Contains(A::eaComponentRef))
    color = m_componentRefChildColor;
  if (item->Editor()) GetCaptionColor(item->Editor()->PropTypeInfo(), item->Editor()->GetName(), color);
  return color;
}

// A non-null class from OnGetEditorClass wins before any kind, getter or filter check. Otherwise
// methods need pkEvents and other known kinds need pkProperties, and a property without a getter
// is hidden. A property without a setter needs pkReadOnly unless it is class-typed. FilterProp can
// still hide the property. Registrations are then searched newest first, and the default editor is
// the fallback.
const TELPropEditorClass* TELCustomPropertyInspector::GetEditorClass(TObject* instance, const TPropInfo& prop) {
  if (OnGetEditorClass) {
    const TELPropEditorClass* chosen = nullptr;
    OnGetEditorClass(this, instance, prop, chosen);
    if (chosen) return chosen;
  }
  const TTypeKind kind = prop.Kind();
  const bool allowed = (m_propKinds.Contains(TELPropertyInspectorPropKind::pkProperties) &&
                        kind != TTypeKind::tkUnknown && kind != TTypeKind::tkMethod) ||
                       (m_propKinds.Contains(TELPropertyInspectorPropKind::pkEvents) && kind == TTypeKind::tkMethod);
  if (!allowed || !prop.HasGetter()) return nullptr;
  if (!prop.HasSetter() && !m_propKinds.Contains(TELPropertyInspectorPropKind::pkReadOnly) &&
      kind != TTypeKind::tkClass)
    return nullptr;
  bool include = true;
  FilterProp(instance, prop, include);
  if (!include) return nullptr;
  for (auto it = m_editors.rbegin(); it != m_editors.rend(); ++it) {
    const TELPropertyInspectorEditorDescr& d = *it;
    const TTypeInfo* type = prop.PropType;
    // A registration for a class type also fits properties whose class descends from it; other
    // types must match exactly.
    const bool typeFits = d.PropType == type || (d.PropType && d.PropType->Kind == TTypeKind::tkClass &&
                                                 type->Kind == TTypeKind::tkClass && d.PropType->ClassType &&
                                                 type->ClassType && type->ClassType->InheritsFrom(*d.PropType->ClassType));
    const bool classFits = !d.ObjectClass || instance->InheritsFrom(*d.ObjectClass);
    const bool nameFits = d.PropName.isEmpty() || SameText(d.PropName, prop.Name);
    if (typeFits && classFits && nameFits) return d.EditorClass;
  }
  return &ELDefaultEditorClass(prop);
}

// The rows that already exist keep their editors until the next rebuild.
void TELCustomPropertyInspector::RegisterPropEditor(const TELPropertyInspectorEditorDescr& descr) {
  m_editors.push_back(descr);
}

// Without a handler, `component` stays as the caller passed it; the same holds for the hooks
// below.
void TELCustomPropertyInspector::GetComponent(const QString& name, TComponent*& component) {
  if (OnGetComponent) OnGetComponent(this, name, component);
}

void TELCustomPropertyInspector::GetComponentNames(const TClassInfo& cls, QStringList& result) {
  if (OnGetComponentNames) OnGetComponentNames(this, cls, result);
}

void TELCustomPropertyInspector::GetComponentName(TComponent* component, QString& name) {
  if (OnGetComponentName) OnGetComponentName(this, component, name);
}

void TELCustomPropertyInspector::FilterProp(TObject* instance, const TPropInfo& prop, bool& includeProp) {
  if (OnFilterProp) OnFilterProp(this, instance, prop, includeProp);
}

void TELCustomPropertyInspector::GetCaptionColor(const TTypeInfo& propType, const QString& propName, TColor& color) {
  if (OnGetCaptionColor) OnGetCaptionColor(this, propType, propName, color);
}

// Only an actual change triggers a rebuild; the colour setters below only repaint.
void TELCustomPropertyInspector::SetPropKinds(TELPropertyInspectorPropKinds value) {
  if (value == m_propKinds) return;
  m_propKinds = value;
  Rebuild();
}

void TELCustomPropertyInspector::SetComponentRefColor(TColor value) {
  m_componentRefColor = value;
  Invalidate();
}

void TELCustomPropertyInspector::SetComponentRefChildColor(TColor value) {
  m_componentRefChildColor = value;
  Invalidate();
}

void TELCustomPropertyInspector::SetExpandComponentRefs(bool value) {
  if (value == m_expandComponentRefs) return;
  m_expandComponentRefs = value;
  Rebuild();
}

void TELCustomPropertyInspector::SetReadOnly(bool value) {
  if (value == m_readOnly) return;
  m_readOnly = value;
  Rebuild();
}

// ---- TELPropertyInspector ----

namespace {

// E only makes each event type a separate instantiation with its own static, whose name comes from
// the first call.
template <class E>
const TTypeInfo& EventType(const char* name) {
  static const TTypeInfo info = TTypeInfo::Simple(TTypeKind::tkMethod, name);
  return info;
}

}  // namespace

const TClassInfo& TELPropertyInspector::StaticClass() {
  using I = TELPropertyInspector;
  // The published properties as getter and setter pairs. BorderStyle maps the page's single-border
  // flag to bsSingle or bsNone and back.
  static const TClassInfo info("TELPropertyInspector", &TELCustomPropertyInspector::StaticClass(), [](TClassInfo& c) {
    Publisher<I>(c)
        .Prop("PropKinds", PropertyInspectorPropKindsType(), &I::PropKinds, &I::SetPropKinds)
        .Prop("ComponentRefColor", Types::TColor(), &I::ComponentRefColor, &I::SetComponentRefColor)
        .Prop("ComponentRefChildColor", Types::TColor(), &I::ComponentRefChildColor, &I::SetComponentRefChildColor)
        .Prop("ExpandComponentRefs", Types::Boolean(), &I::ExpandComponentRefs, &I::SetExpandComponentRefs)
        .Prop("ReadOnly", Types::Boolean(), &I::ReadOnly, &I::SetReadOnly)
        .Prop("Splitter", Types::Integer(), &I::Splitter, &I::SetSplitter)
        .Prop("ValuesColor", Types::TColor(), &I::ValuesColor, &I::SetValuesColor)
        .Prop("BorderStyle", BorderStyleType(),
              [](const I& i) { return i.BorderSingle() ? TBorderStyle::bsSingle : TBorderStyle::bsNone; },
              [](I& i, TBorderStyle v) { i.SetBorderSingle(v == TBorderStyle::bsSingle); })
        .Prop("OnGetComponent", EventType<TELOnGetComponent>("TELOnGetComponent"),
              [](const I& i) { return i.OnGetComponent; }, [](I& i, TELOnGetComponent e) { i.OnGetComponent = e; })
        .Prop("OnGetComponentNames", EventType<TELOnGetComponentNames>("TELOnGetComponentNames"),
              [](const I& i) { return i.OnGetComponentNames; },
              [](I& i, TELOnGetComponentNames e) { i.OnGetComponentNames = e; })
        .Prop("OnGetComponentName", EventType<TELOnGetComponentName>("TELOnGetComponentName"),
              [](const I& i) { return i.OnGetComponentName; },
              [](I& i, TELOnGetComponentName e) { i.OnGetComponentName = e; })
        .Prop("OnFilterProp", EventType<TELPropertyInspectorOnFilterProp>("TELPropertyInspectorOnFilterProp"),
              [](const I& i) { return i.OnFilterProp; },
              [](I& i, TELPropertyInspectorOnFilterProp e) { i.OnFilterProp = e; })
        .Prop("OnModified", Types::Method(), [](const I& i) { return i.OnModified; },
              [](I& i, TNotifyEvent e) { i.OnModified = e; })
        .Prop("OnGetCaptionColor",
              EventType<TELPropertyInspectorOnGetCaptionColor>("TELPropertyInspectorOnGetCaptionColor"),
              [](const I& i) { return i.OnGetCaptionColor; },
              [](I& i, TELPropertyInspectorOnGetCaptionColor e) { i.OnGetCaptionColor = e; })
        .Prop("OnGetEditorClass",
              EventType<TELPropertyInspectorOnGetEditorClass>("TELPropertyInspectorOnGetEditorClass"),
              [](const I& i) { return i.OnGetEditorClass; },
              [](I& i, TELPropertyInspectorOnGetEditorClass e) { i.OnGetEditorClass = e; });
    // Inherited control properties and events that are published under their standard names.
    TControl::PublishStandard(c, {"Align", "Anchors", "Color", "Constraints", "Enabled", "Font", "ParentColor",
                                  "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "Visible",
                                  "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
                                  "OnMouseDown", "OnMouseMove", "OnMouseUp"});
  });
  return info;
}
