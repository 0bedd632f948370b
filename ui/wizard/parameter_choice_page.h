#pragma once

#include "platform/event.h"
#include "platform/window.h"
#include "ui/animated_dialog.h"

// Whether the adapter's driver parameters are to be looked at on the next page.
class TParameterChoicePage : public TAnimatedDialog {
 public:
  static constexpr int kReview = 4402;
  static constexpr int kSkip = 4403;

  explicit TParameterChoicePage(platform::Window* owner);

 protected:
  bool HandleCommand(platform::Event& event) override;
};
