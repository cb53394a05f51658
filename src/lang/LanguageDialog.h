// The language selection dialog "Select a language": lists the
// language/GUI files of the program's "Languages" folder, preselects the
// current language and, on OK, makes the chosen file the current language.
// The caller then reads the chosen way of treating the layout from the
// frame's radio buttons and the selected row's details.
//
// Below the list, "Encoding:" shows the selected file's encoding as
// detected ("Windows-1251 (detected)", the first entry) and offers every
// encoding instead; a choice reads the file's row again at once and is kept
// for the file in the program's settings on OK (FileEncoding.h).
//
// Its line "Catalog: FOLDER" with "Change..." lists the files of another
// catalog, which becomes the program folder on OK.
#pragma once

#include "controls/DialogBase.h"

#include <QStringList>

class TComboBox;
class TButton;
class TLabel;
class TLanguageFrame;

class TLanguageWin : public TBaseDlg {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  explicit TLanguageWin(TComponent* owner);

  // Fills the list from ProgramFolder() + "Languages/", selects the current
  // language's file and shows the dialog. OK stores the selected file's name
  // without extension as the current language (empty with no row selected)
  // and returns true; with another catalog chosen, that catalog becomes the
  // program folder and the catalog used last. Any other ending returns false,
  // keeps the program folder and turns a current language of "?" into none.
  bool Execute();

  TLanguageFrame* LanguageFrame() const { return m_languageFrame; }
  // The selected row's version, authors and comments as the file holds
  // them; empty when no row is selected.
  QString SelectedVersion() const;
  QString SelectedAuthors() const;
  QString SelectedComments() const;

  TLabel* LblEncoding() const { return m_lblEncoding; }
  TComboBox* CbEncoding() const { return m_cbEncoding; }

  // Shows the selected file's encoding in the box.
  void ShowSelectedEncoding();
  // Reads the selected file again in the encoding chosen in the box.
  void cbEncodingChange(TObject* sender);

  // Repaints the list and details.
  void FormActivate(TObject* sender);
  // A double click on the list confirms the dialog.
  void LanguageFramelstLanguagesDblClick(TObject* sender);

  TLabel* LblCatalog() const { return m_lblCatalog; }
  TButton* BtnCatalog() const { return m_btnCatalog; }
  // The catalog the list shows, with a trailing "/".
  const QString& Catalog() const { return m_catalog; }
  // "Change...": a folder chooser; a catalog chosen there is listed, any
  // other folder is refused with a message naming it.
  void btnCatalogClick(TObject* sender);

 private:
  QString SelectedSubItem(int index) const;
  // Keeps the encodings chosen in this dialog.
  void KeepChosenEncodings();
  // Shows the catalog's files and its line.
  void ListCatalog(const QString& folder);

  TLanguageFrame* m_languageFrame = nullptr;
  TLabel* m_lblEncoding = nullptr;
  TComboBox* m_cbEncoding = nullptr;
  // The files whose encoding the box changed, by name.
  QStringList m_changedEncodings;
  TLabel* m_lblCatalog = nullptr;
  TButton* m_btnCatalog = nullptr;
  QString m_catalog;
};
