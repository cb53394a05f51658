/*
 * Builds the language-choice frame in code and fills it from a folder of language/GUI files.
 * FillList reads each matching file and keeps its encoding in m_encodings, keyed by bare file
 * name. It decodes the [FileInformation] block through DecodeFileInfo and ParseFileInfo and writes
 * the values into a row whose sub-items follow TLanguageColumn. Selecting a row runs
 * lstLanguagesSelectItem, which turns those sub-items into the detail labels and radio states.
 * SetFileEncoding relies on m_folder and m_encodings, so it needs FillList first.
 */
#include "lang/LanguageFrame.h"

#include "controls/LinkLabel.h"
#include "lang/FileEncoding.h"
#include "lang/LanguageFileReader.h"
#include "lang/TextEncoding.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Buttons.h"
#include "toolkit/ImageList.h"
#include "toolkit/Label.h"
#include "toolkit/ListView.h"
#include "toolkit/Panel.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <exception>

namespace {

// Bottom-left anchoring keeps the detail labels and radios at a fixed distance from the frame's
// bottom, so they stay under the list as it grows.
constexpr TAnchors kLeftBottom{TAnchorKind::akLeft, TAnchorKind::akBottom};

// Lines as a string list takes them from a text: a line break at the very
// end does not start another (empty) line, and an empty text has none.
QStringList SplitLines(const QString& text, QChar separator) {
  // Splitting always yields at least one element, so last() is safe: "a|b|" gives a, b and an
  // empty entry that is dropped, and "" ends as an empty list.
  QStringList lines = text.split(separator);
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The lines of a block, split at CR LF, lone CR or lone LF.
QStringList BlockLines(const QString& block) {
  QString text = block;
  // CR LF must become LF before lone CRs are replaced, or each CR LF would turn into two breaks
  // with an empty line between.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  return SplitLines(text, u'\n');
}

// Stands for a file whose information cannot be had: every field is empty except Name "?" and
// CustomGUI "no", which the selection handler shows as no custom layout.
TLanguageInfo UnknownFile() {
  TLanguageInfo info;
  info.Name = QStringLiteral("?");
  info.CustomGUI = QStringLiteral("no");
  return info;
}

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> ReadWholeFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes;
}

void OpenWithSystem(const QString& url) { QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode)); }

}  // namespace

const TClassInfo& TLanguageFrame::StaticClass() {
  static const TClassInfo info("TLanguageFrame", &TFrame::StaticClass());
  return info;
}

// OpenURL starts as OpenWithSystem and can be reassigned. The 387 by 424 bounds are the size the
// panel and the control positions below are laid out for.
TLanguageFrame::TLanguageFrame(TComponent* owner) : TFrame(owner), OpenURL(OpenWithSystem) {
  BeginLoading();
  SetBounds(0, 0, 387, 424);
  CreateComponents();
  EndLoading();
}

