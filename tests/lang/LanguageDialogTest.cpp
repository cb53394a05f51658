// The language list and the selection dialog over real language folders:
// the file-information reader, the rows and their pictures, the details of
// the selected file, the links, and the dialog's answers.
#include "lang/LanguageFrame.h"
#include "lang/LanguageDialog.h"

#include "controls/CorelButton.h"
#include "controls/LinkLabel.h"
#include "prefs/Catalog.h"
#include "prefs/ProgramSettings.h"
#include "prefs/UserSettings.h"
#include "toolkit/Buttons.h"
#include "toolkit/ComboBox.h"
#include "toolkit/FolderDialog.h"
#include "toolkit/Image.h"
#include "toolkit/ImageList.h"
#include "toolkit/Label.h"
#include "toolkit/ListView.h"
#include "toolkit/SysUtils.h"

#include "ScopedEncodingChoices.h"
#include "support/RecordingDialogs.h"
#include "support/TestSupport.h"
#include "support/UserFolders.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// A 16 x 16 bitmap file in Base64: magenta, with a blue square in the middle.
QString IconText(const char* format = "BMP") {
  // The 8 x 8 blue square covers x and y from 4 to 11; the corners stay magenta, the top-left
  // colour that AddPicture makes transparent.
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) image.setPixelColor(x, y, QColor(0, 0, 255));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The default format gives the bitmap the frame accepts; passing "PNG" gives valid picture data
  // that it refuses.
  image.save(&buffer, format);
  return QString::fromLatin1(bytes.toBase64());
}

// The file-information block of a file, CR LF line ends.
QByteArray InfoFile(const QString& name, const QString& customGUI, const QString& extra = {}) {
  // With no extra text, "CustomGUI=...\r\n\r\n" leaves an empty line before [MainForm], the blank
  // line at which the reader stops; LocalName is the name plus " local".
  return QStringLiteral(
             "[FileInformation]\r\nName=%1\r\nLocalName=%1 local\r\nVersion=2.0\r\nAuthors=Ann|ann@example.org\r\n"
             "Comments=First|Second\r\nIcon=%2\r\nCustomGUI=%3\r\n%4\r\n[MainForm]\r\nCBLock.Caption=x\r\n")
      .arg(name, IconText(), customGUI, extra)
      .toUtf8();
}

// A program folder with a "Languages" folder, the preferences in place and
// the current directory kept.
class LanguageFolder : public TempDirTest {
 protected:
  // Saves the global program folder, current directory and Settings pointer for TearDown, points
  // Settings at this fixture's settings and makes the temporary folder the program folder with an
  // empty Languages folder.
  void SetUp() override {
    m_programFolder = ProgramFolder();
    m_currentDir = QDir::currentPath();
    m_settings = Settings;
    Settings = &settings;
    SetProgramFolder(DirPath());
    QDir(DirPath()).mkdir("Languages");
  }
  void TearDown() override {
    Settings = m_settings;
    SetProgramFolder(m_programFolder);
    // FillList makes the listed folder current, so restoring it keeps later tests from running
    // inside this test's folder.
    QDir::setCurrent(m_currentDir);
  }

  // Ends in a slash because callers append a file name directly.
  QString Folder() const { return Path("Languages") + "/"; }
  void Write(const QString& name, const QByteArray& bytes) { WriteFileBytes(Folder() + name, bytes); }
  static QStringList Captions(TListView* list) {
    QStringList captions;
    for (int i = 0; i < list->Items().Count(); ++i) captions << list->Items().Item(i)->Caption();
    return captions;
  }
  static TListItem* Row(TListView* list, const QString& caption) {
    for (int i = 0; i < list->Items().Count(); ++i)
      if (list->Items().Item(i)->Caption() == caption) return list->Items().Item(i);
    return Found<TListItem>(nullptr, "no row " + caption.toStdString());
  }

  // Reachable as Settings from SetUp to TearDown; tests set its Language before building a dialog.
  TSettings settings;

 private:
  QString m_programFolder;
  QString m_currentDir;
  TSettings* m_settings = nullptr;
};

// ---- the file-information reader -------------------------------------------

TEST_F(LanguageFolder, ReadsTheBlockBeforeTheFirstBlankLine) {
  // Each field comes back exactly as written, the Icon as its whole Base64 text.
  Write("Good.lng", InfoFile("Deutsch", "yes"));
  const TLanguageInfo info = TLanguageFrame::ReadFileInfo(Folder() + "Good.lng");
  EXPECT_EQ(info.Name, "Deutsch");
  EXPECT_EQ(info.LocalName, "Deutsch local");
  EXPECT_EQ(info.Version, "2.0");
  EXPECT_EQ(info.Authors, "Ann|ann@example.org");
  EXPECT_EQ(info.Comments, "First|Second");
  EXPECT_EQ(info.Icon, IconText());
  EXPECT_EQ(info.CustomGUI, "yes");
}

