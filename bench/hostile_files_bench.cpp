// What odd and hostile files cost: the main window applying (or refusing)
// each kind of language/GUI file that others may leave in the Languages
// folder, and the preferences read from a large and from a deeply nested
// prefs.xml. Each refusal must come within a second, each odd but sound
// file open in time linear in its size.
#include "app/MainWindow.h"
#include "lang/LanguageFileReader.h"
#include "lang/Translator.h"
#include "prefs/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) std::abort();
}

enum Kind { kHuge, kLongLine, kMillionKeys, kBinary, kEmpty, kFolder, kPipe, kLinkLoop, kNoPermission };

// Makes the entry at the path.
void Make(Kind kind, const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  switch (kind) {
    case kHuge:
      WriteFile(path, "[FileInformation]\r\nName=Huge\r\n\r\n");
      if (::truncate(name.constData(), 50 * 1024 * 1024) != 0) std::abort();
      break;
    case kLongLine: {
      QByteArray authors;
      while (authors.size() < 10 * 1024 * 1024) authors += "Name|name@example.org|";
      WriteFile(path, "[FileInformation]\r\nName=Long\r\nAuthors=" + authors + "\r\n\r\n[MainForm]\r\nCaption=" +
                          QByteArray(64, 'c') + "\r\n");
      break;
    }
    case kMillionKeys: {
      QByteArray keys = "[FileInformation]\r\nName=Many\r\n\r\n[TMovieFrame]\r\n";
      for (int i = 0; i < 1000000; ++i) keys += "K" + QByteArray::number(i) + "=v\r\n";
      WriteFile(path, keys);
      break;
    }
    case kBinary: {
      QByteArray bytes;
      for (int i = 0; i < 1024 * 1024; ++i) bytes.append(static_cast<char>((i * 131 + 7) % 256));
      WriteFile(path, bytes);
      break;
    }
    case kEmpty: WriteFile(path, ""); break;
    case kFolder: QDir().mkpath(path); break;
    case kPipe: ::mkfifo(name.constData(), 0644); break;
    case kLinkLoop: (void)::symlink(name.constData(), name.constData()); break;
    case kNoPermission:
      WriteFile(path, "[FileInformation]\r\nName=x\r\n");
      QFile::setPermissions(path, QFileDevice::WriteOwner);
      break;
  }
}

// The main window applying one kind of file, as Open does after the dialog.
void ApplyLanguageFile(benchmark::State& state) {
  QTemporaryDir dir;
  SetProgramFolder(dir.path());
  Settings = new TSettings;
  Translator = new TOrqTranslator(nullptr);
  auto* form = new TMainForm(nullptr);
  const QString path = dir.filePath("X.lng");
  Make(static_cast<Kind>(state.range(0)), path);
  bool refused = false;
  for (auto _ : state) {
    try {
      form->ApplyLanguageFile(path);
    } catch (const ELanguageFileError&) {
      refused = true;
    }
  }
  state.counters["refused"] = refused ? 1 : 0;
  TComponent::Free(form);
  delete Translator;
  Translator = nullptr;
  delete Settings;
  Settings = nullptr;
}

// The preferences from a prefs.xml of 10 MB (range 0) and from one nested
// 100,000 levels deep (range 1).
void LoadPreferences(benchmark::State& state) {
  QTemporaryDir dir;
  SetProgramFolder(dir.path());
  QByteArray xml = "<?xml version=\"1.0\"?>\r\n<P><Settings><Options><Language File=\"English\"/></Options>";
  if (state.range(0) == 0) {
    xml += "<Movies>";
    for (int i = 0; xml.size() < 10 * 1024 * 1024; ++i)
      xml += "<Movie Number=\"" + QByteArray::number(i) + "\" Title=\"A title of some length\"/>\r\n";
    xml += "</Movies>";
  } else {
    xml += QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
  }
  xml += "</Settings></P>\r\n";
  WriteFile(dir.filePath("prefs.xml"), xml);
  for (auto _ : state) {
    TSettings settings;
    settings.Load({QStringLiteral("designer")});
    benchmark::DoNotOptimize(settings.Language);
  }
  state.counters["MB"] = static_cast<double>(xml.size()) / (1024.0 * 1024.0);
}

}  // namespace

BENCHMARK(ApplyLanguageFile)
    ->ArgName("kind")
    ->DenseRange(kHuge, kNoPermission)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(LoadPreferences)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
