/*
 * Drives the main window end to end against language files in the fixture's temporary Languages
 * folder. Each test writes files with WriteLanguage and opens one through Open with a GUI choice.
 * It then edits fields or runs actions on the form and checks the form's state, or reads sections
 * back with SectionLines. The fixture's dialog service answers save dialogs through answerDialog
 * and message boxes through boxAnswer, and the shown boxes are checked through boxes.
 */
#include "app/MainWindowFixture.h"
#include "app/Pictures.h"
#include "frame/MovieFrame.h"
#include "lang/IniFile.h"
#include "lang/Translator.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/ActionList.h"
#include "toolkit/Buttons.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace {

// Before any language is opened, only Open is usable: the frame, the lock box and the information
// fields are disabled, no GUI choice is set and the layout counts as unmodified.
TEST_F(MainWindowTest, StartsWithOnlyOpenAvailable) {
  EXPECT_EQ(form->Caption(), "Vornik GUI designer");
  EXPECT_EQ(form->ClientWidth(), 787);
  EXPECT_EQ(form->ClientHeight(), 637);
  EXPECT_FALSE(form->FrmMovie()->Enabled());
  EXPECT_FALSE(form->CBLock()->Enabled());
  EXPECT_FALSE(form->EVersion()->Enabled());
  EXPECT_FALSE(form->MAuthor()->Enabled());
  EXPECT_FALSE(form->MComments()->Enabled());
  EXPECT_TRUE(form->ActionOpen()->Enabled());
  EXPECT_FALSE(form->ActionSave()->Enabled());
  EXPECT_FALSE(form->ActionSaveAs()->Enabled());
  EXPECT_FALSE(form->ActionReset()->Enabled());
  EXPECT_FALSE(form->FrmMovie()->CustomLayout());
  EXPECT_EQ(form->GUIChoice(), TGUIChoice::None);
  EXPECT_FALSE(form->LayoutModified());
}

// The rating image is ten 20x20 copies of the star picture side by side, 200x20, with each magenta
// star pixel replaced by the button-face colour; e.g. star 3 spans x 60 to 79, so its body sample
// is at (69, 12).
TEST_F(MainWindowTest, PaintsTenStarsOnTheButtonFace) {
  const QImage& row = form->FrmMovie()->StarRating()->Picture().Bitmap().Image();
  ASSERT_EQ(row.size(), QSize(200, 20));
  const QRgb face = ColorToQColor(clBtnFace).rgb();
  const QImage star = StarPicture();
  // These asserts pin the star picture itself, so that the row checks below compare against known
  // pixels.
  ASSERT_EQ(star.pixel(0, 0), qRgb(255, 0, 255));
  ASSERT_EQ(star.pixel(9, 12), qRgb(104, 120, 152));  // the star's body
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(row.pixel(20 * i, 0), face) << "former magenta corner of star " << i;
    EXPECT_EQ(row.pixel(20 * i + 9, 12), star.pixel(9, 12)) << "body of star " << i;
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 20; ++y) {
        // The expected pixel is the star's own, except where the star is magenta, which must show
        // the face colour.
        const QRgb expected = star.pixel(x, y) == qRgb(255, 0, 255) ? face : star.pixel(x, y);
        ASSERT_EQ(row.pixel(20 * i + x, y), expected) << i << ": " << x << "," << y;
      }
  }
}

TEST_F(MainWindowTest, ResetPutsTheDefaultLayoutBackAndDisablesItself) {
  TControl* media = form->FrmMovie()->Child("EMedia");
  media->SetBounds(10, 10, 40, 40);
  // Reset starts disabled (see StartsWithOnlyOpenAvailable), so it is enabled by hand before
  // running.
  form->ActionReset()->SetEnabled(true);
  form->ActionReset()->Execute();
  // The default bounds of EMedia: left 104, top 5, width 180, height 21.
  EXPECT_EQ(media->BoundsRect(), QRect(104, 5, 180, 21));
  EXPECT_FALSE(form->ActionReset()->Enabled());
  EXPECT_FALSE(form->LayoutModified());
}