// Each case breaks one rule of the reader: CR LF line ends, the header in exactly this letter
// case, the header before the first blank line, a blank line closing the block, and a header at
// all.
TEST_F(LanguageFolder, FilesWithoutAReadableBlockShowAsUnknown) {
  struct Case {
    const char* why;
    QByteArray bytes;
  };
  QByteArray lfOnly = InfoFile("Deutsch", "yes");
  lfOnly.replace("\r\n", "\n");
  QByteArray otherCase = InfoFile("Deutsch", "yes");
  otherCase.replace("[FileInformation]", "[fileinformation]");
  const Case cases[] = {
      {"line feeds only", lfOnly},
      {"header in other letter case", otherCase},
      {"block after the first blank line", "; comment\r\n\r\n[FileInformation]\r\nName=Late\r\n\r\n"},
      {"no blank line", "[FileInformation]\r\nName=Open\r\n"},
      {"no header", "[MainForm]\r\nName=x\r\n\r\n"},
  };
  // Compared with ==, so the failed read must leave every other field empty, as for a missing
  // file.
  TLanguageInfo unknown;
  unknown.Name = "?";
  unknown.CustomGUI = "no";
  for (const Case& c : cases) {
    Write("File.lng", c.bytes);
    EXPECT_EQ(TLanguageFrame::ReadFileInfo(Folder() + "File.lng"), unknown) << c.why;
  }
  EXPECT_EQ(TLanguageFrame::ReadFileInfo(Folder() + "Missing.lng"), unknown);
}

// Key matching ignores letter case (LOCALNAME) but not spaces ("Name " is not Name); values keep
// their spaces; the first Version wins over the later one; only the first '=' splits ("a=b"); a
// line without '=' is skipped. Unset fields stay empty here, unlike the "?" and "no" of a failed
// ReadFileInfo.
TEST(LanguageInfo, KeysIgnoreLetterCaseButNotSpacesAndValuesStayAsWritten) {
  const TLanguageInfo info = TLanguageFrame::ParseFileInfo(
      "\r\nName =Spaced\r\nLOCALNAME=Upper\r\nVersion= 1.0 \r\nVersion=second\r\nAuthors=a=b\r\nno equals\r\n");
  EXPECT_EQ(info.Name, "");
  EXPECT_EQ(info.LocalName, "Upper");
  EXPECT_EQ(info.Version, " 1.0 ");
  EXPECT_EQ(info.Authors, "a=b");
  EXPECT_EQ(info.Comments, "");
  EXPECT_EQ(info.CustomGUI, "");
}

// ---- the texts of the selected file ----------------------------------------

TEST(LanguageInfo, MadeByMarkupPairsNamesWithAddresses) {
  // Authors alternate name and address. "A|a|B": A has address a, giving "A (<link>a</link>)<br>",
  // and B has none, giving "B<br>". An empty name drops its pair even with an address, as in "|a"
  // and the "|b" of the last case.
  const std::pair<const char*, const char*> cases[] = {
      {"A|a|B", "A (<link>a</link>)<br>B<br>"},
      {"A||B|b", "A<br>B (<link>b</link>)<br>"},
      {"|a", ""},
      {"", ""},
      {"A|a|", "A (<link>a</link>)<br>"},
      {"A|a||b|C", "A (<link>a</link>)<br>C<br>"},
  };
  for (const auto& [authors, markup] : cases) EXPECT_EQ(TLanguageFrame::MadeByMarkup(authors), markup) << authors;
  // Each | becomes <br>, so a trailing | leaves a trailing <br>.
  EXPECT_EQ(TLanguageFrame::CommentsMarkup("First|Second|"), "First<br>Second<br>");
}

// ---- the list --------------------------------------------------------------

TEST_F(LanguageFolder, ListsTheLanguageFilesSortedByName) {
  // Only the three .lng files count, whatever the extension's letter case: notes.txt, the hidden
  // file and the folder named Folder.lng are skipped. Broken.LNG uses LF line ends, so it shows as
  // "?". Rows sort by name, putting Deutsch before English though its file name is lowercase.
  QByteArray badIcon = InfoFile("Deutsch", "yes");
  badIcon.replace(IconText().toLatin1(), "not*base64");
  Write("English.lng", InfoFile("English", "no"));
  Write("deutsch.lng", badIcon);
  Write("Broken.LNG", "[FileInformation]\nName=Broken\n\n");
  Write("notes.txt", InfoFile("Notes", "no"));
  Write(".Hidden.lng", InfoFile("Hidden", "no"));
  QDir(Folder()).mkdir("Folder.lng");
  TLanguageFrame frame(nullptr);
  TListView* list = frame.LstLanguages();
  frame.FillList(Folder(), "*.lng");
  QStringList captions = Captions(list);
  EXPECT_EQ(captions.size(), 3);
  EXPECT_TRUE(captions.contains("?"));
  EXPECT_LT(captions.indexOf("Deutsch"), captions.indexOf("English"));
  // FillList makes the listed folder the current directory.
  EXPECT_EQ(QDir::currentPath(), QDir(Folder()).absolutePath());

  TListItem* english = Row(list, "English");
  // Sub-items keep the raw values by column; Authors and Comments keep their | separators.
  EXPECT_EQ(english->SubItems().Strings(lcLocalName), "English local");
  EXPECT_EQ(english->SubItems().Strings(lcFileName), "English.lng");
  EXPECT_EQ(english->SubItems().Strings(lcVersion), "2.0");
  EXPECT_EQ(english->SubItems().Strings(lcAuthors), "Ann|ann@example.org");
  EXPECT_EQ(english->SubItems().Strings(lcComments), "First|Second");
  EXPECT_EQ(english->SubItems().Strings(lcCustomGUI), "no");
  ASSERT_GE(english->ImageIndex(), 0);
  // An invalid picture leaves its row without one.
  EXPECT_EQ(Row(list, "Deutsch")->ImageIndex(), -1);
  // The unknown row still shows its real file name and defaults CustomGUI to "no".
  TListItem* broken = Row(list, "?");
  EXPECT_EQ(broken->ImageIndex(), -1);
  EXPECT_EQ(broken->SubItems().Strings(lcFileName), "Broken.LNG");
  EXPECT_EQ(broken->SubItems().Strings(lcCustomGUI), "no");
  // Only English's picture was added; the invalid one took no slot in the image list.
  EXPECT_EQ(frame.ImgLanguages()->Count(), 1);

  // Filling again starts afresh; a missing folder lists nothing.
  frame.FillList(Folder() + "Nowhere/", "*.lng");
  // Filling again clears the old rows and pictures even when the new folder holds nothing.
  EXPECT_EQ(list->Items().Count(), 0);
  EXPECT_EQ(frame.ImgLanguages()->Count(), 0);
}

