/*
 * Builds the dialog in code: a language frame whose list and detail labels it positions, an
 * encoding box, OK and Cancel, and a catalog line with a "Change..." button. Execute lists the
 * catalog of ProgramFolder() through ListCatalog and shows the dialog modally. On OK it stores the
 * selected language, writes the encodings changed in the box to EncodingChoices and, when another
 * catalog was listed, moves the program folder there. ListCatalog sets m_catalog; cbEncodingChange
 * fills m_changedEncodings and KeepChosenEncodings empties it. Selecting a row runs the frame's
 * own select handler first and then ShowSelectedEncoding, which rebuilds the box for that file.
 */
#include "lang/LanguageDialog.h"

#include "controls/CorelButton.h"
#include "lang/FileEncoding.h"
#include "lang/LanguageFrame.h"
#include "prefs/Catalog.h"
#include "prefs/ProgramSettings.h"
#include "prefs/UserSettings.h"
#include "toolkit/Application.h"
#include "toolkit/Buttons.h"
#include "toolkit/ComboBox.h"
#include "toolkit/FolderDialog.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/ListView.h"
#include "toolkit/SysUtils.h"

#include <QDir>
#include <QFontMetrics>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The name without its last extension ("Deutsch.lng" gives "Deutsch").
QString WithoutExtension(const QString& fileName) {
  // Only the last dot counts, so "a.b.lng" gives "a.b", and a name without a dot comes back whole.
  const qsizetype dot = fileName.lastIndexOf(u'.');
  return dot < 0 ? fileName : fileName.left(dot);
}

}  // namespace

const TClassInfo& TLanguageWin::StaticClass() {
  static const TClassInfo info("TLanguageWin", &TBaseDlg::StaticClass());
  return info;
}

TLanguageWin::TLanguageWin(TComponent* owner) : TBaseDlg(owner, TInherited{}) {
  SetName(QStringLiteral("LanguageWin"));
  SetCaption(QStringLiteral("Select a language"));
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetPosition(TPosition::poOwnerFormCenter);
  // One row taller than the list and the buttons need: the catalog line.
  SetClientSize(396, 531);

  m_languageFrame = new TLanguageFrame(this);
  m_languageFrame->SetName(QStringLiteral("LanguageFrame"));
  m_languageFrame->SetParent(this);
  m_languageFrame->SetBounds(2, 2, 392, 465);
  // The frame's own design values as this dialog sets them.
  TLanguageFrame* frame = m_languageFrame;
  frame->LstLanguages()->SetBounds(0, 0, 392, 258);
  struct Top {
    const char* name;
    int top;
  };
  // Each name is looked up with FindComponent and cast without a check, so every name here must be
  // one of the frame's components.
  for (const Top& t : {Top{"lblVersion", 265}, Top{"lblVersionText", 265}, Top{"lblMadeby", 289},
                       Top{"lblMadebyText", 289}, Top{"lblComments", 337}, Top{"lblCommentsText", 337},
                       Top{"lblCustomGUI", 394}, Top{"lblCustomGUItext", 394}, Top{"rbLoadGUI", 393},
                       Top{"rbKeepGUI", 417}, Top{"rbResetGUI", 441}}) {
    auto* control = static_cast<TControl*>(frame->FindComponent(QString::fromLatin1(t.name)));
    control->SetTop(t.top);
  }
  frame->LstLanguages()->OnDblClick = [this](TObject* sender) { LanguageFramelstLanguagesDblClick(sender); };
  // The frame's select handler is copied before it is replaced, and the new handler calls it
  // first, so whatever the frame does on selection happens before ShowSelectedEncoding reads the
  // selected file.
  const TLVSelectItemEvent selectItem = frame->LstLanguages()->OnSelectItem;
  frame->LstLanguages()->OnSelectItem = [this, selectItem](TObject* sender, TListItem* item, bool selected) {
    selectItem(sender, item, selected);
    ShowSelectedEncoding();
  };

  // The encoding of the selected file, beside the buttons.
  m_lblEncoding = new TLabel(this);
  m_lblEncoding->SetName(QStringLiteral("lblEncoding"));
  m_lblEncoding->SetParent(this);
  m_lblEncoding->SetCaption(QStringLiteral("Encoding:"));
  m_lblEncoding->SetBounds(4, 508, m_lblEncoding->Width(), m_lblEncoding->Height());
  m_cbEncoding = new TComboBox(this);
  m_cbEncoding->SetName(QStringLiteral("cbEncoding"));
  m_cbEncoding->SetParent(this);
  m_cbEncoding->SetStyle(TComboBoxStyle::csDropDownList);
  m_cbEncoding->SetBounds(60, 505, 172, 21);
  m_cbEncoding->SetDropDownCount(16);
  // Stays disabled until ShowSelectedEncoding finds a selected file.
  m_cbEncoding->SetEnabled(false);
  m_cbEncoding->OnChange = [this](TObject* sender) { cbEncodingChange(sender); };

  Bevel1()->SetBounds(3, 498, 390, 2);
  Btn2()->SetCaption(QStringLiteral("OK"));
  Btn2()->SetDefault(true);
  Btn2()->SetModalResult(mrOk);
  Btn2()->SetBounds(240, 503, 75, 25);
  Btn2()->SetVisible(true);
  Btn1()->SetCaption(QStringLiteral("Cancel"));
  Btn1()->SetCancel(true);
  Btn1()->SetModalResult(mrCancel);
  Btn1()->SetBounds(318, 503, 75, 25);
  Btn1()->SetVisible(true);

  // The catalog line, between the list's details and the buttons.
  m_lblCatalog = new TLabel(this);
  m_lblCatalog->SetName(QStringLiteral("lblCatalog"));
  m_lblCatalog->SetParent(this);
  m_lblCatalog->SetAutoSize(false);
  m_lblCatalog->SetShowAccelChar(false);
  m_lblCatalog->SetBounds(3, 476, 310, 13);
  m_lblCatalog->SetShowHint(true);
  m_btnCatalog = new TButton(this);
  m_btnCatalog->SetName(QStringLiteral("btnCatalog"));
  m_btnCatalog->SetParent(this);
  m_btnCatalog->SetCaption(QStringLiteral("Change..."));
  m_btnCatalog->SetBounds(318, 471, 75, 25);
  m_btnCatalog->OnClick = [this](TObject* sender) { btnCatalogClick(sender); };

  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  FinishCreate();
}

