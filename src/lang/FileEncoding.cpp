/*
 * Remembers an encoding choice for each file, keyed by its cleaned absolute path. The choice is
 * kept in a hash when no settings file is named, or else under the "Encodings" group of an INI
 * settings file. LanguageFileEncoding asks the global EncodingChoices first and otherwise detects
 * the encoding from the bytes. CarryEncodingChoice copies an original's choice, or its absence,
 * onto a copy. Set on a settings file syncs at once and raises EEncodingChoiceError when the write
 * does not succeed.
 */
#include "lang/FileEncoding.h"

#include "prefs/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("Encodings");

// A file is known by its absolute path.
QString FileKey(const QString& languageFile) { return QDir::cleanPath(QFileInfo(languageFile).absoluteFilePath()); }

// The settings key of a path: "/" and "\" would open groups.
QString SettingsKey(const QString& path) {
  QString key = path;
  // '%' is escaped first so that the escapes added after it stay distinct: "a%2Fb" becomes
  // "a%252Fb" while "a/b" becomes "a%2Fb", so no two paths share a key.
  key.replace(u'%', QLatin1String("%25")).replace(u'/', QLatin1String("%2F")).replace(u'\\', QLatin1String("%5C"));
  return kGroup + u'/' + key;
}

}  // namespace

TEncodingChoices* EncodingChoices = nullptr;

QString FileEncodingText(const TFileEncoding& encoding) {
  return TextEncodingName(encoding.Encoding) +
         (encoding.Chosen ? QStringLiteral(" (chosen)") : QStringLiteral(" (detected)"));
}

TEncodingChoices::TEncodingChoices(const QString& settingsFile) : m_settingsFile(settingsFile) {}

std::optional<TTextEncoding> TEncodingChoices::Find(const QString& languageFile) const {
  const QString path = FileKey(languageFile);
  if (m_settingsFile.isEmpty()) {
    const auto found = m_inMemory.constFind(path);
    return found == m_inMemory.constEnd() ? std::nullopt : std::optional<TTextEncoding>(*found);
  }
  const QSettings settings(m_settingsFile, QSettings::IniFormat);
  // A name the program does not know (a hand-edited file) is no choice.
  return TextEncodingFromName(settings.value(SettingsKey(path)).toString());
}

void TEncodingChoices::Set(const QString& languageFile, std::optional<TTextEncoding> encoding) {
  const QString path = FileKey(languageFile);
  if (m_settingsFile.isEmpty()) {
    if (encoding) m_inMemory.insert(path, *encoding);
    else m_inMemory.remove(path);
    return;
  }
  QSettings settings(m_settingsFile, QSettings::IniFormat);
  const QString key = SettingsKey(path);
  const QVariant before = settings.value(key);
  if (encoding) settings.setValue(key, TextEncodingName(*encoding));
  else settings.remove(key);
  settings.sync();
  // The status is read after sync, so a failed write to disk is caught here and not later.
  if (settings.status() == QSettings::NoError) return;
  throw EEncodingChoiceError(
      QStringLiteral("The encoding chosen for %1 cannot be kept: unable to write to %2")
          .arg(QDir::toNativeSeparators(languageFile), QDir::toNativeSeparators(m_settingsFile)));
}

void CarryEncodingChoice(const QString& original, const QString& copy) {
  if (!EncodingChoices) return;
  const std::optional<TTextEncoding> chosen = EncodingChoices->Find(original);
  // Setting only on a difference keeps an unchanged choice from rewriting the settings file.
  if (chosen != EncodingChoices->Find(copy)) EncodingChoices->Set(copy, chosen);
}

QString ProgramSettingsFileName() { return ProgramFolder() + QStringLiteral("vornik-gui-designer.ini"); }

TFileEncoding LanguageFileEncoding(const QString& fileName, QByteArrayView bytes) {
  if (EncodingChoices)
    if (const std::optional<TTextEncoding> chosen = EncodingChoices->Find(fileName)) return {*chosen, true};
  return {DetectTextEncoding(bytes), false};
}
