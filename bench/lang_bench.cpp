// Costs of the language/GUI file work: the language list over a folder of
// 200 files, reading and applying a large file with the translator,
// detecting the code page of an 8-bit file and reading one in each code
// page, and the save of the main window, in one replacement of the file and,
// for comparison, key by key.
#include "lang/IniFile.h"
#include "lang/LanguageFrame.h"
#include "lang/TextEncoding.h"
#include "lang/Translator.h"
#include "toolkit/Edit.h"
#include "toolkit/Forms.h"
#include "toolkit/Label.h"
#include "toolkit/ListView.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kControls = 64;
constexpr int kLabels = 33;

// The frame whose sections the benchmarks apply.
class TBenchMovieFrame : public TFrame {
 public:
  static const TClassInfo& StaticClass() {
    static const TClassInfo info("TMovieFrame", &TFrame::StaticClass());
    return info;
  }
  const TClassInfo& ClassType() const override { return StaticClass(); }
  explicit TBenchMovieFrame(TComponent* owner) : TFrame(owner) {}
};

QString ControlName(int i) { return QStringLiteral("EControl%1").arg(i); }

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) std::abort();
}

// Sections of other windows, `count` lines in all (headers and the blank
// line before each included), each key line about `lineLength` bytes.
QByteArray OtherSections(int count, int lineLength) {
  QByteArray text;
  for (int i = 0; i < count; ++i) {
    if (i % 200 == 0 && i + 2 < count) {
      text += "\r\n[TOtherWindow" + QByteArray::number(i / 200) + "]\r\n";
      i += 2;
    }
    QByteArray line = "LOther" + QByteArray::number(i) + ".Caption=";
    line += QByteArray(std::max<qsizetype>(1, lineLength - line.size()), 'x');
    text += line + "\r\n";
  }
  return text;
}

// The frame's section: six layout lines per control and a caption per label.
QByteArray FrameSection() {
  QByteArray text = "[TMovieFrame]\r\n";
  for (int i = 0; i < kControls; ++i) {
    const QByteArray n = ControlName(i).toLatin1();
    if (i < kLabels) text += n + ".Caption=Beschriftung " + QByteArray::number(i) + "\r\n";
    for (const char* key : {".Left=8", ".Top=16", ".Width=120", ".Height=21", ".Visible=1", ".Anchors=3"})
      text += n + key + "\r\n";
  }
  return text;
}

// A frame of 33 static texts and 31 edits. range(0) 0: the frame's section
// holds its usual ~450 lines among 5,000; 1: all 5,000 lines are in it.
// Loads the file and applies it to a panel of the benchmark's controls, once
// per iteration.
void LoadAndApply(benchmark::State& state, const QString& path) {
  TBenchMovieFrame frame(nullptr);
  frame.SetName("FrmMovie");
  for (int i = 0; i < kControls; ++i) {
    TControl* control = i < kLabels ? static_cast<TControl*>(new TStaticText(&frame)) : new TEdit(&frame);
    control->SetName(ControlName(i));
    control->SetParent(&frame);
  }
  TOrqTranslator translator(nullptr);
  for (auto _ : state) {
    translator.LoadLanguageFile(path);
    translator.TranslateFrame(&frame);
    benchmark::DoNotOptimize(translator.FileLines()->Count());
  }
  state.counters["lines"] = translator.FileLines()->Count();
}

void LoadAndApplyLargeFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Deutsch.lng");
  QByteArray text;
  if (state.range(0) == 0) {
    const QByteArray frame = FrameSection();
    const int frameLines = static_cast<int>(frame.count('\n'));
    text = "[FileInformation]\r\nName=Deutsch\r\n" + OtherSections(5000 - 3 - frameLines, 40) + "\r\n" + frame;
  } else {
    static const char* const keys[] = {".Caption=Beschriftung", ".Left=8", ".Top=16", ".Width=120", ".Visible=1"};
    text = "[TMovieFrame]\r\n";
    for (int i = 1; i < 5000; ++i) text += ControlName(i % kControls).toLatin1() + keys[i % 5] + "\r\n";
  }
  WriteFile(path, text);
  LoadAndApply(state, path);
}

