/*
 * Offers the adapter drivers of a catalogue by title and writes the chosen one into the binding
 * model. The constructor fills the list and preselects a line; OK, or a successful visit to the
 * other-driver dialog, leads to Apply, which adds an adapter or changes the one on the selected
 * line. Add mode, selected line and pending network type are shared state outside the dialog, so
 * they must be set before it is used.
 */
#include "ui/adapters/adapter_dialog.h"

#include <algorithm>

#include "core/config_object.h"
#include "core/texts.h"
#include "network/adapter_protocol_lines.h"
#include "network/binding_model.h"
#include "platform/text.h"
#include "ui/adapters/adapter_dialog_globals.h"
#include "ui/adapters/adapter_page_dialogs.h"

namespace {

constexpr int kDialogId = 4100;
constexpr unsigned kAddTitle = 9616;
// The entry that stands for a machine without a network adapter is offered first.
const char kNoAdapterNif[] = "NONETADP.NIF";

BindingModel* Model() {
  ConfigObject* config = configObject();
  return config == nullptr ? nullptr : config->bindingModel;
}

}  // namespace

std::vector<std::string> AdapterDialogTitles(AdapterNifCatalogue& catalogue) {
  std::vector<std::string> titles;
  std::string noAdapter;
  bool hasNoAdapter = false;
  // Next takes no argument, so the catalogue itself keeps the place of the walk; another walk
  // started inside this loop would disturb it.
  for (AdapterNifEntry* entry = catalogue.First(); entry != nullptr; entry = catalogue.Next()) {
    if (entry->valid == 0) continue;
    if (entry->GetFileName() == kNoAdapterNif) {
      noAdapter = entry->title;
      hasNoAdapter = true;
      continue;
    }
    titles.push_back(entry->title);
  }
  // Case is ignored, and titles that differ only in case keep the catalogue's order.
  std::stable_sort(titles.begin(), titles.end(), [](const std::string& a, const std::string& b) {
    return platform::ToUpper(a) < platform::ToUpper(b);
  });
  if (hasNoAdapter) titles.insert(titles.begin(), noAdapter);
  return titles;
}

TAdapterDialog::TAdapterDialog(platform::Window* parent, platform::Window* owner, platform::ListBox& pageList,
                               std::vector<platform::Window*> pageButtons)
    : TPlainDialog(kDialogId, parent, owner), pageButtons_(std::move(pageButtons)), pageList_(pageList) {
  titles_ = Find<platform::ListBox>(kTitles);
  if (adapterDialogAddMode() != 0) SetTitle(LoadResString(kAddTitle));
  FillTitles();
}

void TAdapterDialog::FillTitles() {
  if (titles_ == nullptr) return;
  bool hasNoAdapter = false;
  for (AdapterNifEntry* entry = catalogue_.First(); entry != nullptr; entry = catalogue_.Next()) {
    if (entry->valid != 0 && entry->GetFileName() == kNoAdapterNif) hasNoAdapter = true;
  }
  for (const std::string& title : AdapterDialogTitles(catalogue_)) titles_->Append(title);
  // A first choice only: the title on the page's selected line replaces it below if the list has
  // it.
  if (hasNoAdapter) titles_->Select(0);
  int line = pageList_.Selection();
  if (line >= 0) {
    int found = titles_->Find(pageList_.ItemText(line));
    if (found >= 0) titles_->Select(found);
  }
}

// The type is the last character if that is a digit, otherwise 0: a text ending in "12" gives 2.
// Clearing the text keeps it from being applied to the next adapter as well.
void TakePendingAdapterType(BindingModel& model, int i) {
  std::string& pending = pendingAdapterType();
  if (platform::IsWhiteSpace(pending)) return;
  char last = pending.back();
  int type = last >= '0' && last <= '9' ? last - '0' : 0;
  model.SetAdapterNetworkType(i, type);
  pending.clear();
}

void TAdapterDialog::TakePendingType(int i) {
  if (BindingModel* model = Model()) TakePendingAdapterType(*model, i);
}

void TAdapterDialog::Apply() {
  BindingModel* model = Model();
  if (model == nullptr || titles_ == nullptr) return;
  int chosen = titles_->Selection();
  AdapterNifEntry* entry = chosen < 0 ? nullptr : catalogue_.FindByTitle(titles_->ItemText(chosen));
  // Nothing chosen, nothing changes.
  if (entry == nullptr) return;
  std::string nif = entry->GetFileName();
  if (adapterDialogAddMode() != 0) {
    int i = model->AddAdapter();
    model->SetAdapterNif(i, nif);
    TakePendingType(i);
    // With an adapter added, the page's buttons have something to act on.
    for (platform::Window* button : pageButtons_) {
      if (button != nullptr) button->Enable();
    }
    return;
  }
  // Built afresh from the model, so the selected line is matched with its present state. A
  // protocol line or no line changes nothing.
  AdapterProtocolLines lines(*model);
  const AdapterProtocolLine* line = lines.At(selectedLine());
  if (line == nullptr || !line->IsAdapterLine()) return;
  // The adapter takes a new section named after its new driver.
  model->SetAdapterSectionName(line->adapter, "  ");
  model->SetAdapterNif(line->adapter, nif);
  TakePendingType(line->adapter);
}

bool TAdapterDialog::Accept(platform::Event& event) {
  // The choice is applied before the base class handles the closing.
  Apply();
  return TPlainDialog::Accept(event);
}

bool TAdapterDialog::HandleCommand(platform::Event& event) {
  if (event.id == kOtherDriver) {
    // Only a result of 1 applies the choice and closes this dialog too; otherwise it stays open.
    // The command counts as handled either way.
    if (titles_ != nullptr && OpenDriverSourceDialog(*this, *titles_, catalogue_) == 1) {
      Apply();
      Dismiss(1);
    }
    return true;
  }
  return TPlainDialog::HandleCommand(event);
}
