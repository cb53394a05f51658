// The bundled sample installation: its preferences name the current
// language, its language files apply cleanly, and each one opened and saved
// unchanged keeps its bytes.
#include "app/CommandLine.h"
#include "app/MainWindowFixture.h"
#include "lang/LanguageFrame.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/ActionList.h"
#include "toolkit/Edit.h"

#include "support/TestSupport.h"

#include <QDir>

#include <sstream>

namespace {

const QString kSample = QStringLiteral(VORNIK_SOURCE_DIR "/sample");

TEST(SampleInstallation, PreferencesNameEnglishAsTheCurrentLanguage) {
  const QString saved = QDir::currentPath();
  SetProgramFolder(kSample);
  TSettings settings;
  settings.Load({"vornik-gui-designer"});
  QDir::setCurrent(saved);
  EXPECT_EQ(settings.Language, "English");
  EXPECT_TRUE(QFileInfo(settings.GetLanguageFile()).isFile()) << settings.GetLanguageFile().toStdString();
}

TEST(SampleInstallation, EveryLanguageFileChecksWithoutErrors) {
  const QStringList files = QDir(kSample + "/Languages").entryList({"*.lng"}, QDir::Files);
  ASSERT_GE(files.size(), 2);
  for (const QString& name : files) {
    std::ostringstream out;
    EXPECT_TRUE(CheckLanguageFile(kSample + "/Languages/" + name, out)) << name.toStdString() << "\n" << out.str();
  }
}

using SampleRoundTrip = MainWindowTest;

// Every sample but two: Deutsch.lng carries a custom layout whose label
// widths the labels measure anew in this program's font, and Italiano.lng
// has line feeds only, so the language list finds no file information and
// Open leaves the fields empty. Both are saved as the window shows them.
TEST_F(SampleRoundTrip, EveryLanguageFileOpenedAndSavedUnchangedKeepsItsBytes) {
  QStringList files = QDir(kSample + "/Languages").entryList({"*.lng"}, QDir::Files);
  files.removeOne("Deutsch.lng");
  files.removeOne("Italiano.lng");
  EXPECT_EQ(files, (QStringList{"English.lng", "Espanol.lng", "Francais.lng", "Greek.lng", "Japanese.lng",
                                "Polish.lng", "Russian.lng"}));
  for (const QString& name : files) {
    const QByteArray original = ReadFileBytes(kSample + "/Languages/" + name);
    const QString path = LanguagePath(name);
    WriteFileBytes(path, original);
    // As Open does after the language dialog, with the layout choice the
    // dialog preselects.
    const TLanguageInfo info = TLanguageFrame::ReadFileInfo(path);
    Open(QFileInfo(name).completeBaseName(), info.CustomGUI == "yes" ? TGUIChoice::LoadGUI : TGUIChoice::KeepGUI);
    form->EVersion()->SetText(info.Version);
    form->MAuthor()->Lines().Clear();
    form->MAuthor()->Lines().Add(info.Authors);
    form->MComments()->Lines().Clear();
    form->MComments()->Lines().Add(info.Comments);
    form->ActionSave()->Execute();
    const QList<QByteArray> before = original.split('\n');
    const QList<QByteArray> after = ReadFileBytes(path).split('\n');
    qsizetype line = 0;
    while (line < before.size() && line < after.size() && before[line] == after[line]) ++line;
    EXPECT_EQ(line, before.size()) << name.toStdString() << " changes at line " << line + 1 << ": "
                                   << before.value(line).toStdString() << " -> " << after.value(line).toStdString();
    EXPECT_EQ(after.size(), before.size()) << name.toStdString();
  }
}

}  // namespace
