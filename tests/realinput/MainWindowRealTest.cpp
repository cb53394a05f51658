// The main window used with real input: the toolbar after dialogs, exact
// window titles, and Save as making a new file, asking before it replaces
// another one and writing only the file the user chose.
#include "realinput/RealInputFixture.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <vector>

namespace {

// The bytes of every file of a folder, by name.
std::map<QString, QByteArray> FolderBytes(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) files[name] = ReadFileBytes(QDir(folder).filePath(name));
  return files;
}

TEST_F(RealInputTest, TheToolbarWorksAfterTheLanguageDialogClosesEitherWay) {
  const std::vector<std::pair<const char*, std::function<void(const QString&)>>> closings = {
      {"Escape", [this](const QString&) { session.Key("Escape"); }},
      {"Cancel", [this](const QString& dialog) { session.Click(LanguageDialogPoint(dialog, "btn1")); }},
      {"the window's close button", [this](const QString&) { session.Key("alt+F4"); }},
      {"OK", [this](const QString& dialog) { session.Click(LanguageDialogPoint(dialog, "btn2")); }},
  };
  for (const auto& [how, close] : closings) {
    SCOPED_TRACE(how);
    const QString dialog = OpenLanguageDialog();
    ASSERT_FALSE(dialog.isEmpty());
    close(dialog);
    ASSERT_TRUE(session.WaitForNoWindow(kLanguageTitle));
  }
  // OK applied the preselected English; the dialog still comes, and so do
  // the save dialog and Save.
  EXPECT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - English.lng"));
  EXPECT_FALSE(OpenLanguageDialog().isEmpty());
  session.Key("Escape");
  ASSERT_TRUE(session.WaitForNoWindow(kLanguageTitle));
  ClickToolButton("TBSaveAs");
  ExpectWindow("Save As");
  session.Key("Escape");
  EXPECT_TRUE(session.WaitForNoWindow("Save As"));
  EXPECT_FALSE(OpenLanguageDialog().isEmpty());
}

TEST_F(RealInputTest, OpeningDeutschWithLoadGUIGivesTheExactTitle) {
  EXPECT_EQ(session.Title(mainWindow), kMainTitle);
  const QString dialog = OpenLanguageDialog();
  ASSERT_FALSE(dialog.isEmpty());
  EXPECT_EQ(session.Title(dialog), kLanguageTitle);
  // Typing a name's first letter selects its row in the list. One letter:
  // on a loaded machine a pause between letters would split a longer word
  // into separate searches.
  session.Click(LanguageDialogPoint(dialog, "lstLanguages"));
  session.Type("D");
  session.Click(LanguageDialogPoint(dialog, "rbLoadGUI"));
  session.Click(LanguageDialogPoint(dialog, "btn2"));
  EXPECT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - Deutsch.lng"))
      << session.Title(mainWindow).toStdString();
}

TEST_F(RealInputTest, SaveAsIntoAnotherFolderLeavesTheLanguageFolderAlone) {
  QTemporaryDir elsewhere;
  const QString chosen = elsewhere.filePath("Deutsch.lng");
  WriteFileBytes(chosen, "[FileInformation]\r\nName=Other\r\n");
  const QString languages = QDir(program.Folder()).filePath("Languages");
  const std::map<QString, QByteArray> before = FolderBytes(languages);

  ASSERT_FALSE(OpenLanguageDialog().isEmpty());
  session.Key("Return");  // the current language, English
  ASSERT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - English.lng"));
  ClickToolButton("TBSaveAs");
  ExpectWindow("Save As");
  session.Type(chosen);
  session.Key("Return");
  ASSERT_TRUE(session.WaitForNoWindow("Save As"));
  // The file exists: replacing it is the user's choice.
  ASSERT_FALSE(ExpectWindow(kMainTitle).isEmpty());
  session.Key("alt+y");
  EXPECT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - Deutsch.lng"));
  ClickToolButton("TBSave");
  // A second Open after the saves still shows the dialog.
  EXPECT_FALSE(OpenLanguageDialog().isEmpty());
  session.Key("Escape");

  const QByteArray written = ReadFileBytes(chosen);
  EXPECT_TRUE(written.contains("Name=Deutsch.lng\r\n"));
  EXPECT_TRUE(written.contains("LocalName=English\r\n"));
  EXPECT_TRUE(written.contains("CustomGUI="));
  EXPECT_EQ(FolderBytes(languages), before);
}

TEST_F(RealInputTest, TheToolbarWorksAfterAnErrorBox) {
  ASSERT_FALSE(OpenLanguageDialog().isEmpty());
  session.Key("Return");
  ASSERT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - English.lng"));
  const QString file = program.LanguageFile("English.lng");
  const QByteArray before = ReadFileBytes(file);
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  ClickToolButton("TBSave");
  // The error box carries the application's title.
  const QString box = ExpectWindow(kMainTitle);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_NE(box, mainWindow);
  session.Key("Return");
  ASSERT_TRUE(session.WaitForNoWindow(kMainTitle));
  EXPECT_EQ(ReadFileBytes(file), before);
  EXPECT_FALSE(OpenLanguageDialog().isEmpty());
}

