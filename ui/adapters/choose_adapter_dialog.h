#pragma once

#include "network/nif_catalogue.h"
#include "platform/event.h"
#include "platform/list_controls.h"
#include "platform/window.h"
#include "ui/animated_dialog.h"

// The wizard's choice of the network adapter's driver among the adapter NIF files of the
// run, or one installed from a directory: it becomes the server's first adapter.
class TChooseAdapterDialog : public TAnimatedDialog {
 public:
  static constexpr int kTitles = 4107;
  static constexpr int kOtherDriver = 4105;

  explicit TChooseAdapterDialog(platform::Window* owner);

  // The chosen driver as the first adapter's, and in the binding model.
  void Apply();

  platform::ListBox& Titles() const { return titles_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  platform::ListBox& titles_;
  AdapterNifCatalogue catalogue_;
};
