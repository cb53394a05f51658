#include "prefs/Catalog.h"

#include "prefs/UserSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString Absolute(const QString& folder) { return QDir::cleanPath(QDir(folder).absolutePath()); }

// Copies the files of `from` into the new folder `to`, whole or not at all:
// the copy is made beside `to` and renamed into place when complete. A copy
// left by an interrupted start is removed first. Empty on success, otherwise
// why not.
QString CopyFolderWhole(const QString& from, const QString& to) {
  const QString partial = to + QStringLiteral(".copying");
  QDir(partial).removeRecursively();
  const QDir source(from);
  const QDir target(partial);
  if (!QDir().mkpath(partial)) return QStringLiteral("cannot create the folder ") + partial;
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString copy = target.filePath(source.relativeFilePath(file));
    QFile::remove(copy);
    if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy)) {
      QDir(partial).removeRecursively();
      return QStringLiteral("cannot copy ") + file + QStringLiteral(" to ") + copy;
    }
    // The installed files may be read-only; the copy is the user's to edit.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  // An empty folder of that name (nothing else) may stand in the way.
  QDir().rmdir(to);
  if (!QDir().rename(partial, to)) {
    QDir(partial).removeRecursively();
    return QStringLiteral("cannot rename ") + partial + QStringLiteral(" to ") + to;
  }
  return QString();
}

}  // namespace

bool IsCatalogFolder(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QStringLiteral("Languages"))).isDir();
}

QString NotACatalogMessage(const QString& folder) {
  return QStringLiteral("%1 is not a catalog folder: it has no \"Languages\" folder.\n\n"
                        "Choose the catalog with Open and \"Change...\", or start the designer with "
                        "--catalog FOLDER.")
      .arg(QDir::toNativeSeparators(folder));
}

QString InstalledSampleFolder(const QString& programFolder) {
  return QDir::cleanPath(programFolder + QStringLiteral("/../share/vornik-gui-designer/sample"));
}

QString SampleCopyFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/vornik-gui-designer/sample");
}

TCatalogChoice ChooseCatalog(const QString& given, const QString& programFolder) {
  TCatalogChoice choice;
  const auto take = [&choice](const QString& folder, TCatalogChoice::TSource source) {
    choice.Folder = Absolute(folder);
    choice.Source = source;
    if (!IsCatalogFolder(choice.Folder)) choice.Problem = NotACatalogMessage(choice.Folder);
    return choice;
  };
  if (!given.isEmpty()) return take(given, TCatalogChoice::TSource::Given);
  if (IsCatalogFolder(programFolder)) return take(programFolder, TCatalogChoice::TSource::ProgramFolder);
  const QString remembered = RememberedCatalog();
  if (!remembered.isEmpty()) return take(remembered, TCatalogChoice::TSource::Remembered);
  const QString sample = InstalledSampleFolder(programFolder);
  if (!IsCatalogFolder(sample)) return take(programFolder, TCatalogChoice::TSource::None);
  const QString copy = SampleCopyFolder();
  choice.Folder = copy;
  choice.Source = TCatalogChoice::TSource::SampleCopy;
  if (IsCatalogFolder(copy)) return choice;
  const QString failure = CopyFolderWhole(sample, copy);
  if (!failure.isEmpty())
    choice.Problem = QStringLiteral("The sample catalog could not be copied to %1: %2.")
                         .arg(QDir::toNativeSeparators(copy), failure);
  return choice;
}