TEST_F(MainWindowTest, ApplyingALanguageNamesTheFileAndEnablesEditing) {
  WriteLanguage("Deutsch.lng", {"[MainForm]", "CBLock.Caption=Bearbeiten", "[TMovieFrame]", "LYear.Caption=Jahr:",
                                "EMedia.Left=20"});
  // MainForm lines translate the window's own controls and TMovieFrame lines the frame's; Save and
  // Save as become available, while Reset stays disabled right after opening.
  Open("Deutsch", TGUIChoice::None);
  EXPECT_EQ(form->Caption(), "Vornik GUI designer - Deutsch.lng");
  EXPECT_EQ(form->CBLock()->Caption(), "Bearbeiten");
  EXPECT_EQ(form->FrmMovie()->Child("LYear")->Caption(), "Jahr:");
  EXPECT_EQ(form->FrmMovie()->Child("EMedia")->Left(), 20);  // layout loading is on at start
  EXPECT_TRUE(form->FrmMovie()->Enabled());
  EXPECT_TRUE(form->CBLock()->Enabled());
  EXPECT_TRUE(form->ActionSave()->Enabled());
  EXPECT_TRUE(form->ActionSaveAs()->Enabled());
  EXPECT_FALSE(form->ActionReset()->Enabled());
  EXPECT_TRUE(form->FrmMovie()->CustomLayout());
  EXPECT_FALSE(form->FrmMovie()->Modified());  // translated texts are not field changes
}

TEST_F(MainWindowTest, MainFormLinesForCaptionAndFontReplaceTheDefaults) {
  // A Caption line becomes the whole window title, without the file name appended.
  WriteLanguage("Deutsch.lng", {"[MainForm]", "Caption=Eigener Titel", "Font.Name=Courier New", "Font.Charset=238"});
  Open("Deutsch", TGUIChoice::None);
  EXPECT_EQ(form->Caption(), "Eigener Titel");
  EXPECT_EQ(form->Font().Name(), "Courier New");
  EXPECT_EQ(form->Font().Charset(), 238);
  // Without them the font goes back to the default.
  WriteLanguage("English.lng", {"[MainForm]", "CBLock.Caption=Enable editing"});
  Open("English", TGUIChoice::None);
  EXPECT_EQ(form->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(form->Font().Charset(), 1);
  EXPECT_EQ(form->Caption(), "Vornik GUI designer - English.lng");
}

// Each of an empty name, "?" and a name with no file leaves the title as at start and Save
// disabled, even with LoadGUI.
TEST_F(MainWindowTest, NoLanguageOrAMissingFileAppliesNothing) {
  for (const char* language : {"", "?", "Missing"}) {
    Open(language, TGUIChoice::LoadGUI);
    EXPECT_EQ(form->Caption(), "Vornik GUI designer") << language;
    EXPECT_FALSE(form->ActionSave()->Enabled()) << language;
  }
}

TEST_F(MainWindowTest, KeepCurrentGUISkipsLayoutAndResetGUIAppliesTheDefault) {
  WriteLanguage("Deutsch.lng", {"[TMovieFrame]", "EMedia.Left=20", "EMedia.Visible=0", "LYear.Caption=Jahr:"});
  // KeepGUI applies captions but skips the layout lines, and it leaves the translator's LoadGUI
  // switch off.
  Open("Deutsch", TGUIChoice::KeepGUI);
  EXPECT_EQ(form->FrmMovie()->Child("EMedia")->Left(), 104);
  EXPECT_EQ(form->FrmMovie()->Child("LYear")->Caption(), "Jahr:");
  EXPECT_FALSE(Translator->LoadGUI());
  Open("Deutsch", TGUIChoice::ResetGUI);  // keeps the layout switch as choice 2 left it
  EXPECT_EQ(form->FrmMovie()->Child("EMedia")->Left(), 104);
  // LoadGUI applies both EMedia lines: left 20, and hidden.
  Open("Deutsch", TGUIChoice::LoadGUI);
  EXPECT_EQ(form->FrmMovie()->Child("EMedia")->Left(), 20);
  EXPECT_FALSE(form->FrmMovie()->Child("EMedia")->Visible());
  Open("Deutsch", TGUIChoice::ResetGUI);  // layout lines applied, then the default laid over them
  EXPECT_EQ(form->FrmMovie()->Child("EMedia")->Left(), 104);
  EXPECT_TRUE(form->FrmMovie()->Child("EMedia")->Visible());
  EXPECT_FALSE(form->ActionReset()->Enabled());
}

// Counts lines whose key, the text before the first '=', ends with the suffix; e.g.
// "EMedia.Left=20" counts for ".Left", and "A.Caption=x=y" only for ".Caption". A line without '='
// is its own key.
int CountKeys(const QStringList& lines, const QString& suffix) {
  int n = 0;
  for (const QString& line : lines) n += line.section('=', 0, 0).endsWith(suffix) ? 1 : 0;
  return n;
}

TEST_F(MainWindowTest, SaveAfterLoadGUIWritesTheWholeLayout) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]"});
  Open("Deutsch", TGUIChoice::LoadGUI);
  form->EVersion()->SetText("2.0");
  form->MAuthor()->Lines().Add("A|a-address");
  form->ActionSave()->Execute();
  // After LoadGUI, FileInformation is written in this order and ends with CustomGUI=yes; the blank
  // line from the file is absent because SectionLines keeps only lines with '='.
  const QStringList info = SectionLines(file, "FileInformation");
  EXPECT_EQ(info, QStringList({"Name=Deutsch", "VersionFormat=4.0.6.4", "Version=2.0", "Authors=A|a-address",
                               "Comments=", "CustomGUI=yes"}));
  const QStringList frame = SectionLines(file, "TMovieFrame");
  // Each of the 64 frame controls gets all six layout keys, and 33 of them get a caption;
  // StarRating's Left is the first frame key.
  for (const char* suffix : {".Left", ".Top", ".Width", ".Height", ".Visible", ".Anchors"})
    EXPECT_EQ(CountKeys(frame, suffix), 64) << suffix;
  EXPECT_EQ(CountKeys(frame, ".Caption"), 33);
  EXPECT_EQ(frame.first(), "StarRating.Left=352");
  EXPECT_TRUE(frame.contains("ERating.Visible=0"));
  EXPECT_TRUE(frame.contains("EComments.Anchors=13"));
  EXPECT_TRUE(frame.contains("LYear.Caption=Year:"));
}

