// A file opened with "Load GUI" and saved unchanged keeps the heights of the
// frame's controls, whatever minimum heights the controls' fonts ask for, also
// while editing is on; a height the user makes in the designer is raised to
// the minimum.
#include "app/MainWindowFixture.h"

#include "controls/ComboBoxX.h"
#include "controls/ExtendedEdit.h"
#include "designer/DesignPanel.h"
#include "designer/Designer.h"
#include "designer/Selection.h"
#include "frame/MovieFrame.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/ActionList.h"
#include "toolkit/Buttons.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

class ControlHeights : public MainWindowTest {
 protected:
  // The "Name.Height=value" lines of the frame's section.
  QStringList Heights(const QString& file) const {
    QStringList heights;
    for (const QString& line : SectionLines(file, "TMovieFrame"))
      if (line.section('=', 0, 0).endsWith(".Height")) heights << line;
    return heights;
  }
  TControl* Child(const char* name) const { return form->FrmMovie()->Child(QString::fromLatin1(name)); }
  void Key(int key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(form->DesignPanel()->Surface().Widget(), static_cast<Qt::Key>(key), mods);
  }
};

TEST_F(ControlHeights, TheGermanSampleKeepsEveryHeight) {
  const QString file = LanguagePath("Deutsch.lng");
  ASSERT_TRUE(QFile::copy(QStringLiteral(VORNIK_SOURCE_DIR "/sample/Languages/Deutsch.lng"), file));
  const QStringList before = Heights(file);
  ASSERT_EQ(before.size(), 64);
  Open("Deutsch", TGUIChoice::LoadGUI);
  form->ActionSave()->Execute();
  EXPECT_EQ(Heights(file), before);
}

TEST_F(ControlHeights, HeightsBelowTheFontsMinimumAreKept) {
  // Heights a font would not allow for an edit, a spin edit, a combo edit
  // and a list field.
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]",
                                                     "EMedia.Height=9", "EYear.Height=15", "EURL.Height=12",
                                                     "ECategory.Height=14"});
  Open("Deutsch", TGUIChoice::LoadGUI);
  form->ActionSave()->Execute();
  const QStringList heights = Heights(file);
  for (const char* line : {"EMedia.Height=9", "EYear.Height=15", "EURL.Height=12", "ECategory.Height=14"})
    EXPECT_TRUE(heights.contains(QLatin1String(line))) << line << " in " << heights.join(" ").toStdString();
}

TEST_F(ControlHeights, AHeightMadeInTheDesignerIsRaisedToTheMinimumAndAMoveKeepsAStoredOne) {
  const QString file = WriteLanguage("Deutsch.lng", {"[FileInformation]", "Name=Deutsch", "", "[TMovieFrame]",
                                                     "EYear.Height=15", "ECategory.Height=14", "EMedia.Height=9"});
  Open("Deutsch", TGUIChoice::LoadGUI);
  // The design surface's font reaches the fields; their stored heights stay.
  form->CBLock()->SetChecked(true);
  QApplication::processEvents();
  ASSERT_TRUE(form->PDesigner()->Active());
  EXPECT_EQ(Child("EMedia")->Height(), 9);
  const struct {
    const char* name;
    int stored;
    int minimum;
  } fields[] = {{"EYear", 15, dynamic_cast<TOrqJvExCustomEdit*>(Child("EYear"))->MinHeight()},
                {"ECategory", 14, dynamic_cast<TCustomComboBoxX*>(Child("ECategory"))->MinHeight()}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.name);
    TControl* field = Child(f.name);
    ASSERT_LT(f.stored, f.minimum);
    form->PDesigner()->SelectedControls().SelectOnly(field);
    Key(Qt::Key_Right, Qt::ControlModifier);  // a move keeps the stored height
    EXPECT_EQ(field->Height(), f.stored);
    Key(Qt::Key_Up, Qt::ShiftModifier);  // a height made smaller still is raised
    EXPECT_EQ(field->Height(), f.minimum);
  }
  form->ActionSave()->Execute();
  const QStringList heights = Heights(file);
  EXPECT_TRUE(heights.contains("EMedia.Height=9"));
  EXPECT_TRUE(heights.contains(QStringLiteral("EYear.Height=%1").arg(fields[0].minimum)));
  // Back in the window's own font, too.
  form->CBLock()->SetChecked(false);
  QApplication::processEvents();
  EXPECT_EQ(Child("EMedia")->Height(), 9);
}

}  // namespace
