#pragma once

#include <cstdint>

#include "network/string_list.h"
#include "platform/list_controls.h"
#include "ui/plain_dialog.h"

// Moves the protocol of the page's selected line to another logical adapter number on its
// own adapter: 0 to 3 for a NetBIOS protocol, 0 to 63 for any other.
class TLogicalAdapterDialog : public TPlainDialog {
 public:
  TLogicalAdapterDialog(platform::Window* parent, platform::Window* owner, platform::ListBox& pageList);
  ~TLogicalAdapterDialog() override;

  bool IsNetbios() const { return isNetbios_ != 0; }

 protected:
  bool HandleCommand(platform::Event& event) override;

 private:
  // False when the number is refused; the dialog then stays open.
  bool Move();

  platform::ListBox& pageList_;
  platform::ListBox* numberList_ = nullptr;
  StringList numbers_;
  std::int32_t isNetbios_ = 0;
};