TEST_F(MainWindowTest, SaveAfterKeepCurrentGUIWritesOnlyCaptions) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]",
                                                     "EMedia.Left=20", "LYear.Caption=Jahr:"});
  Open("Deutsch", TGUIChoice::KeepGUI);
  form->ActionSave()->Execute();
  // After KeepGUI, Save marks CustomGUI=no and writes captions only, leaving layout keys already
  // in the file as they were.
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("CustomGUI=no"));
  const QStringList frame = SectionLines(file, "TMovieFrame");
  EXPECT_EQ(CountKeys(frame, ".Caption"), 33);
  // The one Left key is the line the file already held.
  EXPECT_EQ(CountKeys(frame, ".Left"), 1);
  EXPECT_TRUE(frame.contains("EMedia.Left=20"));  // the old key stays as it was
  EXPECT_TRUE(frame.contains("LYear.Caption=Jahr:"));
}

TEST_F(MainWindowTest, SaveWritesMemosWithoutTheirTrailingLineBreak) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch"});
  Open("Deutsch", TGUIChoice::KeepGUI);
  // Lines().Add puts a single line into the memo; the value is saved without the break that ends
  // it.
  form->MAuthor()->Lines().Add("A|a");
  form->MComments()->SetText("typed whole");
  form->ActionSave()->Execute();
  QStringList info = SectionLines(file, "FileInformation");
  EXPECT_TRUE(info.contains("Authors=A|a"));
  EXPECT_TRUE(info.contains("Comments=typed whole"));
  // A line break inside becomes the file's own line-break mark.
  form->MComments()->SetText("first\r\nsecond\r\n");
  // An emptied memo still writes its key, with an empty value.
  form->MAuthor()->SetText("");
  form->ActionSave()->Execute();
  info = SectionLines(file, "FileInformation");
  EXPECT_TRUE(info.contains("Comments=first|second"));
  EXPECT_TRUE(info.contains("Authors="));
}