// A translated file of about `lines` lines of `lineLength` bytes, every
// value in the script of the code page (German or Russian words), the
// frame's section among sections of other windows.
QByteArray TranslatedFile(TTextEncoding codePage, int lines, int lineLength) {
  const QString words = codePage == TTextEncoding::teWindows1251
                            ? QString::fromUtf8("Название фильма Год выпуска Режиссёр Жанр Страна Описание ")
                            : QString::fromUtf8("Überschrift Größe Länge Darsteller Straße Kategorie Förster ");
  QString text = QStringLiteral("[FileInformation]\r\nName=Bench\r\n\r\n[TMovieFrame]\r\n");
  int count = 4;
  for (int i = 0; i < kControls; ++i, ++count)
    text += ControlName(i) + QStringLiteral(".Caption=") + words.left(20) + "\r\n";
  for (int i = 0; count < lines; ++i, ++count) {
    if (i % 200 == 0) {
      text += QStringLiteral("\r\n[TOtherWindow%1]\r\n").arg(i / 200);
      count += 2;
    }
    QString line = QStringLiteral("LOther%1.Caption=").arg(i);
    const int offset = i % 20;
    line += words.mid(offset, std::max<qsizetype>(1, lineLength - line.size()));
    text += line + QStringLiteral("\r\n");
  }
  QByteArray bytes;
  if (!TryEncodeText(text, codePage, bytes)) std::abort();
  return bytes;
}

// Detection of the code page of a 300 KB 8-bit file, as every reader of a
// file does it (the check for UTF-8, the sample of its non-ASCII lines, the
// detector). range(0) is the code page's number.
void DetectCodePageOfLargeFile(benchmark::State& state) {
  const auto codePage = state.range(0) == 1251 ? TTextEncoding::teWindows1251 : TTextEncoding::teWindows1252;
  const QByteArray bytes = TranslatedFile(codePage, 300 * 1024 / 62, 60);
  TTextEncoding detected = TTextEncoding::teUtf8;
  for (auto _ : state) {
    detected = DetectTextEncoding(bytes);
    benchmark::DoNotOptimize(detected);
  }
  if (detected != codePage) state.SkipWithError("the code page was not detected");
  state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024.0;
}

// Detection and decoding of the same file, as the translator reads it.
void DecodeLargeFile(benchmark::State& state) {
  const auto codePage = state.range(0) == 1251 ? TTextEncoding::teWindows1251 : TTextEncoding::teWindows1252;
  const QByteArray bytes = TranslatedFile(codePage, 300 * 1024 / 62, 60);
  for (auto _ : state) benchmark::DoNotOptimize(DecodeLanguageFile(bytes).size());
  state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024.0;
}

// Open and apply of a 5,000-line file whose values are Russian in
// Windows-1251 or German in Windows-1252 (range(0)), bytes for bytes as
// long: the code page must not make the file slower to open.
void LoadAndApplyCodePageFile(benchmark::State& state) {
  const auto codePage = state.range(0) == 1251 ? TTextEncoding::teWindows1251 : TTextEncoding::teWindows1252;
  QTemporaryDir dir;
  const QString path = dir.filePath("Bench.lng");
  WriteFile(path, TranslatedFile(codePage, 5000, 40));
  LoadAndApply(state, path);
}

// The writes of the main window's Save: the file information, CustomGUI,
// each control's caption (labels) and six layout keys, then the captions once
// more. Returns the number of writes.
int SaveWrites(TIniFile& ini) {
  int writes = 0;
  ini.WriteString("FileInformation", "VersionFormat", "4.0.6.4");
  ini.WriteString("FileInformation", "Version", "1.1");
  ini.WriteString("FileInformation", "Authors", "Author One|author-one-address");
  ini.WriteString("FileInformation", "Comments", "First line|second line");
  ini.WriteString("FileInformation", "CustomGUI", "yes");
  writes += 5;
  for (int i = 0; i < kControls; ++i) {
    const QString n = ControlName(i);
    if (i < kLabels) {
      ini.WriteString("TMovieFrame", n + ".Caption", "Beschriftung");
      ++writes;
    }
    ini.WriteInteger("TMovieFrame", n + ".Left", 10 + i);
    ini.WriteInteger("TMovieFrame", n + ".Top", 20 + i);
    ini.WriteInteger("TMovieFrame", n + ".Width", 100);
    ini.WriteInteger("TMovieFrame", n + ".Height", 21);
    ini.WriteBool("TMovieFrame", n + ".Visible", true);
    ini.WriteInteger("TMovieFrame", n + ".Anchors", 3);
    writes += 6;
  }
  for (int i = 0; i < kLabels; ++i) ini.WriteString("TMovieFrame", ControlName(i) + ".Caption", "Beschriftung");
  return writes + kLabels;
}

