/*
 * Reads and writes program settings in one QSettings store whose organisation and application
 * names are the same constant.
 */
#include "app/ProgramPreferences.h"

#include <QSettings>

namespace {

const QString kName = QStringLiteral("vornik-gui-designer");

}  // namespace

QVariant ProgramSetting(const QString& key) { return QSettings(kName, kName).value(key); }

void SetProgramSetting(const QString& key, const QVariant& value) { QSettings(kName, kName).setValue(key, value); }
