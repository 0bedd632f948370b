/*
 * Runs the configuration window: it waits for the job that loads the transport, makes the pages of
 * the selected products, hangs them in a tree and sizes the window around the tree and the page
 * area. The constructor makes only the frame and an empty tree; BuildPages has to follow and does
 * nothing without a configuration object. The window owns the pages, while tree entries merely
 * point at them. Pages and focus handlers find the window through currentTreeWindow. Both ways out
 * run through HandleCommand: OK insists on valid pages, Back stores them whatever their result and
 * then reloads the binding model.
 */
#include "ui/config_tree_window.h"

#include <algorithm>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/texts.h"
#include "network/binding_model.h"
#include "platform/buttons.h"
#include "platform/container.h"
#include "platform/library_error.h"
#include "platform/message_box.h"
#include "platform/static_controls.h"
#include "platform/system_values.h"
#include "platform/window_system.h"
#include "products/kelt_product.h"
#include "ui/adapters/adapter_protocol_page.h"
#include "ui/administrator_page.h"
#include "ui/alert_page.h"
#include "ui/animated_dialog.h"
#include "ui/books_page.h"
#include "ui/bowk_page.h"
#include "ui/browser_page.h"
#include "ui/config_page.h"
#include "ui/duq_page.h"
#include "ui/gxt_page.h"
#include "ui/ldap_page.h"
#include "ui/netware_client_page.h"
#include "ui/overview_page.h"
#include "ui/page_tree.h"
#include "ui/pez_agent_page.h"
#include "ui/qapl386_cache_page.h"
#include "ui/remote_access_page.h"
#include "ui/remote_ipl_drive_page.h"
#include "ui/remote_ipl_page.h"
#include "ui/serial_port_page.h"
#include "ui/server_adapters_page.h"
#include "ui/server_components_page.h"
#include "ui/server_identity_page.h"
#include "ui/tcpip_settings_page.h"

TConfigTreeWindow* currentTreeWindow = nullptr;

namespace {

constexpr int kPageAreaId = 503;
constexpr int kFlyOverTextId = 101;
constexpr int kTreeFrameId = 8208;
constexpr int kPageFrameId = 8209;
constexpr int kTreeFocusId = 8210;
constexpr int kHelpButtonId = 8204;
// The same number as the message of the pages' focus traps; the two do not mix, because each
// handler listens to its own control.
constexpr int kFocusMoveMessage = 0x1001;

// Gives 0 when there is no configuration or no binding model, so callers need no null checks of
// their own.
int AdapterCount() {
  ConfigObject* config = configObject();
  return config != nullptr && config->bindingModel != nullptr ? config->bindingModel->GetAdapterCount() : 0;
}

bool WideDesktop() { return platform::QuerySystemValue(platform::SystemValue::kScreenWidth) >= 1024; }

// Takes one unit off each side so that the frame stays visible around its content: {10, 10, 100,
// 50} becomes {11, 11, 98, 48}.
platform::Rect Inset(platform::Rect rect) { return {rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2}; }

}  // namespace

// The job that loads the installed transport configuration builds the binding model on
// its own thread; the window thread touches the model only after that job has ended. A
// transport that the job has just found without an adapter section no longer counts as
// configured, but the job still turns the NIF source to the CD: it is waited for too.
void WaitForInstalledConfiguration() {
  ConfigObject* config = configObject();
  if (config == nullptr || config->keltProduct == nullptr) return;
  KeltProduct& kelt = *config->keltProduct;
  bool configuring = IsTransportInstalledAndConfigured() || (kelt.IsInstalled() && kelt.noAdapterSection != 0);
  // Once the configuration is marked as loaded there is nothing to wait for and the call returns
  // at once.
  if (configuring && kelt.installedConfigLoaded == 0) config->configLoadThread.Wait();
}


// Control 8210 lies between the tree and the buttons in the window's tab order but has no
// size: it hands the focus on into the page shown, from whichever side it comes.
class TConfigTreeWindow::TreeFocusProc : public platform::EventHandler {
 public:
  TreeFocusProc(TConfigTreeWindow& window, platform::Window& control) : window_(window), control_(control) {
    HandleEventsFor(control);
  }

