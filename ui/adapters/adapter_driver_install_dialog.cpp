/*
 * Offers the adapter drivers found under a source directory and installs the chosen one. The
 * constructor does the search, drops entries without an adapter driver file, fills the list and
 * presets the network type for the first row. OK runs Install, which copies the files, records the
 * type in pendingAdapterType() and then replaces the content of the opener's list and catalogue.
 * Both belong to the opener and must outlive this dialog.
 */
#include "ui/adapters/adapter_driver_install_dialog.h"

#include <memory>

#include "core/texts.h"
#include "core/transport_source.h"
#include "core/twaitmsg.h"
#include "network/detection_results.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/adapters/adapter_dialog_globals.h"
#include "ui/adapters/driver_copy.h"

namespace {

constexpr int kDialog = 4300;
constexpr int kEthernet = 4303;
constexpr int kTokenRing = 4304;
constexpr int kOther = 4305;
constexpr int kNifList = 4309;
constexpr unsigned kPleaseWaitText = 552;
constexpr unsigned kInstalledText = 868;

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// When nothing usable is found the constructor returns with found_ still 0 and message_ still
// kNoAdapterNifFound, so the opener has to ask Found() before it shows the dialog.
TAdapterDriverInstallDialog::TAdapterDriverInstallDialog(platform::Window* parent, const std::string& directory,
                                                         platform::ListBox& openerList, AdapterNifCatalogue& catalogue)
    : TAnimatedDialog(kDialog, parent, parent, 0, 0, 0), openerList_(openerList), catalogue_(catalogue) {
  nifList_ = Find<platform::ListBox>(kNifList);
  ethernet_ = Find<platform::RadioButton>(kEthernet);
  tokenRing_ = Find<platform::RadioButton>(kTokenRing);
  other_ = Find<platform::RadioButton>(kOther);
  if (ethernet_ != nullptr) ethernet_->SetChecked(true);

  const std::string folder = WithFinalBackslash(directory);
  ScanDirectory(folder);
  WalkDirectories(folder, 0);
  // Only a NIF that names an adapter driver file can be installed as an adapter.
  for (int i = entries_.Count() - 1; i >= 0; --i) {
    // Going from the last index down keeps a removal from shifting entries still to be visited.
    // The name is upper-cased first, so the extension matches in any case.
    if (!Contains(platform::ToUpper(entries_.GetAt(i)->driverFile), ".MUR")) entries_.RemoveAt(i);
  }
  for (DriverSourceEntry* entry = entries_.First(); entry != nullptr; entry = entries_.Next()) {
    if (nifList_ != nullptr) nifList_->Append(entry->title);
    titles_.AddUnique(entry->title);
  }
  if (entries_.Count() == 0 || nifList_ == nullptr) return;
  found_ = 1;
  message_ = 0;
  nifList_->Select(0);
  switch (GuessLanType(0)) {
    case 1:
      if (ethernet_ != nullptr) ethernet_->SetChecked(true);
      break;
    case 2:
      if (tokenRing_ != nullptr) tokenRing_->SetChecked(true);
      break;
    // Any type other than 1 and 2 ends here, so a sniffed 3 checks the third button.
    default:
      if (other_ != nullptr) other_->SetChecked(true);
      break;
  }
}

TAdapterDriverInstallDialog::~TAdapterDriverInstallDialog() = default;

void TAdapterDriverInstallDialog::ScanDirectory(const std::string& directory) { entries_.ScanDirectory(directory); }

int TAdapterDriverInstallDialog::WalkDirectories(const std::string& directory, int depth) {
  return entries_.WalkDirectories(directory, depth);
}

// What the NIF itself reveals comes first; the words of the title decide when sniffing gives 0 or
// no entry has that title. The title alone can yield 1 or 2 but not 3.
int TAdapterDriverInstallDialog::GuessLanType(int item) {
  const std::string text = nifList_ != nullptr ? nifList_->ItemText(item) : std::string();
  for (DriverSourceEntry* entry = entries_.First(); entry != nullptr; entry = entries_.Next()) {
    if (entry->title != text) continue;
    int sniffed = SniffAdapterType(entry->filePath);
    if (sniffed != 0) return sniffed;
    break;
  }
  const std::string upper = platform::ToUpper(text);
  // The order matters for a title with both words: it counts as Ethernet. "Token-Ring Adapter"
  // becomes "TOKEN-RING ADAPTER", lacks "ETHER", contains "TOK" and gives 2; a title with none of
  // the words gives 1.
  if (Contains(upper, "ETHER")) return 1;
  if (Contains(upper, "TOK") || Contains(upper, "ZOV")) return 2;
  return 1;
}

// The row is matched to its entry by title, not by index, so the two lists need not share an
// order. Null means that there is no list, no selection or no such title.
DriverSourceEntry* TAdapterDriverInstallDialog::SelectedEntry() {
  if (nifList_ == nullptr || nifList_->Selection() < 0) return nullptr;
  const std::string title = nifList_->ItemText(nifList_->Selection());
  for (DriverSourceEntry* entry = entries_.First(); entry != nullptr; entry = entries_.Next()) {
    if (entry->title == title) return entry;
  }
  return nullptr;
}

bool TAdapterDriverInstallDialog::HandleCommand(platform::Event& event) {
  // A failed install ends the command here; the base class sees OK only after a success.
  if (event.id == 1 && !Install()) return true;
  return TAnimatedDialog::HandleCommand(event);
}

bool TAdapterDriverInstallDialog::Install() {
  TPleaseWaitMessage wait(kPleaseWaitText);
  wait.show();
  DriverSourceEntry* entry = SelectedEntry();
  if (entry == nullptr) return false;
  const DriverTargets targets = CurrentDriverTargets();
  const DriverCopy copy = DriverCopy::ForAdapter(*entry, targets);
  std::string failedFile;
  if (!copy.CarryOut(failedFile)) {
    wait.hide();
    platform::ShowMessageBox(this, copy.RefusalText(failedFile), Title(), platform::MessageBoxStyle::kError,
                             platform::MessageBoxButtons::kOk);
    return false;
  }
  // Set after the copy has succeeded, so a refused copy leaves the source drive as it was.
  if (targets.transportConfigured) sourceDrive() = targets.transportDrive;

  const std::string path = platform::ToUpper(entry->filePath);
  // Without a backslash rfind gives npos, and npos + 1 is 0, which keeps the whole path as the
  // name.
  const std::string nifName = path.substr(path.rfind('\\') + 1);
  const char* type = ethernet_ != nullptr && ethernet_->IsChecked()       ? "1"
                     : tokenRing_ != nullptr && tokenRing_->IsChecked() ? "2"
                                                                         : "3";
  // For a:\nif\net1.nif with token ring checked this stores "NET1.NIF=2".
  pendingAdapterType() = nifName + "=" + type;

  wait.hide();
  platform::ShowMessageBox(this, LoadResString(kInstalledText), Title(), platform::MessageBoxStyle::kInformation,
                           platform::MessageBoxButtons::kOk);

  // The opener offers the new driver alone, chosen.
  openerList_.RemoveAll();
  while (catalogue_.Count() > 0) catalogue_.RemoveAt(0);
  // The transport's directory takes precedence; the tables' directory serves when no transport is
  // configured.
  const std::string directory =
      targets.transportConfigured ? targets.TransportAdapterDirectory() : targets.TablesAdapterDirectory();
  // The entry names the copy in the adapter directory, not the file in the source directory.
  AdapterNifEntry* installed = catalogue_.Append(std::make_unique<AdapterNifEntry>(directory + "\\" + nifName));
  if (installed != nullptr) openerList_.Append(installed->title);
  openerList_.Select(0);
  return true;
}
