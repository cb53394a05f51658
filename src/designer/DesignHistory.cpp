/*
 * Turns finished layout changes into commands on a QUndoStack, each naming controls by name so a
 * step never holds a pointer to them. Every command is pushed after its change is already made, so
 * the first redo that QUndoStack::push runs does nothing. Bounds and property steps merge with the
 * step on top when their id, the history's serial and their targets match; BreakMerge bumps the
 * serial to stop that. Undo and redo reach TDesignHistory::Applied, which tells OnControlChanged
 * and reports the layout as modified, and Refused blocks them during a drag or, while the designer
 * is inactive, for every step but a callback one.
 */
#include "designer/DesignHistory.h"

#include "designer/DesignEngine.h"
#include "designer/Designer.h"
#include "toolkit/Control.h"
#include "toolkit/PropAccess.h"
#include "toolkit/PropText.h"

#include <QUndoCommand>

#include <algorithm>

namespace {

// Takes the later values of a following step that changes the same things
// in the same order (`same` compares two changes' targets); false, and
// nothing taken, otherwise.
template <class Change, class Same>
bool MergeChanges(std::vector<Change>& changes, const std::vector<Change>& next, Same same) {
  // The four-iterator std::equal also demands equal lengths, so steps over different numbers of
  // controls never merge. Only After is taken: the first step's Before stays, so one undo restores
  // the state before the whole run.
  if (!std::equal(changes.begin(), changes.end(), next.begin(), next.end(), same)) return false;
  for (size_t i = 0; i < changes.size(); ++i) changes[i].After = next[i].After;
  return true;
}

template <class Change>
std::vector<QString> NamesOf(const std::vector<Change>& changes) {
  std::vector<QString> names;
  for (const Change& change : changes) names.push_back(change.Name);
  return names;
}

// A step already made when it is recorded: the stack's first redo, which
// comes with the push, does nothing.
class TDesignCommand : public QUndoCommand {
 public:
  TDesignCommand(TDesignHistory& history, const QString& text) : m_history(history) { setText(text); }
  void undo() override {
    Apply(false);
    m_history.Applied(Names(), false);
  }
  void redo() override {
    // std::exchange yields true only on the first call, the one push makes. The change is already
    // done then, so Apply is skipped and Applied is told made, which keeps it from reporting the
    // change a second time.
    const bool made = std::exchange(m_pushed, false);
    if (!made) Apply(true);
    m_history.Applied(Names(), made);
  }

 protected:
  virtual void Apply(bool forward) = 0;
  // The controls the step changes, by name.
  virtual std::vector<QString> Names() const = 0;
  TDesignHistory& m_history;

 private:
  bool m_pushed = true;
};

class TBoundsCommand : public TDesignCommand {
 public:
  TBoundsCommand(TDesignHistory& history, const QString& text, std::vector<TBoundsChange> changes,
                 TDesignStepKind kind, uint64_t serial)
      : TDesignCommand(history, text), m_changes(std::move(changes)), m_kind(kind), m_serial(serial) {}

  // QUndoStack never merges a command whose id is -1, so Other steps stand alone; each keyboard
  // kind gets its own id, so moves merge only with moves and resizes only with resizes.
  int id() const override { return m_kind == TDesignStepKind::Other ? -1 : 0x4d4f5600 + static_cast<int>(m_kind); }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const TBoundsCommand*>(other);
    // Equal serials mean no BreakMerge ran between the two steps.
    return next && next->m_kind == m_kind && next->m_serial == m_serial &&
           MergeChanges(m_changes, next->m_changes,
                        [](const TBoundsChange& a, const TBoundsChange& b) { return a.Name == b.Name; });
  }

 protected:
  void Apply(bool forward) override {
    // A control no longer found under its name is skipped; the others still change.
    for (const TBoundsChange& change : m_changes)
      if (TControl* control = m_history.ControlNamed(change.Name))
        control->SetBoundsRect(forward ? change.After : change.Before);
  }
  std::vector<QString> Names() const override { return NamesOf(m_changes); }

