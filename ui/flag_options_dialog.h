#pragma once

#include <functional>
#include <vector>

#include "platform/buttons.h"
#include "platform/window.h"
#include "ui/plain_dialog.h"

class ConfigObject;

// An option dialog of check boxes over flags of the model: each box shows its flag when the
// dialog opens, and the flags take the boxes' states on OK only; Cancel writes nothing.
class TFlagOptionsDialog : public TPlainDialog {
 public:
  struct Flag {
    int boxId;
    std::function<int()> read;
    std::function<void(int)> write;
  };

  TFlagOptionsDialog(int dialogId, platform::Window* parent, platform::Window* owner, std::vector<Flag> flags);

  // Writes the flags, then closes with 1.
  bool Accept(platform::Event& event) override;

 protected:
  // Every flag takes its box's state.
  void WriteFlags() const;

 private:
  struct BoundFlag {
    platform::CheckBox* box;
    std::function<void(int)> write;
  };
  std::vector<BoundFlag> flags_;
};

// A flag that is an int field of a product or of the configuration object.
inline TFlagOptionsDialog::Flag FlagField(int boxId, int& field) {
  return {boxId, [&field] { return field; }, [&field](int value) { field = value; }};
}

// A flag of the configuration object, read and written through its accessors.
TFlagOptionsDialog::Flag ConfigFlag(ConfigObject* config, int boxId, int (ConfigObject::*read)() const,
                                    int (ConfigObject::*write)(int));
