/*
 * Offers the logical adapter numbers that the protocol on the page's selected line may take, and
 * on event 1 moves the protocol to the chosen one. The constructor decides between the NetBIOS
 * range and the wider one and keeps that in isNetbios_, which the move later passes on to
 * MoveProtocol.
 */
#include "ui/adapters/logical_adapter_dialog.h"

#include <string>

#include "core/texts.h"
#include "network/adapter_protocol_lines.h"
#include "network/binding_model.h"
#include "platform/message_box.h"
#include "ui/adapters/adapter_dialog_globals.h"
#include "ui/adapters/protocol_bindings.h"

namespace {

constexpr int kDialog = 12600;
constexpr int kNumberList = 12603;
constexpr int kAnyProtocolNumbers = 64;

}  // namespace

TLogicalAdapterDialog::TLogicalAdapterDialog(platform::Window* parent, platform::Window* owner,
                                             platform::ListBox& pageList)
    : TPlainDialog(kDialog, parent, owner), pageList_(pageList) {
  numberList_ = Find<platform::ListBox>(kNumberList);
  // Hidden while it is filled, and shown again only if it has entries.
  if (numberList_ != nullptr) numberList_->Hide();

  // The line names its protocol by title: the first binding whose title the line holds
  // decides which numbers are offered.
  const std::string line = pageList_.ItemText(pageList_.Selection());
  bool found = false;
  if (BindingModel* model = CurrentBindingModel()) {
    for (int i = 0; i < model->GetAdapterCount() && !found; ++i) {
      for (int j = 0; j < model->GetGroupCount(i) && !found; ++j) {
        for (int k = 0; k < model->GetProtocolCount(i, j) && !found; ++k) {
          const std::string& title = model->GetProtocolTitle(i, j, k);
          // An empty title would match every line, since find of an empty string succeeds at
          // position 0.
          if (title.empty() || line.find(title) == std::string::npos) continue;
          found = true;
          isNetbios_ = IsNetbiosTitle(title) ? 1 : 0;
        }
      }
    }
  }
  // With no matching title isNetbios_ stays 0, so 0 to 63 are offered.
  int count = isNetbios_ != 0 ? kNetbiosNumberCount : kAnyProtocolNumbers;
  for (int n = 0; n < count; ++n) {
    numbers_.AddUnique(std::to_string(n));
    if (numberList_ != nullptr) numberList_->Append(std::to_string(n));
  }
  if (numberList_ != nullptr && numberList_->Count() > 0) {
    numberList_->Select(0);
    numberList_->Show();
  }
}

TLogicalAdapterDialog::~TLogicalAdapterDialog() = default;

bool TLogicalAdapterDialog::HandleCommand(platform::Event& event) {
  // A refused move swallows the event here, so the base class never gets to act on it.
  if (event.id == 1 && !Move()) return true;
  return TPlainDialog::HandleCommand(event);
}

bool TLogicalAdapterDialog::Move() {
  BindingModel* model = CurrentBindingModel();
  // Having nothing to move counts as success, and the event goes on to the base class.
  if (model == nullptr || numberList_ == nullptr || numberList_->Selection() < 0) return true;
  // The position serves as the number itself, so the list must keep the ascending order from 0 in
  // which it was filled.
  const std::int32_t n = numberList_->Selection();
  AdapterProtocolLines lines(*model);
  const AdapterProtocolLine* line = lines.At(selectedLine());
  if (line == nullptr || line->IsAdapterLine()) return true;
  // The result is 0 on success, otherwise the id of the text that tells the user why.
  int refusal = MoveProtocol(*model, line->adapter, line->group, line->protocol, n, isNetbios_ != 0);
  if (refusal == 0) return true;
  platform::ShowMessageBox(Owner(), LoadResString(static_cast<unsigned>(refusal)), Title(),
                           platform::MessageBoxStyle::kWarning, platform::MessageBoxButtons::kOk);
  return false;
}
