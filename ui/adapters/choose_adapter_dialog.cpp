/*
 * Lists the adapter driver titles, starting on that of the model's adapter 0 when it is among
 * them, and on command 1 stores the chosen NIF as the server's first adapter. A driver obtained
 * through the other-driver dialog takes the same path, because its success posts command 1.
 */
#include "ui/adapters/choose_adapter_dialog.h"

#include "core/config_object.h"
#include "network/binding_model.h"
#include "platform/text.h"
#include "ui/adapters/adapter_dialog.h"
#include "ui/adapters/adapter_page_dialogs.h"
#include "ui/template_control.h"

TChooseAdapterDialog::TChooseAdapterDialog(platform::Window* owner)
    : TAnimatedDialog(4100, owner, nullptr, 4103, 142, 1),
      titles_(TemplateControl<platform::ListBox>(*this, kTitles)) {
  for (const std::string& title : AdapterDialogTitles(catalogue_)) titles_.Append(title);
  ConfigObject* config = configObject();
  BindingModel* model = config != nullptr ? config->bindingModel : nullptr;
  int found = -1;
  if (model != nullptr && model->GetAdapterCount() > 0 && !platform::IsWhiteSpace(model->GetAdapterTitle(0))) {
    found = titles_.Find(model->GetAdapterTitle(0));
  }
  titles_.Select(found >= 0 ? found : 0);
}

void TChooseAdapterDialog::Apply() {
  ConfigObject* config = configObject();
  int chosen = titles_.Selection();
  AdapterNifEntry* entry = chosen < 0 ? nullptr : catalogue_.FindByTitle(titles_.ItemText(chosen));
  if (config == nullptr || entry == nullptr) return;
  config->SetQdNet1Nif(platform::ToUpper(entry->GetFileName()));
  BindingModel* model = config->bindingModel;
  if (model == nullptr) return;
  const std::string nif = config->GetQdNet1Nif();
  for (int i = 0; i < model->GetAdapterCount(); ++i) {
    // A NIF the model already holds, on whichever adapter, ends the work here, so confirming the
    // same driver twice adds no second adapter.
    if (platform::ToUpper(model->GetAdapterNifName(i)) == nif) return;
  }
  int i = model->AddAdapter();
  model->SetAdapterNif(i, nif);
  TakePendingAdapterType(*model, i);
}

bool TChooseAdapterDialog::HandleCommand(platform::Event& event) {
  if (event.id == 1) Apply();
  if (event.id == kOtherDriver) {
    // Apply then runs from the posted command and takes whatever title is selected at that time.
    if (OpenDriverSourceDialog(*this, titles_, catalogue_) == 1) PostCommand(1);
    return true;
  }
  return TAnimatedDialog::HandleCommand(event);
}
