// The catalog a start chooses: the folder given, the program's own folder,
// the one used last, or a copy of the installed sample in the user's data
// folder; and a clear message for a folder that is no catalog.
#include "prefs/Catalog.h"

#include "prefs/UserSettings.h"

#include "support/TestSupport.h"
#include "support/UserFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

using TSource = TCatalogChoice::TSource;

class CatalogTest : public TempDirTest {
 protected:
  // A catalog: a preferences file and a language file.
  void MakeCatalog(const QString& folder, const QByteArray& english = "[FileInformation]\r\nName=English\r\n") {
    WriteFileBytes(folder + "/prefs.xml", "<P/>");
    WriteFileBytes(folder + "/Languages/English.lng", english);
  }
  // An installation prefix with the program folder bin/ and, when asked,
  // the installed sample; the program folder.
  QString MakeInstallation(bool withSample) {
    QDir().mkpath(Path("usr/bin"));
    if (withSample) MakeCatalog(Path("usr/share/vornik-gui-designer/sample"));
    return Path("usr/bin");
  }

  ScopedUserFolders user;
};

TEST_F(CatalogTest, ACatalogIsAFolderWithALanguagesFolder) {
  MakeCatalog(Path("catalog"));
  WriteFileBytes(Path("file-named-languages/Languages"), "not a folder");
  QDir().mkpath(Path("empty"));
  EXPECT_TRUE(IsCatalogFolder(Path("catalog")));
  EXPECT_TRUE(IsCatalogFolder(Path("catalog/")));
  EXPECT_FALSE(IsCatalogFolder(Path("file-named-languages")));
  EXPECT_FALSE(IsCatalogFolder(Path("empty")));
  EXPECT_FALSE(IsCatalogFolder(Path("missing")));
  EXPECT_FALSE(IsCatalogFolder(""));
}

