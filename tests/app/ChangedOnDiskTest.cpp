// Save and a language file that another program changed after it was
// opened or last saved: Save asks before it replaces those changes.
#include "app/MainWindowFixture.h"

#include "toolkit/ActionList.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Edit.h"

#include <QDateTime>
#include <QFile>

namespace {

class ChangedOnDiskTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    file = WriteLanguage("English.lng", {"[FileInformation]", "Name=English", "Version=1.0", ""});
    Open("English", TGUIChoice::KeepGUI);
    form->EVersion()->SetText("2.0");
  }
  QString Question() const {
    return file + " was changed by another program. Save and replace those changes?";
  }
  // Saves; the questions asked.
  std::vector<RecordingDialogs::Box> Save() {
    dialogs->boxes.clear();
    form->ActionSave()->Execute();
    return dialogs->boxes;
  }
  QString file;
};

TEST_F(ChangedOnDiskTest, NoKeepsTheOtherProgramsBytesAndYesReplacesThem) {
  const QByteArray theirs = "[FileInformation]\r\nName=English\r\nVersion=9.9\r\n\r\n";
  WriteFileBytes(file, theirs);
  dialogs->boxAnswer = IDNO;
  std::vector<RecordingDialogs::Box> asked = Save();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, Question());
  EXPECT_EQ(asked[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(ReadFileBytes(file), theirs);
  // Asked again on the next Save, since the file is still theirs.
  dialogs->boxAnswer = IDYES;
  EXPECT_EQ(Save().size(), 1u);
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("Version=2.0"));
  // Now the file holds what this Save wrote: no question.
  form->EVersion()->SetText("3.0");
  EXPECT_TRUE(Save().empty());
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("Version=3.0"));
}

TEST_F(ChangedOnDiskTest, TheSameBytesWithANewTimeAreNoChange) {
  const QByteArray bytes = ReadFileBytes(file);
  WriteFileBytes(file, bytes);
  QFile handle(file);
  ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
  ASSERT_TRUE(handle.setFileTime(QDateTime::currentDateTime().addSecs(3600), QFileDevice::FileModificationTime));
  handle.close();
  EXPECT_TRUE(Save().empty());
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("Version=2.0"));
}

TEST_F(ChangedOnDiskTest, ARemovedFileIsWrittenAnewAfterTheSameQuestion) {
  ASSERT_TRUE(QFile::remove(file));
  dialogs->boxAnswer = IDNO;
  ASSERT_EQ(Save().size(), 1u);
  EXPECT_FALSE(QFile::exists(file));
  dialogs->boxAnswer = IDYES;
  const std::vector<RecordingDialogs::Box> asked = Save();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, Question());
  EXPECT_TRUE(SectionLines(file, "FileInformation").contains("Version=2.0"));
}

TEST_F(ChangedOnDiskTest, SaveAsAsksNothingOfTheCopyItMade) {
  // A new name: Save as makes the file.
  const QString copy = LanguagePath("Copy.lng");
  dialogs->answerDialog = [&copy](TCommonDialog& dialog) {
    dynamic_cast<TSaveDialog&>(dialog).FileName = copy;
    return true;
  };
  dialogs->boxes.clear();
  form->ActionSaveAs()->Execute();
  EXPECT_TRUE(dialogs->boxes.empty());
  EXPECT_TRUE(SectionLines(copy, "FileInformation").contains("Version=2.0"));
  // The copy is the current file now; the one it came from is not asked about.
  WriteFileBytes(file, "[FileInformation]\r\nName=Changed\r\n");
  EXPECT_TRUE(Save().empty());
}

}  // namespace
