/*
 * Plays scripted user sessions against a dialog that lists a protocol NIF's parameters and lets
 * them be edited. The fixture binds one NIF to two adapters, so a change can be traced to one
 * binding or to both. Steps are queued in a TestDriver before ShowModally, which plays them and
 * returns the id of the button that closed the dialog. Results are then read back from the binding
 * model, since edits stay inside the dialog until OK.
 */
#include "ui/adapters/nif_parameters_dialog.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "platform/container.h"
#include "platform/message_box.h"
#include "platform/test_driver.h"
#include "tests/ui/adapters/nif_dialog_machine.h"

namespace {

// NCBS has no display line and so gets no row, which makes SESSIONS row 0 and NAMES row 1 in the
// tests below. SESSIONS is marked global, while NAMES has no scope line and behaves as local.
const char kNetbeuiNif[] =
    "[NETBEUI]\n"
    "Title = \"NetBEUI Protocol\"\n"
    "DriverName = NETBEUI$\n"
    "[FILE]\n"
    "Name = NETBIOS.MUR\n"
    "[SESSIONS]\n"
    "display = \"Maximum sessions\"\n"
    "type = decimal\n"
    "range = 1-254\n"
    "scope = global\n"
    "default = 32\n"
    "[NCBS]\n"
    "type = decimal\n"
    "default = 95\n"
    "[NAMES]\n"
    "display = \"Maximum names\"\n"
    "type = decimal\n"
    "range = 1-254\n"
    "default = 17\n";

class NifParametersDialogTest : public NifDialogTest {
 public:
  // The base fixture is set up first, and the NIF is written before Bind names it. Two adapters
  // share one driver, with NETBEUI.NIF at number 0 on the first and number 1 on the second.
  void SetUp() override {
    NifDialogTest::SetUp();
    WriteNif("PROTOCOL\\NETBEUI.NIF", kNetbeuiNif);
    Adapter("ABC.NIF");
    Adapter("ABC.NIF");
    Bind(0, 0, "NETBEUI.NIF");
    Bind(1, 1, "NETBEUI.NIF");
  }

  // Reads from the first protocol of adapter i's first group. The call's result is dropped, so a
  // keyword that isn't found shows up as a mismatch in the compared text.
  std::string Keyword(int i, const char* key) {
    std::string value;
    Model().GetProtocolKeyword(i, 0, 0, key, value);
    return value;
  }
  // Hands out the object the model holds for adapter 0's binding, so that binding is the one a
  // local parameter belongs to.
  NifFile& Nif() { return *Model().GetProtocolNif(0, 0, 0); }
};

TEST_F(NifParametersDialogTest, ListsTheDisplayableParametersWithTheirValues) {
  TNifParametersDialog dialog(nullptr, nullptr, Nif());
  EXPECT_EQ(dialog.Title(), LoadAndSubstitute(9707, {{"%TITLESTRING", "NetBEUI Protocol"}}));
  auto* container = dialog.Find<platform::Container>(9702);
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->Count(), 2);
  std::vector<platform::ContainerRecord*> rows = container->Records();
  EXPECT_EQ(container->CellText(*rows[0], 0), "Maximum sessions");
  EXPECT_EQ(container->CellText(*rows[0], 1), "32");
  EXPECT_EQ(container->CellText(*rows[1], 0), "Maximum names");
  EXPECT_EQ(container->CellText(*rows[1], 1), "17");
  // The buttons the dialog makes come before Help in the tab order.
  std::vector<int> tabOrder;
  platform::TestDriver driver;
  driver.ExpectDialog(9700)
      .Do([&](platform::FrameWindow&) {
        for (platform::Window* control : dialog.TabOrder()) tabOrder.push_back(control->Id());
      })
      .Press(2);
  dialog.ShowModally();
  // Id 1 is OK and 2 is Cancel, as the ShowModally results in the other tests show, and 1518 is
  // Help.
  EXPECT_EQ(tabOrder, (std::vector<int>{9702, 1, 2, TNifParametersDialog::kEditButton, 1518}));
}