void TLanguageFrame::CreateComponents() {
  m_imgLanguages = new TImageList(this);
  m_imgLanguages->SetName(QStringLiteral("imgLanguages"));
  m_imgLanguages->SetWidth(16);
  m_imgLanguages->SetHeight(16);

  m_panel = new TPanel(this);
  m_panel->SetName(QStringLiteral("PanelForXpThemeBug"));
  m_panel->SetParent(this);
  m_panel->SetCaption(QString());
  m_panel->SetBevelOuter(TBevelCut::bvNone);
  m_panel->SetDoubleBuffered(true);
  m_panel->SetBounds(0, 0, 387, 424);
  m_panel->SetAlign(TAlign::alClient);

  m_lstLanguages = new TListView(this);
  m_lstLanguages->SetName(QStringLiteral("lstLanguages"));
  m_lstLanguages->SetParent(m_panel);
  // The list takes the top 217 pixels of the panel; because it is anchored on all sides, it
  // absorbs any resize while the details keep their place from the bottom.
  m_lstLanguages->SetBounds(0, 0, 387, 217);
  m_lstLanguages->SetAnchors(kAnchorsAll);
  m_lstLanguages->SetViewStyle(TViewStyle::vsReport);
  TListColumn* name = m_lstLanguages->Columns().Add();
  name->SetCaption(QStringLiteral("Name"));
  name->SetWidth(180);
  TListColumn* localName = m_lstLanguages->Columns().Add();
  localName->SetCaption(QStringLiteral("Local name"));
  localName->SetWidth(180);
  m_lstLanguages->SetRowSelect(true);
  m_lstLanguages->SetReadOnly(true);
  m_lstLanguages->SetHideSelection(false);
  m_lstLanguages->SetColumnClick(false);
  m_lstLanguages->SetSortType(TSortType::stText);
  m_lstLanguages->SetSmallImages(m_imgLanguages);
  m_lstLanguages->OnSelectItem = [this](TObject* sender, TListItem* item, bool selected) {
    lstLanguagesSelectItem(sender, item, selected);
  };

  auto label = [this](const char* componentName, int left, int top, const char* caption) {
    auto* l = new TLabel(this);
    l->SetName(QString::fromLatin1(componentName));
    l->SetParent(m_panel);
    l->SetCaption(QString::fromLatin1(caption));
    l->SetTransparent(true);
    l->SetBounds(left, top, l->Width(), l->Height());
    l->SetAnchors(kLeftBottom);
    return l;
  };
  auto linkLabel = [this](const char* componentName, int top, const char* caption) {
    auto* l = new TOrqJvLinkLabel(this);
    l->SetName(QString::fromLatin1(componentName));
    l->SetParent(m_panel);
    l->SetLinkColor(clBlue);
    l->SetLinkColorClicked(clPurple);
    l->SetLinkColorHot(clRed);
    l->SetLinkStyle({TFontStyle::fsUnderline});
    l->SetHotLinks(true);
    l->SetAutoHeight(false);
    l->SetMarginWidth(0);
    l->SetMarginHeight(0);
    l->SetTransparent(true);
    l->SetCaption(QString::fromLatin1(caption));
    l->SetBounds(88, top, 299, 47);
    l->SetAnchors(kLeftBottom);
    return l;
  };
  auto radio = [this](const char* componentName, int top, const char* caption) {
    auto* r = new TRadioButton(this);
    r->SetName(QString::fromLatin1(componentName));
    r->SetParent(m_panel);
    r->SetCaption(QString::fromLatin1(caption));
    r->SetBounds(160, top, 225, 17);
    r->SetAnchors(kLeftBottom);
    return r;
  };

  label("lblVersion", 0, 224, "Version:");
  m_lblVersionText = label("lblVersionText", 88, 224, "version");
  label("lblMadeby", 0, 248, "Made by:");
  m_lblMadebyText = linkLabel("lblMadebyText", 248, "madeby");
  m_lblMadebyText->OnLinkClick = [this](TObject* sender, int number, const QString& text) {
    lblMadebyTextLinkClick(sender, number, text);
  };
  label("lblComments", 0, 296, "Comments:");
  m_lblCommentsText = linkLabel("lblCommentsText", 296, "comment");
  m_lblCommentsText->OnLinkClick = [this](TObject* sender, int number, const QString& text) {
    lblCommentsTextLinkClick(sender, number, text);
  };
  label("lblCustomGUI", 0, 353, "Custom GUI:");
  m_lblCustomGUItext = label("lblCustomGUItext", 88, 353, "customgui");
  m_rbLoadGUI = radio("rbLoadGUI", 352, "Load GUI");
  m_rbKeepGUI = radio("rbKeepGUI", 376, "Keep current GUI");
  m_rbResetGUI = radio("rbResetGUI", 400, "Reset GUI to default");
}

// ---- the list --------------------------------------------------------------

void TLanguageFrame::FillList(const QString& folder, const QString& mask) {
  // BeginUpdate and EndUpdate must pair even when a read or decode throws, hence the catch that
  // ends the update and rethrows.
  TListItems& rows = m_lstLanguages->Items();
  rows.BeginUpdate();
  try {
    // Rows, pictures, encodings and folder are cleared together, so a folder that cannot be
    // entered leaves all of them empty and SetFileEncoding finds no name.
    rows.Clear();
    m_imgLanguages->Clear();
    m_encodings.clear();
    m_folder.clear();
    // Without the folder there is nothing to list; the directory that
    // happens to be current is not it.
    if (QDir::setCurrent(folder)) {
      // QDir::setCurrent changes the process's working directory; the absolute path is kept so
      // that later reads do not depend on it staying current.
      m_folder = QDir::currentPath();
      const QFileInfoList files = QDir(m_folder).entryInfoList(QStringList{mask}, QDir::Files, QDir::Unsorted);
      for (const QFileInfo& file : files) {
        const std::optional<QByteArray> bytes = ReadWholeFile(file.absoluteFilePath());
        TListedEncoding encoding;
        TLanguageInfo info = UnknownFile();
        if (bytes) {
          encoding.Detected = DetectTextEncoding(*bytes);
          // When EncodingChoices is set, what its Find gives for the full path becomes the choice,
          // which overrides the detected encoding in Used().
          if (EncodingChoices) encoding.Chosen = EncodingChoices->Find(file.absoluteFilePath());
          info = DecodeFileInfo(*bytes, encoding.Used());
        }
        // The map key is the bare file name, the same text the row's lcFileName sub-item holds,
        // which FileEncoding and SetFileEncoding look up.
        m_encodings.insert(file.fileName(), encoding);
        TListItem* row = rows.Add();
        TStrings& sub = row->SubItems();
        // Six empty sub-items, indices 0 through lcCustomGUI, must exist before Put writes to them
        // by column index.
        for (int i = 0; i <= lcCustomGUI; ++i) sub.Add(QString());
        sub.Put(lcFileName, file.fileName());
        ShowInfo(row, info);
        row->SetImageIndex(AddPicture(info.Icon));
      }
    }
  } catch (...) {
    rows.EndUpdate();
    throw;
  }
  rows.EndUpdate();
}

