// The catalog of a start as the window shows it: the program folder, the
// catalog remembered for the next start, the title naming a copy of the
// sample and the message naming a folder that is no catalog.
#include "app/CatalogStart.h"

#include "app/MainWindow.h"
#include "prefs/ProgramSettings.h"
#include "prefs/UserSettings.h"
#include "toolkit/ActionList.h"

#include "support/RecordingDialogs.h"
#include "support/TestSupport.h"
#include "support/UserFolders.h"

#include <QCoreApplication>
#include <QDir>

namespace {

class CatalogStart : public TempDirTest {
 protected:
  void SetUp() override { m_savedFolder = ProgramFolder(); }
  void TearDown() override { SetProgramFolder(m_savedFolder); }

  void MakeCatalog(const QString& folder) { WriteFileBytes(folder + "/Languages/English.lng", "[FileInformation]\r\n"); }
  // A main window for the test, freed with the fixture.
  TMainForm& MainForm() {
    m_form = new TMainForm(nullptr);
    return *m_form;
  }
  ~CatalogStart() override { TComponent::Free(m_form); }

  ScopedUserFolders user;
  ScopedDialogs dialogs;

 private:
  QString m_savedFolder;
  TMainForm* m_form = nullptr;
};

TEST_F(CatalogStart, TheGivenCatalogBecomesTheProgramFolderAndIsRememberedForTheNextStart) {
  MakeCatalog(Path("catalog"));
  QDir().mkpath(Path("bin"));
  const TCatalogChoice first = StartCatalog({"vornik-gui-designer", "--catalog", Path("catalog")}, Path("bin"));
  EXPECT_EQ(ProgramFolder(), Path("catalog") + "/");
  EXPECT_EQ(RememberedCatalog(), Path("catalog"));

  SetProgramFolder(Path("bin"));
  const TCatalogChoice second = StartCatalog({"vornik-gui-designer"}, Path("bin"));
  EXPECT_EQ(second.Source, TCatalogChoice::TSource::Remembered);
  EXPECT_EQ(ProgramFolder(), Path("catalog") + "/");

  TMainForm& form = MainForm();
  for (const TCatalogChoice& choice : {first, second}) ShowCatalog(form, choice);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.Caption(), "Vornik GUI designer");
  EXPECT_TRUE(dialogs->boxes.empty());
}

TEST_F(CatalogStart, AFolderThatIsNoCatalogIsToldAndNotRemembered) {
  MakeCatalog(Path("catalog"));
  RememberCatalog(Path("catalog"));
  QDir().mkpath(Path("not a catalog"));
  const TCatalogChoice choice = StartCatalog({"vornik-gui-designer", "--catalog", Path("not a catalog")}, Path("bin"));
  EXPECT_EQ(ProgramFolder(), Path("not a catalog") + "/");
  EXPECT_EQ(RememberedCatalog(), Path("catalog"));

  TMainForm& form = MainForm();
  ShowCatalog(form, choice);
  // The message comes once the window's message loop runs.
  EXPECT_TRUE(dialogs->boxes.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs->boxes.size(), 1u);
  EXPECT_EQ(dialogs->boxes[0].text, NotACatalogMessage(Path("not a catalog")));
  EXPECT_EQ(dialogs->boxes[0].caption, "Vornik GUI designer");
  EXPECT_EQ(form.Caption(), "Vornik GUI designer");
  // The window starts with Open only.
  EXPECT_TRUE(form.ActionOpen()->Enabled());
  EXPECT_FALSE(form.ActionSave()->Enabled());
}

TEST_F(CatalogStart, ACopyOfTheSampleIsNamedInTheTitleAndRemembered) {
  MakeCatalog(Path("usr/share/vornik-gui-designer/sample"));
  QDir().mkpath(Path("usr/bin"));
  const TCatalogChoice choice = StartCatalog({"vornik-gui-designer"}, Path("usr/bin"));
  const QString copy = user.Data() + "/vornik-gui-designer/sample";
  EXPECT_EQ(ProgramFolder(), copy + "/");
  EXPECT_EQ(RememberedCatalog(), copy);
  TMainForm& form = MainForm();
  ShowCatalog(form, choice);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.Caption(), "Vornik GUI designer - copy of the sample catalog in " + copy);
  EXPECT_TRUE(dialogs->boxes.empty());
}

}  // namespace
