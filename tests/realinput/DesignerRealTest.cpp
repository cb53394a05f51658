// The design surface used with real input: "Enable editing", a drag of the
// Media Label field, the keys that move and resize by a pixel, the star
// image that keeps its size, the component list and the control hint; Ctrl+Z
// and Ctrl+Y over a drag, Ctrl+S, and a field that snaps to another's edge.
#include "realinput/RealInputFixture.h"

#include "app/MainWindow.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyInspector.h"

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

TEST_F(DesignerRealTest, RestingOnTheMediaFieldShowsItsNameAndClass) {
  session.MoveTo(MainWindowPoint("EMedia") + QPoint(-20, 0));
  session.MoveTo(MainWindowPoint("EMedia"));
  EXPECT_FALSE(ExpectWindow("EMedia: TEdit").isEmpty());
}

}  // namespace
