#pragma once

#include "network/nif_catalogue.h"
#include "platform/list_controls.h"
#include "ui/adapters/driver_directory_dialog.h"

// Asks where an adapter driver is to be installed from (a diskette or a folder) and lets
// the user choose among the adapter NIF files found there. Ends with 1 only after a driver
// was installed; the opener's list then holds its title alone.
class TDriverSourceDialog : public TDriverDirectoryDialog {
 public:
  TDriverSourceDialog(platform::Window* parent, platform::ListBox& openerList, AdapterNifCatalogue& catalogue);
  ~TDriverSourceDialog() override;

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  AdapterNifCatalogue& catalogue_;
};