TEST_F(MainWindowTest, SaveAsCancelledSavesTheCurrentFile) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch"});
  Open("Deutsch", TGUIChoice::KeepGUI);
  TSaveDialog* seen = nullptr;
  // Returning false cancels the dialog; Save as then saves the current file instead, so the typed
  // version reaches Deutsch.lng and the language setting stays.
  dialogs->answerDialog = [&](TCommonDialog& d) {
    seen = dynamic_cast<TSaveDialog*>(&d);
    return false;
  };
  form->EVersion()->SetText("3");
  form->ActionSaveAs()->Execute();
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("Version=3"));
  EXPECT_EQ(Settings->Language, "Deutsch");
}

TEST_F(MainWindowTest, SaveAsCopiesToTheChosenNameWithTheLanguageExtension) {
  WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "", "[Other]", "Kept=1"});
  // The chosen .txt file exists but is never written: it still holds "junk" with the CR LF
  // WriteLanguage added.
  const QString chosen = WriteLanguage("Deutsch.txt", {"junk"});
  Open("English", TGUIChoice::KeepGUI);
  QString initialDir;
  QString filter;
  TOpenOptions options;
  dialogs->answerDialog = [&](TCommonDialog& d) {
    auto& save = dynamic_cast<TSaveDialog&>(d);
    initialDir = save.InitialDir;
    filter = save.Filter;
    options = save.Options;
    save.FileName = chosen;
    return true;
  };
  form->ActionSaveAs()->Execute();
  // canonicalPath resolves links and dots, so differently spelled paths to the same folder compare
  // equal.
  EXPECT_EQ(QDir(initialDir).canonicalPath(), QDir(Path("Languages")).canonicalPath());
  EXPECT_EQ(filter, "Language/GUI files (*.lng)|*.lng");
  // A new name may be typed, but its folder must exist.
  EXPECT_FALSE(options.Contains(TOpenOption::ofFileMustExist));
  EXPECT_TRUE(options.Contains(TOpenOption::ofPathMustExist));
  const QString target = LanguagePath("Deutsch.lng");
  EXPECT_EQ(Settings->Language, "Deutsch");
  EXPECT_EQ(form->Caption(), "Vornik GUI designer - Deutsch.lng");
  const QStringList info = SectionLines(target, "FileInformation");
  // Name takes the chosen file name, extension included, while the copy itself goes to Deutsch.lng
  // and the setting and title use Deutsch.
  EXPECT_TRUE(info.contains("Name=Deutsch.txt"));
  EXPECT_TRUE(info.contains("CustomGUI=no"));
  // Sections Save as does not write, here Other, are copied over unchanged; the source file and
  // the chosen .txt keep their bytes.
  EXPECT_EQ(SectionLines(target, "Other"), QStringList({"Kept=1"}));
  EXPECT_EQ(SectionLines(LanguagePath("English.lng"), "FileInformation"), QStringList({"Name=English"}));
  EXPECT_EQ(ReadFileBytes(chosen), QByteArray("junk\r\n"));
}

