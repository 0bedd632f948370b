/*
 * Helpers the pages share for checking input and telling the user about it. A page tests its texts
 * with the digit functions in Validate, then in ShowError shows a message and moves the focus to
 * the refused control. Message texts are loaded from the resources by number.
 */
#include "ui/page_checks.h"

#include "core/config_object.h"
#include "core/texts.h"
#include "network/binding_model.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/config_tree_window.h"

std::optional<std::uint64_t> DigitsValue(const std::string& text) {
  // The digit test comes first, so "12a" gives no value instead of 12.
  if (!platform::IsDigits(text)) return std::nullopt;
  return platform::LeadingNumber(text);
}

bool DigitsWithin(const std::string& text, std::uint64_t low, std::uint64_t high) {
  const std::optional<std::uint64_t> value = DigitsValue(text);
  // Both limits are included, and a missing value fails before it is read.
  return value && *value >= low && *value <= high;
}

bool HasNetworkAdapter() {
  ConfigObject* config = configObject();
  return config != nullptr && config->bindingModel != nullptr && config->bindingModel->GetAdapterCount() > 0;
}

void ShowPageMessage(platform::Window& owner, unsigned messageId, unsigned titleId) {
  platform::MessageBox box(&owner);
  if (titleId != 0) box.SetTitle(LoadResString(titleId));
  box.Show(LoadResString(messageId), platform::MessageBoxStyle::kInformation);
}

void FocusRefusedControl(platform::Window& page, int controlId) {
  if (controlId == 0) return;
  platform::Window* control = page.Descendant(controlId);
  // A hidden or greyed control is passed over, and the focus stays where it was.
  if (control != nullptr && control->IsVisible() && control->IsEnabled()) control->SetFocus();
}

void ShowTreeReminder(unsigned messageId, std::initializer_list<std::pair<const char*, unsigned>> keyTexts) {
  SubstitutionPairs pairs;
  for (const auto& [key, textId] : keyTexts) pairs.emplace_back(key, LoadResString(textId));
  const std::string text = "\n" + LoadAndSubstitute(messageId, pairs) + "\n";
  platform::MessageBox(currentTreeWindow).Show(text, platform::MessageBoxStyle::kInformation);
}
