// The program's own settings, kept apart from the catalog's preferences: an
// INI file in the user's configuration folder
// ($XDG_CONFIG_HOME/vornik-gui-designer/vornik-gui-designer.conf), the place
// QSettings picks for the organisation and application
// "vornik-gui-designer". Every reader and writer goes through here.
#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The settings file, opened for one use. Its path is looked up on every
// call, so a changed XDG_CONFIG_HOME counts at once.
std::unique_ptr<QSettings> OpenUserSettings();

// The catalog folder used last; empty when none was kept.
QString RememberedCatalog();
// Keeps the folder as the catalog used last.
void RememberCatalog(const QString& folder);