bool TLanguageWin::Execute() {
  // Execute reads and writes Settings->Language, and ListCatalog selects the file named after it,
  // so Settings must exist.
  if (!Settings) throw EInvalidOperation(QStringLiteral("TLanguageWin.Execute: The preferences are not loaded"));
  ListCatalog(ProgramFolder());
  if (ShowModal() == mrOk) {
    Settings->Language = WithoutExtension(m_languageFrame->SelectedFile());
    KeepChosenEncodings();
    // The catalogs are compared as text, so the program folder moves only when a catalog listed
    // through "Change..." is spelled differently from ProgramFolder().
    if (m_catalog != ProgramFolder()) {
      SetProgramFolder(m_catalog);
      // m_catalog always ends in "/" (ListCatalog adds it), so chopped(1) drops just that slash:
      // "/opt/x/" gives "/opt/x".
      RememberCatalog(m_catalog.chopped(1));
    }
    return true;
  }
  // Only endings other than OK reach this line; OK has already overwritten "?" with the selected
  // name.
  if (Settings->Language == QLatin1String("?")) Settings->Language.clear();
  return false;
}

QString TLanguageWin::SelectedSubItem(int index) const {
  const TListItem* row = m_languageFrame->LstLanguages()->Selected();
  // Gives an empty string when no row is selected, and also when the row has too few sub-items to
  // reach index.
  if (!row || row->SubItemsObject()->Count() <= index) return QString();
  return row->SubItemsObject()->Get(index);
}

QString TLanguageWin::SelectedVersion() const { return SelectedSubItem(lcVersion); }
QString TLanguageWin::SelectedAuthors() const { return SelectedSubItem(lcAuthors); }
QString TLanguageWin::SelectedComments() const { return SelectedSubItem(lcComments); }