TEST_F(RealInputTest, SaveAsANewNameMakesANewTranslationWithTheLayout) {
  const QString english = program.LanguageFile("English.lng");
  OpenEnglish();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_FALSE(EnableEditing().isEmpty());
  const QPoint media = MainWindowPoint("EMedia");
  session.Drag(media, media + QPoint(20, 12));
  ASSERT_TRUE(SaveAndWaitFor({"EMedia.Left=120", "EMedia.Top=21"}));
  const QByteArray englishBefore = ReadFileBytes(english);
  ClickToolButton("TBSaveAs");
  ASSERT_FALSE(ExpectWindow("Save As").isEmpty());
  session.Type("Polski.lng");
  session.Key("Return");
  EXPECT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - Polski.lng")) << session.Title(mainWindow).toStdString();
  EXPECT_TRUE(FileHolds({"Name=Polski.lng", "LocalName=English", "CustomGUI=yes", "EMedia.Left=120", "EMedia.Top=21",
                         "EMedia.Width=180", "EMedia.Visible=1", "LYear.Caption=Year:"},
                        "Polski.lng"));
  EXPECT_EQ(ReadFileBytes(english), englishBefore);
}

TEST_F(RealInputTest, SaveAsOntoAnotherTranslationReplacesItOnlyOnYes) {
  const QString deutsch = program.LanguageFile("Deutsch.lng");
  const QByteArray deutschBefore = ReadFileBytes(deutsch);
  OpenEnglish();
  ASSERT_FALSE(HasFatalFailure());
  // No: back in the dialog, the file untouched; the dialog cancelled then
  // saves the current file.
  ClickToolButton("TBSaveAs");
  ASSERT_FALSE(ExpectWindow("Save As").isEmpty());
  session.Type("Deutsch.lng");
  session.Key("Return");
  ASSERT_FALSE(ExpectWindow(kMainTitle).isEmpty());
  session.Key("alt+n");
  ASSERT_TRUE(session.WaitForNoWindow(kMainTitle));
  ASSERT_FALSE(ExpectWindow("Save As").isEmpty());
  session.Key("Escape");
  ASSERT_TRUE(session.WaitForNoWindow("Save As"));
  EXPECT_FALSE(OpenLanguageDialog().isEmpty());  // the program has gone on
  session.Key("Escape");
  ASSERT_TRUE(session.WaitForNoWindow(kLanguageTitle));
  EXPECT_EQ(session.Title(mainWindow), "Vornik GUI designer - English.lng");
  EXPECT_EQ(ReadFileBytes(deutsch), deutschBefore);
  // Yes: replaced by the current translation.
  ClickToolButton("TBSaveAs");
  ASSERT_FALSE(ExpectWindow("Save As").isEmpty());
  session.Type("Deutsch.lng");
  session.Key("Return");
  ASSERT_FALSE(ExpectWindow(kMainTitle).isEmpty());
  session.Key("alt+y");
  EXPECT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - Deutsch.lng"));
  EXPECT_TRUE(FileHolds({"Name=Deutsch.lng", "LocalName=English", "LYear.Caption=Year:"}, "Deutsch.lng"));
}

TEST_F(RealInputTest, SaveAsksBeforeReplacingWhatAnotherProgramWroteAndNoKeepsIt) {
  OpenEnglish();
  const QString file = program.LanguageFile("English.lng");
  QByteArray theirs = ReadFileBytes(file);
  ASSERT_TRUE(theirs.contains("Version=1.0\r\n"));
  theirs.replace("Version=1.0\r\n", "Version=7.7\r\n");
  // Another program writes the file.
  QTemporaryDir elsewhere;
  WriteFileBytes(elsewhere.filePath("theirs.lng"), theirs);
  ASSERT_EQ(QProcess::execute("cp", {elsewhere.filePath("theirs.lng"), file}), 0);

  ClickToolButton("TBSave");
  const QString question = ExpectWindow(kMainTitle);
  ASSERT_FALSE(question.isEmpty());
  EXPECT_NE(question, mainWindow);
  session.Key("n");
  ASSERT_TRUE(session.WaitForNoWindow(kMainTitle));
  EXPECT_EQ(ReadFileBytes(file), theirs);

  // Asked again; Yes writes the window's version over theirs.
  ClickToolButton("TBSave");
  ASSERT_NE(ExpectWindow(kMainTitle), mainWindow);
  session.Key("y");
  EXPECT_TRUE(FileHolds({"Version=1.0"}));
}

}  // namespace
