#pragma once

#include <array>
#include <string>

#include "platform/buttons.h"
#include "platform/window.h"

// The four check boxes of a page that stand for logical adapters 0 to 3, made available
// by the protocol a logical adapter carries: a box becomes available, checked, as soon as
// its logical adapter gains the protocol, keeps the user's choice while the protocol stays,
// and is cleared and greyed when the protocol goes.
class LogicalAdapterBoxes {
 public:
  // The boxes `firstId` to `firstId` + 3 of the page.
  LogicalAdapterBoxes(platform::Window& page, int firstId);

  // Marks the logical adapters whose protocols' driver files hold `word` (case counts), or
  // with `everyAdapter` the first four adapters whatever they carry, and brings the boxes
  // into step with the marks.
  void Scan(const std::string& word, bool everyAdapter);

  // Checks the available boxes whose stored flag is set, or box 0 when no flag is set and
  // it is available: a greyed box stands for a logical adapter that cannot serve.
  void ChooseStored(const std::array<int, 4>& flags);

  platform::CheckBox* Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }
  bool IsChecked(int i) const { return Box(i) != nullptr && Box(i)->IsChecked(); }
  bool AnyChecked() const;

 private:
  void Mark(int i, const std::string& adapterTitle);

  std::array<platform::CheckBox*, 4> boxes_{};
  std::array<bool, 4> wasDisabled_{};
  std::array<bool, 4> carries_{};
  std::array<std::string, 4> labels_;
};
