#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/nif_catalogue.h"
#include "platform/event.h"
#include "platform/list_controls.h"
#include "platform/window.h"
#include "ui/plain_dialog.h"

// Choosing an adapter driver from the adapter NIF files of the run: in add mode
// (adapterDialogAddMode set) OK appends an adapter with the chosen driver, in change mode
// it gives the adapter of the page's selected line the chosen driver. Other Driver installs
// one from a directory first.
class TAdapterDialog : public TPlainDialog {
 public:
  static constexpr int kTitles = 4107;
  static constexpr int kOtherDriver = 4105;

  // `pageButtons` are the page's buttons that need an adapter (enabled after an add).
  TAdapterDialog(platform::Window* parent, platform::Window* owner, platform::ListBox& pageList,
                 std::vector<platform::Window*> pageButtons);

  // The chosen driver into the binding model.
  void Apply();
  bool Accept(platform::Event& event) override;

  platform::ListBox& Titles() const { return *titles_; }
  AdapterNifCatalogue& Catalogue() { return catalogue_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  // The titles of the valid catalogue entries: the no-adapter entry first, the others in
  // ascending order.
  void FillTitles();
  // The network type a driver install chose, for adapter i; the pending type is used up.
  void TakePendingType(int i);

  std::vector<platform::Window*> pageButtons_;
  platform::ListBox* titles_ = nullptr;
  platform::ListBox& pageList_;
  AdapterNifCatalogue catalogue_;
};

class BindingModel;

// The network type that a driver install chose becomes adapter i's; the pending type is
// used up. Nothing happens while none is pending.
void TakePendingAdapterType(BindingModel& model, int i);

// The adapter titles of the catalogue as the dialog lists them.
std::vector<std::string> AdapterDialogTitles(AdapterNifCatalogue& catalogue);