// AddPicture decodes Base64 bitmap text, makes every pixel of the top-left colour transparent
// (both magenta corners) while the blue centre stays, and returns the picture's index, 0 for the
// first. Each refused text returns -1 and adds nothing, so the count stays 1.
TEST(LanguagePictures, TopLeftColourBecomesTransparent) {
  TLanguageFrame frame(nullptr);
  const int index = frame.AddPicture(IconText());
  ASSERT_EQ(index, 0);
  const QImage picture = frame.ImgLanguages()->Image(index);
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(picture.pixel(15, 15)), 0);
  EXPECT_EQ(picture.pixelColor(8, 8), QColor(0, 0, 255));
  const std::pair<const char*, QString> refused[] = {
      {"empty", ""}, {"not Base64", "Qk0*&^%"}, {"not a bitmap", IconText("PNG")}, {"cut short", IconText().left(40)}};
  for (const auto& [why, text] : refused) EXPECT_EQ(frame.AddPicture(text), -1) << why;
  EXPECT_EQ(frame.ImgLanguages()->Count(), 1);
}

// SelectFile matches file names exactly: "Deutsch.lng" matches nothing and leaves no row selected,
// while an unknown name after a selection keeps that selection.
TEST_F(LanguageFolder, SelectingAFileRespectsLetterCase) {
  Write("deutsch.lng", InfoFile("Deutsch", "yes"));
  Write("English.lng", InfoFile("English", "no"));
  TLanguageFrame frame(nullptr);
  frame.FillList(Folder(), "*.lng");
  frame.SelectFile("Deutsch.lng");
  EXPECT_EQ(frame.LstLanguages()->Selected(), nullptr);
  EXPECT_EQ(frame.SelectedFile(), "");
  frame.SelectFile("deutsch.lng");
  EXPECT_EQ(frame.SelectedFile(), "deutsch.lng");
  frame.SelectFile("Other.lng");
  EXPECT_EQ(frame.SelectedFile(), "deutsch.lng");
}

