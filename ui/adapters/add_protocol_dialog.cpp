/*
 * Offers the titles of the valid catalogue entries and binds the picked one to the adapter behind
 * the page list's selected line. Construction fills the adapter text and the protocol list.
 * Command 1 runs Bind, which looks up line, title and catalogue entry afresh and leaves the
 * binding to BindProtocol, whose refusal comes back as a message number to show.
 */
#include "ui/adapters/add_protocol_dialog.h"

#include "core/texts.h"
#include "network/adapter_protocol_lines.h"
#include "network/binding_model.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/adapters/adapter_dialog_globals.h"
#include "ui/adapters/protocol_bindings.h"
#include "ui/adapters/protocol_driver_install_dialog.h"

namespace {

constexpr int kDialog = 9800;
constexpr int kAdapterText = 9807;
constexpr int kProtocolList = 9809;
constexpr unsigned kUnnamedAdapterText = 9617;

}  // namespace

TAddProtocolDialog::TAddProtocolDialog(platform::Window* parent, platform::Window* owner, platform::ListBox& pageList)
    : TPlainDialog(kDialog, parent, owner), pageList_(pageList), catalogue_(std::make_unique<ProtocolNifCatalogue>()) {
  protocolList_ = Find<platform::ListBox>(kProtocolList);
  adapterText_ = Descendant(kAdapterText);
  selectedLine() = pageList_.Selection();

  BindingModel* model = CurrentBindingModel();
  if (model == nullptr) return;
  AdapterProtocolLines lines(*model);
  if (const AdapterProtocolLine* line = lines.At(selectedLine())) {
    // A protocol line names one group, and that group may be full; an adapter line names none, so
    // the limit is not tested for it. The return leaves the protocol list unfilled.
    if (!line->IsAdapterLine() && model->GetProtocolCount(line->adapter, line->group) >= kMaxProtocolsPerGroup) {
      platform::ShowMessageBox(Owner(), LoadResString(kGroupFull), Title(), platform::MessageBoxStyle::kInformation,
                               platform::MessageBoxButtons::kOk);
      return;
    }
    std::string title = model->GetAdapterTitle(line->adapter);
    if (adapterText_ != nullptr) {
      adapterText_->SetText(!line->IsAdapterLine() && platform::IsWhiteSpace(title) ? LoadResString(kUnnamedAdapterText)
                                                                                     : title);
    }
  }
  if (protocolList_ == nullptr) return;
  for (ProtocolNifEntry* entry = catalogue_->First(); entry != nullptr; entry = catalogue_->Next()) {
    // Entries not marked valid stay out of the list, so they cannot be picked for binding.
    if (entry->valid != 0) protocolList_->InsertSorted(entry->title);
  }
  if (protocolList_->Count() > 0) protocolList_->Select(0);
}

TAddProtocolDialog::~TAddProtocolDialog() = default;

bool TAddProtocolDialog::HandleCommand(platform::Event& event) {
  // After Bind the command still goes on to the base class, even when the binding was refused; the
  // driver button's command ends here.
  if (event.id == 1) {
    Bind();
  } else if (event.id == kInstallDriverButton) {
    InstallDriver();
    return true;
  }
  return TPlainDialog::HandleCommand(event);
}

void TAddProtocolDialog::Bind() {
  selectedLine() = pageList_.Selection();
  BindingModel* model = CurrentBindingModel();
  if (model == nullptr || protocolList_ == nullptr || protocolList_->Selection() < 0) return;
  // The lines are built from the model as it is now, so the selection is matched to current
  // adapters rather than to those seen at construction.
  AdapterProtocolLines lines(*model);
  const AdapterProtocolLine* line = lines.At(selectedLine());
  if (line == nullptr) return;
  std::string title = protocolList_->ItemText(protocolList_->Selection());
  ProtocolNifEntry* entry = catalogue_->FindByTitle(title);
  if (entry == nullptr) return;

  int refusal = BindProtocol(*model, line->adapter, entry->GetFileName(), title);
  if (refusal == 0) return;
  // Zero means bound. Of the refusals, the one for a protocol already bound has the title put into
  // its text; the others are shown as loaded.
  std::string text = refusal == kProtocolAlreadyBound ? LoadAndSubstitute(refusal, {{"%PROTOCOL", title}})
                                                      : LoadResString(static_cast<unsigned>(refusal));
  platform::ShowMessageBox(Owner(), text, Title(), platform::MessageBoxStyle::kWarning, platform::MessageBoxButtons::kOk);
}

void TAddProtocolDialog::InstallDriver() {
  if (protocolList_ == nullptr) return;
  TProtocolDriverInstallDialog install(this, *protocolList_, *catalogue_);
  CenterDialog(install);
  install.ShowModally();
}
