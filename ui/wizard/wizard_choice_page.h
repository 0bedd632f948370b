#pragma once

#include <memory>

#include "platform/window.h"
#include "ui/animated_dialog.h"
#include "ui/bound_radio_pair.h"
#include "ui/dependent_control.h"

class ConfigWizard;

// The wizard's first page: every product asked for on its own page (13006), or bundles of
// products chosen by three boxes (13005), which are offered only then.
class TWizardChoicePage : public TAnimatedDialog {
 public:
  static constexpr int kBundles = 13005;
  static constexpr int kEveryProduct = 13006;
  static constexpr int kBoxA = 13007;
  static constexpr int kBoxB = 13008;
  static constexpr int kBoxC = 13009;

  TWizardChoicePage(platform::Window* owner, ConfigWizard& wizard);

 private:
  std::unique_ptr<TBoundRadioPair> mode_;
  std::unique_ptr<TDependentCheckBox> boxA_;
  std::unique_ptr<TDependentCheckBox> boxB_;
  std::unique_ptr<TDependentCheckBox> boxC_;
};