// Before any selection the labels hold their design captions and no radio button is checked.
TEST_F(LanguageFolder, SelectedRowFillsTheDetailsAndTheLayoutChoice) {
  Write("Yes.lng", InfoFile("Custom", "yes"));
  Write("Capital.lng", InfoFile("Capital", "Yes"));
  Write("No.lng", InfoFile("Plain", "no"));
  Write("Empty.lng", InfoFile("Empty", ""));
  TLanguageFrame frame(nullptr);
  frame.FillList(Folder(), "*.lng");
  TListView* list = frame.LstLanguages();
  EXPECT_EQ(frame.LblVersionText()->Caption(), "version");
  EXPECT_EQ(frame.LblMadebyText()->Caption(), "madeby");
  EXPECT_EQ(frame.LblCommentsText()->Caption(), "comment");
  EXPECT_EQ(frame.LblCustomGUItext()->Caption(), "customgui");
  EXPECT_FALSE(frame.RbLoadGUI()->Checked() || frame.RbKeepGUI()->Checked() || frame.RbResetGUI()->Checked());

  // A "yes" file fills the details with markup, marks "+" and enables and checks the Load button.
  list->SetSelected(Row(list, "Custom"));
  EXPECT_EQ(frame.LblVersionText()->Caption(), "2.0");
  EXPECT_EQ(frame.LblMadebyText()->Caption(), "Ann (<link>ann@example.org</link>)<br>");
  EXPECT_EQ(frame.LblCommentsText()->Caption(), "First<br>Second");
  EXPECT_EQ(frame.LblCustomGUItext()->Caption(), "+");
  EXPECT_TRUE(frame.RbLoadGUI()->Enabled());
  EXPECT_TRUE(frame.RbLoadGUI()->Checked());

  // "Yes" in capitals is neither: the mark and the radio buttons stay.
  list->SetSelected(Row(list, "Capital"));
  EXPECT_EQ(frame.LblCustomGUItext()->Caption(), "+");
  EXPECT_TRUE(frame.RbLoadGUI()->Enabled());
  EXPECT_TRUE(frame.RbLoadGUI()->Checked());

  // Before each row, Load is re-enabled and Reset checked, so the test shows that a "no" or empty
  // value itself disables Load, marks "-" and moves the check to Keep.
  for (const char* plain : {"Plain", "Empty"}) {
    frame.RbResetGUI()->SetChecked(true);
    frame.RbLoadGUI()->SetEnabled(true);
    list->SetSelected(Row(list, plain));
    EXPECT_EQ(frame.LblCustomGUItext()->Caption(), "-") << plain;
    EXPECT_FALSE(frame.RbLoadGUI()->Enabled()) << plain;
    EXPECT_TRUE(frame.RbKeepGUI()->Checked()) << plain;
  }

  // After a plain row left "-" and a disabled Load, "Yes" changes nothing: the mark stays "-" and
  // Reset stays checked.
  frame.RbResetGUI()->SetChecked(true);
  list->SetSelected(Row(list, "Capital"));
  EXPECT_EQ(frame.LblCustomGUItext()->Caption(), "-");
  EXPECT_TRUE(frame.RbResetGUI()->Checked());
  EXPECT_FALSE(frame.RbLoadGUI()->Enabled());

  // With no row the texts empty and the mark is "-", but the radio buttons keep their state.
  list->SetSelected(nullptr);
  EXPECT_EQ(frame.LblVersionText()->Caption(), "");
  EXPECT_EQ(frame.LblMadebyText()->Caption(), "");
  EXPECT_EQ(frame.LblCommentsText()->Caption(), "");
  EXPECT_EQ(frame.LblCustomGUItext()->Caption(), "-");
  EXPECT_TRUE(frame.RbResetGUI()->Checked());
}

// ---- links -----------------------------------------------------------------

TEST_F(LanguageFolder, LinksOpenMailAndWebAddresses) {
  // Three comment links are added beside the author's address to check how each address becomes a
  // URL.
  Write("Links.lng", InfoFile("Links", "no").replace(
                         "Comments=First|Second",
                         "Comments=See <link>www.example.org</link>|or <link>HTTP://Example.org/x</link>|"
                         "or <link>https://example.org/s</link>"));
  // The frame sits on a shown form so its labels get real sizes and can be painted and clicked;
  // processEvents lets that layout finish.
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 430);
  auto* frame = new TLanguageFrame(&form);
  frame->SetParent(&form);
  std::vector<QString> opened;
  // OpenURL is replaced by a recorder, so clicks collect URLs instead of opening them.
  frame->OpenURL = [&](const QString& url) { opened.push_back(url); };
  form.ShowForm();
  frame->FillList(Folder(), "*.lng");
  frame->SelectFile("Links.lng");
  QApplication::processEvents();

  // Clicks the centre of the first non-empty rectangle of the n-th top-level link node, counted
  // from 0; grab first lays out the label.
  auto clickLink = [](TOrqJvLinkLabel* label, int n) {
    label->Widget()->grab();
    TNodeEnumerator links = label->Tree().TopLevelNodes(TLinkNode::StaticClass());
    for (int i = 0; i < n; ++i) links.GetNext();
    TRectEnumerator rects = static_cast<TAreaNode*>(links.GetNext())->AreaRects();
    QRect rect;
    while (rects.HasNext() && rect.isEmpty()) rect = rects.GetNext();
    QTest::mouseClick(label->Widget(), Qt::LeftButton, {}, rect.center());
  };
  clickLink(frame->LblMadebyText(), 0);
  clickLink(frame->LblCommentsText(), 0);
  clickLink(frame->LblCommentsText(), 1);
  clickLink(frame->LblCommentsText(), 2);
  EXPECT_EQ(opened, (std::vector<QString>{"mailto:ann@example.org", "http://www.example.org", "HTTP://Example.org/x",
                                          "https://example.org/s"}));
}

// ---- the dialog ------------------------------------------------------------