TEST_F(NifParametersDialogTest, AnEditedValueReachesEveryBindingOfAGlobalParameterOnOk) {
  // The mark is set beforehand so that the last check can see the save clear it.
  Model().SetTuningChanged();
  TNifParametersDialog dialog(nullptr, nullptr, Nif());
  platform::TestDriver driver;
  // Opening row 0 brings up the edit dialog 5000. The first Press(1) closes that one, and the last
  // closes the parameter list.
  driver.ExpectDialog(9700)
      .Select(9702, 0)
      .Open(9702)
      .ExpectDialog(5000)
      .SetText(5006, "40")
      .Press(1)
      .Do([&](platform::FrameWindow& window) {
        auto* container = window.Find<platform::Container>(9702);
        EXPECT_EQ(container->CellText(*container->Records()[0], 1), "40");
        // Nothing reaches the model before OK.
        EXPECT_EQ(Keyword(0, "SESSIONS"), "32");
      })
      .Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_TRUE(driver.Finished());
  EXPECT_EQ(Keyword(0, "SESSIONS"), "40");
  // The dialog was opened on adapter 0's NIF, yet the global scope carries 40 to adapter 1 as
  // well.
  EXPECT_EQ(Keyword(1, "SESSIONS"), "40");
  EXPECT_FALSE(Model().IsTuningChanged());
}

TEST_F(NifParametersDialogTest, ALocalParameterChangesOnlyItsBinding) {
  TNifParametersDialog dialog(nullptr, nullptr, Nif());
  platform::TestDriver driver;
  // The edit command reaches the same dialog as opening the row does.
  driver.ExpectDialog(9700).Select(9702, 1).Command(TNifParametersDialog::kEditCommand).ExpectDialog(5000).SetText(5006, "30").Press(1).Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(Keyword(0, "NAMES"), "30");
  // Adapter 1 keeps the NIF's default of 17.
  EXPECT_EQ(Keyword(1, "NAMES"), "17");
}

TEST_F(NifParametersDialogTest, TheEditButtonEditsTheRowUnderTheCursor) {
  TNifParametersDialog dialog(nullptr, nullptr, Nif());
  platform::TestDriver driver;
  driver.ExpectDialog(9700).Select(9702, 1).Press(TNifParametersDialog::kEditButton).ExpectDialog(5000).SetText(5006, "31").Press(1).Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(Keyword(0, "NAMES"), "31");
}

TEST_F(NifParametersDialogTest, CancelAtEitherLevelChangesNothing) {
  Model().SetTuningChanged();
  {
    TNifParametersDialog dialog(nullptr, nullptr, Nif());
    platform::TestDriver driver;
    // Cancel in the edit dialog, then OK in the list: the row still shows 32, so OK has nothing to
    // save.
    driver.ExpectDialog(9700).Select(9702, 0).Open(9702).ExpectDialog(5000).SetText(5006, "40").Press(2)
        .Do([](platform::FrameWindow& window) {
          auto* container = window.Find<platform::Container>(9702);
          EXPECT_EQ(container->CellText(*container->Records()[0], 1), "32");
        })
        .Press(1);
    EXPECT_EQ(dialog.ShowModally(), 1);
  }
  {
    TNifParametersDialog dialog(nullptr, nullptr, Nif());
    platform::TestDriver driver;
    // The other way round: the edit is accepted into the list, then Cancel drops the whole list.
    driver.ExpectDialog(9700).Select(9702, 0).Open(9702).ExpectDialog(5000).SetText(5006, "40").Press(1).Press(2);
    EXPECT_EQ(dialog.ShowModally(), 2);
  }
  EXPECT_EQ(Keyword(0, "SESSIONS"), "32");
  EXPECT_EQ(Keyword(1, "SESSIONS"), "32");
  // Saving without a change leaves the tuning as it was.
  EXPECT_TRUE(Model().IsTuningChanged());
}

TEST_F(NifParametersDialogTest, ANifWithNothingToChangeSaysSoAndOpensEmpty) {
  WriteNif("PROTOCOL\\TCPIP.NIF", adapter_test::kTcpipNif);
  // Number 0 of adapter 0 already holds NetBEUI from SetUp, so TCP/IP becomes protocol index 1 of
  // that group.
  Bind(0, 0, "TCPIP.NIF");
  platform::TestDriver driver;
  // The answer is queued before the dialog is built because the message comes up in the
  // constructor.
  driver.Answer(platform::kAnswerOk, LoadResString(529));
  TNifParametersDialog dialog(nullptr, nullptr, *Model().GetProtocolNif(0, 0, 1));
  // With no row to edit, the command repeats the message instead of opening dialog 5000.
  driver.ExpectDialog(9700).Command(TNifParametersDialog::kEditCommand).Answer(platform::kAnswerOk, LoadResString(529)).Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_TRUE(driver.Finished());
}

TEST_F(NifParametersDialogTest, ANifWithoutSectionsSaysItCouldNotBeRead) {
  NifFile empty;
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk, LoadResString(530));
  TNifParametersDialog dialog(nullptr, nullptr, empty);
  // The dialog isn't shown here, so a finished script proves that the constructor gave the
  // message.
  EXPECT_TRUE(driver.Finished());
}

}  // namespace
