#pragma once

#include <string>

#include "platform/resources.h"
#include "platform/window.h"

// An entry field: one line of UTF-8 text with a limit, read-only or masked for passwords.
// The limit, the caret and the editing keys count characters (code points), never bytes.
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

  // Where typing goes: before the character at this position (0 to the text's characters).
  // Setting the text puts it at the end.
  int Caret() const { return caret_; }
  void SetCaret(int position);

 protected:
  // A printable character goes in at the caret (not when read-only or at the limit); a
  // character of several bytes comes a byte a key, goes in once whole, and bytes that make
  // none are dropped; backspace takes the character before the caret, delete the one after
  // it; left, right, home and end move the caret; other keys go on to the owner.
  bool DefaultProcessing(Event& event) override;

 private:
  // The text with the caret then at `caret`.
  void Edit(const std::string& text, std::size_t caret);
  void Insert(const std::string& character);
  void TakeByte(char byte);
  std::string pending_;  // the first bytes of a character typed
  int caret_ = 0;
  int limit_ = kDefaultTextLimit;
  bool readOnly_ = false;
  bool masked_ = false;
};

}  // namespace platform
