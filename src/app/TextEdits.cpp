/*
 * Holds the translator's typed texts between a file Open and a Save and wires the Texts window to
 * them. Each commit becomes a Change carrying the key's text and the property's shown value from
 * before it; the Change is applied at once and recorded as a history step that replays Apply in
 * either direction. m_pending holds values that differ from the file's first value, which
 * m_original keeps; both maps are keyed by folded section and key.
 */
#include "app/TextEdits.h"

#include "app/TextsWindow.h"
#include "designer/DesignHistory.h"
#include "lang/Translator.h"
#include "toolkit/Forms.h"
#include "toolkit/PropAccess.h"
#include "toolkit/PropText.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Case-folding lets "FORM1"/"ok.caption" and "Form1"/"OK.Caption" share one map entry.
QPair<QString, QString> Folded(const QString& section, const QString& key) {
  return {section.toCaseFolded(), key.toCaseFolded()};
}

}  // namespace

TTextEdits::TTextEdits(TCustomForm& mainForm, TFrame& frame, TDesignHistory& history)
    : m_mainForm(mainForm), m_frame(frame), m_history(history) {}

TTextsWindow& TTextEdits::ShowWindow(const QString& fileName, const QString& languageFolder) {
  if (!m_window) {
    m_window = new TTextsWindow(&m_mainForm);
    m_window->OnCommit = [this](const QString& section, const QString& key, const QString& text) {
      Commit(section, key, text);
    };
    m_window->OnRowDblClick = [this](const QString& section, const QString& key) {
      const qsizetype dot = key.indexOf(QLatin1Char('.'));
      // "Button1.Caption" in the frame's section yields "Button1"; ".Caption" or any other section
      // yields nothing.
      if (OnControlChosen && dot > 0 && section.compare(m_frame.ClassType().Name(), Qt::CaseInsensitive) == 0)
        OnControlChosen(key.left(dot));
    };
    m_window->OnUndo = [this] {
      if (OnUndo) OnUndo();
    };
    m_window->OnRedo = [this] {
      if (OnRedo) OnRedo();
    };
    m_window->OnSave = [this] {
      if (OnSave) OnSave();
    };
    // Beside the main window: on its right where the screen has room, else
    // on its left, else as far right as the screen allows.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int width = m_window->Width();
    int left = m_mainForm.Left() + m_mainForm.Width() + 8;
    // Example: the form is at left 100 and 600 wide, the window is 400 wide, and the screen runs
    // from 0 to 1000. 708 overflows and -308 is off screen, so the window goes to 584 (1000 - 400
    // - 16).
    if (left + width > screen.right()) left = m_mainForm.Left() - width - 8;
    if (left < screen.left()) left = std::max(screen.left(), screen.right() - width - 16);
    m_window->SetBounds(left, m_mainForm.Top(), width, m_window->Height());
  }
  // Reopening reloads the rows from disk, so the pending texts are replayed and the caption rows
  // resynchronised.
  if (m_window->FileName() != fileName) {
    m_window->Open(fileName, languageFolder);
    for (const auto& [names, value] : m_pending) m_window->SetTranslation(names.first, names.second, value);
    for (int i = 0; i < m_frame.ControlCount(); ++i) CaptionChanged(*m_frame.Controls(i));
  }
  m_window->ShowForm();
  m_window->Widget()->raise();
  m_window->Widget()->activateWindow();
  return *m_window;
}

void TTextEdits::FileOpened(const QString& fileName, const QString& languageFolder) {
  m_pending.clear();
  m_original.clear();
  if (m_window) m_window->Open(fileName, languageFolder);
}

std::vector<TKeyWrite> TTextEdits::Writes() const {
  std::vector<TKeyWrite> writes;
  for (const auto& [names, value] : m_pending) writes.push_back({names.first, names.second, value});
  return writes;
}