  bool Dispatch(platform::Event& event) override {
    if (event.kind == platform::EventKind::kUser && event.id == kFocusMoveMessage) {
      // The target travels as a handle and is looked up on arrival; if no window answers to it,
      // the focus stays where it is.
      if (platform::Window* target = platform::Windows().FromHandle(event.param1)) target->SetFocus();
      event.result = 0;
      return true;
    }
    if (event.kind == platform::EventKind::kFocus && event.gaining && currentPage != nullptr &&
        currentPage->IsShowing()) {
      if (platform::Window* target = Target(event.other)) control_.PostUserMessage(kFocusMoveMessage, target->Handle());
    }
    return false;
  }

 private:
  // The page's own tab stops lie between its two focus traps.
  platform::Window* Target(platform::Window* from) const {
    std::vector<platform::Window*> order = currentPage->TabOrder();
    // With five windows in the order, the traps are 0 and 4: coming from the tree the focus goes
    // to order[1], from Cancel to order[3]. With only the two traps the page is skipped, and the
    // focus passes straight to the other side.
    const bool ownStops = order.size() > 2;
    platform::Window* tree = &window_.Tree().Control();
    platform::Window* cancel = window_.Child(kConfigTreeCancelId);
    if (from == tree) return ownStops ? order[1] : cancel;
    if (from != nullptr && from == cancel) return ownStops ? order[order.size() - 2] : tree;
    // Focus that comes from any other window is not sent on.
    return nullptr;
  }

  TConfigTreeWindow& window_;
  platform::Window& control_;
};

TConfigTreeWindow::TConfigTreeWindow(platform::Window* parent) : TPlainDialog(8200, parent, nullptr) {
  flyOverText_ = std::make_unique<platform::StaticText>(kFlyOverTextId, nullptr, this, platform::Rect{0, 0, 200, 20});
  // Set before any page exists, since the pages' traps and their OK and Cancel commands go through
  // this pointer.
  currentTreeWindow = this;
  AttachBorder(*this, kTreeFrameId);
  AttachBorder(*this, kPageFrameId);
  if (platform::Window* focus = Child(kTreeFocusId)) treeFocus_ = std::make_unique<TreeFocusProc>(*this, *focus);

  pageArea_ = Adopt(std::make_unique<platform::Window>(kPageAreaId, this, this));
  auto* control = dynamic_cast<platform::Container*>(Child(kConfigTreeControlId));
  // A missing child and a child of another type both give null from the cast, so both end here.
  if (control == nullptr) VELMORAD_THROW("the configuration window has no tree control");
  // The font is itself a text resource: number 672 from a screen width of 1024 upwards, 671 below
  // that.
  control->SetFont(LoadResString(WideDesktop() ? 672 : 671));
  tree_ = std::make_unique<TPageTree>(*control, *pageArea_);

  const std::pair<int, unsigned> buttons[] = {{kConfigTreeCancelId, 8207}, {1, 8205}, {kHelpButtonId, 8206}};
  for (auto [id, text] : buttons) {
    if (auto* button = dynamic_cast<platform::PushButton*>(Child(id))) button->SetText(LoadResString(text));
  }
}

// The order matters. The selection handler goes first, so it cannot react while the rest is taken
// down. currentPage is cleared before the page it points at is destroyed, and entries go before
// the pages they refer to. The tree itself is a member and is destroyed only after this body.
TConfigTreeWindow::~TConfigTreeWindow() {
  selectionHandler_.reset();
  currentPage = nullptr;
  administratorEntry_.reset();
  entries_.clear();
  administratorPage_.reset();
  pages_.clear();
  // Cleared only if it still names this window, so the pointer to a window made later survives.
  if (currentTreeWindow == this) currentTreeWindow = nullptr;
}

TConfigPage* TConfigTreeWindow::Keep(std::unique_ptr<TConfigPage> page) {
  pages_.push_back(std::move(page));
  // The pointer stays good as the vector grows: growth moves the unique_ptrs, not the pages they
  // own.
  return pages_.back().get();
}

TPageEntry* TConfigTreeWindow::AddEntry(TConfigPage* page, int textNumber, TPageEntry* parent, int markLevel,
                                        int fixedIcon) {
  entries_.push_back(std::make_unique<TPageEntry>(page, textNumber, markLevel, fixedIcon));
  tree_->Insert(*entries_.back(), parent);
  return entries_.back().get();
}

