/*
 * Creates the three folders, points HOME and the two XDG variables at them through Set, which
 * records each variable's earlier value, and gives those values back when the object ends.
 */
#include "support/UserFolders.h"

#include <QDir>

#include <ranges>

ScopedUserFolders::ScopedUserFolders() {
  for (const QString& folder : {Home(), Config(), Data()}) QDir().mkpath(folder);
  Set("HOME", Home());
  Set("XDG_CONFIG_HOME", Config());
  Set("XDG_DATA_HOME", Data());
}

ScopedUserFolders::~ScopedUserFolders() {
  // Newest first, so a variable Set twice ends up with the value it had before the first Set.
  for (const auto& [name, value] : std::views::reverse(m_saved)) {
    if (value) qputenv(name.constData(), *value);
    else qunsetenv(name.constData());
  }
}

void ScopedUserFolders::Set(const char* name, const QString& value) {
  m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
  qputenv(name, value.toLocal8Bit());
}