void TLanguageWin::ShowSelectedEncoding() {
  TStrings& items = m_cbEncoding->Items();
  const QString file = m_languageFrame->SelectedFile();
  const TListedEncoding encoding = m_languageFrame->FileEncoding(file);
  items.BeginUpdate();
  items.Clear();
  if (!file.isEmpty()) {
    // Entry 0 is the detected encoding, built from a pair that holds no choice. The entries after
    // it follow the order of TextEncodings(), each with its script in brackets when it has one.
    items.Add(FileEncodingText({encoding.Detected, false}));
    for (const TTextEncoding e : TextEncodings()) {
      const QString script = TextEncodingScript(e);
      items.Add(script.isEmpty() ? TextEncodingName(e) : TextEncodingName(e) + QStringLiteral(" (") + script + u')');
    }
  }
  items.EndUpdate();
  // The first entry is the detected encoding; a choice is its own entry.
  const auto all = TextEncodings();
  // Example: with TextEncodings() giving {A, B, C} and B chosen, find yields offset 1, so the
  // index is 2. With no selected file the box stays empty, and -1 leaves nothing selected.
  int index = file.isEmpty() ? -1 : 0;
  if (encoding.Chosen) index = 1 + static_cast<int>(std::find(all.begin(), all.end(), *encoding.Chosen) - all.begin());
  m_cbEncoding->SetItemIndex(index);
  m_cbEncoding->SetEnabled(!file.isEmpty());
}

void TLanguageWin::cbEncodingChange(TObject*) {
  const QString file = m_languageFrame->SelectedFile();
  const int index = m_cbEncoding->ItemIndex();
  if (file.isEmpty() || index < 0) return;
  std::optional<TTextEncoding> chosen;
  // This reverses ShowSelectedEncoding's mapping. Index 0 means no choice, so the file keeps its
  // detected encoding, and index k chooses TextEncodings()[k - 1].
  if (index > 0) chosen = TextEncodings()[static_cast<size_t>(index - 1)];
  m_languageFrame->SetFileEncoding(file, chosen);
  // A file is recorded once, however often its encoding changes. The choice it ends with is read
  // from the frame on OK.
  if (!m_changedEncodings.contains(file)) m_changedEncodings.append(file);
}

void TLanguageWin::KeepChosenEncodings() {
  // With no EncodingChoices the list is left as it is.
  if (!EncodingChoices) return;
  const QDir folder(ProgramFolder() + QStringLiteral("Languages/"));
  // std::exchange hands the names over and empties m_changedEncodings, so a later Execute does not
  // store them again. An empty Chosen passes the file's lack of a choice on to Set.
  for (const QString& file : std::exchange(m_changedEncodings, {}))
    EncodingChoices->Set(folder.filePath(file), m_languageFrame->FileEncoding(file).Chosen);
}

void TLanguageWin::FormActivate(TObject*) { m_languageFrame->Invalidate(); }

void TLanguageWin::LanguageFramelstLanguagesDblClick(TObject*) { SetModalResult(mrOk); }

void TLanguageWin::ListCatalog(const QString& folder) {
  // After this the catalog always ends in "/", so "Languages/" can be appended to it.
  m_catalog = folder.endsWith(u'/') ? folder : folder + u'/';
  const QString shown = QDir::toNativeSeparators(m_catalog.chopped(1));
  const QString prefix = QStringLiteral("Catalog: ");
  const QFontMetrics metrics(m_lblCatalog->Font().ToQFont());
  // The path is elided in the middle to fit the label's width less the prefix's width, measured in
  // the label's font; the hint keeps the full path.
  m_lblCatalog->SetCaption(
      prefix + metrics.elidedText(shown, Qt::ElideMiddle, m_lblCatalog->Width() - metrics.horizontalAdvance(prefix)));
  m_lblCatalog->SetHint(shown);
  m_languageFrame->FillList(m_catalog + QStringLiteral("Languages/"), QStringLiteral("*.lng"));
  // Settings->Language holds the name without ".lng", so the extension is added back to find the
  // row.
  m_languageFrame->SelectFile(Settings->Language + QStringLiteral(".lng"));
  // Scrolls the list to the selected row, when there is one.
  if (TListItem* row = m_languageFrame->LstLanguages()->Selected()) row->MakeVisible(false);
  // Rebuilds the encoding box for whatever row the new list has selected.
  ShowSelectedEncoding();
}

void TLanguageWin::btnCatalogClick(TObject*) {
  TFolderDialog dialog(this);
  dialog.Title = QStringLiteral("Choose the catalog folder");
  dialog.Folder = m_catalog;
  if (!dialog.Execute()) return;
  // The folder is made absolute and cleaned of "." and ".." parts before it is tested and shown.
  const QString folder = QDir::cleanPath(QDir(dialog.Folder).absolutePath());
  // A refused folder leaves the list and m_catalog as they were.
  if (!IsCatalogFolder(folder)) {
    Application().Dialogs().MessageBox(NotACatalogMessage(folder), Caption(), MB_OK | MB_ICONWARNING);
    return;
  }
  ListCatalog(folder);
}