// This pair is kept apart from pages_ and entries_ because ShowAdministratorPage may remove it
// while the window lives on.
void TConfigTreeWindow::AddAdministratorPage(TPageEntry* parent) {
  administratorPage_ = std::make_unique<TAdministratorPage>(*this);
  administratorEntry_ = std::make_unique<TPageEntry>(administratorPage_.get(), 31009, 2);
  tree_->Insert(*administratorEntry_, parent);
}

void TConfigTreeWindow::BuildPages() {
  ConfigObject* config = configObject();
  // The pages read and write the configuration; without one there is nothing to show.
  if (config == nullptr) return;
  selectionHandler_ = std::make_unique<TPageSelectionHandler>(*tree_, *flyOverText_);
  // The server adapters page reads the bindings as it is made, so the loading job must
  // have finished before the first page, not only before the adapter page.
  WaitForInstalledConfiguration();
  // These two are made first because the second takes a pointer to the first. Without the server
  // product the adapters page exists but gets no tree entry, so the loops over the tree do not
  // validate it.
  serverAdaptersPage_ = Keep(std::make_unique<TServerAdaptersPage>(*this));
  adapterProtocolPage_ = Keep(std::make_unique<TAdapterProtocolPage>(*this, serverAdaptersPage_));

  TConfigPage* overview = Keep(std::make_unique<TOverviewPage>(*this));
  // The overview's size stands for all pages: the page area is fitted to it.
  const platform::Rect pageSize = overview->Bounds();
  TPageEntry* root = AddEntry(overview, 31000, nullptr, 1, kIconOverview);

  const bool server = config->IsQdSelected();
  const bool remoteAccess = config->IsPppSelected();
  if (server) {
    auto identity = std::make_unique<TServerIdentityPage>(*this);
    // The typed pointer is taken before ownership moves on, as Keep returns only the base type.
    identityPage_ = identity.get();
    identityEntry_ = AddEntry(Keep(std::move(identity)), 31001, root);
    AddEntry(serverAdaptersPage_, 31002, identityEntry_);
    if (config->IsQdInstallDosRemoteIpl() || config->IsQdInstallMurRemoteIpl()) {
      TPageEntry* remoteIpl = AddEntry(Keep(std::make_unique<TRemoteIplPage>(*this)), 31003, identityEntry_);
      AddEntry(Keep(std::make_unique<TRemoteIplDrivePage>(*this)), 31004, remoteIpl);
    }
    if (config->IsQapl386Selected()) AddEntry(Keep(std::make_unique<TQapl386CachePage>(*this)), 31005, identityEntry_);
    if (config->IsQdInstallUps()) AddEntry(Keep(std::make_unique<TSerialPortPage>(*this)), 31007, identityEntry_);
    AddEntry(Keep(std::make_unique<TServerComponentsPage>(*this)), 31008, identityEntry_);
    // With remote access selected the page goes under the root further down instead, so it is
    // never made twice here.
    if (config->IsQdDomainController() && !remoteAccess && !IsTransportInstalledAndConfigured()) {
      AddAdministratorPage(identityEntry_);
    }
    if (config->IsNwSelected()) AddEntry(Keep(std::make_unique<TNetWareClientPage>(*this)), 31017, identityEntry_);
  }
  if (remoteAccess) {
    AddEntry(Keep(std::make_unique<TRemoteAccessPage>(*this)), 31012, root, 2);
    AddAdministratorPage(root);
  }
  if (config->IsTcpipSelected()) {
    tcpipSettingsPage_ = Keep(std::make_unique<TTcpipSettingsPage>(*this));
    AddEntry(tcpipSettingsPage_, 31013, root);
  }
  if (config->IsNetscapeSelected()) AddEntry(Keep(std::make_unique<TBrowserPage>(*this)), 31027, root);
  if (config->IsLdapSelected()) AddEntry(Keep(std::make_unique<TLdapPage>(*this)), 31028, root, 2);
  if (config->IsDuqSelected()) {
    AddEntry(Keep(std::make_unique<TDuqPage>(this, this, config->duqProduct)), 31010, root);
  }
  if (config->IsPezSelected()) AddEntry(Keep(std::make_unique<TPezAgentPage>(*this)), 31014, root);
  if (config->IsBowkSelected()) AddEntry(Keep(std::make_unique<TBowkPage>(*this)), 31015, root);
  if (config->IsGxtSelected()) AddEntry(Keep(std::make_unique<TGxtPage>(*this)), 31016, root);
  AddEntry(Keep(std::make_unique<TBooksPage>(*this)), 31011, root);
  auto alerts = std::make_unique<TAlertPage>(*this);
  // The identity page exists only with the server product, while the alert page is made in every
  // case.
  if (identityPage_ != nullptr) identityPage_->SetAlertPage(alerts.get());
  AddEntry(Keep(std::move(alerts)), 31006, root);
  adapterProtocolEntry_ = AddEntry(adapterProtocolPage_, 31018, root, AdapterCount() > 0 ? 1 : 2);

  // Runs after the last AddEntry, because the tree's width is measured from the items in it.
  SizeToPages(pageSize, server);
  // The window opens on its overview: a page area left empty until a tree item is chosen
  // looks broken, and the overview says how the window is worked.
  tree_->Select(*root);
}

