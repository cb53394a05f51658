// The user's folders of a test: HOME, XDG_CONFIG_HOME and XDG_DATA_HOME
// point into a fresh temporary folder while the object lives, so whatever
// the program keeps for the user (its settings, a copy of the sample) lands
// there; the previous values come back afterwards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

class ScopedUserFolders {
 public:
  ScopedUserFolders();
  ~ScopedUserFolders();
  ScopedUserFolders(const ScopedUserFolders&) = delete;
  ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

  QString Home() const { return m_dir.filePath(QStringLiteral("home")); }
  QString Config() const { return m_dir.filePath(QStringLiteral("config")); }
  QString Data() const { return m_dir.filePath(QStringLiteral("data")); }
  // Points a variable elsewhere (given back with the others).
  void Set(const char* name, const QString& value);

 private:
  QTemporaryDir m_dir;
  std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_saved;
};