void TTextEdits::Saved(const QString& fileName, const QString& languageFolder) {
  m_pending.clear();
  m_original.clear();
  if (m_window && m_window->FileName() != fileName) m_window->Open(fileName, languageFolder);
}

void TTextEdits::CaptionChanged(const TControl& control) {
  if (!m_window || control.Name().isEmpty()) return;
  const QString key = control.Name() + QStringLiteral(".Caption");
  const QString section = m_frame.ClassType().Name();
  // Only a row already holding a translation is updated, and only when it differs from the
  // control's shown caption.
  if (const std::optional<QString> shown = Shown(section, key); shown && m_window->Translation(section, key))
    if (*m_window->Translation(section, key) != *shown) m_window->SetTranslation(section, key, *shown);
}

void TTextEdits::Commit(const QString& section, const QString& key, const QString& text) {
  Change change;
  change.Section = section;
  change.Key = key;
  const auto pending = m_pending.constFind(Folded(section, key));
  // Before is a text still pending for the key, else the row's translation, else empty.
  change.Before = pending != m_pending.cend()
                      ? std::optional<QString>(pending->second)
                      : (m_window ? m_window->Translation(section, key) : std::nullopt);
  change.After = text;
  change.ShownBefore = Shown(section, key);
  // Only the first edit records the file's value, so later comparisons use what the file held.
  if (!m_original.contains(Folded(section, key))) m_original.insert(Folded(section, key), change.Before);
  Apply(change, true);
  m_history.RecordStep(QStringLiteral("Text"), [this, change](bool forward) { Apply(change, forward); });
}

void TTextEdits::Apply(const Change& change, bool forward) {
  const Key folded = Folded(change.Section, change.Key);
  const std::optional<QString> value = forward ? std::optional<QString>(change.After) : change.Before;
  // Example: the file holds "Open"; committing "Abrir" makes it pending, and undoing back to
  // "Open" removes the entry, leaving nothing to write. A value with no text is removed too.
  if (value && value != m_original.value(folded))
    m_pending.insert(folded, {{change.Section, change.Key}, *value});
  else
    m_pending.remove(folded);
  if (m_window) m_window->SetTranslation(change.Section, change.Key, value);
  const std::optional<QString> shown = forward ? std::optional<QString>(change.After) : change.ShownBefore;
  // On an undo with no earlier shown value, the windows are left as they are.
  if (shown) ApplyToWindows(change.Section, change.Key, *shown);
  if (OnApplied) OnApplied();
}

TComponent* TTextEdits::Root(const QString& section) const {
  if (section.compare(m_mainForm.Name(), Qt::CaseInsensitive) == 0) return &m_mainForm;
  if (section.compare(m_frame.ClassType().Name(), Qt::CaseInsensitive) == 0) return &m_frame;
  return nullptr;
}

std::optional<QString> TTextEdits::Shown(const QString& section, const QString& key) const {
  TComponent* root = Root(section);
  const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
  // One owner, one dot, one property: "Button1.Caption" passes; "Caption", ".Caption" and
  // "Panel1.Button1.Caption" do not.
  if (!root || dot <= 0 || key.left(dot).contains(QLatin1Char('.'))) return std::nullopt;
  // An owner part equal to the root's name means the root itself.
  TComponent* owner = key.left(dot).compare(root->Name(), Qt::CaseInsensitive) == 0 ? root : root->FindComponent(key.left(dot));
  const TPropInfo* prop = owner ? GetPropInfo(*owner, key.mid(dot + 1)) : nullptr;
  if (!prop || !prop->Getter || !HasTextForm(prop->Kind())) return std::nullopt;
  return GetPropText(*owner, *prop, TOrdinalText::Numbers);
}

void TTextEdits::ApplyToWindows(const QString& section, const QString& key, const QString& text) {
  // Without a translator or a known root, nothing is applied.
  if (TComponent* root = Root(section); root && Translator) Translator->TranslateLine(key + QLatin1Char('=') + text, root);
}
