#include "ui/wizard/wizard_choice_page.h"

#include "ui/wizard/config_wizard.h"

TWizardChoicePage::TWizardChoicePage(platform::Window* owner, ConfigWizard& wizard)
    : TAnimatedDialog(13000, owner, nullptr, 13001, 290, 13),
      mode_(std::make_unique<TBoundRadioPair>(kBundles, kEveryProduct, *this, &wizard.choiceMode)) {
  platform::RadioButton& bundles = mode_->RadioA();
  boxA_ = std::make_unique<TDependentCheckBox>(kBoxA, *this, &wizard.choiceA, bundles, 1);
  boxB_ = std::make_unique<TDependentCheckBox>(kBoxB, *this, &wizard.choiceB, bundles, 1);
  boxC_ = std::make_unique<TDependentCheckBox>(kBoxC, *this, &wizard.choiceC, bundles, 1);
  // The bundles are the first offer; answers once given are shown as they were.
  if (wizard.choiceAnswered == 0) bundles.Click();
}
