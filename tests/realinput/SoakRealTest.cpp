// A seeded soak with real input: English opened, editing on, then N random
// actions on the real window (clicks, drags and Shift-clicks on the design
// surface, clicks and typing in the inspector, arrow keys with and without
// Ctrl or Shift, Tab, Delete, undo and redo, the arrange keys, the context
// menu, Escape for any dialog that opens). Afterwards the program is alive,
// undoing everything gives back the layout as opened and redoing everything
// the layout the run reached (with any steps it left undone redone), byte for
// byte in the saved file, and every language file still reads with --check.
//
// VORNIK_SOAK_SEED and VORNIK_SOAK_ACTIONS choose the run (seed 1 and 200
// actions by default); the seed is printed, and a failing seed replays the
// same actions.
#include "realinput/RealInputFixture.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

namespace {

int EnvironmentNumber(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

// The lines of the "TMovieFrame" section: the frame's layout and captions.
QByteArray FrameSection(const QByteArray& file) {
  const qsizetype start = file.indexOf("[TMovieFrame]\r\n");
  if (start < 0) return {};
  const qsizetype end = file.indexOf("\r\n[", start + 1);
  return file.mid(start, end < 0 ? -1 : end - start);
}

// The lines of `a` that `b` lacks and those of `b` that `a` lacks, for a
// failure message that shows what differs.
std::string Difference(const QByteArray& a, const QByteArray& b) {
  const QList<QByteArray> left = a.split('\n');
  const QList<QByteArray> right = b.split('\n');
  std::string text;
  for (const QByteArray& line : left)
    if (!right.contains(line)) text += "- " + line.trimmed().toStdString() + "\n";
  for (const QByteArray& line : right)
    if (!left.contains(line)) text += "+ " + line.trimmed().toStdString() + "\n";
  return text;
}

class SoakRealTest : public RealInputTest {
 protected:
  // A point inside a screen rectangle, a few pixels from its edges.
  QPoint Inside(const QRect& r) {
    return {Uniform(r.left() + 2, r.right() - 2), Uniform(r.top() + 2, r.bottom() - 2)};
  }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(Uniform(0, static_cast<int>(from.size()) - 1))];
  }

  // Closes what a random action may have opened: a message box (titled
  // with the program's name) or another dialog (Escape, and Enter for a box
  // that has no Escape button). Hint windows, titled with their text, stay.
  void CloseDialogs() {
    static const QStringList dialogTitles = {kMainTitle, kLanguageTitle, QStringLiteral("Save As")};
    for (int attempt = 0; attempt < 4; ++attempt) {
      const QStringList titles = session.VisibleTitles();
      const bool open = std::any_of(titles.begin(), titles.end(),
                                    [&](const QString& t) { return dialogTitles.contains(t); });
      if (!open) return;
      ++dialogsClosed;
      session.Key(attempt < 2 ? QStringLiteral("Escape") : QStringLiteral("Return"));
      QThread::msleep(100);
    }
  }

  void ShiftClick(const QPoint& at) {
    session.XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "keydown", "shift", "click",
                     "1", "keyup", "shift"});
  }
  void QuickDrag(const QPoint& from, const QPoint& to) {
    const QPoint middle = (from + to) / 2;
    session.XDoTool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1", "sleep",
                     "0.05", "mousemove", QString::number(middle.x()), QString::number(middle.y()), "sleep", "0.05",
                     "mousemove", QString::number(to.x()), QString::number(to.y()), "sleep", "0.05", "mouseup", "1"});
  }

  // One random action; its name, for the log.
  QString Act() {
    const QRect panel = MainWindowRect("DesignPanel");
    const QRect inspector = MainWindowRect("PInspector");
    static const std::vector<QString> moveKeys = {"Left", "Right", "Up", "Down"};
    static const std::vector<QString> modifiers = {"", "ctrl+", "shift+"};
    static const std::vector<QString> arrangeKeys = {"ctrl+alt+l", "ctrl+alt+r", "ctrl+alt+t", "ctrl+alt+b",
                                                     "ctrl+alt+c", "ctrl+alt+m", "ctrl+alt+w", "ctrl+alt+h",
                                                     "ctrl+alt+s", "shift+ctrl+alt+h", "shift+ctrl+alt+v"};
    static const std::vector<QString> typed = {"0", "8", "120", "-5", "99999", "2147483647", "abc", "Caption", "1",
                                               "[akLeft]", "False"};
    switch (Uniform(0, 11)) {
      case 0: {
        const QPoint at = Inside(panel);
        session.Click(at);
        return QStringLiteral("click");
      }
      case 1: {
        const QPoint from = Inside(panel);
        QuickDrag(from, from + QPoint(Uniform(-60, 60), Uniform(-40, 40)));
        return QStringLiteral("drag");
      }
      case 2: ShiftClick(Inside(panel)); return QStringLiteral("shift-click");
      case 3:
      case 4: {
        session.Click(Inside(inspector));
        session.Type(Pick(typed));
        session.Key(Uniform(0, 3) == 0 ? QStringLiteral("Escape") : QStringLiteral("Return"));
        return QStringLiteral("inspector");
      }
      case 5:
      case 6: {
        session.Key(Pick(modifiers) + Pick(moveKeys));
        return QStringLiteral("arrow");
      }
      case 7: session.Key(Uniform(0, 1) ? QStringLiteral("Tab") : QStringLiteral("Delete")); return QStringLiteral("tab/delete");
      case 8: session.Key(Uniform(0, 1) ? QStringLiteral("ctrl+z") : QStringLiteral("ctrl+y")); return QStringLiteral("undo/redo");
      case 9: session.Key(Pick(arrangeKeys)); return QStringLiteral("arrange");
      case 10: {
        const QPoint at = Inside(panel);
        session.XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"});
        QThread::msleep(150);
        QStringList keys;
        for (int i = Uniform(0, 8); i > 0; --i) keys << QStringLiteral("Down");
        keys << (Uniform(0, 4) == 0 ? QStringLiteral("Escape") : QStringLiteral("Return"));
        session.XDoTool(QStringList{"key"} + keys);
        return QStringLiteral("menu");
      }
      default: session.Key(QStringLiteral("Escape")); return QStringLiteral("escape");
    }
  }

  // Leaves any text field: a click on a bare part of the frame, below its
  // design height.
  void FocusTheSurface() {
    const QRect panel = MainWindowRect("DesignPanel");
    session.Key(QStringLiteral("Escape"));
    session.Click(QPoint(panel.center().x(), panel.bottom() - 40));
  }

  // Saves with a version only this save writes and waits for it; the frame's
  // section of the file then.
  QByteArray SaveFrame(const QString& marker) {
    CloseDialogs();
    // A drop-down or menu left open goes first.
    session.Key(QStringLiteral("Escape"));
    session.Click(MainWindowPoint("EVersion"));
    session.Key(QStringLiteral("ctrl+a"));
    session.Type(marker);
    session.Key(QStringLiteral("ctrl+s"));
    CloseDialogs();
    if (!FileHolds({QStringLiteral("Version=") + marker})) return {};
    FocusTheSurface();
    return FrameSection(ReadFileBytes(program.LanguageFile(QStringLiteral("English.lng"))));
  }

  std::mt19937 random;
  int dialogsClosed = 0;
};

