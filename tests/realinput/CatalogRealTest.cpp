// The program started with --catalog on a copy of the sample in a folder
// apart from its own: Save writes the catalog's file and leaves the
// program's folder alone, and a second start without --catalog opens the
// same catalog.
#include "realinput/RealInputFixture.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>

#include <map>

namespace {

// The bytes of every file below a folder, by path.
std::map<QString, QByteArray> TreeBytes(const QString& folder) {
  std::map<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    files[file] = ReadFileBytes(file);
  }
  return files;
}

class CatalogRealTest : public RealInputTest {
 protected:
  CatalogRealTest() {
    program.PlaceCatalogApart();
    startArguments = {"--catalog", program.Folder()};
  }

  // Opens English, types a version and saves with Ctrl+S; the catalog's
  // file then holds it.
  void SaveVersion(const QString& version) {
    OpenEnglish();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(EnableEditing().isEmpty());
    session.Click(MainWindowPoint("EVersion"));
    session.Key("ctrl+a");
    session.Type(version);
    session.Key("ctrl+s");
    EXPECT_TRUE(FileHolds({"Version=" + version}));
  }
};

TEST_F(CatalogRealTest, SaveWritesTheGivenCatalogAndTheNextStartOpensItAgain) {
  ASSERT_NE(program.Folder(), program.ProgramFolder());
  const std::map<QString, QByteArray> programFiles = TreeBytes(program.ProgramFolder());
  const QByteArray english = ReadFileBytes(program.LanguageFile("English.lng"));
  SaveVersion("2.5");
  EXPECT_NE(ReadFileBytes(program.LanguageFile("English.lng")), english);
  EXPECT_EQ(TreeBytes(program.ProgramFolder()), programFiles);

  program.Stop();
  ASSERT_TRUE(session.WaitForNoWindow(kMainTitle));
  const QString failure = program.Start();
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
  mainWindow = ExpectWindow(kMainTitle);
  ASSERT_FALSE(mainWindow.isEmpty());
  SaveVersion("2.6");
  EXPECT_EQ(TreeBytes(program.ProgramFolder()), programFiles);
}

}  // namespace
