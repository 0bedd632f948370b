/*
 * Runs TRemoteAccessPage on a simulated machine whose serial ports and modem table the fixture
 * lays down. The page fills its lists while it is constructed and selects the entries that match
 * the product's stored values, so those are set first. Validate stores the port and modem on its
 * way through the checks and keeps the number of the refusal in ErrorId, from which ShowError
 * makes the message and places the focus. Two radio buttons switch between a modem connection and
 * none, and the port and modem lists follow at once.
 */
#include "ui/remote_access_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/modem_table.h"
#include "platform/buttons.h"
#include "platform/list_controls.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "products/ppp_product.h"
#include "tests/ui/page_test_support.h"

namespace {

// The CD E: with a table of three modems, two of them with the same value.
class RemoteAccessPageTest : public PageTest {
 protected:
  void SetUp() override {
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    // An entry is the shown text, then the value between two carets, then a number. The second
    // line lacks that form and is skipped, so four lines give three modems.
    machine.WriteFile("E:\\ZOVINST\\TABLES\\MODEMS.FIL",
                      "Alpha 56K ^ALPHA^1\nnot a modem line\nBeta ISDN ^BETA^2\nBeta ISDN (new) ^BETA^3\n");
    machine.Set("host", "program", "E:\\ZOVINST\\VELMORAD.EXE");
    // The modem table outlives a single test, so it is reset once the new file is in place and
    // again in TearDown, to keep these modems out of other tests.
    ResetModemTable();
    PageTest::SetUp();
    // COM2 and COM4 leave gaps on purpose: a list that merely counted up from COM1 would not
    // match.
    for (int n = 1; n <= 8; ++n) computerObj()->SetComAvailable(n, n == 2 || n == 4);
  }
  void TearDown() override {
    PageTest::TearDown();
    ResetModemTable();
  }
  PppProduct& Product() { return *config->pppProduct; }
  static platform::DropDown& List(TRemoteAccessPage& page, int id) { return *page.Find<platform::DropDown>(id); }
  static std::vector<std::string> Items(const platform::DropDown& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list.ItemText(i));
    return items;
  }
};

TEST_F(RemoteAccessPageTest, TheListsOfferTheMachinesPortsTheModemsOfTheTableAndTheFrameTypes) {
  // The product holds values and the lists show texts, so each value has to be matched to an
  // entry: BETA fits entries 1 and 2, and 802.3 fits entry 0.
  Product().comPort = "COM4";
  Product().modem = "BETA";
  Product().lanType = "802.3";
  TRemoteAccessPage page(*tree);
  EXPECT_TRUE(page.Find<platform::RadioButton>(12012)->IsChecked());
  EXPECT_EQ(Items(List(page, 12003)), (std::vector<std::string>{"COM2", "COM4"}));
  EXPECT_EQ(page.SerialPorts().Count(), 2);
  EXPECT_EQ(List(page, 12003).ShownText(), "COM4");
  EXPECT_EQ(Items(List(page, 12008)), (std::vector<std::string>{"Alpha 56K", "Beta ISDN", "Beta ISDN (new)"}));
  EXPECT_EQ(List(page, 12008).Selection(), 2) << "the later of two equal values wins";
  EXPECT_EQ(Items(List(page, 12018)), (std::vector<std::string>{"Ethernet (802.3)", "Token ring"}));
  EXPECT_EQ(List(page, 12018).Selection(), 0);
}

TEST_F(RemoteAccessPageTest, AMachineWithoutSerialPortsStillOffersCom1AndCom2) {
  for (int n = 1; n <= 8; ++n) computerObj()->SetComAvailable(n, false);
  TRemoteAccessPage page(*tree);
  EXPECT_EQ(Items(List(page, 12003)), (std::vector<std::string>{"COM1", "COM2"}));
}

