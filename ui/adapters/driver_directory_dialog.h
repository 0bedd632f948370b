#pragma once

#include <string>

#include "platform/entry_field.h"
#include "platform/list_controls.h"
#include "ui/animated_dialog.h"

// A dialog without animation that asks for the directory a driver is installed from, for
// an opener whose list of titles the install fills anew.
class TDriverDirectoryDialog : public TAnimatedDialog {
 protected:
  TDriverDirectoryDialog(int dialogId, int directoryFieldId, platform::Window* parent, platform::ListBox& openerList);

  // The directory as typed: blanks around it are no part of its name.
  std::string TypedDirectory() const;

  platform::EntryField* directoryField_ = nullptr;
  platform::ListBox& openerList_;
};
