// The floor for the start-up measurement (bench/startup): a Qt Widgets
// program that shows one window with one label, titled like the designer's
// main window so that the same search finds it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Minimal window"));
  label.setWindowTitle(QStringLiteral("Vornik GUI designer"));
  label.resize(787, 637);
  label.show();
  return QApplication::exec();
}
