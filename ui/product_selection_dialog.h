#pragma once

#include <memory>
#include <vector>

#include "core/drive_observer.h"
#include "platform/buttons.h"
#include "platform/event_handler.h"
#include "platform/static_controls.h"
#include "platform/window.h"
#include "ui/plain_dialog.h"

class ProductBase;
class TProductSelectionDialog;

// One product of the selection: its check box, its status text and, for four products, the
// Configure button of its option dialog. The row follows every change of the drive space:
// a product that can no longer be placed loses its check and its box.
class TProductSelectionRow : public platform::ControlHandler, public DriveObserver {
 public:
  // configureId 0: the product has no option dialog.
  TProductSelectionRow(TProductSelectionDialog& dialog, ProductBase* product, int configureId, int checkBoxId,
                       int statusId);

  // The status text from the product's installed level and whether it can be installed.
  void UpdateStatus();
  // Enables a disabled box when allowed; clears and disables an enabled one when not.
  void SyncEnable(bool allow);
  bool HandleClick(platform::Event& event);
  void OnDrivesChanged() override;

  ProductBase* Product() const { return product_; }
  platform::CheckBox& Box() const { return box_; }
  platform::StaticText& Status() const { return status_; }
  platform::PushButton* ConfigureButton() const { return configure_; }

 protected:
  bool Control(platform::Event& event) override { return HandleClick(event); }

 private:
  // The browser is read by the documentation and the tools: giving it up is confirmed.
  void ConfirmBrowserGivenUp();
  // The box is checked only while the product is placed.
  void KeepBoxToPlacement();

  TProductSelectionDialog& dialog_;
  ProductBase* product_;
  platform::CheckBox& box_;
  platform::StaticText& status_;
  platform::PushButton* configure_;
};

// The first dialog of the configuration flow: a row per product to install, with the option
// dialogs of four of them. 1 goes on to the configuration window, 2 or 0 backs out.
class TProductSelectionDialog : public TPlainDialog {
 public:
  static constexpr int kTemplate = 8100;
  static constexpr int kConfigureServer = 8124;
  static constexpr int kConfigureTcpip = 8120;
  static constexpr int kConfigureBackup = 8121;
  static constexpr int kConfigureLdap = 8125;
  // A change of the drives told on another thread, for the window thread to show.
  static constexpr int kDrivesChangedMessage = platform::kFirstUserMessage + 0x101;

  explicit TProductSelectionDialog(platform::Window* parent);
  ~TProductSelectionDialog() override;

  const std::vector<std::unique_ptr<TProductSelectionRow>>& Rows() const { return rows_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  // OK with none of the main products placed asks whether to go on; false: stay.
  bool ConfirmWithoutMainProduct();

  class ControlEventsTold;
  std::unique_ptr<ControlEventsTold> told_;
  std::vector<std::unique_ptr<TProductSelectionRow>> rows_;
};

// The selection dialog being shown; the option dialogs are owned by it.
extern TProductSelectionDialog* currentSelectionDialog;

// The option dialog of a Configure command (8120 TCP/IP, 8121 backup, 8124 server, 8125
// LDAP), made over the current selection dialog; none for any other command.
std::unique_ptr<TPlainDialog> OpenOptionDialog(int command);
