// The program on a screen with desktop scaling 2 (QT_SCALE_FACTOR=2, as on a
// 4K screen): Open, "Enable editing", a drag that selects and moves a field
// and a value typed into the inspector work as at 1x, with every point twice as
// far from the window's corner. Screen grabs of the inspector and of the
// design surface with the selected field are saved for looking at.
#include "realinput/RealInputFixture.h"

#include "app/MainWindow.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyInspector.h"

#include <QImage>

namespace {

class ScreenScaleRealTest : public RealInputTest {
 protected:
  ScreenScaleRealTest() : RealInputTest(2) {}

  // Saves a grab of a screen area as VORNIK_BINARY_DIR/NAME.png; the
  // picture, empty when the grab failed.
  QImage SaveGrab(const QRect& area, const char* name) const {
    const QImage picture = QImage::fromData(session.Grab(area), "PPM");
    if (!picture.isNull()) picture.save(QStringLiteral(VORNIK_BINARY_DIR "/%1.png").arg(QLatin1String(name)));
    return picture;
  }
  // The value cell of the row with that caption on the screen, from the
  // same rows built offscreen.
  QPoint ValueCell(const QString& caption) const {
    TELPropertyInspector& rows = *MainLayout().PInspector();
    for (int r = 0; r < rows.RowCount(); ++r)
      if (rows.ItemAtRow(r)->Caption() == caption) return MainWindowPoint("PInspector", rows.CellRect(1, r).center());
    ADD_FAILURE() << "no row " << caption.toStdString();
    return {};
  }
};

TEST_F(ScreenScaleRealTest, OpenSelectDragAndTypeWorkAtTwiceTheScale) {
  // The window has twice its logical size in pixels of the screen.
  EXPECT_EQ(session.Geometry(mainWindow).size(), MainLayout().Widget()->size() * 2);
  OpenEnglish();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(EnableEditing().isEmpty());
  // The press selects the field and drags it: 20 and 12 pixels of the
  // layout, 2.5 and 1.5 grid steps, go to 2 steps each, as at 1x.
  const QPoint media = MainWindowPoint("EMedia");
  session.Drag(media, media + QPoint(40, 24));
  MainLayout().PInspector()->Add(MainLayout().FrmMovie()->Child(QStringLiteral("EMedia")));
  ASSERT_TRUE(SaveAndWaitFor({"EMedia.Left=120", "EMedia.Top=21", "EMedia.Width=180", "EMedia.Height=21"}));
  const QRect surround = MainWindowRect("EMedia").adjusted(-40, -30, 40, 30);
  EXPECT_FALSE(SaveGrab(surround, "realinput-2x-selected-field").isNull());
  session.Click(ValueCell(QStringLiteral("Width")));
  session.Type("200");
  session.Key("Return");
  EXPECT_TRUE(SaveAndWaitFor({"EMedia.Left=120", "EMedia.Width=200"}));
  EXPECT_FALSE(SaveGrab(MainWindowRect("PInspector"), "realinput-2x-inspector").isNull());
  EXPECT_FALSE(SaveGrab(session.Geometry(mainWindow), "realinput-2x-window").isNull());
}

}  // namespace
