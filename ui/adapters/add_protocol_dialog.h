#pragma once

#include <memory>

#include "network/nif_catalogue.h"
#include "platform/list_controls.h"
#include "ui/plain_dialog.h"

// Binds a protocol from the protocol NIF catalogue to the adapter of the page's selected
// line, at a free logical adapter number within the protocol limits. Its driver button
// installs further protocol drivers from a directory.
class TAddProtocolDialog : public TPlainDialog {
 public:
  static constexpr int kInstallDriverButton = 9801;

  // `pageList`: the adapter and protocol page's list, whose selection names the adapter.
  TAddProtocolDialog(platform::Window* parent, platform::Window* owner, platform::ListBox& pageList);
  ~TAddProtocolDialog() override;

  ProtocolNifCatalogue& Catalogue() { return *catalogue_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  void Bind();
  void InstallDriver();

  platform::ListBox& pageList_;
  platform::ListBox* protocolList_ = nullptr;
  platform::Window* adapterText_ = nullptr;
  std::unique_ptr<ProtocolNifCatalogue> catalogue_;
};