void TLanguageFrame::ShowInfo(TListItem* row, const TLanguageInfo& info) {
  row->SetCaption(info.Name);
  TStrings& sub = row->SubItems();
  sub.Put(lcLocalName, info.LocalName);
  sub.Put(lcVersion, info.Version);
  sub.Put(lcAuthors, info.Authors);
  sub.Put(lcComments, info.Comments);
  sub.Put(lcCustomGUI, info.CustomGUI);
}

TListedEncoding TLanguageFrame::FileEncoding(const QString& fileName) const { return m_encodings.value(fileName); }

void TLanguageFrame::SetFileEncoding(const QString& fileName, std::optional<TTextEncoding> chosen) {
  const auto found = m_encodings.find(fileName);
  if (found == m_encodings.end()) return;
  found->Chosen = chosen;
  // The file is read again from the listed folder, not the current directory, and is decoded in
  // the choice or, for nullopt, the detected encoding.
  const std::optional<QByteArray> bytes = ReadWholeFile(QDir(m_folder).filePath(fileName));
  const TLanguageInfo info = bytes ? DecodeFileInfo(*bytes, found->Used()) : UnknownFile();
  TListItems& rows = m_lstLanguages->Items();
  for (int i = 0; i < rows.Count(); ++i) {
    TListItem* row = rows.Item(i);
    if (row->SubItems()[lcFileName] != fileName) continue;
    ShowInfo(row, info);
    // Re-running the selection handler refreshes the detail labels, which would otherwise keep the
    // text of the old decoding.
    if (row == m_lstLanguages->Selected()) lstLanguagesSelectItem(m_lstLanguages, row, true);
    return;
  }
}

TLanguageInfo TLanguageFrame::ReadFileInfo(const QString& fileName) {
  // Unlike FillList, this goes through ReadLanguageFile, so an oversized, empty or binary file
  // also gives UnknownFile's information.
  const TLanguageFileRead read = ReadLanguageFile(fileName);
  if (!read.Ok()) return UnknownFile();
  return DecodeFileInfo(read.Bytes, LanguageFileEncoding(fileName, read.Bytes).Encoding);
}

TLanguageInfo TLanguageFrame::DecodeFileInfo(QByteArrayView bytes, TTextEncoding encoding) {
  const QString text = DecodeLanguageFile(bytes, encoding);
  const QString header = QStringLiteral("[FileInformation]");
  const qsizetype start = text.indexOf(header);
  // The blank line is searched from the start of the text, not from the header. Example: a header
  // at 0 and the first CR LF CR LF at 120 pass, but a first blank line at 40 and a header at 200
  // give UnknownFile.
  const qsizetype blank = text.indexOf(QLatin1String("\r\n\r\n"));
  // The block must come before the first blank line; a section that a save
  // added at the end of the file is not read.
  if (start < 0 || blank < 0 || blank < start) return UnknownFile();
  // The block starts right after the header text, so it begins with that line's break, and it ends
  // before the CR LF CR LF.
  const qsizetype from = start + header.size();
  return ParseFileInfo(text.mid(from, blank - from));
}

