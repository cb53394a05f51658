// The design surface used with real input: "Enable editing", a drag of the
// Media Label field, the keys that move and resize by a pixel, the star
// image that keeps its size, the component list and the control hint; Ctrl+Z
// and Ctrl+Y over a drag, Ctrl+S, a field that snaps to another's edge, a
// click whose hand jitters, Escape during a resize begun from another
// field, and the control hint below a large pointer.
#include "realinput/RealInputFixture.h"

#include "app/MainWindow.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyInspector.h"

#include "support/TestSupport.h"

namespace {

class DesignerRealTest : public RealInputTest {
 protected:
  void SetUp() override {
    RealInputTest::SetUp();
    if (HasFatalFailure()) return;
    OpenEnglish();
    if (HasFatalFailure()) return;
    frameSelected = EnableEditing();
    ASSERT_FALSE(frameSelected.isEmpty());
  }
  // Moves the Media Label field a pixel right and saves, so that the file
  // holds the layout; the Left, Top, Width and Height lines of the controls
  // then.
  QStringList SaveLayoutOf(const QStringList& controls) {
    session.Click(MainWindowPoint("EMedia"));
    session.Key("ctrl+Right");
    if (!SaveAndWaitFor({"EMedia.Left=105"})) return {};
    QStringList lines;
    for (const QByteArray& line : ReadFileBytes(program.LanguageFile("English.lng")).split('\n'))
      for (const QString& control : controls)
        for (const char* key : {".Left=", ".Top=", ".Width=", ".Height="})
          if (line.startsWith(control.toLatin1() + key)) lines << QString::fromLatin1(line.trimmed());
    return lines;
  }
  QByteArray frameSelected;
};

TEST_F(DesignerRealTest, ADragAndTheKeysArrangeTheMediaFieldAndSaveWritesIt) {
  // 2.5 and 1.5 grid steps go to 2 steps each; no neighbour's line is near
  // enough there to snap to.
  const QPoint media = MainWindowPoint("EMedia");
  session.Drag(media, media + QPoint(20, 12));
  ASSERT_TRUE(SaveAndWaitFor({"EMedia.Left=120", "EMedia.Top=21", "EMedia.Width=180", "EMedia.Height=21"}));
  // The field is still selected and the surface has the keys.
  session.Key("ctrl+Right");
  session.Key("shift+Down");
  // The star image moves but keeps its size.
  const QPoint star = MainWindowPoint("StarRating");
  session.Click(star);
  session.Key("shift+Down");
  session.Key("shift+Right");
  session.Key("ctrl+Left");
  EXPECT_TRUE(SaveAndWaitFor({"EMedia.Left=121", "EMedia.Top=21", "EMedia.Width=180", "EMedia.Height=22",
                              "StarRating.Left=351", "StarRating.Top=54", "StarRating.Width=200",
                              "StarRating.Height=20"}));
}

TEST_F(DesignerRealTest, CtrlZPutsTheDraggedMediaFieldBackAndCtrlYMovesItAgain) {
  const QPoint media = MainWindowPoint("EMedia");
  session.Drag(media, media + QPoint(20, 12));
  ASSERT_TRUE(SaveAndWaitFor({"EMedia.Left=120", "EMedia.Top=21"}));
  session.Key("ctrl+z");
  ASSERT_TRUE(SaveAndWaitFor({"EMedia.Left=104", "EMedia.Top=5", "EMedia.Width=180"}));
  session.Key("ctrl+y");
  EXPECT_TRUE(SaveAndWaitFor({"EMedia.Left=120", "EMedia.Top=21", "EMedia.Width=180"}));
}

TEST_F(DesignerRealTest, ALengthFieldDraggedNearTheSizeFieldsLeftEdgeLandsAlignedWithIt) {
  // 125 pixels right puts the field's left edge 2 pixels short of the size
  // field's (407); the grid alone would give 408.
  const QPoint length = MainWindowPoint("ELength");
  session.Drag(length, length + QPoint(125, 0));
  EXPECT_TRUE(SaveAndWaitFor({"ELength.Left=407", "ELength.Top=221", "ESize.Left=407"}));
}

TEST_F(DesignerRealTest, CtrlSWritesTheTypedVersion) {
  session.Click(MainWindowPoint("EVersion"));
  session.Key("ctrl+a");
  session.Type("9.8.7");
  session.Key("ctrl+s");
  EXPECT_TRUE(FileHolds({"Version=9.8.7"}));
}

TEST_F(DesignerRealTest, AClickOnTheMediaFieldShowsItInTheComponentList) {
  session.Click(MainWindowPoint("EMedia"));
  const QByteArray afterClick = ComponentListOtherThan(frameSelected);
  ASSERT_FALSE(afterClick.isEmpty());
  session.Click(MainWindowPoint("EYear"));
  const QByteArray year = ComponentListOtherThan(afterClick);
  // The entry chosen by its text in the list, then the focus given to the
  // Version field (which changes no selection): the list shows the same
  // picture as after the click on the field, and the field is what the
  // designer selected, since a Left typed into the inspector moves it.
  session.Click(MainWindowPoint("CBNames"));
  session.Type("EMedia:");
  session.Key("Return");
  session.Click(MainWindowPoint("EVersion"));
  EXPECT_EQ(ComponentListOtherThan(year), afterClick);
  MainLayout().PInspector()->Add(MainLayout().FrmMovie()->Child("EMedia"));
  session.Click(InspectorCell("Left", 1));
  session.Type("200");
  session.Key("Return");
  EXPECT_TRUE(SaveAndWaitFor({"EMedia.Left=200", "EYear.Left=104"}));
}

// The program runs with a pointer size of its own.
class LargePointerRealTest : public DesignerRealTest {
 protected:
  LargePointerRealTest() { qputenv("XCURSOR_SIZE", "48"); }
  ~LargePointerRealTest() override { qunsetenv("XCURSOR_SIZE"); }
};

TEST_F(LargePointerRealTest, RestingOnTheMediaFieldShowsItsNameAndClassBelowThePointer) {
  const QPoint media = MainWindowPoint("EMedia");
  session.MoveTo(media + QPoint(-20, 0));
  session.MoveTo(media);
  const QString hint = ExpectWindow("EMedia: TEdit");
  ASSERT_FALSE(hint.isEmpty());
  EXPECT_EQ(session.Geometry(hint).topLeft(), media + QPoint(0, 48));
}

TEST_F(DesignerRealTest, AClickWhoseHandJittersMovesAndResizesNothing) {
  const QStringList before = SaveLayoutOf({"LDescription", "ELength"});
  ASSERT_EQ(before.size(), 8);
  // The Description label is a pixel left of the Subtitles label, and the
  // Length field's bottom edge a pixel or two above the labels' bottoms
  // and the URL field's top: a pixel right on the label or two down on the
  // bottom handle would snap to them.
  const QPoint label = MainWindowPoint("LDescription");
  session.Drag(label, label + QPoint(1, 0));
  session.Click(MainWindowPoint("ELength"));
  const QPoint bottomHandle = MainWindowPoint("ELength", QPoint(27, 19));
  session.Drag(bottomHandle, bottomHandle + QPoint(0, 2));
  // A change elsewhere makes Save write the layout.
  session.Click(MainWindowPoint("EMedia"));
  session.Key("ctrl+Right");
  EXPECT_TRUE(SaveAndWaitFor(QStringList{"EMedia.Left=106"} + before));
}

TEST_F(DesignerRealTest, EscapeCancelsAResizeBegunWhileTheInspectorHadTheKeys) {
  const QStringList before = SaveLayoutOf({"ELength"});
  ASSERT_EQ(before.size(), 4);
  session.Click(MainWindowPoint("ELength"));
  // The name of the inspector's first row: the inspector takes the keys.
  session.Click(MainWindowPoint("PInspector", QPoint(20, 8)));
  const QPoint handle = MainWindowPoint("ELength", QPoint(27, 19));
  auto at = [](const QPoint& p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
  // Escape comes while the button is still down.
  session.XDoTool(QStringList{"mousemove"} << at(handle) << "sleep" << "0.2" << "mousedown" << "1" << "sleep" << "0.2"
                                           << "mousemove" << at(handle + QPoint(0, 20)) << "sleep" << "0.2"
                                           << "mousemove" << at(handle + QPoint(0, 40)) << "sleep" << "0.3" << "key"
                                           << "Escape" << "sleep" << "0.3" << "mouseup" << "1");
  session.Click(MainWindowPoint("EMedia"));
  session.Key("ctrl+Right");
  EXPECT_TRUE(SaveAndWaitFor(QStringList{"EMedia.Left=106"} + before));
}

}  // namespace