TEST_F(MainWindowTest, SaveAsIntoAnotherFolderWritesOnlyTheChosenFile) {
  WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "", "[TMovieFrame]", "LYear.Caption=Year:"});
  WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]", "LYear.Caption=Jahr:"});
  const QString elsewhere = Path("elsewhere/Deutsch.lng");
  WriteFileBytes(elsewhere, "[FileInformation]\r\nName=Other\r\n");
  const QByteArray englishBefore = ReadFileBytes(LanguagePath("English.lng"));
  const QByteArray deutschBefore = ReadFileBytes(LanguagePath("Deutsch.lng"));
  Open("English", TGUIChoice::KeepGUI);
  dialogs->answerDialog = [&](TCommonDialog& d) {
    dynamic_cast<TSaveDialog&>(d).FileName = elsewhere;
    return true;
  };
  // The chosen file already exists, so a replace question is asked, and Yes lets the write go
  // ahead.
  dialogs->boxAnswer = IDYES;
  form->EVersion()->SetText("7");
  form->ActionSaveAs()->Execute();
  EXPECT_EQ(form->CurrentFile(), elsewhere);
  EXPECT_EQ(form->Caption(), "Vornik GUI designer - Deutsch.lng");
  // The current file and the title follow the chosen path, but the language setting stays English.
  EXPECT_EQ(Settings->Language, "English");  // the language folder has no such copy
  const QStringList info = SectionLines(elsewhere, "FileInformation");
  EXPECT_TRUE(info.contains("Name=Deutsch.lng"));
  EXPECT_TRUE(info.contains("Version=7"));
  // Captions come from the window, which shows English.lng's "Year:", not the "Jahr:" in the
  // folder's own Deutsch.lng.
  EXPECT_TRUE(SectionLines(elsewhere, "TMovieFrame").contains("LYear.Caption=Year:"));

  // A later Save goes to the chosen file too.
  form->EVersion()->SetText("8");
  form->ActionSave()->Execute();
  EXPECT_TRUE(SectionLines(elsewhere, "FileInformation").contains("Version=8"));
  EXPECT_EQ(ReadFileBytes(LanguagePath("English.lng")), englishBefore);
  EXPECT_EQ(ReadFileBytes(LanguagePath("Deutsch.lng")), deutschBefore);
}

TEST_F(MainWindowTest, SaveAndSaveAsWithoutAFileSaySoAndWriteNothing) {
  // The handlers are called directly, bypassing the actions, which are disabled while no file is
  // open.
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"Save", [this] { form->ActionSaveExecute(form); }},
      {"Save as", [this] { form->ActionSaveAsExecute(form); }},
  };
  bool asked = false;
  // The dialog answer records any dialog shown and would accept it; asked stays false only if
  // neither command shows one.
  dialogs->answerDialog = [&](TCommonDialog&) { return asked = true; };
  for (const auto& [name, run] : commands) {
    SCOPED_TRACE(name);
    try {
      run();
      // Reached only when the command returned without throwing.
      ADD_FAILURE() << "no error";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message(), "No language/GUI file is open. Open one first.");
    }
  }
  EXPECT_FALSE(asked);
  // Nothing is written into Languages, and no file named only by the extension appears in the
  // program folder.
  EXPECT_TRUE(QDir(Path("Languages")).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(QFile::exists(Path(".lng")));
}

TEST_F(MainWindowTest, SaveAsOntoTheCurrentFileKeepsIt) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[Other]", "Kept=1"});
  Open("Deutsch", TGUIChoice::KeepGUI);
  // Choosing the current file itself keeps its other sections and writes the file name, with
  // extension, as Name.
  dialogs->answerDialog = [&](TCommonDialog& d) {
    dynamic_cast<TSaveDialog&>(d).FileName = file;
    return true;
  };
  form->ActionSaveAs()->Execute();
  EXPECT_EQ(SectionLines(file, "Other"), QStringList({"Kept=1"}));
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("Name=Deutsch.lng"));
}

TEST_F(MainWindowTest, SaveAsANewNameMakesANewTranslation) {
  const QString english =
      WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "LocalName=English", "", "[Other]", "Kept=1"});
  const QByteArray englishBefore = ReadFileBytes(english);
  Open("English", TGUIChoice::LoadGUI);
  // A new name in Languages: the dialog is shown once and no question is asked, since no file is
  // replaced.
  int shown = 0;
  dialogs->answerDialog = [&](TCommonDialog& d) {
    ++shown;
    dynamic_cast<TSaveDialog&>(d).FileName = LanguagePath("Polski.lng");
    return true;
  };
  form->EVersion()->SetText("1.0");
  form->ActionSaveAs()->Execute();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(dialogs->boxes.empty());  // nothing to replace, nothing asked
  const QString polski = LanguagePath("Polski.lng");
  const QStringList info = SectionLines(polski, "FileInformation");
  // The new file takes English's information with Name replaced, the typed version, the full
  // layout because LoadGUI was used, and the Other section.
  EXPECT_TRUE(info.contains("Name=Polski.lng"));
  EXPECT_TRUE(info.contains("LocalName=English"));
  EXPECT_TRUE(info.contains("Version=1.0"));
  EXPECT_TRUE(info.contains("CustomGUI=yes"));
  EXPECT_TRUE(SectionLines(polski, "TMovieFrame").contains("EMedia.Left=104"));
  EXPECT_EQ(SectionLines(polski, "Other"), QStringList({"Kept=1"}));
  EXPECT_EQ(ReadFileBytes(english), englishBefore);
  EXPECT_EQ(form->CurrentFile(), polski);
  EXPECT_EQ(Settings->Language, "Polski");
  EXPECT_EQ(form->Caption(), "Vornik GUI designer - Polski.lng");
  // After the write, no file with a .saving suffix remains beside the new file.
  EXPECT_FALSE(QFile::exists(polski + ".saving"));
}

