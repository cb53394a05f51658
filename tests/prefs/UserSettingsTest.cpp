// The program's own settings file in the user's configuration folder.
#include "prefs/UserSettings.h"

#include "support/TestSupport.h"
#include "support/UserFolders.h"

#include <QFileInfo>

namespace {

TEST(UserSettings, TheCatalogIsKeptInTheConfigurationFolderOfTheMoment) {
  ScopedUserFolders first;
  EXPECT_EQ(RememberedCatalog(), "");
  RememberCatalog("/srv/catalog one");
  EXPECT_EQ(RememberedCatalog(), "/srv/catalog one");
  const QString file = first.Config() + "/vornik-gui-designer/vornik-gui-designer.conf";
  EXPECT_TRUE(ReadFileBytes(file).contains("Catalog=/srv/catalog one")) << ReadFileBytes(file).toStdString();

  // Another configuration folder knows nothing of it, and keeps its own.
  {
    ScopedUserFolders second;
    EXPECT_EQ(RememberedCatalog(), "");
    RememberCatalog("/srv/two");
    EXPECT_EQ(RememberedCatalog(), "/srv/two");
  }
  EXPECT_EQ(RememberedCatalog(), "/srv/catalog one");
}

}  // namespace
