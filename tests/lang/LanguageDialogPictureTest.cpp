// The language dialog over the sample installation, rendered to a picture:
// the picture is saved to the build folder (language-dialog.png) for looking
// at, and the rows, pictures, details and links must be on it.
#include "lang/LanguageFrame.h"
#include "lang/LanguageDialog.h"

#include "controls/LinkLabel.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/ImageList.h"
#include "toolkit/Label.h"
#include "toolkit/ListView.h"

#include "support/RecordingDialogs.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>

namespace {

// Counts the pixels in rect, both edges included, that equal color exactly; QRect's right() and
// bottom() are the last column and row, so the loops use <=. The test uses it to ask whether a
// link was drawn in a given colour anywhere in an area.
int Count(const QImage& image, const QRect& rect, const QColor& color) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) n += image.pixelColor(x, y) == color;
  return n;
}

// Points the global Settings at fresh preferences and the program folder at the sample
// installation, then puts back the previous pointer, folder and current directory once the picture
// is saved.
TEST(LanguageDialogPicture, SampleInstallationWithARowSelected) {
  const QString programFolder = ProgramFolder();
  const QString currentDir = QDir::currentPath();
  TSettings settings;
  TSettings* previous = Settings;
  Settings = &settings;
  SetProgramFolder(QStringLiteral(VORNIK_SOURCE_DIR "/sample/"));
  // The language is stored as a file name without its extension, so this preselects Francais.lng,
  // whose row caption is the Name from its information block, French.
  settings.Language = "Francais";
  ScopedDialogs dialogs;
  TLanguageWin dialog(nullptr);
  QImage picture;
  // The checks run inside answerModal, while Execute shows the dialog, because the rows and layout
  // exist only then; processEvents lets pending layout and painting finish first.
  dialogs->answerModal = [&](TCustomForm&) {
    QApplication::processEvents();
    TLanguageFrame* frame = dialog.LanguageFrame();
    TListView* list = frame->LstLanguages();
    QStringList captions;
    for (int i = 0; i < list->Items().Count(); ++i) captions << list->Items().Item(i)->Caption();
    // "?" is the caption of a sample file whose information block cannot be read.
    EXPECT_TRUE(captions.contains("English") && captions.contains("French") && captions.contains("Spanish") &&
                captions.contains("?"))
        << captions.join(", ").toStdString();
    ASSERT_NE(list->Selected(), nullptr);
    EXPECT_EQ(list->Selected()->Caption(), "French");
    EXPECT_GE(list->Selected()->ImageIndex(), 0);
    EXPECT_EQ(frame->LblVersionText()->Caption(), "1.1");
    // The mouse rests on the second author's address.
    TOrqJvLinkLabel* madeBy = frame->LblMadebyText();
    // Painting the label once with grab lays out its text, so the link nodes read below have area
    // rectangles.
    madeBy->Widget()->grab();
    TNodeEnumerator links = madeBy->Tree().TopLevelNodes(TLinkNode::StaticClass());
    // Skips the first top-level link, the first author's address, so the next node is the second
    // one.
    links.GetNext();
    TRectEnumerator rects = static_cast<TAreaNode*>(links.GetNext())->AreaRects();
    QRect second;
    while (rects.HasNext() && second.isEmpty()) second = rects.GetNext();
    // A buttonless move over the centre of the first non-empty rectangle makes that link hot,
    // which the layout test sets to red.
    QMouseEvent move(QEvent::MouseMove, second.center(), madeBy->Widget()->mapToGlobal(second.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(madeBy->Widget(), &move);
    picture = dialog.Widget()->grab().toImage();
    // The link rectangles are in label coordinates; origin shifts them into the coordinates of the
    // dialog picture.
    const QPoint origin = madeBy->Widget()->mapTo(dialog.Widget(), QPoint(0, 0));
    EXPECT_GT(Count(picture, second.translated(origin), QColor(255, 0, 0)), 0);
    // The label geometry is relative to its parent, hence the parent's offset; the comment links
    // are drawn in blue, the normal link colour.
    const QRect comments = frame->LblCommentsText()->Widget()->geometry().translated(
        frame->LblCommentsText()->Widget()->parentWidget()->mapTo(dialog.Widget(), QPoint(0, 0)));
    EXPECT_GT(Count(picture, comments, QColor(0, 0, 255)), 0);
    // Ends Execute from inside the modal answer; without it the dialog would stay open.
    dialog.SetModalResult(mrCancel);
  };
  dialog.Execute();
  ASSERT_FALSE(picture.isNull());
  picture.save(QStringLiteral(VORNIK_BINARY_DIR "/language-dialog.png"));
  Settings = previous;
  SetProgramFolder(programFolder);
  QDir::setCurrent(currentDir);
}

}  // namespace