// Works out by how much the two frames must grow, negative values meaning shrink, limits the
// window to the screen less a margin on each side, and only then moves anything. The same growths
// go to the window and to the frames, so the space around the frames is kept.
void TConfigTreeWindow::SizeToPages(platform::Rect pageSize, bool nested) {
  using platform::QuerySystemValue;
  using platform::SystemValue;
  const int iconWidth = QuerySystemValue(SystemValue::kIconWidth);
  platform::Container& control = tree_->Control();
  // Set before the items are measured, so their rectangles include the indent; an icon width of 32
  // gives 10.
  control.SetIndent(nested ? iconWidth / 3 : 0);
  tree_->Update();

  const int margin = iconWidth / 3;
  const int widest = QuerySystemValue(SystemValue::kScreenWidth) - 2 * margin;
  const int highest =
      QuerySystemValue(SystemValue::kScreenHeight) - 2 * margin - QuerySystemValue(SystemValue::kTitleBarHeight);
  int itemsRight = 0;
  int itemsLeft = 0;
  bool first = true;
  for (platform::ContainerRecord* record : control.AllRecords()) {
    platform::Rect item = control.ItemRect(*record);
    // The first record sets both edges, so the initial zeros do not count as an item; an empty
    // tree measures 0 wide.
    itemsLeft = first ? item.x : std::min(itemsLeft, item.x);
    itemsRight = first ? item.Right() : std::max(itemsRight, item.Right());
    first = false;
  }
  platform::Window* treeFrame = Child(kTreeFrameId);
  platform::Window* pageFrame = Child(kPageFrameId);
  if (treeFrame == nullptr || pageFrame == nullptr) return;
  platform::Rect treeBox = treeFrame->Bounds();
  platform::Rect pageBox = pageFrame->Bounds();
  const platform::Rect window = Bounds();

  // The 2 makes up for what Inset takes off again, here and for the page; the margin is spare room
  // beside the items.
  int treeGrowth = (itemsRight - itemsLeft) + 2 + margin - treeBox.width;
  int pageGrowth = pageSize.width + 2 - pageBox.width;
  int heightGrowth = pageSize.height + 2 - pageBox.height;
  int width = window.width + treeGrowth + pageGrowth;
  // Excess width is taken from the tree first. Example: widest 1000, window 950, tree 200, growths
  // 150 and 200 give 1300. The tree's growth becomes 150 - 300 = -150, which leaves it 50 wide.
  // That is below 200, so the page gives up the missing 150 and grows by 50, the tree's growth
  // becomes 0, and 950 + 0 + 50 is 1000 again.
  if (width > widest) {
    treeGrowth -= width - widest;
    int treeWidth = treeBox.width + treeGrowth;
    // A tree squeezed below a fifth of the screen keeps that fifth, scrolled sideways.
    if (treeWidth < widest / 5) {
      pageGrowth -= widest / 5 - treeWidth;
      treeGrowth = widest / 5 - treeBox.width;
      heightGrowth += QuerySystemValue(SystemValue::kHorizontalScrollBarHeight);
    }
    width = widest;
  }
  treeBox.width += treeGrowth;
  int height = window.height + heightGrowth;
  if (height > highest) {
    // Both frames use this one value, so they lose the same height.
    heightGrowth -= height - highest;
    height = highest;
  }
  SizeTo(width, height);
  treeBox.height += heightGrowth;
  pageBox.height += heightGrowth;
  // The page frame moves right by what the tree gained, which keeps the gap between the two.
  pageBox.x += treeGrowth;
  pageBox.width += pageGrowth;
  treeFrame->SetBounds(treeBox);
  pageFrame->SetBounds(pageBox);

  control.SetBounds(Inset(treeBox));
  control.Show();
  pageArea_->SetBounds(Inset(pageBox));
  pageArea_->Show();
  if (platform::Window* focus = Child(kTreeFocusId)) focus->SizeTo(0, 0);
}

