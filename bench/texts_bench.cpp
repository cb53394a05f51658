// Costs of the Texts window on a file and a reference of 5,000 keys each:
// opening the window until its rows are painted, one keystroke in the search
// field (the filter runs again), and the summary recounted after an edit.
#include "app/TextsWindow.h"
#include "lang/TranslationTable.h"
#include "toolkit/Edit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kKeys = 5000;

// A language file of 5,000 keys in 50 sections; every seventh key of the
// translation is left out, every fifth equals the reference, every third
// loses the reference's colon.
QByteArray LanguageFile(bool reference) {
  QByteArray bytes = "[FileInformation]\r\nName=Bench\r\n\r\n";
  for (int i = 0; i < kKeys; ++i) {
    if (i % 100 == 0) bytes += "[Window" + QByteArray::number(i / 100) + "]\r\n";
    if (!reference && i % 7 == 0) continue;
    const QByteArray english = "Caption number " + QByteArray::number(i) + ":";
    QByteArray value = english;
    if (!reference && i % 5 != 0) value = "Beschriftung Nummer " + QByteArray::number(i) + (i % 3 == 0 ? "" : ":");
    bytes += "Control" + QByteArray::number(i) + ".Caption=" + value + "\r\n";
  }
  return bytes;
}

struct Files {
  Files() {
    QDir(dir.path()).mkpath(QStringLiteral("Languages"));
    for (const auto& [name, reference] : {std::pair{"Deutsch.lng", false}, std::pair{"English.lng", true}}) {
      QFile file(folder() + QLatin1Char('/') + QString::fromLatin1(name));
      if (file.open(QIODevice::WriteOnly)) file.write(LanguageFile(reference));
    }
  }
  QString folder() const { return dir.path() + QStringLiteral("/Languages"); }
  QString translation() const { return folder() + QStringLiteral("/Deutsch.lng"); }
  QTemporaryDir dir;
};

void BM_OpenTheWindowAndPaintItsRows(benchmark::State& state) {
  QStandardPaths::setTestModeEnabled(true);
  const Files files;
  TTextsWindow window(nullptr);
  window.ShowForm();
  for (auto _ : state) {
    window.Open(files.translation(), files.folder());
    window.Widget()->repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_OpenTheWindowAndPaintItsRows)->Unit(benchmark::kMillisecond);

void BM_OneKeystrokeInTheSearchField(benchmark::State& state) {
  QStandardPaths::setTestModeEnabled(true);
  const Files files;
  TTextsWindow window(nullptr);
  window.ShowForm();
  window.Open(files.translation(), files.folder());
  QApplication::processEvents();
  const QString searches[] = {QStringLiteral("nummer 4"), QStringLiteral("nummer 42")};
  int i = 0;
  for (auto _ : state) {
    window.SearchField()->SetText(searches[i++ % 2]);
    window.Widget()->repaint();
  }
}
BENCHMARK(BM_OneKeystrokeInTheSearchField)->Unit(benchmark::kMillisecond);

void BM_SummaryAfterAnEdit(benchmark::State& state) {
  TTranslationTable table(TLanguageTexts::FromBytes(LanguageFile(false)), TLanguageTexts::FromBytes(LanguageFile(true)));
  const int row = table.Find(QStringLiteral("Window25"), QStringLiteral("Control2501.Caption"));
  int i = 0;
  for (auto _ : state) {
    table.SetTranslation(row, (i++ % 2) ? QStringLiteral("Eins:") : QStringLiteral("Zwei"));
    benchmark::DoNotOptimize(table.Summary());
  }
}
BENCHMARK(BM_SummaryAfterAnEdit)->Unit(benchmark::kMicrosecond);

}  // namespace
