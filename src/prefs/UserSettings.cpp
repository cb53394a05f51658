#include "prefs/UserSettings.h"

#include <QStandardPaths>

namespace {

const QString kName = QStringLiteral("vornik-gui-designer");
const QString kCatalogKey = QStringLiteral("Catalog");

}  // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
  // The same file as QSettings(kName, kName) in its default format, but with
  // the folder looked up now: Qt takes the default folders once per process.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return std::make_unique<QSettings>(folder + QLatin1Char('/') + kName + QLatin1Char('/') + kName +
                                         QStringLiteral(".conf"),
                                     QSettings::IniFormat);
}

QString RememberedCatalog() { return OpenUserSettings()->value(kCatalogKey).toString(); }

void RememberCatalog(const QString& folder) {
  const std::unique_ptr<QSettings> settings = OpenUserSettings();
  settings->setValue(kCatalogKey, folder);
  settings->sync();
}