TEST_F(CatalogTest, TheGivenFolderComesFirstThenTheProgramFolderThenTheRememberedOne) {
  struct Case {
    const char* what;
    bool given, programIsCatalog, remembered;
    TSource source;
    const char* folder;
  };
  const Case cases[] = {
      {"all three", true, true, true, TSource::Given, "given"},
      {"program folder and remembered", false, true, true, TSource::ProgramFolder, "program"},
      {"remembered only", false, false, true, TSource::Remembered, "remembered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(DirPath()).removeRecursively();
    QDir().mkpath(Path("program"));
    for (const char* name : {"given", "remembered"}) MakeCatalog(Path(name));
    if (c.programIsCatalog) MakeCatalog(Path("program"));
    RememberCatalog(c.remembered ? Path("remembered") : QString());
    const TCatalogChoice choice = ChooseCatalog(c.given ? Path("given") : QString(), Path("program"));
    EXPECT_EQ(choice.Source, c.source);
    EXPECT_EQ(choice.Folder, Path(c.folder));
    EXPECT_EQ(choice.Problem, "");
  }
}

TEST_F(CatalogTest, AGivenFolderIsTakenFromTheCurrentFolderAndMadeAbsolute) {
  MakeCatalog(Path("catalogs/mine"));
  const QString saved = QDir::currentPath();
  QDir::setCurrent(Path("catalogs"));
  const TCatalogChoice choice = ChooseCatalog("./mine/", MakeInstallation(false));
  QDir::setCurrent(saved);
  EXPECT_EQ(choice.Folder, QDir(Path("catalogs/mine")).canonicalPath());
  EXPECT_EQ(choice.Problem, "");
}

TEST_F(CatalogTest, AFolderThatIsNoCatalogIsNamedInTheMessage) {
  QDir().mkpath(Path("no catalog"));
  MakeCatalog(Path("gone"));
  RememberCatalog(Path("gone"));
  QDir(Path("gone")).removeRecursively();
  struct Case {
    const char* what;
    QString given;
    QString folder;
    TSource source;
  };
  const Case cases[] = {
      {"given", Path("no catalog"), Path("no catalog"), TSource::Given},
      {"given but missing", Path("missing"), Path("missing"), TSource::Given},
      {"remembered but gone", "", Path("gone"), TSource::Remembered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The installed sample does not stand in for a catalog that was asked for.
    const TCatalogChoice choice = ChooseCatalog(c.given, MakeInstallation(true));
    EXPECT_EQ(choice.Source, c.source);
    EXPECT_EQ(choice.Folder, c.folder);
    EXPECT_EQ(choice.Problem, NotACatalogMessage(c.folder));
    EXPECT_TRUE(choice.Problem.startsWith(c.folder + " is not a catalog folder: it has no \"Languages\" folder."))
        << choice.Problem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(SampleCopyFolder()));
  }
}

TEST_F(CatalogTest, WithoutAnyCatalogTheProgramFolderIsNamed) {
  const TCatalogChoice choice = ChooseCatalog("", MakeInstallation(false));
  EXPECT_EQ(choice.Source, TSource::None);
  EXPECT_EQ(choice.Folder, Path("usr/bin"));
  EXPECT_EQ(choice.Problem, NotACatalogMessage(Path("usr/bin")));
}

TEST_F(CatalogTest, TheInstalledSampleIsCopiedOnceIntoTheUserDataFolder) {
  const QString program = MakeInstallation(true);
  const QString installed = Path("usr/share/vornik-gui-designer/sample");
  // The installed files are read-only, as a package leaves them.
  for (const char* file : {"/prefs.xml", "/Languages/English.lng"})
    QFile::setPermissions(installed + file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  // What an interrupted start left behind is thrown away.
  WriteFileBytes(user.Data() + "/vornik-gui-designer/sample.copying/Languages/Half.lng", "half");

  const TCatalogChoice first = ChooseCatalog("", program);
  EXPECT_EQ(first.Source, TSource::SampleCopy);
  EXPECT_EQ(first.Folder, user.Data() + "/vornik-gui-designer/sample");
  EXPECT_EQ(first.Folder, SampleCopyFolder());
  EXPECT_EQ(first.Problem, "");
  EXPECT_EQ(QDir(first.Folder + "/Languages").entryList(QDir::Files), QStringList{"English.lng"});
  EXPECT_EQ(ReadFileBytes(first.Folder + "/prefs.xml"), "<P/>");
  EXPECT_EQ(ReadFileBytes(first.Folder + "/Languages/English.lng"), "[FileInformation]\r\nName=English\r\n");
  EXPECT_TRUE(QFileInfo(first.Folder + "/Languages/English.lng").permissions() & QFileDevice::WriteOwner);
  EXPECT_FALSE(QFileInfo::exists(first.Folder + ".copying"));

  // The copy is the user's: a second start opens it as it is.
  WriteFileBytes(first.Folder + "/Languages/English.lng", "changed");
  const TCatalogChoice second = ChooseCatalog("", program);
  EXPECT_EQ(second.Folder, first.Folder);
  EXPECT_EQ(ReadFileBytes(first.Folder + "/Languages/English.lng"), "changed");
  EXPECT_EQ(ReadFileBytes(installed + "/Languages/English.lng"), "[FileInformation]\r\nName=English\r\n");
}

TEST_F(CatalogTest, ASampleThatCannotBeCopiedIsReportedAndLeavesNothingHalfMade) {
  const QString program = MakeInstallation(true);
  // The data folder is a file, so no folder can be made in it.
  WriteFileBytes(Path("data-file"), "x");
  user.Set("XDG_DATA_HOME", Path("data-file"));
  const TCatalogChoice choice = ChooseCatalog("", program);
  EXPECT_EQ(choice.Source, TSource::SampleCopy);
  EXPECT_TRUE(choice.Problem.startsWith("The sample catalog could not be copied to " + SampleCopyFolder() + ": "))
      << choice.Problem.toStdString();
  EXPECT_EQ(ReadFileBytes(Path("data-file")), "x");
}

}  // namespace
