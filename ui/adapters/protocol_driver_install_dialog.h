#pragma once

#include <string>

#include "network/nif_catalogue.h"
#include "platform/list_controls.h"
#include "ui/adapters/driver_directory_dialog.h"
#include "ui/adapters/driver_source_entry.h"

// Asks for a directory and installs every protocol NIF found under it with its drivers;
// the opener's list and catalogue are then filled again from the protocol directories.
class TProtocolDriverInstallDialog : public TDriverDirectoryDialog {
 public:
  static constexpr unsigned kNoProtocolNifFound = 4372;   // "%DIRECTORY"

  TProtocolDriverInstallDialog(platform::Window* parent, platform::ListBox& openerList, ProtocolNifCatalogue& catalogue);
  ~TProtocolDriverInstallDialog() override;

  void ScanDirectory(const std::string& directory);
  int WalkDirectories(const std::string& directory, int depth);

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  // False when nothing was installed; the dialog then stays open.
  bool Install();

  ProtocolNifCatalogue& catalogue_;
  DriverSourceEntryList entries_;
};
