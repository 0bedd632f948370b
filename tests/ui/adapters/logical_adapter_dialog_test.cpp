/*
 * Checks the dialog that moves a protocol to another logical adapter number: how many numbers it
 * offers, which ones it refuses, and which bindings remain. Each test first builds the model with
 * Adapter and Bind. PageList then turns the model into page lines and marks the one the dialog
 * works on, so bindings made later would be absent from that list. The offered numbers can be read
 * straight after construction, while moves need a script played by ShowModally.
 */
#include "ui/adapters/logical_adapter_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "tests/ui/adapters/nif_dialog_machine.h"

namespace {

class LogicalAdapterDialogTest : public NifDialogTest {
 public:
  void SetUp() override {
    // Comes first because it readies the machine that the two NIFs are written for.
    NifDialogTest::SetUp();
    // These two titles write NetBIOS in capitals and in small letters, which with TCPBEUI.NIF's
    // mixed case covers three spellings.
    WriteNif("PROTOCOL\\NETBIOS2.NIF", "[NETBIOS2]\nTitle = \"NETBIOS Classic\"\n[FILE]\nName = NETBIOS.MUR\n");
    WriteNif("PROTOCOL\\NETBIOS3.NIF", "[NETBIOS3]\nTitle = \"old netbios\"\n[FILE]\nName = NETBIOS.MUR\n");
  }
};

TEST_F(LogicalAdapterDialogTest, AnyProtocolIsOfferedSixtyFourNumbers) {
  Adapter("ABC.NIF");
  Bind(0, 0, "TCPIP.NIF");
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(1));
  auto* list = dialog.Find<platform::ListBox>(12603);
  ASSERT_EQ(list->Count(), 64);
  EXPECT_EQ(list->ItemText(63), "63");
  EXPECT_EQ(list->Selection(), 0);
  EXPECT_TRUE(list->IsVisible());
  EXPECT_FALSE(dialog.IsNetbios());
}

// A title that says NetBIOS in any case makes a NetBIOS protocol, as the add dialog counts it.
class NetbiosTitleTest : public LogicalAdapterDialogTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NetbiosTitleTest, ATitleSayingNetbiosInAnyCaseIsOfferedFourNumbers) {
  Adapter("ABC.NIF");
  // The parameter is the NIF's file name; the title that decides the outcome stands inside that
  // file.
  Bind(0, 0, GetParam());
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(1));
  EXPECT_EQ(dialog.Find<platform::ListBox>(12603)->Count(), 4);
  EXPECT_TRUE(dialog.IsNetbios());
}

INSTANTIATE_TEST_SUITE_P(Titles, NetbiosTitleTest,
                         ::testing::Values("NETBIOS2.NIF",    // "NETBIOS Classic"
                                           "TCPBEUI.NIF",     // "NetBIOS over TCP/IP"
                                           "NETBIOS3.NIF"));  // "old netbios"

// OK on a number the move may not take is refused with its message, and the dialog stays
// for another number, which the protocol of the page line then moves to.
struct RefusedNumberCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // Runs on the fixture after SetUp and before the page list is filled.
  std::function<void(LogicalAdapterDialogTest&)> arrange;
  int line;                 // of the page list
  unsigned message;         // the refusal
  // Used as a list index, which equals the number because the list starts at 0.
  int number;               // taken after it
  int adapter;              // whose bindings are looked at
  // Each entry is the number, a blank and the NIF name, as in "5 TCPIP.NIF".
  std::vector<std::string> bindings;
};

// GoogleTest finds this through the struct's namespace and prints the name instead of the raw
// bytes.
void PrintTo(const RefusedNumberCase& c, std::ostream* out) { *out << c.name; }

class LogicalAdapterRefusalTest : public LogicalAdapterDialogTest,
                                  public ::testing::WithParamInterface<RefusedNumberCase> {};

TEST_P(LogicalAdapterRefusalTest, OkOnATakenNumberIsRefusedAndAnotherNumberIsTaken) {
  const RefusedNumberCase& c = GetParam();
  c.arrange(*this);
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(c.line));
  platform::TestDriver driver;
  // Every case tries number 0 first, and its arrangement makes 0 the refused one. The second OK
  // works in the same open dialog.
  driver.ExpectDialog(12600)
      .Select(12603, 0)
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(c.message))
      .Select(12603, c.number)
      .Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_TRUE(driver.Finished());
  // The whole list is compared, so a binding left behind at the old number would fail the test
  // too.
  EXPECT_EQ(Bindings(c.adapter), c.bindings);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogicalAdapterRefusalTest,
    ::testing::Values(
        RefusedNumberCase{"TheProtocolsOwnNumber",
                          [](LogicalAdapterDialogTest& t) {
                            // TCPIP.NIF holds 0 and picks 0 again, which gives message 9516. It
                            // then moves to 5, and NETBEUI.NIF stays at 2.
                            t.Adapter("ABC.NIF");
                            t.Bind(0, 0, "TCPIP.NIF");
                            t.Bind(0, 2, "NETBEUI.NIF");
                          },
                          1, 9516, 5, 0, {"2 NETBEUI.NIF", "5 TCPIP.NIF"}},
        // A NetBIOS protocol may not join another NetBIOS protocol's number.
        RefusedNumberCase{"AnotherNetbiosNumber",
                          [](LogicalAdapterDialogTest& t) {
                            // The clash reaches across adapters: number 0 is free on adapter 1,
                            // but NETBEUI.NIF holds it on adapter 0, so NETBIOS2.NIF is refused
                            // there and goes from 1 to 3.
                            t.Adapter("ABC.NIF");
                            t.Adapter("ABC.NIF");
                            t.Bind(0, 0, "NETBEUI.NIF");
                            t.Bind(1, 1, "NETBIOS2.NIF");
                          },
                          3, 9515, 3, 1, {"3 NETBIOS2.NIF"}},
        // Two NetBIOS drivers never share a logical adapter, whatever the case of their titles.
        RefusedNumberCase{"AnotherNetbiosNumberTitledInMixedCase",
                          [](LogicalAdapterDialogTest& t) {
                            // The same arrangement with a mixed-case title: TCPBEUI.NIF is refused
                            // 0 and goes from 1 to 2.
                            t.Adapter("ABC.NIF");
                            t.Adapter("ABC.NIF");
                            t.Bind(0, 0, "NETBEUI.NIF");
                            t.Bind(1, 1, "TCPBEUI.NIF");
                          },
                          3, 9515, 2, 1, {"2 TCPBEUI.NIF"}}),
    [](const ::testing::TestParamInfo<RefusedNumberCase>& info) { return std::string(info.param.name); });

TEST_F(LogicalAdapterDialogTest, CancelMovesNothing) {
  Adapter("ABC.NIF");
  Bind(0, 0, "TCPIP.NIF");
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(1));
  platform::TestDriver driver;
  // Number 7 is free, so only the Cancel keeps the protocol at 0.
  driver.ExpectDialog(12600).Select(12603, 7).Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_EQ(Bindings(0), (std::vector<std::string>{"0 TCPIP.NIF"}));
}

TEST_F(LogicalAdapterDialogTest, AnAdapterLineMovesNothing) {
  Adapter("ABC.NIF");
  Bind(0, 0, "TCPIP.NIF");
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(0));
  platform::TestDriver driver;
  driver.ExpectDialog(12600).Select(12603, 4).Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(Bindings(0), (std::vector<std::string>{"0 TCPIP.NIF"}));
}

}  // namespace