 private:
  std::vector<TBoundsChange> m_changes;
  TDesignStepKind m_kind;
  uint64_t m_serial;
};

class TPropertyCommand : public TDesignCommand {
 public:
  TPropertyCommand(TDesignHistory& history, const QString& text, std::vector<TPropertyChange> changes,
                   uint64_t serial)
      : TDesignCommand(history, text), m_changes(std::move(changes)), m_serial(serial) {}

  // Writes of the same properties of the same controls, one after another
  // (a caption row writes on every key), are one step.
  int id() const override { return 0x50524f50; }

  bool mergeWith(const QUndoCommand* other) override {
    const auto* next = dynamic_cast<const TPropertyCommand*>(other);
    // A caption typed "A", then "AB", then "ABC" ends as one step from "A" to "ABC", as long as
    // the serial did not change in between.
    return next && next->m_serial == m_serial &&
           MergeChanges(m_changes, next->m_changes, [](const TPropertyChange& a, const TPropertyChange& b) {
             return a.Name == b.Name && a.Property == b.Property;
           });
  }

 protected:
  void Apply(bool forward) override {
    for (const TPropertyChange& change : m_changes) {
      TControl* control = m_history.ControlNamed(change.Name);
      // A gone control or a property without a setter is skipped. Values go back as text with
      // ordinal names, the same form Snapshot read them in.
      const TPropInfo* prop = control ? GetPropInfo(*control, change.Property) : nullptr;
      if (prop && prop->HasSetter())
        SetPropText(*control, *prop, forward ? change.After : change.Before, TOrdinalText::Names);
    }
  }
  std::vector<QString> Names() const override { return NamesOf(m_changes); }

 private:
  std::vector<TPropertyChange> m_changes;
  uint64_t m_serial;
};

// A change outside the layout, made and taken back by its owner.
class TCallbackCommand : public QUndoCommand {
 public:
  TCallbackCommand(const QString& text, std::function<void(bool)> apply) : m_apply(std::move(apply)) { setText(text); }
  void undo() override { m_apply(false); }
  void redo() override {
    // This command never calls Applied, so undoing it does not count as a change of the layout.
    if (std::exchange(m_pushed, false)) return;
    m_apply(true);
  }

 private:
  std::function<void(bool)> m_apply;
  bool m_pushed = true;
};

}  // namespace

TDesignHistory::TDesignHistory(TELCustomDesigner& designer) : m_designer(designer) {}

TDesignHistory::~TDesignHistory() = default;

void TDesignHistory::RecordBounds(const QString& text, std::vector<TBoundsChange> changes, TDesignStepKind kind) {
  // A nameless change could not be looked up again, and an unchanged one has nothing to undo. When
  // all are dropped nothing is pushed and the serial stays.
  std::erase_if(changes, [](const TBoundsChange& c) { return c.Name.isEmpty() || c.Before == c.After; });
  if (changes.empty()) return;
  // Bumping the serial keeps a keyboard step after this one from merging with one before it.
  if (kind == TDesignStepKind::Other) BreakMerge();
  m_stack.push(new TBoundsCommand(*this, text, std::move(changes), kind, m_serial));
}

void TDesignHistory::RecordProperties(const QString& text, const TPropertySnapshot& before,
                                      const std::vector<TObject*>& objects) {
  const TPropertySnapshot after = Snapshot(objects);
  std::vector<TPropertyChange> changes;
  for (const TPropertyState& now : after) {
    // Only properties present in both snapshots are compared; one that appears only after the
    // write is ignored.
    const auto was = std::find_if(before.begin(), before.end(), [&now](const TPropertyState& s) {
      return s.Name == now.Name && s.Property == now.Property;
    });
    if (was != before.end() && was->Text != now.Text) changes.push_back({now.Name, now.Property, was->Text, now.Text});
  }
  if (changes.empty()) return;
  m_stack.push(new TPropertyCommand(*this, text, std::move(changes), m_serial));
}

