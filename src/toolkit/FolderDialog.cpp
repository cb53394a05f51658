/*
 * Registers TFolderDialog under TCommonDialog's class info and runs a Qt folder picker that opens
 * in Folder and shows Title when these are set.
 */
#include "toolkit/FolderDialog.h"

#include <QFileDialog>

const TClassInfo& TFolderDialog::StaticClass() {
  static const TClassInfo info("TFolderDialog", &TCommonDialog::StaticClass());
  return info;
}

bool TFolderDialog::RunNative() {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (!Title.isEmpty()) dialog.setWindowTitle(Title);
  if (!Folder.isEmpty()) dialog.setDirectory(Folder);
  // Cancel, or an accepted dialog with no selection, returns false and leaves Folder as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  Folder = dialog.selectedFiles().first();
  return true;
}
