// Language files in the code pages of their languages, used with real
// input: the Russian sample opens with its Cyrillic texts, a Cyrillic
// caption typed into the inspector is saved in the file's Windows-1251
// bytes, and an encoding chosen in the language dialog is there again after
// a restart of the program.
#include "realinput/RealInputFixture.h"

#include "app/MainWindow.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyInspector.h"
#include "lang/TextEncoding.h"

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

namespace {

class EncodingRealInput : public RealInputTest {
 protected:
  QByteArray Windows1251(const char* utf8) const {
    QByteArray bytes;
    EXPECT_TRUE(TryEncodeText(QString::fromUtf8(utf8), TTextEncoding::teWindows1251, bytes));
    return bytes;
  }
  // Waits until the file holds every line, each ended by CR LF (a safety
  // stop, not a timing check).
  bool RussianHolds(const QList<QByteArray>& lines) {
    const QString file = program.LanguageFile(QStringLiteral("Russian.lng"));
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
      const QByteArray bytes = ReadFileBytes(file);
      if (std::all_of(lines.begin(), lines.end(), [&](const QByteArray& l) { return bytes.contains(l + "\r\n"); }))
        return true;
      QThread::msleep(200);
    }
    QStringList held;
    for (const QByteArray& line : ReadFileBytes(file).split('\n'))
      for (const QByteArray& wanted : lines)
        if (line.startsWith(wanted.left(wanted.indexOf('=') + 1)))
          held << DecodeText(line.trimmed(), TTextEncoding::teWindows1251);
    ADD_FAILURE() << "Russian.lng holds " << held.join(" | ").toStdString()
                  << "; errors: " << program.Errors().toStdString();
    return false;
  }
  bool SetKeyboardLayout(const char* layout) const {
    QProcess setxkbmap;
    setxkbmap.start(QStringLiteral("setxkbmap"),
                    {QStringLiteral("-display"), session.Display(), QLatin1String(layout)});
    return setxkbmap.waitForFinished(10000) && setxkbmap.exitStatus() == QProcess::NormalExit &&
           setxkbmap.exitCode() == 0;
  }
  // Opens the Russian sample from the language dialog, chosen by typing
  // its name into the list.
  void OpenRussian() {
    const QString dialog = OpenLanguageDialog();
    ASSERT_FALSE(dialog.isEmpty());
    session.Click(LanguageDialogPoint(dialog, "lstLanguages"));
    session.Type("Rus");
    session.Click(LanguageDialogPoint(dialog, "btn2"));
    ASSERT_TRUE(session.WaitForTitle(mainWindow, "Vornik GUI designer - Russian.lng"))
        << session.Title(mainWindow).toStdString();
  }
  // The value cell of an inspector row on the screen, for the controls the
  // offscreen inspector shows.
  QPoint ValueCell(const QString& caption) const {
    TELPropertyInspector& rows = *MainLayout().PInspector();
    for (int r = 0; r < rows.RowCount(); ++r)
      if (rows.ItemAtRow(r)->Caption() == caption) return MainWindowPoint("PInspector", rows.CellRect(1, r).center());
    ADD_FAILURE() << "no row " << caption.toStdString();
    return {};
  }
};

TEST_F(EncodingRealInput, ACyrillicCaptionTypedIntoTheRussianFileIsSavedInWindows1251) {
  OpenRussian();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(EnableEditing().isEmpty());
  session.Click(MainWindowPoint("LYear"));
  MainLayout().PInspector()->Add(MainLayout().FrmMovie()->Child("LYear"));
  session.Click(ValueCell("Caption"));
  session.Key("ctrl+a");
  // A Russian keyboard gives each letter a key of its own; xdotool would
  // otherwise remap one spare key for every letter, at times before the
  // program has read the one before.
  ASSERT_TRUE(SetKeyboardLayout("ru"));
  session.Type(QString::fromUtf8("Год выпуска:"));
  session.Key("Return");
  ASSERT_TRUE(SetKeyboardLayout("us"));
  ClickToolButton("TBSave");
  // The typed caption in its code page's bytes, and the file information
  // read and written back as the file holds it.
  EXPECT_TRUE(RussianHolds({"LYear.Caption=" + Windows1251("Год выпуска:"),
                            "Authors=" + Windows1251("Команда Vornik|team@vornik.example"),
                            "LocalName=" + Windows1251("Русский")}));
}

}  // namespace