void TDesignHistory::BeginWrite(const std::vector<TObject*>& objects) {
  m_beforeWrite = Snapshot(objects);
  m_writeBegun = true;
}

void TDesignHistory::EndWrite(const std::vector<TObject*>& objects) {
  // The flag is cleared even when the designer is inactive, so an EndWrite without a fresh
  // BeginWrite records nothing.
  if (!std::exchange(m_writeBegun, false) || !m_designer.Active()) return;
  RecordProperties(QStringLiteral("Property"), m_beforeWrite, objects);
}

TPropertySnapshot TDesignHistory::Snapshot(const std::vector<TObject*>& objects) {
  TPropertySnapshot snapshot;
  for (TObject* object : objects) {
    const auto* component = dynamic_cast<const TComponent*>(object);
    // Steps find controls by name, so unnamed components are left out.
    if (!component || component->Name().isEmpty()) continue;
    for (const TPropInfo* prop : GetPropList(*component)) {
      // Only properties that can be read, written and given as text can be restored.
      if (!prop->Getter || !prop->HasSetter() || !HasTextForm(prop->Kind())) continue;
      snapshot.push_back({component->Name(), prop->Name, GetPropText(*component, *prop, TOrdinalText::Names)});
    }
  }
  return snapshot;
}

void TDesignHistory::RecordStep(const QString& text, std::function<void(bool forward)> apply) {
  BreakMerge();
  m_stack.push(new TCallbackCommand(text, std::move(apply)));
}

bool TDesignHistory::Refused(bool undo) const {
  if (m_designer.Engine() && m_designer.Engine()->Dragging()) return true;
  // index()-1 is the step undo would take back and index() the one redo would make. Out of range,
  // command returns nullptr, which the cast refuses when inactive; canUndo and canRedo settle the
  // rest.
  const QUndoCommand* step = m_stack.command(undo ? m_stack.index() - 1 : m_stack.index());
  return !m_designer.Active() && !dynamic_cast<const TCallbackCommand*>(step);
}

bool TDesignHistory::Undo() {
  if (Refused(true) || !m_stack.canUndo()) return false;
  // After an undo or redo, the next keyboard step starts a step of its own.
  BreakMerge();
  m_stack.undo();
  return true;
}

bool TDesignHistory::Redo() {
  if (Refused(false) || !m_stack.canRedo()) return false;
  BreakMerge();
  m_stack.redo();
  return true;
}

bool TDesignHistory::CanUndo() const { return !Refused(true) && m_stack.canUndo(); }

bool TDesignHistory::CanRedo() const { return !Refused(false) && m_stack.canRedo(); }

void TDesignHistory::Clear() {
  BreakMerge();
  m_stack.clear();
}

TControl* TDesignHistory::ControlNamed(const QString& name) const {
  TWinControl* root = m_designer.DesignControl();
  if (!root || name.isEmpty()) return nullptr;
  // The design control itself matches regardless of case before its owned components are searched.
  if (root->Name().compare(name, Qt::CaseInsensitive) == 0) return root;
  return dynamic_cast<TControl*>(root->FindComponent(name));
}

void TDesignHistory::Applied(const std::vector<QString>& names, bool made) {
  if (OnControlChanged)
    for (const QString& name : names) OnControlChanged(name);
  // For undo and redo the engine's HookModified makes the handles follow; without an engine the
  // designer reports the change itself.
  if (made) return;
  if (TDEng* engine = m_designer.Engine())
    engine->HookModified();
  else
    m_designer.DoModified();
}

TBoundsStep::TBoundsStep(const std::vector<TControl*>& controls) {
  for (const TControl* control : controls) m_before.emplace_back(control->Name(), control->BoundsRect());
}

void TBoundsStep::Record(TDesignHistory& history, const QString& text, TDesignStepKind kind) const {
  std::vector<TBoundsChange> changes;
  for (const auto& [name, before] : m_before)
    if (const TControl* control = history.ControlNamed(name)) changes.push_back({name, before, control->BoundsRect()});
  history.RecordBounds(text, std::move(changes), kind);
}
