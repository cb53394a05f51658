// Test entry: a real QApplication on the offscreen platform, so tests can
// create and drive real widgets without a display, then GoogleTest. The
// platform and Qt's scaling, font and style settings are pinned whatever the
// environment says; programs the tests start inherit the pinned environment.
#include "support/PinnedEnvironment.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  for (const char* name : kUnpinnedQtVariables) qunsetenv(name);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
