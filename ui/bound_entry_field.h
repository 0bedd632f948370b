#pragma once

#include <memory>
#include <string>

#include "platform/entry_field.h"
#include "platform/event_handler.h"
#include "platform/window.h"
#include "ui/template_control.h"

// Watches the characters typed into an entry field. Made with flag 0 it turns small
// letters into capitals; a character of the refused text is dropped with a beep.
class TKeyFilter : public platform::KeyboardHandler {
 public:
  TKeyFilter(int flag, std::string refused);

  bool IsUpperCasing() const { return upperCasing_ != 0; }
  const std::string& Refused() const { return refused_; }

 protected:
  bool Character(platform::Event& event) override;

 private:
  unsigned char upperCasing_;
  std::string refused_;
};

// An entry field of the template tied to a string of the model: the string follows every
// change of the field and takes the field's text once more when the binding ends. Without
// keep-case the field upper-cases what is typed.
class TBoundEntryField : public platform::ControlHandler {
 public:
  // limit 0 keeps the template's limit.
  TBoundEntryField(int id, platform::Window& parent, std::string* value, int limit = 0, bool keepCase = true,
                   std::string refused = {});
  ~TBoundEntryField() override;

  platform::EntryField& Field() const { return field_; }
  TKeyFilter* KeyFilter() const { return filter_.get(); }

 protected:
  bool Control(platform::Event& event) override;

 private:
  platform::EntryField& field_;
  WindowWatch watch_;
  std::string* value_;
  std::unique_ptr<TKeyFilter> filter_;
};