TEST_F(RemoteAccessPageTest, AStoredPortTheMachineLacksIsNoChoiceUntilOneIsChosen) {
  // COM3 is not among COM2 and COM4, so the stored port matches no entry.
  Product().comPort = "COM3";
  Product().lanType = "802.5";
  TRemoteAccessPage page(*tree);
  EXPECT_EQ(List(page, 12003).Selection(), -1);
  EXPECT_EQ(List(page, 12003).ShownText(), "(none)");
  EXPECT_EQ(List(page, 12018).Selection(), 1);
  ASSERT_EQ(page.Validate(), 0);
  EXPECT_EQ(page.ErrorId(), 545);

  platform::UserInput::Select(page, 12003, "COM2");
  platform::UserInput::Select(page, 12008, "Alpha 56K");
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(Product().comPort, "COM2");
  EXPECT_EQ(Product().modem, "ALPHA");
  // 802.5 was stored before and selected entry 1, yet Validate writes back an empty text for that
  // entry. 802.3 is written for entry 0.
  EXPECT_EQ(Product().lanType, "") << "a frame type other than Ethernet";
}

TEST_F(RemoteAccessPageTest, TheChecksComeInTheirOrder) {
  TRemoteAccessPage page(*tree);
  // Only the port is chosen here. The modem list already stands on its first entry, which leaves
  // the frame type as the one open choice.
  platform::UserInput::Select(page, 12003, "COM2");
  ASSERT_EQ(page.Validate(), 0);
  EXPECT_EQ(page.ErrorId(), 12019) << "the modem of an empty value is the first";
  EXPECT_EQ(Product().modem, "ALPHA") << "port and modem are stored before the frame type is checked";
  platform::TestDriver driver;
  // One answer for each of the two ShowError calls below.
  driver.Answer(platform::kAnswerOk).Answer(platform::kAnswerOk);
  page.Show();
  page.SetFocus();
  page.ShowError();
  EXPECT_EQ(platform::Windows().Focus(), &List(page, 12018)) << "the refusal is about the frame type";
  // The frame type is still open, so getting 507 now instead of 12019 shows that the adapters are
  // checked before it.
  RemoveAdapters();
  ASSERT_EQ(page.Validate(), 0);
  EXPECT_EQ(page.ErrorId(), 507);
  // The focus is moved off the frame type first; otherwise a focus that stayed and one that was
  // set there again would look the same.
  List(page, 12003).SetFocus();
  page.ShowError();
  EXPECT_EQ(platform::Windows().Focus(), &List(page, 12003)) << "the adapters are no control of the page";
}

TEST_F(RemoteAccessPageTest, WithoutAModemTheListsAreReadOnlyThePortAndModemStoredEmptyAndEveryLeaveReminds) {
  Product().comPort = "COM2";
  Product().modem = "ALPHA";
  TRemoteAccessPage page(*tree);
  // The switch works on the lists immediately, before any Validate: the selections made from COM2
  // and ALPHA are dropped.
  platform::UserInput::Check(page, 12013, true);
  for (int id : {12003, 12008}) {
    EXPECT_TRUE(List(page, id).IsReadOnly()) << id;
    EXPECT_EQ(List(page, id).Selection(), -1) << id;
    EXPECT_EQ(List(page, id).ShownText(), "(none)") << id;
  }
  EXPECT_THROW(platform::UserInput::Select(page, 12003, "COM2"), platform::UserInputError);
  // The frame type is chosen by its index and stays open to the user, as it does not depend on the
  // modem.
  platform::UserInput::Select(page, 12018, 0);
  ASSERT_EQ(page.Validate(), 1);
  EXPECT_EQ(Product().comPort, "");
  EXPECT_EQ(Product().modem, "");
  EXPECT_EQ(Product().lanType, "802.3");

  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk).Answer(platform::kAnswerOk);
  page.Leave();
  page.Leave();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>(
                                2, "\nRemote access has no modem to take calls on. Set up the serial port and the modem "
                                   "after the installation before remote users dial in.\n")));

  // No answer is left in the driver, and the count below stays at two: with the modem connection
  // back, Leave puts up nothing.
  platform::UserInput::Check(page, 12012, true);
  EXPECT_FALSE(List(page, 12003).IsReadOnly());
  page.Leave();
  EXPECT_EQ(MessageTexts().size(), 2u);
}

TEST_F(RemoteAccessPageTest, AModemConnectionWithoutAChoiceIsTitled) {
  // The machine has no COM3, so no port is selected and Validate refuses the page.
  Product().comPort = "COM3";
  TRemoteAccessPage page(*tree);
  ASSERT_EQ(page.Validate(), 0);
  platform::TestDriver driver;
  driver.Answer(platform::kAnswerOk);
  page.ShowError();
  EXPECT_EQ(MessageTitles(), (std::vector<std::string>{"Modem Connection"}));
}

}  // namespace