// Gives 0 when the page already is as asked, and also when it should appear but there is no server
// identity entry to put it under.
int TConfigTreeWindow::ShowAdministratorPage(bool show) {
  ConfigObject* config = configObject();
  if (config != nullptr && config->IsPppSelected()) return 1;
  if (show && administratorEntry_ == nullptr && identityEntry_ != nullptr) {
    AddAdministratorPage(identityEntry_);
    return 1;
  }
  if (!show && administratorEntry_ != nullptr) {
    // The tree lets go of the entry before it is destroyed, currentPage is cleared if it names
    // this page, and the entry goes before the page it points at.
    tree_->Remove(*administratorEntry_);
    if (currentPage == administratorPage_.get()) currentPage = nullptr;
    administratorEntry_.reset();
    administratorPage_.reset();
    return 1;
  }
  return 0;
}

// Enter and Escape inside a page arrive here too, sent on by TConfigPage as commands 1 and 2.
bool TConfigTreeWindow::HandleCommand(platform::Event& event) {
  switch (event.id) {
    case 1:
      return Finish(event);
    case 2:
      return StepBack(event);
    case kHelpButtonId: {
      // Button 8204 is labelled Help, but its command is not the help command: left to the
      // default handling it would do nothing, so it asks for help as F1 does.
      platform::Event help = event;
      help.id = 1518;
      return TPlainDialog::HandleCommand(help);
    }
    default:
      return TPlainDialog::HandleCommand(event);
  }
}

bool TConfigTreeWindow::Finish(platform::Event& event) {
  // Checked ahead of the tree order, and once more in the loop below, since this page has an entry
  // of its own. Returning true ends the command here, without the default handling that a
  // successful OK gets.
  if (adapterProtocolPage_ != nullptr && adapterProtocolPage_->Validate() == 0) {
    tree_->Update();
    adapterProtocolPage_->ShowError();
    if (adapterProtocolEntry_ != nullptr) {
      tree_->Select(*adapterProtocolEntry_);
      if (AdapterCount() > 0) adapterProtocolEntry_->SetValid(true);
    }
    return true;
  }
  for (TPageEntry* entry : tree_->Entries()) {
    // The first failing page stops the round. Pages behind it are not validated this time, so
    // their controls are not stored yet.
    if (entry->Page() == nullptr || entry->Page()->Validate() != 0) continue;
    tree_->Update();
    tree_->Select(*entry);
    entry->Page()->ShowError();
    return true;
  }
  const std::string message =
      LoadAndSubstitute(555, {{"%AdvanceContinue1", LoadResString(842) + "\n\n"},
                              {"%AdvanceContinue2", LoadResString(843)}});
  if (platform::ShowMessageBox(this, message, Title(), platform::MessageBoxStyle::kQuestion,
                               platform::MessageBoxButtons::kOkCancel) == platform::kAnswerCancel) {
    // Only the closing is called off: what the pages have stored by now stays in the model.
    return true;
  }
  return TPlainDialog::HandleCommand(event);
}

bool TConfigTreeWindow::StepBack(platform::Event& event) {
  // Every page stores what it holds; only the adapters and protocols go back to what was read.
  if (adapterProtocolPage_ != nullptr) adapterProtocolPage_->Validate();
  if (tree_ != nullptr) {
    for (TPageEntry* entry : tree_->Entries()) {
      if (entry->Page() != nullptr) entry->Page()->Validate();
    }
  }
  ConfigObject* config = configObject();
  // Has to come after the pages have stored: run earlier, a page's Validate could write dropped
  // adapter changes back into the model.
  if (config != nullptr && config->bindingModel != nullptr) config->bindingModel->Reload();
  return TPlainDialog::HandleCommand(event);
}