TLanguageInfo TLanguageFrame::ParseFileInfo(const QString& block) {
  const QStringList lines = BlockLines(block);
  // The first matching line wins; a missing key gives an empty string, so a block without Name
  // leaves the caption empty rather than "?".
  auto value = [&lines](const char* key) {
    for (const QString& line : lines) {
      const qsizetype equals = line.indexOf(u'=');
      if (equals >= 0 && line.left(equals).compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
        return line.mid(equals + 1);
    }
    return QString();
  };
  TLanguageInfo info;
  info.Name = value("Name");
  info.LocalName = value("LocalName");
  info.Version = value("Version");
  info.Authors = value("Authors");
  info.Comments = value("Comments");
  info.Icon = value("Icon");
  info.CustomGUI = value("CustomGUI");
  return info;
}

int TLanguageFrame::AddPicture(const QString& text) {
  if (text.isEmpty()) return -1;
  // Any character outside the Base64 alphabet makes decoding fail instead of being skipped.
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return -1;
  TBitmap bitmap;
  if (!bitmap.LoadFromBytes(decoded.decoded) || bitmap.Empty()) return -1;
  try {
    // The top-left pixel's colour becomes the mask colour; an exception while adding gives -1
    // instead of leaving FillList.
    return m_imgLanguages->AddMasked(bitmap, QColorToColor(bitmap.Image().pixelColor(0, 0)));
  } catch (const std::exception&) {
    return -1;
  }
}

void TLanguageFrame::SelectFile(const QString& fileName) {
  TListItems& rows = m_lstLanguages->Items();
  for (int i = 0; i < rows.Count(); ++i) {
    TListItem* row = rows.Item(i);
    if (row->SubItems().Count() > lcFileName && row->SubItems()[lcFileName] == fileName) {
      m_lstLanguages->SetSelected(row);
      return;
    }
  }
}

QString TLanguageFrame::SelectedFile() const {
  const TListItem* row = m_lstLanguages->Selected();
  // Empty both without a selection and for a row whose sub-items stop before lcFileName.
  if (!row || row->SubItemsObject()->Count() <= lcFileName) return QString();
  return row->SubItemsObject()->Get(lcFileName);
}

// ---- the selected file -----------------------------------------------------

QString TLanguageFrame::MadeByMarkup(const QString& authors) {
  // Each entry is appended, so a long list costs its length, not its square.
  const QStringList lines = SplitLines(authors, u'|');
  QString markup;
  // Entries are taken in pairs from even indices. Example: "N1|M1|N2|" splits into N1, M1 and N2,
  // which gives "N1 (<link>M1</link>)<br>N2<br>". An empty name skips its pair.
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    if (lines[i].isEmpty()) continue;
    if (i + 1 < lines.size() && !lines[i + 1].isEmpty())
      markup += Format("%s (<link>%s</link>)<br>", {lines[i], lines[i + 1]});
    else
      markup += Format("%s<br>", {lines[i]});
  }
  return markup;
}

QString TLanguageFrame::CommentsMarkup(const QString& comments) {
  QString markup = comments;
  return markup.replace(u'|', QLatin1String("<br>"));
}

void TLanguageFrame::lstLanguagesSelectItem(TObject*, TListItem* item, bool selected) {
  // No item, a deselection or a row with fewer than six sub-items clears the three texts; the
  // custom-GUI label and the radio buttons keep their last state.
  if (!item || !selected || item->SubItems().Count() <= lcCustomGUI) {
    m_lblVersionText->SetCaption(QString());
    m_lblMadebyText->SetCaption(QString());
    m_lblCommentsText->SetCaption(QString());
    return;
  }
  const TStrings& sub = item->SubItems();
  m_lblVersionText->SetCaption(sub[lcVersion]);
  m_lblMadebyText->SetCaption(MadeByMarkup(sub[lcAuthors]));
  m_lblCommentsText->SetCaption(CommentsMarkup(sub[lcComments]));
  const QString customGUI = sub[lcCustomGUI];
  // An empty or "no" value disables Load GUI and checks Keep current GUI; "yes" enables and checks
  // Load GUI. Any other value leaves the label and the radios as they were.
  if (customGUI.isEmpty() || customGUI == QLatin1String("no")) {
    m_lblCustomGUItext->SetCaption(QStringLiteral("-"));
    m_rbLoadGUI->SetEnabled(false);
    m_rbKeepGUI->SetChecked(true);
  } else if (customGUI == QLatin1String("yes")) {
    m_lblCustomGUItext->SetCaption(QStringLiteral("+"));
    m_rbLoadGUI->SetEnabled(true);
    m_rbLoadGUI->SetChecked(true);
  }
}

void TLanguageFrame::lblMadebyTextLinkClick(TObject*, int, const QString& linkText) {
  OpenURL(QStringLiteral("mailto:") + linkText);
}

void TLanguageFrame::lblCommentsTextLinkClick(TObject*, int, const QString& linkText) {
  // An address that already names its web scheme opens as written; a bare
  // host gets "http://".
  const bool hasScheme = linkText.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                         linkText.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
  OpenURL(hasScheme ? linkText : QStringLiteral("http://") + linkText);
}
