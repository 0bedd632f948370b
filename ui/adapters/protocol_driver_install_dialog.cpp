/*
 * Copies the protocol drivers found under a typed directory and then rebuilds the opener's
 * catalogue and list. Command 1 runs Install, which collects entries_, copies them to the current
 * targets and refreshes the opener only after the copy has succeeded. A failure at either step
 * shows a message and leaves the opener's list and catalogue as they were.
 */
#include "ui/adapters/protocol_driver_install_dialog.h"

#include "core/texts.h"
#include "core/transport_source.h"
#include "platform/message_box.h"
#include "ui/adapters/driver_copy.h"

namespace {

constexpr int kDialog = 4350;
constexpr int kDirectoryField = 4358;

}  // namespace

TProtocolDriverInstallDialog::TProtocolDriverInstallDialog(platform::Window* parent, platform::ListBox& openerList,
                                                           ProtocolNifCatalogue& catalogue)
    : TDriverDirectoryDialog(kDialog, kDirectoryField, parent, openerList), catalogue_(catalogue) {}

TProtocolDriverInstallDialog::~TProtocolDriverInstallDialog() = default;

void TProtocolDriverInstallDialog::ScanDirectory(const std::string& directory) { entries_.ScanDirectory(directory); }

int TProtocolDriverInstallDialog::WalkDirectories(const std::string& directory, int depth) {
  return entries_.WalkDirectories(directory, depth);
}

bool TProtocolDriverInstallDialog::HandleCommand(platform::Event& event) {
  // A failed install ends the command here, so the base class does not get it.
  if (event.id == 1 && !Install()) return true;
  return TAnimatedDialog::HandleCommand(event);
}

bool TProtocolDriverInstallDialog::Install() {
  // Each try looks at the directory afresh.
  while (entries_.Count() > 0) entries_.RemoveAt(0);
  const std::string folder = WithFinalBackslash(TypedDirectory());
  // The folder itself is scanned first, then the walk starts from it at depth 0; both add to
  // entries_.
  ScanDirectory(folder);
  WalkDirectories(folder, 0);
  // A folder without a protocol driver installs nothing: closing as after an install would
  // say that one was installed, so the dialog stays open for another folder.
  if (entries_.Count() == 0) {
    platform::ShowMessageBox(this, LoadAndSubstitute(kNoProtocolNifFound, {{"%DIRECTORY", folder}}), Title(),
                             platform::MessageBoxStyle::kWarning, platform::MessageBoxButtons::kOk);
    return false;
  }
  const DriverTargets targets = CurrentDriverTargets();
  const DriverCopy copy = DriverCopy::ForProtocols(entries_, targets);
  std::string failedFile;
  if (!copy.CarryOut(failedFile)) {
    platform::ShowMessageBox(this, copy.RefusalText(failedFile), Title(), platform::MessageBoxStyle::kError,
                             platform::MessageBoxButtons::kOk);
    return false;
  }
  // Set only once the files are copied, so a failed try leaves the source drive unchanged.
  if (targets.transportConfigured) sourceDrive() = targets.transportDrive;

  openerList_.RemoveAll();
  while (catalogue_.Count() > 0) catalogue_.RemoveAt(0);
  catalogue_.Fill();
  for (ProtocolNifEntry* entry = catalogue_.First(); entry != nullptr; entry = catalogue_.Next()) {
    if (entry->valid != 0) openerList_.Append(entry->title);
  }
  openerList_.Select(0);
  return true;
}
