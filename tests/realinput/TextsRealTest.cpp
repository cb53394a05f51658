// The Texts window used with real input: Ctrl+T, the state filter, a
// translation typed into a cell and saved with Ctrl+S in that window, and
// Ctrl+Z there taking a typed text back.
#include "realinput/RealInputFixture.h"

#include "app/TextsWindow.h"
#include "toolkit/ComboBox.h"
#include "toolkit/TableView.h"

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QTableView>
#include <QThread>

namespace {

class TextsRealTest : public RealInputTest {
 protected:
  // Waits until the file holds the line (a safety stop, not a timing check).
  bool WaitForLine(const QString& file, const QByteArray& line) const {
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
      if (ReadFileBytes(file).contains(line)) return true;
      QThread::msleep(100);
    }
    return false;
  }
  // A point of the Texts window on the screen, from the same window built
  // here over the same files with the same filter.
  QPoint TextsPoint(const QString& window, const QPoint& inWindow) const {
    return session.Geometry(window).topLeft() + inWindow;
  }
};

TEST_F(TextsRealTest, ATranslationTypedInTheTextsWindowIsSavedAndCtrlZTakesOneBack) {
  const QString file = program.LanguageFile(QStringLiteral("Deutsch.lng"));
  const QString dialog = OpenLanguageDialog();
  ASSERT_FALSE(dialog.isEmpty());
  session.Click(LanguageDialogPoint(dialog, "lstLanguages"));
  session.Type(QStringLiteral("D"));
  session.Click(LanguageDialogPoint(dialog, "btn2"));
  ASSERT_TRUE(session.WaitForTitle(mainWindow, QStringLiteral("Vornik GUI designer - Deutsch.lng")));
  // A first save with a version of our own, to know when it is on disk
  // (the file-information fields take input while editing is on).
  ASSERT_FALSE(EnableEditing().isEmpty());
  session.Click(MainWindowPoint("EVersion"));
  session.Key(QStringLiteral("ctrl+a"));
  session.Type(QStringLiteral("7.7"));
  session.Key(QStringLiteral("ctrl+s"));
  ASSERT_TRUE(WaitForLine(file, "Version=7.7\r\n"));
  const QByteArray baseline = ReadFileBytes(file);

  session.Key(QStringLiteral("ctrl+t"));
  const QString texts = ExpectWindow(QStringLiteral("Texts - Deutsch.lng"));
  ASSERT_FALSE(texts.isEmpty());
  // The same window here, to learn where its controls and rows are.
  TTextsWindow layout(nullptr);
  layout.Open(file, program.Folder() + QStringLiteral("/Languages"));
  layout.StateBox()->SetItemIndex(layout.StateBox()->Items().IndexOf(QStringLiteral("Same as reference")));
  layout.StateBox()->OnChange(layout.StateBox());
  const QRect state = layout.StateBox()->BoundsRect().translated(layout.StateBox()->Parent()->BoundsRect().topLeft());
  QTableView* view = layout.Table()->View();
  view->resize(layout.Table()->Width(), layout.Table()->Height());
  const QPoint tableAt = layout.Table()->BoundsRect().topLeft() + view->viewport()->geometry().topLeft();
  const QPoint firstCell =
      tableAt + view->visualRect(view->model()->index(0, TTextsModel::colTranslation)).center();
  ASSERT_EQ(view->model()->index(0, TTextsModel::colKey).data().toString(), QStringLiteral("Label5.Caption"));

  session.Click(TextsPoint(texts, state.center()));
  session.Type(QStringLiteral("Same"));
  session.Key(QStringLiteral("Return"));
  // A key typed on a selected cell starts its editor with that text.
  session.Click(TextsPoint(texts, firstCell));
  session.Type(QStringLiteral("Fassung:"));
  session.Key(QStringLiteral("Return"));
  // The row is translated now and leaves the filter; the next one takes its
  // place, and what is typed there is taken back.
  session.Click(TextsPoint(texts, firstCell));
  session.Type(QStringLiteral("kbit/s"));
  session.Key(QStringLiteral("Return"));
  session.Key(QStringLiteral("ctrl+z"));
  session.Key(QStringLiteral("ctrl+s"));
  ASSERT_TRUE(WaitForLine(file, "Label5.Caption=Fassung:\r\n"));
  QByteArray expected = baseline;
  expected.replace("Label5.Caption=Version:\r\n", "Label5.Caption=Fassung:\r\n");
  EXPECT_EQ(QString::fromUtf8(ReadFileBytes(file)), QString::fromUtf8(expected));
}

}  // namespace
