#pragma once

#include "platform/buttons.h"
#include "ui/config_page.h"

class TConfigTreeWindow;

// The serial port of the uninterruptible power supply: COM1 or COM2, of those the machine has.
class TSerialPortPage : public TConfigPage {
 public:
  explicit TSerialPortPage(TConfigTreeWindow& window);

  // Refused on a machine with neither port, until UPS support is given up.
  int Validate() override;
  void ShowError() override;

  bool HasNoPort() const { return noPort_; }

 private:
  platform::RadioButton& com1_;
  platform::RadioButton& com2_;
  bool noPort_ = false;
};