TEST_F(SoakRealTest, RandomInputLeavesTheProgramAliveAndUndoAndRedoExact) {
  const int seed = EnvironmentNumber("VORNIK_SOAK_SEED", 1);
  const int actions = EnvironmentNumber("VORNIK_SOAK_ACTIONS", 200);
  random.seed(static_cast<std::mt19937::result_type>(seed));
  std::printf("soak: seed %d, %d actions\n", seed, actions);
  RecordProperty("seed", seed);
  RecordProperty("actions", actions);

  OpenEnglish();
  ASSERT_FALSE(EnableEditing().isEmpty());
  // The layout as opened, written as a layout: a drag taken back marks it
  // modified without moving anything.
  const QPoint media = MainWindowPoint("EMedia");
  session.Drag(media, media + QPoint(20, 12));
  session.Key(QStringLiteral("ctrl+z"));
  const QByteArray opened = SaveFrame(QStringLiteral("soak-opened"));
  ASSERT_TRUE(opened.contains("EMedia.Left=104\r\n")) << opened.left(600).toStdString();

  std::map<QString, int> counts;
  for (int i = 0; i < actions; ++i) {
    ++counts[Act()];
    QThread::msleep(30);
    if (i % 5 == 4) CloseDialogs();
    ASSERT_TRUE(program.Running()) << "the program ended at action " << i + 1 << " of seed " << seed << ": "
                                   << program.Errors().toStdString();
  }
  QString summary;
  for (const auto& [name, count] : counts) summary += QStringLiteral(" %1 %2").arg(name).arg(count);
  std::printf("soak: seed %d:%s; %d dialogs closed\n", seed, qPrintable(summary), dialogsClosed);

  // The run may end with steps undone (Ctrl+Z, the menu's Undo); the layout
  // it reached is taken with them redone, where every step is.
  CloseDialogs();
  FocusTheSurface();
  for (int i = 0; i < actions + 10; ++i) session.Key(QStringLiteral("ctrl+y"));
  const QByteArray reached = SaveFrame(QStringLiteral("soak-reached"));
  ASSERT_FALSE(reached.isEmpty());
  // The run changed the layout, so undo and redo have something to prove.
  EXPECT_NE(reached, opened) << "seed " << seed;
  // Every step back, then every step forward again; more presses than
  // steps change nothing.
  for (int i = 0; i < actions + 10; ++i) session.Key(QStringLiteral("ctrl+z"));
  const QByteArray undone = SaveFrame(QStringLiteral("soak-undone"));
  EXPECT_TRUE(undone == opened) << "seed " << seed << ", undone against opened:\n" << Difference(opened, undone);
  for (int i = 0; i < actions + 10; ++i) session.Key(QStringLiteral("ctrl+y"));
  const QByteArray redone = SaveFrame(QStringLiteral("soak-redone"));
  EXPECT_TRUE(redone == reached) << "seed " << seed << ", redone against reached:\n" << Difference(reached, redone);
  ASSERT_TRUE(program.Running());

  const QDir languages(QDir(program.Folder()).filePath(QStringLiteral("Languages")));
  for (const QString& name : languages.entryList({QStringLiteral("*.lng")}, QDir::Files)) {
    QProcess check;
    check.start(QStringLiteral(VORNIK_PROGRAM), {QStringLiteral("--check"), languages.filePath(name)});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << name.toStdString() << ": " << check.readAll().toStdString();
  }
}

}  // namespace
