// Files that other people and other programs leave in the Languages folder:
// each is either opened as any file is or refused with a message that says
// what is wrong with it; nothing is written and the window goes on working.
#include "app/MainWindowFixture.h"

#include "controls/CorelButton.h"
#include "frame/MovieFrame.h"
#include "lang/LanguageDialog.h"
#include "lang/LanguageFrame.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/ActionList.h"
#include "toolkit/Label.h"
#include "toolkit/ListView.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class HostileFilesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    QFile::copy(QStringLiteral(VORNIK_SOURCE_DIR "/sample/Languages/English.lng"), LanguagePath("English.lng"));
    Settings->Language = "English";
  }
  // Runs Open as the toolbar does, the dialog answered with `file` chosen;
  // what the dialog listed then.
  QStringList OpenChoosing(const QString& file) {
    QStringList listed;
    dialogs->answerModal = [file, &listed](TCustomForm& shown) {
      auto& win = dynamic_cast<TLanguageWin&>(shown);
      TListItems& rows = win.LanguageFrame()->LstLanguages()->Items();
      for (int i = 0; i < rows.Count(); ++i) listed << rows.Item(i)->SubItems()[lcFileName];
      win.LanguageFrame()->SelectFile(file);
      win.Btn2()->Click();
    };
    Application().Guard([this] { form->ActionOpen()->Execute(); });
    return listed;
  }
  // The bytes of every file of the Languages folder, by name.
  std::map<QString, QByteArray> Folder() const {
    std::map<QString, QByteArray> files;
    const QDir dir(Path("Languages"));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) files[name] = ReadFileBytes(dir.filePath(name));
    return files;
  }
  void ExpectEnglishStillOpens() {
    dialogs->errors.clear();
    OpenChoosing("English.lng");
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_EQ(form->Caption(), "Vornik GUI designer - English.lng");
    EXPECT_EQ(form->FrmMovie()->Child("LYear")->Caption(), "Year:");
  }
};

struct Entry {
  const char* what;
  std::function<void(const QString& path)> make;
  const char* message;  // %s is the path
};

const std::vector<Entry>& ListedEntries() {
  static const std::vector<Entry> entries = {
      {"a 50 MB file",
       [](const QString& path) {
         WriteFileBytes(path, "[FileInformation]\r\nName=Huge\r\n\r\n");
         ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 50 * 1024 * 1024), 0);
       },
       "%s is too large for a language/GUI file (50.0 MB; at most 16.0 MB)."},
      {"binary garbage",
       [](const QString& path) {
         QByteArray bytes;
         for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>((i * 131 + 7) % 256));
         WriteFileBytes(path, bytes);
       },
       "%s is not a language/GUI file: it holds binary data."},
      {"a file of zero bytes", [](const QString& path) { WriteFileBytes(path, ""); },
       "%s is empty: it holds no language/GUI texts."},
      {"a file without read permission",
       [](const QString& path) {
         WriteFileBytes(path, "[FileInformation]\r\nName=Secret\r\n\r\n[MainForm]\r\nCaption=Secret\r\n");
         ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
       },
       "%s cannot be read: permission denied."},
  };
  return entries;
}

TEST_F(HostileFilesTest, AFileThatCannotBeUsedIsRefusedWithItsReasonAndChangesNothing) {
  OpenChoosing("English.lng");
  ASSERT_EQ(form->Caption(), "Vornik GUI designer - English.lng");
  for (const Entry& entry : ListedEntries()) {
    SCOPED_TRACE(entry.what);
    const QString path = LanguagePath("X.lng");
    QFile::remove(path);
    entry.make(path);
    const std::map<QString, QByteArray> before = Folder();
    dialogs->errors.clear();
    // The language list shows it as a file it cannot read.
    EXPECT_TRUE(OpenChoosing("X.lng").contains("X.lng"));
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].second, QString::fromLatin1(entry.message).replace(QStringLiteral("%s"), path));
    // The window still shows and saves English.
    EXPECT_EQ(form->Caption(), "Vornik GUI designer - English.lng");
    EXPECT_EQ(form->CurrentFile(), LanguagePath("English.lng"));
    EXPECT_EQ(Folder(), before);
    ExpectEnglishStillOpens();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

TEST_F(HostileFilesTest, WhatIsNoFileIsNotListedAndRefusedWhenNamedAnyway) {
  const std::vector<Entry> entries = {
      {"a folder named X.lng", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
       "%s is a folder, not a language/GUI file."},
      {"a pipe named X.lng",
       [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); },
       "%s is a pipe, not a language/GUI file."},
      {"a symbolic link loop named X.lng",
       [](const QString& path) {
         const QByteArray name = QFile::encodeName(path);
         ASSERT_EQ(::symlink(name.constData(), name.constData()), 0);
       },
       "%s cannot be opened: it is a symbolic link that leads back to itself."},
  };
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.what);
    const QString path = LanguagePath("X.lng");
    entry.make(path);
    const std::map<QString, QByteArray> before = Folder();
    dialogs->errors.clear();
    const QStringList listed = OpenChoosing("X.lng");
    EXPECT_EQ(listed, QStringList{"English.lng"});
    // Preferences that name it as the current language: applying it is
    // refused with its reason.
    Settings->Language = "X";
    dialogs->errors.clear();
    Application().Guard([this] { form->ApplyLanguage(); });
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].second, QString::fromLatin1(entry.message).replace(QStringLiteral("%s"), path));
    EXPECT_EQ(Folder(), before);
    ExpectEnglishStillOpens();
    ASSERT_TRUE(QDir(path).exists() ? QDir(path).removeRecursively() : QFile::remove(path));
  }
}

TEST_F(HostileFilesTest, OddButSoundFilesOpenWhole) {
  // One line of 10 MB: the authors, shown by the list's made-by text.
  QByteArray authors;
  while (authors.size() < 10 * 1024 * 1024) authors += "Name|name@example.org|";
  WriteFileBytes(LanguagePath("Long.lng"), "[FileInformation]\r\nName=Long\r\nAuthors=" + authors +
                                               "\r\n\r\n[TMovieFrame]\r\nLYear.Caption=Long\r\n");
  // A million keys in one section, the frame's label caption last.
  QByteArray keys = "[FileInformation]\r\nName=Many\r\n\r\n[TMovieFrame]\r\n";
  for (int i = 0; i < 1000000; ++i) keys += "K" + QByteArray::number(i) + "=v\r\n";
  keys += "LYear.Caption=Many\r\n";
  WriteFileBytes(LanguagePath("Many.lng"), keys);

  for (const char* name : {"Long", "Many"}) {
    SCOPED_TRACE(name);
    const std::map<QString, QByteArray> before = Folder();
    dialogs->errors.clear();
    OpenChoosing(QString::fromLatin1(name) + ".lng");
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_EQ(form->Caption(), "Vornik GUI designer - " + QString::fromLatin1(name) + ".lng");
    EXPECT_EQ(form->FrmMovie()->Child("LYear")->Caption(), QString::fromLatin1(name));
    EXPECT_EQ(Folder(), before);
  }
  // The made-by text of the long list: every entry, in order.
  const QString markup = TLanguageFrame::MadeByMarkup(QString::fromLatin1(authors));
  EXPECT_EQ(markup.count(QStringLiteral("<br>")), authors.count('|') / 2);
  EXPECT_TRUE(markup.startsWith(QStringLiteral("Name (<link>name@example.org</link>)<br>Name")));
}

}  // namespace
