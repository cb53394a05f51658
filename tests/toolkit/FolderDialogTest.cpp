// The folder chooser shown for real: the folder it starts in, the title, and
// the folder chosen or nothing on cancel.
#include "toolkit/FolderDialog.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <functional>

namespace {

// Answers the chooser once it shows, with its window at hand.
void WhenShown(const std::function<void(QFileDialog&)>& answer) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!shown) return;
    timer->stop();
    timer->deleteLater();
    answer(*shown);
  });
  timer->start(10);
}

class FolderDialog : public TempDirTest {};

TEST_F(FolderDialog, TheChooserStartsInTheFolderAndGivesTheOneChosen) {
  QDir().mkpath(Path("start/inner"));
  TFolderDialog dialog(nullptr);
  dialog.Title = "Choose the catalog folder";
  dialog.Folder = Path("start");
  WhenShown([this](QFileDialog& shown) {
    EXPECT_EQ(shown.windowTitle(), "Choose the catalog folder");
    EXPECT_EQ(shown.directory().absolutePath(), Path("start"));
    EXPECT_EQ(shown.fileMode(), QFileDialog::Directory);
    shown.selectFile(Path("start/inner"));
    static_cast<QDialog&>(shown).accept();  // the file dialog's own accept is protected
  });
  EXPECT_TRUE(dialog.RunNative());
  EXPECT_EQ(dialog.Folder, Path("start/inner"));
}

TEST_F(FolderDialog, CancelKeepsTheFolder) {
  TFolderDialog dialog(nullptr);
  dialog.Folder = DirPath();
  WhenShown([](QFileDialog& shown) { shown.reject(); });
  EXPECT_FALSE(dialog.RunNative());
  EXPECT_EQ(dialog.Folder, DirPath());
}

}  // namespace
