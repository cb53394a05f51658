// The folder chooser, a common dialog run through the application's dialog
// service like the file, colour and font dialogs.
#pragma once

#include "toolkit/Dialogs.h"

class TFolderDialog : public TCommonDialog {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  explicit TFolderDialog(TComponent* owner) : TCommonDialog(owner) {}

  // The folder shown first; once confirmed, the folder chosen.
  QString Folder;
  QString Title;

  bool RunNative() override;
};
