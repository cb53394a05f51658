// The program's own settings, kept apart from the catalog's preferences
// (which the program never writes): the choices a user expects to find
// again at the next start, in the user's configuration folder.
#pragma once

#include <QString>
#include <QVariant>

QVariant ProgramSetting(const QString& key);
void SetProgramSetting(const QString& key, const QVariant& value);
