/*
 * Keeps four check boxes in step with the logical adapters that carry a protocol. Scan notes which
 * boxes are greyed, gathers marks and labels from the binding model and then applies them to the
 * boxes. ChooseStored acts on enabled boxes alone, so it depends on the state the last Scan left.
 */
#include "ui/logical_adapter_boxes.h"

#include "core/config_object.h"
#include "network/binding_model.h"
#include "network/nif_file.h"

LogicalAdapterBoxes::LogicalAdapterBoxes(platform::Window& page, int firstId) {
  for (int i = 0; i < 4; ++i) boxes_[static_cast<std::size_t>(i)] = page.Find<platform::CheckBox>(firstId + i);
}

bool LogicalAdapterBoxes::AnyChecked() const {
  for (int i = 0; i < 4; ++i) {
    if (IsChecked(i)) return true;
  }
  return false;
}

// A set flag counts even when its box is greyed: with flags 0, 0, 1, 0 and box 2 greyed, nothing
// is checked and box 0 is not used instead.
void LogicalAdapterBoxes::ChooseStored(const std::array<int, 4>& flags) {
  bool anyFlag = false;
  for (int i = 0; i < 4; ++i) {
    if (flags[static_cast<std::size_t>(i)] == 0) continue;
    anyFlag = true;
    if (Box(i) != nullptr && Box(i)->IsEnabled()) Box(i)->SetChecked(true);
  }
  if (!anyFlag && Box(0) != nullptr && Box(0)->IsEnabled()) Box(0)->SetChecked(true);
}

// A second call for the same number replaces the label, so the last matching adapter names the
// box.
void LogicalAdapterBoxes::Mark(int i, const std::string& adapterTitle) {
  carries_[static_cast<std::size_t>(i)] = true;
  labels_[static_cast<std::size_t>(i)] = " " + std::to_string(i) + "  " + adapterTitle;
}

void LogicalAdapterBoxes::Scan(const std::string& word, bool everyAdapter) {
  for (int i = 0; i < 4; ++i) {
    // The greyed state is taken before any box changes, because the last loop needs it to tell a
    // newly available box from one the user has already set.
    wasDisabled_[static_cast<std::size_t>(i)] = Box(i) != nullptr && !Box(i)->IsEnabled();
    carries_[static_cast<std::size_t>(i)] = false;
  }
  ConfigObject* config = configObject();
  BindingModel* model = config == nullptr ? nullptr : config->bindingModel;
  // Without a configuration object or model no mark is made, and every box ends up cleared and
  // greyed.
  for (int a = 0; model != nullptr && a < model->GetAdapterCount(); ++a) {
    if (everyAdapter) {
      // Here the adapter's index picks the box, not its logical adapter number.
      if (a <= 3) Mark(a, model->GetAdapterTitle(a));
      continue;
    }
    for (int j = 0; j < model->GetGroupCount(a); ++j) {
      for (int k = 0; k < model->GetProtocolCount(a, j); ++k) {
        NifFile* nif = model->GetProtocolNif(a, j, k);
        if (nif == nullptr || nif->driverFile.find(word) == std::string::npos) continue;
        int n = model->GetLogicalAdapterNumber(a, j);
        if (n >= 0 && n <= 3) Mark(n, model->GetAdapterTitle(a));
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    platform::CheckBox* box = Box(i);
    if (box == nullptr) continue;
    const std::size_t at = static_cast<std::size_t>(i);
    if (carries_[at]) {
      box->SetText(labels_[at]);
      if (wasDisabled_[at]) {
        box->Enable();
        box->SetChecked(true);
      }
    } else {
      box->SetText(std::to_string(i));
      box->SetChecked(false);
      box->Disable();
    }
  }
}
