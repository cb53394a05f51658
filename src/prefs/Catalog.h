// Where the catalog lies: the folder holding the movie catalog's
// "prefs.xml" and its "Languages" folder, which becomes the program folder.
// It is the folder named on the command line; else the program's own folder
// when that is a catalog; else the catalog used last; else a copy of the
// sample catalog installed with the program, made once in the user's data
// folder, since an installed sample is never written in place.
#pragma once

#include <QString>

struct TCatalogChoice {
  enum class TSource { Given, ProgramFolder, Remembered, SampleCopy, None };
  // The catalog folder, absolute, without a trailing "/".
  QString Folder;
  TSource Source = TSource::None;
  // Why Folder is no catalog, for the user; empty when it is one.
  QString Problem;
};

// Whether a folder is a catalog: it holds a "Languages" folder.
bool IsCatalogFolder(const QString& folder);
// The message for a folder that is no catalog.
QString NotACatalogMessage(const QString& folder);
// The sample catalog installed with the program: share/vornik-gui-designer/sample
// beside the folder of the program (bin).
QString InstalledSampleFolder(const QString& programFolder);
// Where the sample is copied: vornik-gui-designer/sample in the user's data
// folder ($XDG_DATA_HOME, ~/.local/share).
QString SampleCopyFolder();

// Chooses the catalog for a start: `given` is the folder of --catalog (empty
// without it, relative to the current directory), `programFolder` the
// executable's folder. Copies the sample when it comes to that and no copy
// is there yet (a copy already made keeps the user's changes). Writes no
// settings.
TCatalogChoice ChooseCatalog(const QString& given, const QString& programFolder);
