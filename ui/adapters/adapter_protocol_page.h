#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/string_list.h"
#include "platform/event.h"
#include "platform/list_controls.h"
#include "platform/window.h"
#include "ui/adapters/adapter_protocol_rules.h"
#include "ui/config_page.h"

class TDriveCombo;

// The page of the configuration window on which the network adapters are chosen and the
// protocols bound to each at its logical adapter numbers. It edits the configuration
// object's binding model directly; its list shows the model as it is after every step.
class TAdapterProtocolPage : public TConfigPage {
 public:
  static constexpr int kDialogId = 9500;
  static constexpr int kList = 9502;
  static constexpr int kAddAdapter = 9508;
  static constexpr int kAddProtocol = 9507;
  static constexpr int kEditParameters = 9506;
  static constexpr int kRemove = 9505;
  static constexpr int kLogicalAdapter = 9511;
  static constexpr int kChangeAdapter = 9503;
  static constexpr int kDefaults = 9523;
  static constexpr int kDrive = 9521;

  // The page over the configuration window, which keeps it for the window's life; the
  // server adapters page is the one that shows the server's NetBIOS adapter flags.
  TAdapterProtocolPage(platform::Window& treeWindow, TConfigPage* serverAdaptersPage);
  ~TAdapterProtocolPage() override;

  int Validate() override;
  void ShowError() override;
  void Refresh() override;
  void Leave() override {}

  void SetDefaultBindings();
  void ResetToDefaults();
  void FillList();
  void EnableButtons();
  void DisableButtons();
  void RunAddAdapterDialog();
  void AddNetbeui(int n);
  void RemoveNetbeui(int n);
  bool CheckIpAddress(const std::string& text);

  AdapterProtocolRules& Rules() { return rules_; }
  platform::ListBox& List() const { return *list_; }
  const StringList& ProtocolLines() const { return protocolLines; }
  int ErrorCode() const { return rules_.errorCode; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  // The buttons that need an adapter, in the order the adapter dialog is given them.
  std::vector<platform::Window*> AdapterButtons() const;
  platform::Window* Button(int id) const { return Descendant(id); }
  // The buttons' actions; each ends with the buttons enabled again.
  void ChangeAdapter();
  void RemoveSelected();
  void EditParameters();
  void ChangeLogicalAdapter();
  void AskForDefaults();
  bool Confirm(unsigned question) const;
  void Tell(unsigned message) const;

  platform::Window& treeWindow_;
  // The drive of the transport product.
  std::unique_ptr<TDriveCombo> driveCombo_;
  platform::ListBox* list_ = nullptr;
  TConfigPage* serverAdaptersPage;
  StringList protocolLines;
  AdapterProtocolRules rules_;
  int selectFirstLine = 0;
};
