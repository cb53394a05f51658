// The Texts window: every text of the open language file beside the same
// key of a reference file, with its state, a filter by state, a search
// field and the summary line. A translation is typed into its cell; what
// becomes of it (applied to the windows, remembered for Save, one undo
// step) is the main window's business, through OnCommit.
#pragma once

#include "app/TextsModel.h"

#include "toolkit/Forms.h"

#include <QString>

#include <functional>
#include <optional>

class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TTableView;

class TTextsWindow : public TForm {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  explicit TTextsWindow(TComponent* owner);

  // Shows the texts of a file against the reference chosen last (English.lng
  // by default) among the language files of the folder.
  void Open(const QString& fileName, const QString& languageFolder);
  const QString& FileName() const { return m_fileName; }
  // The reference file chosen; empty when the folder offers none.
  QString ReferenceName() const;
  void ChooseReference(const QString& fileName);

  // A key's translation changed elsewhere (an undo, the inspector): the row
  // follows. A key the table does not know is ignored.
  void SetTranslation(const QString& section, const QString& key, const std::optional<QString>& text);
  // The translation a row shows; nothing for a missing or unknown key.
  std::optional<QString> Translation(const QString& section, const QString& key) const;

  // A translation cell was committed with a new text.
  std::function<void(const QString& section, const QString& key, const QString& text)> OnCommit;
  // A row was double-clicked.
  std::function<void(const QString& section, const QString& key)> OnRowDblClick;
  // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in the window.
  std::function<void()> OnUndo;
  std::function<void()> OnRedo;
  // Ctrl+S in the window.
  std::function<void()> OnSave;

  TTextsModel& Model() { return m_model; }
  TTextsFilter& Filter() { return m_filter; }
  TTableView* Table() const { return m_table; }
  TComboBox* StateBox() const { return m_state; }
  TEdit* SearchField() const { return m_search; }
  TComboBox* ReferenceBox() const { return m_reference; }
  TLabel* SummaryLabel() const { return m_summary; }

 private:
  void Reload();
  void ShowSummary();
  void StateChanged();

  TTextsModel m_model;
  TTextsFilter m_filter;
  QString m_fileName;
  QString m_folder;
  TComboBox* m_reference = nullptr;
  TComboBox* m_state = nullptr;
  TEdit* m_search = nullptr;
  TTableView* m_table = nullptr;
  TLabel* m_summary = nullptr;
};
