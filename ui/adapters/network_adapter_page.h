#pragma once

#include <string>

#include "platform/event.h"
#include "platform/window.h"
#include "ui/animated_dialog.h"

// The wizard's one network adapter: which driver it takes, and on Next the protocols that
// the chosen products need are bound to it.
class TNetworkAdapterPage : public TAnimatedDialog {
 public:
  static constexpr int kOtherAdapter = 2906;
  static constexpr int kDescription = 2905;
  static constexpr int kSeveralAdapters = 2908;

  explicit TNetworkAdapterPage(platform::Window* owner);

  // The choose-adapter dialog over the page, then the chosen adapter's description.
  void ChooseOtherAdapter();

  const std::string& Description() const { return description_; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  void ReadDescription();
  // The protocols of the chosen products bound to the wizard's adapter.
  void BindProtocols();

  std::string description_;
};

// The adapter NIF the wizard works on, and whether the installed configuration's first
// adapter has been taken as it.
std::string& wizardAdapterNif();
int& wizardAdapterTaken();
