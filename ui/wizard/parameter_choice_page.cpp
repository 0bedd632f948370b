/*
 * Starts with the skip radio chosen and, on command 1, writes its state to a flag outside the page
 * before the base dialog handles the command. Other commands leave the flag as it was.
 */
#include "ui/wizard/parameter_choice_page.h"

#include "platform/buttons.h"
#include "ui/template_control.h"
#include "ui/wizard/config_wizard.h"

TParameterChoicePage::TParameterChoicePage(platform::Window* owner)
    : TAnimatedDialog(4400, owner, nullptr, 0, 0, 0) {
  TemplateControl<platform::RadioButton>(*this, kSkip).Click();
}

bool TParameterChoicePage::HandleCommand(platform::Event& event) {
  if (event.id == 1) skipAdapterParameters() = TemplateControl<platform::RadioButton>(*this, kSkip).IsChecked() ? 1 : 0;
  return TAnimatedDialog::HandleCommand(event);
}
