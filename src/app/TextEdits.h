// The texts a translator types in the Texts window, between an Open and a
// Save: each commit is applied at once to the open windows as the
// translator applies a file line, remembered for the next Save, and
// recorded as one step of the design history, so Ctrl+Z in either window
// takes it back. A Save writes the remembered keys with the write rule, in
// the same one update as the rest of the Save; keys nobody typed keep their
// bytes.
#pragma once

#include "lang/LanguageFile.h"

#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class TComponent;
class TControl;
class TCustomForm;
class TDesignHistory;
class TFrame;
class TTextsWindow;

class TTextEdits {
 public:
  TTextEdits(TCustomForm& mainForm, TFrame& frame, TDesignHistory& history);
  TTextEdits(const TTextEdits&) = delete;
  TTextEdits& operator=(const TTextEdits&) = delete;

  // Opens (or brings forward) the Texts window on the file; the window
  // belongs to the main window.
  TTextsWindow& ShowWindow(const QString& fileName, const QString& languageFolder);
  TTextsWindow* Window() const { return m_window; }

  // Another file became current: the texts typed for the old one are
  // dropped and an open window shows the new one.
  void FileOpened(const QString& fileName, const QString& languageFolder);
  // The remembered keys, for Save to write.
  std::vector<TKeyWrite> Writes() const;
  // The file was saved (perhaps under another name): nothing is pending.
  void Saved(const QString& fileName, const QString& languageFolder);

  // A control's caption changed elsewhere (the inspector): its row follows.
  void CaptionChanged(const TControl& control);
  // Applies a text as if it had been typed and committed in the window.
  void Commit(const QString& section, const QString& key, const QString& text);

  // A text was applied to the windows (by a commit, an undo or a redo).
  std::function<void()> OnApplied;
  // A row of the panel's section whose key names a control was
  // double-clicked: the control's name.
  std::function<void(const QString& name)> OnControlChosen;
  std::function<void()> OnUndo;
  std::function<void()> OnRedo;
  std::function<void()> OnSave;

 private:
  using Key = QPair<QString, QString>;  // folded section, folded key
  struct Change {
    QString Section;
    QString Key;
    std::optional<QString> Before;      // in the file's texts
    QString After;
    std::optional<QString> ShownBefore;  // of the property in the windows
  };
  void Apply(const Change& change, bool forward);
  TComponent* Root(const QString& section) const;
  std::optional<QString> Shown(const QString& section, const QString& key) const;
  void ApplyToWindows(const QString& section, const QString& key, const QString& text);

  TCustomForm& m_mainForm;
  TFrame& m_frame;
  TDesignHistory& m_history;
  TTextsWindow* m_window = nullptr;
  // Typed since the last Open or Save: section and key as typed, the value.
  QMap<Key, std::pair<std::pair<QString, QString>, QString>> m_pending;
  // What the file held for each key typed, before the first edit.
  QMap<Key, std::optional<QString>> m_original;
};
