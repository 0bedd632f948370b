#pragma once

#include <cstdint>
#include <string>

#include "network/nif_catalogue.h"
#include "network/string_list.h"
#include "platform/buttons.h"
#include "platform/list_controls.h"
#include "ui/adapters/driver_source_entry.h"
#include "ui/animated_dialog.h"

// The adapter NIF files found under a source directory: the user picks one and its
// network type, and OK copies it with its drivers into the transport's and the tables'
// adapter directories. The opener's list and catalogue then hold the new driver alone.
class TAdapterDriverInstallDialog : public TAnimatedDialog {
 public:
  static constexpr int kNoAdapterNifFound = 478;

  TAdapterDriverInstallDialog(platform::Window* parent, const std::string& directory, platform::ListBox& openerList,
                              AdapterNifCatalogue& catalogue);
  ~TAdapterDriverInstallDialog() override;

  bool Found() const { return found_ != 0; }
  // The message to show when nothing was found; 0 otherwise.
  int Message() const { return message_; }

  void ScanDirectory(const std::string& directory);
  int WalkDirectories(const std::string& directory, int depth);
  // The network type the adapter of item i is taken for: 1 Ethernet, 2 token ring, 3 other.
  int GuessLanType(int item);

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  // False when the driver was not installed; the dialog then stays open.
  bool Install();
  DriverSourceEntry* SelectedEntry();

  platform::ListBox& openerList_;
  AdapterNifCatalogue& catalogue_;
  platform::ListBox* nifList_ = nullptr;
  StringList titles_;
  DriverSourceEntryList entries_;
  std::int32_t found_ = 0;
  int message_ = kNoAdapterNifFound;
  platform::RadioButton* ethernet_ = nullptr;
  platform::RadioButton* tokenRing_ = nullptr;
  platform::RadioButton* other_ = nullptr;
};
