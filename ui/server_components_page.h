#pragma once

#include <array>
#include <memory>

#include "platform/buttons.h"
#include "ui/config_page.h"

class TConfigTreeWindow;

// The services that start with the server. A click stores a box at once, so the other
// pages and the server's section always see what the boxes show.
class TServerComponentsPage : public TConfigPage {
 public:
  static constexpr int kBoxCount = 11;

  explicit TServerComponentsPage(TConfigTreeWindow& window);
  ~TServerComponentsPage() override;

  int Validate() override;
  void ShowError() override {}
  void Refresh() override { ApplyRules(); }
  // A domain controller remembers its time-source choice.
  void Leave() override;

  // The boxes in line with the flags and with what the server installs.
  void ApplyRules();
  void OnClick(platform::Window* control);

  int RememberedTimeSource() const { return rememberedTimeSource_; }

 private:
  class ClickHandler;
  platform::CheckBox& Box(int id);

  std::array<platform::CheckBox*, kBoxCount> boxes_{};
  int rememberedTimeSource_ = 0;
  std::unique_ptr<ClickHandler> clicks_;
};
