// The catalog of a run of the window: chosen at start, made the program
// folder, remembered for the next start, and told to the user.
#pragma once

#include "prefs/Catalog.h"

#include <QStringList>

class TCustomForm;

// Chooses the catalog for a start of the program in `programFolder` (the
// folder of "--catalog FOLDER" in `args` first), makes it the program folder
// and, when it is a catalog, remembers it as the catalog used last.
TCatalogChoice StartCatalog(const QStringList& args, const QString& programFolder);
// Tells the user where the catalog came from: a copy of the sample is named
// in the main window's title, and a folder that is no catalog in a message
// box shown once the message loop runs (the window then offers Open only).
void ShowCatalog(TCustomForm& mainForm, const TCatalogChoice& choice);
