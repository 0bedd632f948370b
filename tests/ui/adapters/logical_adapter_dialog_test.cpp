#include "ui/adapters/logical_adapter_dialog.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "tests/ui/adapters/nif_dialog_machine.h"

namespace {

class LogicalAdapterDialogTest : public NifDialogTest {
 public:
  void SetUp() override {
    NifDialogTest::SetUp();
    WriteNif("PROTOCOL\\NETBIOS2.NIF", "[NETBIOS2]\nTitle = \"NETBIOS Classic\"\n[FILE]\nName = NETBIOS.MUR\n");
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

TEST_F(LogicalAdapterDialogTest, ATitleSayingNetbiosInCapitalsIsOfferedFourNumbers) {
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBIOS2.NIF");
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(1));
  EXPECT_EQ(dialog.Find<platform::ListBox>(12603)->Count(), 4);
  EXPECT_TRUE(dialog.IsNetbios());
}

TEST_F(LogicalAdapterDialogTest, OkMovesTheProtocolAndRefusesATakenNumber) {
  Adapter("ABC.NIF");
  Bind(0, 0, "TCPIP.NIF");
  Bind(0, 2, "NETBEUI.NIF");
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(1));
  platform::TestDriver driver;
  driver.ExpectDialog(12600)
      .Select(12603, 0)
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(9516))
      .Select(12603, 5)
      .Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_TRUE(driver.Finished());
  EXPECT_EQ(Bindings(0), (std::vector<std::string>{"2 NETBEUI.NIF", "5 TCPIP.NIF"}));
}

TEST_F(LogicalAdapterDialogTest, ANetbiosProtocolMayNotJoinAnotherNetbiosNumber) {
  Adapter("ABC.NIF");
  Adapter("ABC.NIF");
  Bind(0, 0, "NETBEUI.NIF");
  Bind(1, 1, "NETBIOS2.NIF");
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(3));
  platform::TestDriver driver;
  driver.ExpectDialog(12600)
      .Select(12603, 0)
      .Press(1)
      .Answer(platform::kAnswerOk, LoadResString(9515))
      .Select(12603, 3)
      .Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(Bindings(1), (std::vector<std::string>{"3 NETBIOS2.NIF"}));
}

TEST_F(LogicalAdapterDialogTest, CancelMovesNothing) {
  Adapter("ABC.NIF");
  Bind(0, 0, "TCPIP.NIF");
  TLogicalAdapterDialog dialog(nullptr, nullptr, PageList(1));
  platform::TestDriver driver;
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