// A Save into a 300 KB file. range(0) is 1 when the file already holds the
// layout keys; range(1) is 1 for the Save as the main window makes it, all
// keys in one update and one replacement of the file, and 0 for the same
// writes key by key, each replacing the file.
void SaveSequence(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Deutsch.lng");
  QByteArray original = "[FileInformation]\r\nName=Deutsch\r\nVersion=1.0\r\n\r\n[MainForm]\r\n";
  original += OtherSections(300 * 1024 / 62, 60);
  if (state.range(0) == 1) original += "\r\n" + FrameSection();
  const bool oneUpdate = state.range(1) == 1;
  int writes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WriteFile(path, original);
    state.ResumeTiming();
    TIniFile ini(path);
    if (oneUpdate) ini.BeginUpdate();
    writes = SaveWrites(ini);
    if (oneUpdate) ini.EndUpdate();
  }
  state.counters["writes"] = writes;
  state.counters["file_KB"] = static_cast<double>(original.size()) / 1024.0;
}

// One key write into the same 300 KB file, to separate the cost of building
// the new content from the cost of putting it on disk.
void SingleWrite(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Deutsch.lng");
  WriteFile(path, "[FileInformation]\r\nName=Deutsch\r\n\r\n[MainForm]\r\n" + OtherSections(300 * 1024 / 62, 60) +
                      "\r\n" + FrameSection());
  TIniFile ini(path);
  int i = 0;
  for (auto _ : state) ini.WriteInteger("TMovieFrame", "EControl63.Left", ++i);
}

// The language list over a Languages folder of 200 files of the usual size
// (about 40 KB each, with a picture): the rows as the dialog fills them.
void FillLanguageList(benchmark::State& state) {
  QTemporaryDir dir;
  QImage picture(16, 16, QImage::Format_RGB888);
  picture.fill(Qt::magenta);
  QBuffer bmp;
  bmp.open(QIODevice::WriteOnly);
  picture.save(&bmp, "BMP");
  const QByteArray info = "\r\nLocalName=Sprache\r\nVersion=1.0\r\nAuthors=A|a@example.org|B\r\n"
                          "Comments=First|second\r\nIcon=" + bmp.data().toBase64() + "\r\nCustomGUI=yes\r\n\r\n";
  const QByteArray rest = "[MainForm]\r\n" + OtherSections(650, 60) + "\r\n" + FrameSection();
  for (int i = 0; i < 200; ++i)
    WriteFile(dir.filePath(QStringLiteral("Language%1.lng").arg(i)),
              "[FileInformation]\r\nName=Language " + QByteArray::number(i) + info + rest);
  TLanguageFrame frame(nullptr);
  for (auto _ : state) {
    frame.FillList(dir.path(), QStringLiteral("*.lng"));
    benchmark::DoNotOptimize(frame.LstLanguages()->Items().Count());
  }
  state.counters["files"] = frame.LstLanguages()->Items().Count();
}

}  // namespace

BENCHMARK(FillLanguageList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadAndApplyLargeFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DetectCodePageOfLargeFile)->Arg(1251)->Arg(1252)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeLargeFile)->Arg(1251)->Arg(1252)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAndApplyCodePageFile)->Arg(1251)->Arg(1252)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSequence)
    ->ArgsProduct({{0, 1}, {1}})
    ->ArgNames({"layout", "one_update"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SaveSequence)
    ->ArgsProduct({{0, 1}, {0}})
    ->ArgNames({"layout", "one_update"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(SingleWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
