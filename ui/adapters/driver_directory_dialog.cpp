/*
 * Base for dialogs that ask for a driver directory: the constructor looks up the entry field once,
 * and later reads go through that pointer.
 */
#include "ui/adapters/driver_directory_dialog.h"

#include "platform/text.h"

TDriverDirectoryDialog::TDriverDirectoryDialog(int dialogId, int directoryFieldId, platform::Window* parent,
                                               platform::ListBox& openerList)
    : TAnimatedDialog(dialogId, parent, parent, 0, 0, 0), openerList_(openerList) {
  directoryField_ = Find<platform::EntryField>(directoryFieldId);
}

// A dialog without the field gives an empty string.
std::string TDriverDirectoryDialog::TypedDirectory() const {
  return directoryField_ != nullptr ? platform::Strip(directoryField_->Text()) : std::string();
}
