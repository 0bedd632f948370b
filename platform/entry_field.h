#pragma once

#include <string>

#include "platform/resources.h"
#include "platform/window.h"

// An entry field: one line of text with a limit, read-only or masked for passwords.
namespace platform {

inline constexpr int kDefaultTextLimit = 32;

class EntryField : public Window {
 public:
  EntryField(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  EntryField(const ControlTemplate& control, Window* parent);

  // Every setting of the text raises kChanged, also in code and also with the same text.
  // Code may set a text longer than the limit; typing stops at the limit.
  void SetText(const std::string& text) override;
  std::string DisplayText() const override;

  int Limit() const { return limit_; }
  void SetLimit(int limit) { limit_ = limit > 0 ? limit : kDefaultTextLimit; }
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool IsMasked() const { return masked_; }
  void SetMasked(bool masked) { masked_ = masked; }

  int DialogCode() const override { return kDialogCodeEntryField; }

 protected:
  // A printable character is appended (not when read-only or at the limit); backspace takes
  // the last one; other keys go on to the owner.
  bool DefaultProcessing(Event& event) override;

 private:
  int limit_ = kDefaultTextLimit;
  bool readOnly_ = false;
  bool masked_ = false;
};

}  // namespace platform
