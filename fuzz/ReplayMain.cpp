// The entry of a fuzz target built with the ordinary compiler: replays every
// input file of the folders (and files) it is given through the target's
// entry point, as the fuzzer replays a corpus, and fails when an input
// crashes or trips a check of the target. A folder without inputs fails as
// well: a replay of nothing would prove nothing.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Only some targets set themselves up first.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

QStringList Inputs(const QString& path) {
  if (!QFileInfo(path).isDir()) return {path};
  QStringList files;
  QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...\n", argv[0]);
    return 2;
  }
  QStringList paths;
  for (int i = 1; i < argc; ++i) paths << QString::fromLocal8Bit(argv[i]);
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int replayed = 0;
  for (const QString& path : paths) {
    const QStringList files = Inputs(path);
    if (files.isEmpty()) {
      std::fprintf(stderr, "%s: no inputs to replay\n", qPrintable(path));
      return 1;
    }
    for (const QString& name : files) {
      QFile file(name);
      if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(name));
        return 1;
      }
      const QByteArray bytes = file.readAll();
      // The name first, so that the input that crashes is the last one named.
      std::fprintf(stderr, "%s\n", qPrintable(name));
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
      ++replayed;
    }
  }
  std::printf("replayed %d inputs\n", replayed);
  return 0;
}
