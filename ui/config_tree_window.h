#pragma once

#include <memory>
#include <vector>

#include "platform/event.h"
#include "platform/event_handler.h"
#include "platform/window.h"
#include "ui/plain_dialog.h"

class TAdministratorPage;
class TConfigPage;
class TPageEntry;
class TPageSelectionHandler;
class TPageTree;
class TServerIdentityPage;

// The configuration window: a tree of pages for the selected products beside the page of
// the selected item. Turning a page checks the page left; OK checks the adapters and then
// every page in tree order and asks once more; Back (Cancel, or closing the window) lets
// the pages store what they hold, drops the changes to adapters and protocols and returns
// to the product selection. 1 when the configuration is finished, 2 or 0 steps back.
class TConfigTreeWindow : public TPlainDialog {
 public:
  explicit TConfigTreeWindow(platform::Window* parent);
  ~TConfigTreeWindow() override;

  // Builds the pages of the selected products into the tree and sizes the window to them.
  // While the installed transport is being configured, its configuration is loaded into
  // the binding model first: every page, and what runs after the window, sees the
  // finished model.
  void BuildPages();

  // Puts the administrator page under the server identity page, or takes it away. With
  // the remote-access product selected the page stays where it is (nonzero); otherwise
  // nonzero when the tree changed.
  int ShowAdministratorPage(bool show);

  TPageTree& Tree() const { return *tree_; }
  platform::Window& PageArea() const { return *pageArea_; }
  // The pages that other pages reach; none while not built.
  TConfigPage* ServerAdaptersPage() const { return serverAdaptersPage_; }
  TConfigPage* AdapterProtocolPage() const { return adapterProtocolPage_; }
  TConfigPage* TcpipSettingsPage() const { return tcpipSettingsPage_; }
  TPageEntry* AdministratorEntry() const { return administratorEntry_.get(); }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  class TreeFocusProc;

  // The window owns the page; it stands under `parent` in the tree (the top when none).
  TConfigPage* Keep(std::unique_ptr<TConfigPage> page);
  TPageEntry* AddEntry(TConfigPage* page, int textNumber, TPageEntry* parent, int markLevel = 1,
                       int fixedIcon = 0);
  void AddAdministratorPage(TPageEntry* parent);
  void SizeToPages(platform::Rect pageSize, bool nested);
  // The OK and the Back protocols of the window.
  bool Finish(platform::Event& event);
  bool StepBack(platform::Event& event);

  platform::Window* pageArea_ = nullptr;
  std::unique_ptr<TPageTree> tree_;
  std::unique_ptr<platform::Window> flyOverText_;
  std::unique_ptr<TreeFocusProc> treeFocus_;
  std::unique_ptr<TPageSelectionHandler> selectionHandler_;
  std::vector<std::unique_ptr<TConfigPage>> pages_;
  std::vector<std::unique_ptr<TPageEntry>> entries_;
  std::unique_ptr<TAdministratorPage> administratorPage_;
  std::unique_ptr<TPageEntry> administratorEntry_;
  TServerIdentityPage* identityPage_ = nullptr;
  TPageEntry* identityEntry_ = nullptr;
  TConfigPage* serverAdaptersPage_ = nullptr;
  TConfigPage* adapterProtocolPage_ = nullptr;
  TPageEntry* adapterProtocolEntry_ = nullptr;
  TConfigPage* tcpipSettingsPage_ = nullptr;
};

// The control ids of the window that its pages reach: the tree and the Cancel (Back) button.
inline constexpr int kConfigTreeControlId = 8202;
inline constexpr int kConfigTreeCancelId = 2;

// The configuration window while one exists.
extern TConfigTreeWindow* currentTreeWindow;

// Waits, when the installed transport is being configured, for the job that loads its
// configuration into the binding model, so the window thread may touch the model.
void WaitForInstalledConfiguration();
