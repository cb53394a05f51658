// Arbitrary bytes as a language/GUI file, read by the checked reader and
// applied as `--check` applies a file: decoded, its "MainForm" section
// applied by the translator to a main window and its "TMovieFrame" section
// (layout keys included) to the window's movie frame, with every line's
// outcome reported; its file information read as the language list reads
// it. The first byte chooses the file's encoding: 0 leaves it to the
// detection, 1 to 15 choose one of the encodings, as the language dialog and
// --encoding do; the file information is also read in every encoding, and a
// value is written back in the file's encoding (refused or read back as
// written).
//
// Building a main window costs far more than applying a file, so one window
// takes the inputs one after another and a fresh one replaces it every
// 64 inputs; what one input sets, the next starts from. An input that fails
// only after others shows in the run's log, not when replayed alone.
#include "app/MainWindow.h"
#include "frame/MovieFrame.h"
#include "lang/FileEncoding.h"
#include "lang/IniFile.h"
#include "lang/LanguageFileReader.h"
#include "lang/LanguageFrame.h"
#include "lang/Translator.h"
#include "prefs/ProgramSettings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

QTemporaryDir* folder = nullptr;
TEncodingChoices* choices = nullptr;
TMainForm* window = nullptr;
int applied = 0;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) std::abort();
  return file.readAll();
}

// A "[FuzzSection]" already in the file, whose first key line is the one
// the write replaces or whose section the write extends elsewhere.
bool HasFuzzSectionBefore(QByteArrayView bytes) {
  return QByteArray(bytes.data(), bytes.size()).toLower().contains("[fuzzsection");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(*argc, *argv);
  // The file goes to memory when the system offers a memory file system.
  static QTemporaryDir dir(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm/fuzz-lng-XXXXXX")
                                                                      : QString());
  if (!dir.isValid()) std::abort();
  folder = &dir;
  SetProgramFolder(dir.path());
  static TEncodingChoices inMemory{QString()};
  choices = &inMemory;
  EncodingChoices = choices;
  Settings = new TSettings;
  Translator = new TOrqTranslator(nullptr);
  Translator->SetLoadGUI(true);
  Translator->OnLine = [](const TLineReport& report) { (void)report.Path.size(); };
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const TTextEncoding> encodings = TextEncodings();
  const size_t choice = data[0] % (encodings.size() + 1);
  ++data;
  --size;
  const QString path = folder->filePath(QStringLiteral("Fuzz.lng"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
    std::abort();
  file.close();
  choices->Set(path, choice == 0 ? std::nullopt : std::optional<TTextEncoding>(encodings[choice - 1]));
  if (applied++ % 64 == 0) {
    TComponent::Free(window);
    window = new TMainForm(nullptr);
  }
  // The reader sees the file as it lies on disk; the translator takes the
  // bytes whatever the reader says of them, so binary input reaches it too.
  (void)ReadLanguageFile(path);
  Translator->LoadLanguageBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  Translator->TranslateForm(window);
  Translator->TranslateFrame(window->FrmMovie());
  (void)TLanguageFrame::ReadFileInfo(path);
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (const TTextEncoding encoding : encodings) (void)TLanguageFrame::DecodeFileInfo(bytes, encoding);

  // A value of the file's own text written back: in the file's encoding it
  // is either refused or read back as it was written.
  const TFileEncoding used = LanguageFileEncoding(path, bytes);
  const QString value = DecodeText(bytes.first(std::min<qsizetype>(bytes.size(), 24)), used.Encoding)
                            .remove(u'\r')
                            .remove(u'\n');
  bool refused = false;
  try {
    TIniFile(path).WriteString(QStringLiteral("FuzzSection"), QStringLiteral("FuzzKey"), value);
  } catch (const EIniFileError&) {
    refused = true;
  }
  if (!refused) {
    Translator->LoadLanguageFile(path);
    const TStringList& lines = *Translator->FileLines();
    bool found = false;
    for (int i = 0; i + 1 < lines.Count() && !found; ++i)
      found = lines[i] == QLatin1String("[FuzzSection]") && lines[i + 1] == QStringLiteral("FuzzKey=") + value;
    // A file whose detected encoding the new line changed reads otherwise.
    if (!found && (used.Chosen || LanguageFileEncoding(path, ReadAll(path)).Encoding == used.Encoding) &&
        !HasFuzzSectionBefore(bytes))
      std::abort();
  }
  return 0;
}