TEST_F(MainWindowTest, SaveAsOntoAnotherExistingFileAsksBeforeReplacingIt) {
  struct Case {
    const char* name;
    std::vector<int> answers;  // one per question
    bool replaced;
  };
  // Yes replaces at once. No brings the dialog back; the second case then cancels, and the third
  // gives the same name again and answers Yes.
  const Case cases[] = {{"yes", {IDYES}, true}, {"no, then cancelled", {IDNO}, false}, {"no, then yes", {IDNO, IDYES}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are rewritten at the start of each case, so one case's saves do not carry over
    // into the next.
    const QString english = WriteLanguage("English.lng", {"[FileInformation]", "Name=English"});
    const QString deutsch = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "Version=9"});
    const QByteArray deutschBefore = ReadFileBytes(deutsch);
    Open("English", TGUIChoice::KeepGUI);
    form->EVersion()->SetText("2");
    size_t shown = 0;
    std::vector<QString> initialDirs;
    dialogs->boxes.clear();
    dialogs->answerDialog = [&](TCommonDialog& d) {
      auto& save = dynamic_cast<TSaveDialog&>(d);
      initialDirs.push_back(save.InitialDir);
      // Shown again after the last answer only when it was no: then cancelled.
      if (shown == c.answers.size()) return false;
      // Each returned name sets the answer for the replace question that follows it; shown counts
      // the names given so far.
      dialogs->boxAnswer = c.answers[shown++];
      // Deutsch.txt is saved as Deutsch.lng, which exists, so the question names Deutsch.lng.
      save.FileName = LanguagePath("Deutsch.txt");
      return true;
    };
    form->ActionSaveAs()->Execute();
    // One question per name given; e.g. "no, then yes" shows the dialog twice and asks twice.
    ASSERT_EQ(dialogs->boxes.size(), c.answers.size());
    for (const auto& box : dialogs->boxes) {
      EXPECT_EQ(box.text, "Deutsch.lng already exists.\nDo you want to replace it?");
      // The low four bits of message-box flags select the buttons, which must be Yes and No.
      EXPECT_EQ(box.flags & 0x0F, MB_YESNO);
    }
    // A declined name brings the dialog back where the user was.
    for (size_t i = 1; i < initialDirs.size(); ++i)
      EXPECT_EQ(QDir(initialDirs[i]).canonicalPath(), QDir(Path("Languages")).canonicalPath());
    if (c.replaced) {
      const QStringList info = SectionLines(deutsch, "FileInformation");
      EXPECT_TRUE(info.contains("Name=Deutsch.txt"));
      EXPECT_TRUE(info.contains("Version=2"));
      EXPECT_FALSE(info.contains("Version=9"));
      EXPECT_EQ(form->CurrentFile(), deutsch);
    } else {
      // After the final No and the cancelled dialog, Deutsch.lng keeps its bytes while the current
      // file is saved in its place.
      EXPECT_EQ(ReadFileBytes(deutsch), deutschBefore);
      EXPECT_TRUE(SectionLines(english, "FileInformation").contains("Version=2"));  // the current file is saved
      EXPECT_EQ(form->CurrentFile(), english);
      EXPECT_EQ(Settings->Language, "English");
    }
  }
}