class LanguageDialog : public LanguageFolder {
 protected:
  // Every dialog test starts with two rows: deutsch.lng with a custom layout and English.lng
  // without.
  void SetUp() override {
    LanguageFolder::SetUp();
    Write("deutsch.lng", InfoFile("Deutsch", "yes"));
    Write("English.lng", InfoFile("English", "no"));
  }
  static void Click(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

  // answerModal runs while Execute shows the dialog; the tests check and answer it from there.
  ScopedDialogs dialogs;
};

// Language "English" preselects English.lng, and its "no" checks Keep. OK stores the chosen file's
// name without extension, keeping its lowercase, and the dialog then reports that file's details
// and keeps the radio choice.
TEST_F(LanguageDialog, OkStoresTheSelectedFileAsTheLanguage) {
  settings.Language = "English";
  TLanguageWin dialog(nullptr);
  dialogs->answerModal = [&](TCustomForm&) {
    TLanguageFrame* frame = dialog.LanguageFrame();
    EXPECT_EQ(frame->SelectedFile(), "English.lng");
    EXPECT_EQ(frame->LblVersionText()->Caption(), "2.0");
    EXPECT_TRUE(frame->RbKeepGUI()->Checked());
    frame->SelectFile("deutsch.lng");
    frame->RbResetGUI()->SetChecked(true);
    Click(dialog.Btn2());
  };
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(settings.Language, "deutsch");
  EXPECT_TRUE(dialog.LanguageFrame()->RbResetGUI()->Checked());
  EXPECT_EQ(dialog.SelectedVersion(), "2.0");
  EXPECT_EQ(dialog.SelectedAuthors(), "Ann|ann@example.org");
  EXPECT_EQ(dialog.SelectedComments(), "First|Second");
}

// "Deutsch" does not match deutsch.lng in letter case, so no row is preselected, and OK with no
// row empties the language and the language file.
TEST_F(LanguageDialog, PreselectionRespectsLetterCaseAndOkWithoutARowEmptiesTheLanguage) {
  settings.Language = "Deutsch";
  TLanguageWin dialog(nullptr);
  dialogs->answerModal = [&](TCustomForm&) {
    EXPECT_EQ(dialog.LanguageFrame()->LstLanguages()->Selected(), nullptr);
    Click(dialog.Btn2());
  };
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(settings.Language, "");
  EXPECT_EQ(dialog.SelectedVersion(), "");
  EXPECT_EQ(settings.GetLanguageFile(), "");
}

// The Cancel button, Escape in the list and closing the window all give mrCancel and Execute
// false. The row picked before cancelling is never stored; a language of "?" (the unknown row's
// caption) is cleared, any other is kept.
TEST_F(LanguageDialog, CancelKeepsTheLanguageButDropsAnUnknownOne) {
  struct Case {
    const char* language;
    const char* after;
    std::function<void(TLanguageWin&)> answer;
  };
  const Case cases[] = {
      {"?", "", [](TLanguageWin& d) { Click(d.Btn1()); }},
      {"English", "English", [](TLanguageWin& d) { Click(d.Btn1()); }},
      {"?", "", [](TLanguageWin& d) { QTest::keyClick(d.LanguageFrame()->LstLanguages()->Widget(), Qt::Key_Escape); }},
      {"English", "English", [](TLanguageWin& d) { d.Close(); }},
  };
  for (const Case& c : cases) {
    settings.Language = c.language;
    TLanguageWin dialog(nullptr);
    dialogs->answerModal = [&](TCustomForm&) {
      dialog.LanguageFrame()->SelectFile("deutsch.lng");
      c.answer(dialog);
      // The button, the key or the window's closing did cancel the dialog.
      EXPECT_EQ(dialog.ModalResult(), mrCancel) << c.language;
    };
    EXPECT_FALSE(dialog.Execute()) << c.language;
    EXPECT_EQ(settings.Language, c.after) << c.language;
  }
}

// The double click goes to the dialog's window at the row's point, mapped from the list viewport,
// and confirms like OK.
TEST_F(LanguageDialog, DoubleClickOnARowConfirms) {
  settings.Language = "English";
  TLanguageWin dialog(nullptr);
  dialogs->answerModal = [&](TCustomForm&) {
    auto* tree = static_cast<QTreeWidget*>(dialog.LanguageFrame()->LstLanguages()->Widget());
    QApplication::processEvents();
    QTreeWidgetItem* deutsch = tree->findItems("Deutsch", Qt::MatchExactly).value(0);
    ASSERT_NE(deutsch, nullptr);
    const QPoint at = tree->viewport()->mapTo(dialog.Widget(), tree->visualItemRect(deutsch).center());
    QTest::mouseDClick(dialog.Widget()->windowHandle(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
  };
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(settings.Language, "deutsch");
}

// ---- the encoding of the selected file -------------------------------------

class LanguageDialogEncoding : public LanguageDialog {
 protected:
  // Copies the sample Russian.lng into the test folder; the language preselects it.
  void SetUp() override {
    LanguageDialog::SetUp();
    QFile sample(QStringLiteral(VORNIK_SOURCE_DIR "/sample/Languages/Russian.lng"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    Write("Russian.lng", sample.readAll());
    settings.Language = "Russian";
  }
  // Picks an entry of the encoding box with the keyboard, as a user does.
  static void Pick(TLanguageWin& dialog, int index) {
    QWidget* box = dialog.CbEncoding()->Widget();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(dialog.CbEncoding()->ItemIndex(), index);
  }
  // Entry 0 of the box is the detected encoding and the rest follow TextEncodings in order, so an
  // encoding at position 2 is entry 3.
  static int EntryOf(TTextEncoding encoding) {
    const auto all = TextEncodings();
    return 1 + static_cast<int>(std::find(all.begin(), all.end(), encoding) - all.begin());
  }
  // The settings file in the test folder where ScopedEncodingChoices keeps the choice for each
  // file.
  QString SettingsFile() const { return Path("vornik-gui-designer.ini"); }
};

// The first dialog shows the detected encoding as entry 0; picking another reads the file again
// and changes its texts, and OK stores the choice under the file's full path. A new
// ScopedEncodingChoices reads it back: cancelling keeps the choice even after going back to entry
// 0, and OK on entry 0 removes it.
TEST_F(LanguageDialogEncoding, ShowsTheDetectedEncodingAndAChoiceReadsTheFileAgainAndIsKeptOnOk) {
  {
    ScopedEncodingChoices scoped(SettingsFile());
    TLanguageWin dialog(nullptr);
    dialogs->answerModal = [&](TCustomForm&) {
      TListView* list = dialog.LanguageFrame()->LstLanguages();
      ASSERT_EQ(dialog.LanguageFrame()->SelectedFile(), "Russian.lng");
      EXPECT_EQ(dialog.LblEncoding()->Caption(), "Encoding:");
      EXPECT_EQ(dialog.CbEncoding()->GetText(), "Windows-1251 (detected)");
      EXPECT_EQ(dialog.CbEncoding()->Items().Count(), 1 + static_cast<int>(TextEncodings().size()));
      // The local name and the comment start as read with the detected encoding.
      EXPECT_EQ(list->Selected()->SubItems()[lcLocalName], QString::fromUtf8("Русский"));
      EXPECT_EQ(dialog.LanguageFrame()->LblCommentsText()->Caption().left(16), QString::fromUtf8("Русский перевод "));
      // Read as Windows-1252, the name is what the program used to show.
      Pick(dialog, EntryOf(TTextEncoding::teWindows1252));
      EXPECT_EQ(dialog.CbEncoding()->GetText(), "Windows-1252 (Western European)");
      EXPECT_EQ(list->Selected()->SubItems()[lcLocalName], QString::fromUtf8("Ðóññêèé"));
      Pick(dialog, EntryOf(TTextEncoding::teWindows1250));
      Click(dialog.Btn2());
    };
    EXPECT_TRUE(dialog.Execute());
    // The details come from the encoding picked last before OK.
    EXPECT_EQ(dialog.SelectedAuthors().left(7), QString::fromUtf8("Ęîěŕíäŕ"));
  }
  // Another run of the program opens the file as chosen.
  ScopedEncodingChoices restarted(SettingsFile());
  EXPECT_EQ(restarted.choices.Find(Folder() + "Russian.lng"), TTextEncoding::teWindows1250);
  TLanguageWin dialog(nullptr);
  dialogs->answerModal = [&](TCustomForm&) {
    EXPECT_EQ(dialog.CbEncoding()->GetText(), "Windows-1250 (Central European)");
    EXPECT_EQ(dialog.CbEncoding()->Items()[0], "Windows-1251 (detected)");
    // Back to the detected encoding, but cancelled: the choice stays.
    Pick(dialog, 0);
    TListItem* row = dialog.LanguageFrame()->LstLanguages()->Selected();
    EXPECT_EQ(row->SubItems()[lcLocalName], QString::fromUtf8("Русский"));
    Click(dialog.Btn1());
  };
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(restarted.choices.Find(Folder() + "Russian.lng"), TTextEncoding::teWindows1250);
  dialogs->answerModal = [&](TCustomForm&) {
    Pick(dialog, 0);
    Click(dialog.Btn2());
  };
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(restarted.choices.Find(Folder() + "Russian.lng"), std::nullopt);
}

// "None" matches no file, so the encoding box starts disabled and empty; selecting a row enables
// and fills it, and UTF-8 is what is detected for this test's files.
TEST_F(LanguageDialogEncoding, WithoutASelectedFileTheBoxIsEmptyAndDisabled) {
  settings.Language = "None";
  TLanguageWin dialog(nullptr);
  dialogs->answerModal = [&](TCustomForm&) {
    EXPECT_FALSE(dialog.CbEncoding()->Enabled());
    EXPECT_EQ(dialog.CbEncoding()->Items().Count(), 0);
    dialog.LanguageFrame()->SelectFile("English.lng");
    EXPECT_TRUE(dialog.CbEncoding()->Enabled());
    EXPECT_EQ(dialog.CbEncoding()->GetText(), "UTF-8 (detected)");
    Click(dialog.Btn1());
  };
  EXPECT_FALSE(dialog.Execute());
}

// ---- the catalog line ------------------------------------------------------

class CatalogLine : public LanguageDialog {
 protected:
  void SetUp() override {
    LanguageDialog::SetUp();
    // "other" is a second catalog with its own Languages folder; "plain" is a folder without one.
    WriteFileBytes(Path("other/Languages/Francais.lng"), InfoFile("Francais", "no"));
    WriteFileBytes(Path("other/Languages/English.lng"), InfoFile("English (other)", "no"));
    QDir().mkpath(Path("plain"));
  }
  // The folder chooser answers with `folder`, or is cancelled.
  void ChooserAnswers(const QString& folder, bool confirm = true) {
    // Stands in for the folder chooser: it records the chooser's start folder and title, hands
    // back folder and answers with confirm.
    dialogs->answerDialog = [this, folder, confirm](TCommonDialog& shown) {
      auto& chooser = dynamic_cast<TFolderDialog&>(shown);
      chooserStart = chooser.Folder;
      chooserTitle = chooser.Title;
      chooser.Folder = folder;
      return confirm;
    };
  }

  ScopedUserFolders user;
  QString chooserStart;
  QString chooserTitle;
};

TEST_F(CatalogLine, ShowsTheProgramFolderWithChangeBesideIt) {
  settings.Language = "English";
  TLanguageWin dialog(nullptr);
  // The catalog line and its button sit below the frame, above the OK and Cancel row.
  EXPECT_EQ(dialog.LblCatalog()->BoundsRect(), QRect(3, 476, 310, 13));
  EXPECT_EQ(dialog.BtnCatalog()->BoundsRect(), QRect(318, 471, 75, 25));
  EXPECT_EQ(dialog.BtnCatalog()->Caption(), "Change...");
  // A long folder is shortened in the middle to fit; the hint holds it whole.
  const QString deep = Path("a folder with a rather long name/and another one below it/the catalog");
  // The deep folder gets its own English.lng, so the dialog still preselects a row after the
  // program folder moves there.
  WriteFileBytes(deep + "/Languages/English.lng", InfoFile("English", "no"));
  SetProgramFolder(deep);
  dialogs->answerModal = [&](TCustomForm&) {
    const QString caption = dialog.LblCatalog()->Caption();
    // The caption is "Catalog: " plus the path shortened in the middle with an ellipsis (U+2026)
    // so it fits the label's width; the hint keeps the whole path and Catalog() adds a slash.
    EXPECT_TRUE(caption.startsWith("Catalog: " + DirPath().left(4))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith("the catalog")) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QChar(0x2026))) << caption.toStdString();
    const QFontMetrics metrics(dialog.LblCatalog()->Font().ToQFont());
    EXPECT_LE(metrics.horizontalAdvance(caption), dialog.LblCatalog()->Width());
    EXPECT_EQ(dialog.LblCatalog()->Hint(), deep);
    EXPECT_EQ(dialog.Catalog(), deep + "/");
    EXPECT_EQ(dialog.LanguageFrame()->SelectedFile(), "English.lng");
  };
  EXPECT_FALSE(dialog.Execute());
}

// Change opens the chooser at the program folder, lists the other catalog's files sorted and
// preselects English.lng there again. Only OK makes that catalog the program folder, resolves the
// language file there and remembers it, without any message box.
TEST_F(CatalogLine, ChangeListsAnotherCatalogWhichOkMakesTheProgramFolderAndRemembers) {
  settings.Language = "English";
  ChooserAnswers(Path("other"));
  TLanguageWin dialog(nullptr);
  dialogs->answerModal = [&](TCustomForm&) {
    Click(dialog.BtnCatalog());
    EXPECT_EQ(chooserStart, DirPath() + "/");
    EXPECT_EQ(chooserTitle, "Choose the catalog folder");
    EXPECT_EQ(Captions(dialog.LanguageFrame()->LstLanguages()), QStringList({"English (other)", "Francais"}));
    // The current language stays preselected where the other catalog has it.
    EXPECT_EQ(dialog.LanguageFrame()->SelectedFile(), "English.lng");
    EXPECT_EQ(dialog.LblCatalog()->Caption(), "Catalog: " + Path("other"));
    dialog.LanguageFrame()->SelectFile("Francais.lng");
    Click(dialog.Btn2());
  };
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(settings.Language, "Francais");
  EXPECT_EQ(ProgramFolder(), Path("other") + "/");
  EXPECT_EQ(settings.GetLanguageFile(), Path("other/Languages/Francais.lng"));
  EXPECT_EQ(RememberedCatalog(), Path("other"));
  EXPECT_TRUE(dialogs->boxes.empty());
}

// Change alters only the dialog's catalog; cancelling leaves the program folder, the language file
// and the remembered catalog as they were.
TEST_F(CatalogLine, CancelAfterChangeKeepsTheProgramFolder) {
  settings.Language = "English";
  ChooserAnswers(Path("other"));
  TLanguageWin dialog(nullptr);
  dialogs->answerModal = [&](TCustomForm&) {
    Click(dialog.BtnCatalog());
    EXPECT_EQ(dialog.Catalog(), Path("other") + "/");
    Click(dialog.Btn1());
  };
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(settings.Language, "English");
  EXPECT_EQ(ProgramFolder(), DirPath() + "/");
  EXPECT_EQ(settings.GetLanguageFile(), Path("Languages/English.lng"));
  EXPECT_EQ(RememberedCatalog(), "");
}

// A folder without Languages or a missing folder shows NotACatalogMessage under the dialog's
// caption; a cancelled chooser shows nothing. Either way the list and catalog stay, and even OK
// keeps the program folder. The recorded boxes are cleared per case because the fixture is shared
// across the loop.
TEST_F(CatalogLine, AFolderThatIsNoCatalogOrACancelledChooserChangesNothing) {
  struct Case {
    const char* what;
    QString folder;
    bool confirm;
    bool message;
  };
  const Case cases[] = {
      {"a folder without Languages", Path("plain"), true, true},
      {"a folder that is gone", Path("gone"), true, true},
      {"cancelled", Path("other"), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->boxes.clear();
    settings.Language = "English";
    ChooserAnswers(c.folder, c.confirm);
    TLanguageWin dialog(nullptr);
    dialogs->answerModal = [&](TCustomForm&) {
      Click(dialog.BtnCatalog());
      EXPECT_EQ(dialog.Catalog(), DirPath() + "/");
      EXPECT_EQ(Captions(dialog.LanguageFrame()->LstLanguages()), QStringList({"Deutsch", "English"}));
      Click(dialog.Btn2());
    };
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(ProgramFolder(), DirPath() + "/");
    ASSERT_EQ(dialogs->boxes.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(dialogs->boxes[0].text, NotACatalogMessage(c.folder));
      EXPECT_EQ(dialogs->boxes[0].caption, "Select a language");
    }
  }
}

// With no preferences, Execute throws EInvalidOperation with this message instead of showing the
// dialog; the previous Settings pointer is put back afterwards.
TEST(LanguageDialogLayout, RefusesToRunWithoutPreferences) {
  TSettings* previous = Settings;
  Settings = nullptr;
  ScopedDialogs dialogs;
  TLanguageWin dialog(nullptr);
  try {
    dialog.Execute();
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "TLanguageWin.Execute: The preferences are not loaded");
  }
  Settings = previous;
}

// Client area 396 x 531 with a single border, centred on its owner; the frame sits at 2,2 above
// the catalog line and buttons.
TEST(LanguageDialogLayout, HasItsFixedGeometry) {
  TLanguageWin dialog(nullptr);
  EXPECT_EQ(dialog.Caption(), "Select a language");
  EXPECT_EQ(dialog.ClientWidth(), 396);
  EXPECT_EQ(dialog.ClientHeight(), 531);
  EXPECT_EQ(dialog.BorderStyle(), TFormBorderStyle::bsSingle);
  EXPECT_EQ(dialog.Position(), TPosition::poOwnerFormCenter);
  TLanguageFrame* frame = dialog.LanguageFrame();
  EXPECT_EQ(frame->Name(), "LanguageFrame");
  EXPECT_EQ(frame->BoundsRect(), QRect(2, 2, 392, 465));
  EXPECT_EQ(frame->LstLanguages()->BoundsRect(), QRect(0, 0, 392, 258));
  struct Place {
    const char* name;
    int left;
    int top;
  };
  for (const Place& p : {Place{"lblVersion", 0, 265}, Place{"lblVersionText", 88, 265}, Place{"lblMadeby", 0, 289},
                         Place{"lblMadebyText", 88, 289}, Place{"lblComments", 0, 337},
                         Place{"lblCommentsText", 88, 337}, Place{"lblCustomGUI", 0, 394},
                         Place{"lblCustomGUItext", 88, 394}, Place{"rbLoadGUI", 160, 393},
                         Place{"rbKeepGUI", 160, 417}, Place{"rbResetGUI", 160, 441}}) {
    // The detail labels and radio buttons are found by component name and anchored to the left and
    // bottom edges.
    auto* control = static_cast<TControl*>(frame->FindComponent(p.name));
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->Left(), p.left) << p.name;
    EXPECT_EQ(control->Top(), p.top) << p.name;
    EXPECT_EQ(control->Anchors(), TAnchors({TAnchorKind::akLeft, TAnchorKind::akBottom})) << p.name;
  }
  // Links are blue, purple once clicked and red while hot, the colours the picture test looks for.
  for (TOrqJvLinkLabel* link : {frame->LblMadebyText(), frame->LblCommentsText()}) {
    EXPECT_EQ(link->Width(), 299);
    EXPECT_EQ(link->Height(), 47);
    EXPECT_EQ(link->LinkColor(), clBlue);
    EXPECT_EQ(link->LinkColorClicked(), clPurple);
    EXPECT_EQ(link->LinkColorHot(), clRed);
    EXPECT_TRUE(link->HotLinks());
    EXPECT_FALSE(link->AutoHeight());
    EXPECT_TRUE(link->Transparent());
  }
  // Btn2 is the default OK button and Btn1 the Cancel button; Btn3 and Btn4 stay hidden.
  EXPECT_EQ(dialog.Btn2()->Caption(), "OK");
  EXPECT_TRUE(dialog.Btn2()->Default());
  EXPECT_EQ(dialog.Btn2()->ModalResult(), mrOk);
  EXPECT_EQ(dialog.Btn2()->BoundsRect(), QRect(240, 503, 75, 25));
  EXPECT_EQ(dialog.Btn1()->Caption(), "Cancel");
  EXPECT_TRUE(dialog.Btn1()->Cancel());
  EXPECT_EQ(dialog.Btn1()->ModalResult(), mrCancel);
  EXPECT_EQ(dialog.Btn1()->BoundsRect(), QRect(318, 503, 75, 25));
  EXPECT_TRUE(dialog.Btn1()->Visible() && dialog.Btn2()->Visible());
  EXPECT_FALSE(dialog.Btn3()->Visible() || dialog.Btn4()->Visible());
  EXPECT_EQ(dialog.Bevel1()->BoundsRect(), QRect(3, 498, 390, 2));
}

}  // namespace
