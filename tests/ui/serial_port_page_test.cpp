/*
 * Checks how TSerialPortPage offers COM1 and COM2 for the UPS, depending on the ports the machine
 * has. Ports and stored flag are set first, because the page settles its two radio buttons while
 * it is constructed. A missing port overrides the stored flag, and without either port Validate
 * refuses and ShowError explains.
 */
#include "ui/serial_port_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/computer_obj.h"
#include "platform/buttons.h"
#include "platform/test_driver.h"
#include "tests/ui/page_test_support.h"

namespace {

struct PortCase {
  const char* name;
  bool com1;
  bool com2;
  int storedCom1;    // the UPS port before the page
  int shown;         // 10104, 10105 or 0 for none
  int disabled;      // 10104, 10105 or 0
  bool valid;
  // 1 stands for COM1 and 0 for COM2, as in storedCom1.
  int storedAfter;   // IsQdUpsCom1 after Validate
};

std::ostream& operator<<(std::ostream& out, const PortCase& c) { return out << c.name; }

class SerialPortCases : public PageTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(SerialPortCases, ThePageOffersThePortsTheMachineHas) {
  const PortCase& c = GetParam();
  computerObj()->SetComAvailable(1, c.com1);
  computerObj()->SetComAvailable(2, c.com2);
  config->SetQdUpsCom1(c.storedCom1);
  TSerialPortPage page(*tree);
  // 10104 is COM1 and 10105 is COM2. A 0 in the case equals neither id, so it means no button
  // checked or none disabled.
  for (int id : {10104, 10105}) {
    auto* radio = page.Find<platform::RadioButton>(id);
    EXPECT_EQ(radio->IsChecked(), id == c.shown) << id;
    EXPECT_EQ(radio->IsEnabled(), id != c.disabled) << id;
  }
  EXPECT_EQ(page.Validate() != 0, c.valid);
  EXPECT_EQ(config->IsQdUpsCom1(), c.storedAfter);
}

// OnlyCom1 starts from a stored 0 and ends with 1, since the only port wins. With neither port
// both buttons stay enabled and unchecked, and the flag still goes from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Machines, SerialPortCases,
    ::testing::Values(PortCase{"BothPortsShowTheStoredOne", true, true, 0, 10105, 0, true, 0},
                      PortCase{"BothPortsCom1", true, true, 1, 10104, 0, true, 1},
                      PortCase{"OnlyCom1", true, false, 0, 10104, 10105, true, 1},
                      PortCase{"OnlyCom2WhateverWasStored", false, true, 1, 10105, 10104, true, 0},
                      PortCase{"NeitherIsRefusedAndLeavesCom1", false, false, 0, 0, 0, false, 1}),
    [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

TEST_F(PageTest, AMachineWithoutEitherPortSaysHowToGoOn) {
  computerObj()->SetComAvailable(1, false);
  computerObj()->SetComAvailable(2, false);
  TSerialPortPage page(*tree);
  ASSERT_EQ(page.Validate(), 0);
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk);
  page.ShowError();
  ASSERT_EQ(MessageTexts().size(), 1u);
  EXPECT_NE(MessageTexts()[0].find("neither COM1 nor COM2"), std::string::npos);
}

}  // namespace