TEST_F(MainWindowTest, SaveAsThatCannotWriteLeavesTheTargetAndTheCurrentFile) {
  const QString english = WriteLanguage("English.lng", {"[FileInformation]", "Name=English"});
  const QString deutsch = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch"});
  const QByteArray englishBefore = ReadFileBytes(english);
  const QByteArray deutschBefore = ReadFileBytes(deutsch);
  // Only read permission remains on the target, so writing it must fail after the Yes answer.
  ASSERT_TRUE(QFile::setPermissions(deutsch, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  Open("English", TGUIChoice::KeepGUI);
  dialogs->answerDialog = [&](TCommonDialog& d) {
    dynamic_cast<TSaveDialog&>(d).FileName = deutsch;
    return true;
  };
  dialogs->boxAnswer = IDYES;
  try {
    form->ActionSaveAs()->Execute();
    ADD_FAILURE() << "no error";
  } catch (const EIniFileError& e) {
    EXPECT_EQ(e.Message(), "Unable to write to " + deutsch);
  }
  // The failed write changes neither file, nor the current file, the setting or the title.
  EXPECT_EQ(ReadFileBytes(deutsch), deutschBefore);
  EXPECT_EQ(ReadFileBytes(english), englishBefore);
  EXPECT_EQ(form->CurrentFile(), english);
  EXPECT_EQ(Settings->Language, "English");
  EXPECT_EQ(form->Caption(), "Vornik GUI designer - English.lng");
}

// Runs the umlaut round trip once per file encoding, passed both to WriteLanguage and to the
// checking encoder.
class SaveEncoding : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SaveEncoding, UmlautCaptionRoundTrips) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]",
                                                     QString::fromUtf8("LYear.Caption=J\xc3\xa4hr:")},
                                     GetParam());
  const QByteArray before = ReadFileBytes(file);
  Open("Deutsch", TGUIChoice::KeepGUI);
  EXPECT_EQ(form->FrmMovie()->Child("LYear")->Caption(), QString::fromUtf8("J\xc3\xa4hr:"));
  // LSource gets a new caption with an umlaut, while LYear keeps the one read from the file.
  form->FrmMovie()->Child("LSource")->SetCaption(QString::fromUtf8("Qu\xc3\xb6lle:"));
  form->ActionSave()->Execute();
  const QByteArray after = ReadFileBytes(file);
  // Save keeps the file's encoding: both captions must appear as bytes in that encoding, so a
  // byte-per-character and a multi-byte encoding are both covered.
  QStringEncoder encoder(GetParam());
  EXPECT_TRUE(after.contains(QByteArray(encoder.encode(QString::fromUtf8("LSource.Caption=Qu\xc3\xb6lle:")))));
  EXPECT_TRUE(after.contains(QByteArray(encoder.encode(QString::fromUtf8("LYear.Caption=J\xc3\xa4hr:")))));
  // Read back by a new opening, the captions are as saved.
  form->FrmMovie()->Child("LSource")->SetCaption("x");
  Open("Deutsch", TGUIChoice::KeepGUI);
  EXPECT_EQ(form->FrmMovie()->Child("LSource")->Caption(), QString::fromUtf8("Qu\xc3\xb6lle:"));
  // The bytes must differ, since LSource's caption was added to the file.
  EXPECT_NE(before, after);
}

// Each value is an encoding name that QStringEncoder accepts.
INSTANTIATE_TEST_SUITE_P(Files, SaveEncoding, ::testing::Values("Windows-1252", "UTF-8"));

TEST_F(MainWindowTest, ResetGUIAfterApplyingAFileWithACustomLayout) {
  WriteLanguage("Deutsch.lng", {"[TMovieFrame]", "ERating.Visible=1", "EMedia.Left=10", "EMedia.Top=10"});
  // LoadGUI applies the custom layout: ERating, which the file shows, becomes visible.
  Open("Deutsch", TGUIChoice::LoadGUI);
  EXPECT_TRUE(form->FrmMovie()->Child("ERating")->Visible());
  // Opening leaves Reset disabled, so it is enabled by hand; running it hides ERating again and
  // returns EMedia to its default rectangle.
  form->ActionReset()->SetEnabled(true);
  form->ActionReset()->Execute();
  EXPECT_FALSE(form->FrmMovie()->Child("ERating")->Visible());
  EXPECT_EQ(form->FrmMovie()->Child("EMedia")->BoundsRect(), QRect(104, 5, 180, 21));
}

}  // namespace
