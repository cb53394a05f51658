/*
 * Sets up and tears down the main-window fixture and provides its file helpers. SetUp fixes the
 * screen at 96 dpi, creates Languages in the temporary folder, and makes that folder the program
 * folder. It then builds the global Settings and Translator, then the form, and shows it; TearDown
 * frees them in reverse order. Open sets the language, then the GUI choice, then applies it.
 */
#include "app/MainWindowFixture.h"

#include "lang/Translator.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/Screen.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>

void MainWindowTest::SetUp() {
  Screen().SetPixelsPerInch(96);
  QDir(DirPath()).mkpath(QStringLiteral("Languages"));
  SetProgramFolder(DirPath());
  Settings = new TSettings;
  Translator = new TOrqTranslator(nullptr);
  form = new TMainForm(nullptr);
  form->ShowForm();
}

void MainWindowTest::TearDown() {
  TComponent::Free(form);
  delete Translator;
  Translator = nullptr;
  delete Settings;
  Settings = nullptr;
  Screen().SetPixelsPerInch(0);
}

QString MainWindowTest::LanguagePath(const QString& name) const { return Path(QStringLiteral("Languages/") + name); }

QString MainWindowTest::WriteLanguage(const QString& name, const QStringList& lines, const char* encoding) {
  QStringEncoder encoder(encoding);
  // Joining and then appending one more CR LF ends every line, the last included, in CR LF; e.g.
  // {"a","b"} becomes "a\r\nb\r\n" before encoding.
  const QByteArray bytes = encoder.encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  WriteFileBytes(LanguagePath(name), bytes);
  return LanguagePath(name);
}

QStringList MainWindowTest::SectionLines(const QString& file, const QString& section) const {
  const QByteArray bytes = ReadFileBytes(file);
  const QString text = QStringDecoder(QStringDecoder::Utf8).decode(bytes);
  QStringList result;
  bool inside = false;
  for (const QString& line : text.split(QStringLiteral("\r\n"))) {
    if (line.startsWith('[')) {
      // Each header resets the flag, case-insensitively, so the next section ends the collection.
      inside = line.compare('[' + section + ']', Qt::CaseInsensitive) == 0;
      continue;
    }
    if (inside && line.contains('=')) result << line;
  }
  return result;
}

void MainWindowTest::Open(const QString& language, TGUIChoice guiChoice) {
  Settings->Language = language;
  form->SetGUIChoice(guiChoice);
  form->ApplyLanguage();
}
