/*
 * Checks which products and pages the wizard's answers lead to, without showing a window. One
 * table sets the four answers, calls SyncProducts and reads the selection and page back from the
 * products in the shared config. A second table runs the whole wizard through ScriptedWizard,
 * which takes page results from a list and notes each page asked for. The remaining tests call the
 * reset, the step conditions and the fast path defaults directly. The tests put the shared
 * selection and adapter into a known state before they look at them.
 */
#include "ui/wizard/config_wizard.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "core/computer_obj.h"
#include "core/main_flow.h"
#include "products/duq_product.h"
#include "products/hobr_product.h"
#include "products/mur_peer_product.h"
#include "products/nw_product.h"
#include "products/ppp_product.h"
#include "products/tcpip_product.h"
#include "tests/ui/page_test_support.h"
#include "ui/adapters/network_adapter_page.h"

namespace {

using Step = ConfigWizard::Step;

// Room for every product the answers can choose.
class WizardTest : public PageTest {
 protected:
  // The drive is added before the base set-up and the wizard is made after it, when the
  // configuration the tests work on is in place.
  void SetUp() override {
    machine.AddDrive('E', "QAPL", true, kTotal, 1500000000);
    PageTest::SetUp();
    wizard = std::make_unique<ConfigWizard>(nullptr);
  }
  // The wizard goes first, so that it does not outlive what the base class takes down.
  void TearDown() override {
    wizard.reset();
    PageTest::TearDown();
  }
  std::unique_ptr<ConfigWizard> wizard;
};

// The four answers and what they choose: selected, page shown (-1: the selection is not
// touched) for peer services, NetWare, TCP/IP, remote access, file synchronisation and
// the systems monitor, and TCP/IP's wizard flag.
struct Translation {
  const char* name;
  int mode, a, b, c;
  // Each product has a pair, first whether it is selected and then its page value. In this table
  // only NetWare uses -1 for the selection.
  int peer, peerPage, nw, nwPage, tcpip, tcpipPage, ppp, pppPage, duq, duqPage, hobr, hobrPage, tcpipFlag;
};

// PrintToStringParamName builds the test names from this output, so the names in the table must be
// unique and made of letters, digits or underscores.
std::ostream& operator<<(std::ostream& out, const Translation& t) { return out << t.name; }

class TranslationTest : public WizardTest, public ::testing::WithParamInterface<Translation> {};

// A row is checked in both directions, products that must be selected and products that must not.
// BundlesNetWare, for example, expects peer services, NetWare and TCP/IP with their pages, and the
// other three deselected with page 0.
TEST_P(TranslationTest, TheAnswersChooseTheProductsAndTheirPages) {
  const Translation& t = GetParam();
  wizard->ResetSelection();
  // NetWare selected before: a choice that keeps it must keep it.
  config->nwProduct->ApplyDefaultSelection(false);
  // The state is read back instead of assumed, so the -1 rows compare with what the default
  // selection really did.
  const bool nwBefore = config->nwProduct->IsPlaced();
  wizard->choiceMode = t.mode;
  wizard->choiceA = t.a;
  wizard->choiceB = t.b;
  wizard->choiceC = t.c;
  wizard->SyncProducts();

  struct Row {
    ProductBase* product;
    int placed;
    int page;
  } rows[] = {{config->murPeerProduct, t.peer, t.peerPage}, {config->nwProduct, t.nw, t.nwPage},
              {config->tcpipProduct, t.tcpip, t.tcpipPage}, {config->pppProduct, t.ppp, t.pppPage},
              {config->duqProduct, t.duq, t.duqPage},       {config->hobrProduct, t.hobr, t.hobrPage}};
  for (const Row& row : rows) {
    // With -1 the product must be as it was before SyncProducts. BundlesNone has 0 there and so
    // must take away the NetWare selection made above.
    const bool expected = row.placed < 0 ? nwBefore : row.placed != 0;
    EXPECT_EQ(row.product->IsPlaced(), expected) << row.product->GetTitle();
    EXPECT_EQ(row.product->GetWizardPage(), row.page) << row.product->GetTitle();
  }
  EXPECT_EQ(config->tcpipProduct->wizardFlag, t.tcpipFlag);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, TranslationTest, ::testing::Values(
    //           name                      m  a  b  c  peer  nw     tcpip  ppp   duq   hobr  flag
    Translation{"BundlesNone",             1, 0, 0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0, 0, 0, 1},
    Translation{"BundlesInternet",         1, 1, 0, 0, 0, 0, 0, 0,  1, 0,  0, 0, 0, 0, 0, 0, 1},
    Translation{"BundlesNetWare",          1, 0, 1, 0, 1, 1, 1, 1,  1, 1,  0, 0, 0, 0, 0, 0, 0},
    Translation{"BundlesRemote",           1, 0, 0, 1, 1, 1, 0, 0,  1, 1,  1, 1, 1, 0, 0, 0, 1},
    Translation{"BundlesInternetRemote",   1, 1, 0, 1, 1, 1, 0, 0,  1, 0,  1, 1, 1, 0, 0, 0, 1},
    Translation{"BundlesAll",              1, 1, 1, 1, 1, 1, 1, 1,  1, 0,  1, 1, 1, 0, 0, 0, 0},
    Translation{"EveryProductAsked",       0, 0, 0, 0, 1, 1, -1, 1, 1, 1,  1, 1, 1, 1, 1, 1, 0},
    Translation{"EveryProductBoxesIgnored",0, 1, 1, 1, 1, 1, -1, 1, 1, 1,  1, 1, 1, 1, 1, 1, 0}),
    ::testing::PrintToStringParamName());
// clang-format on

TEST_F(WizardTest, EveryProductAskedTurnsThePeerServicesGraphicalPartOn) {
  // Starts from 0, so that the 1 expected below can only come from SyncProducts.
  config->murPeerProduct->peerService = 0;
  wizard->choiceMode = 0;
  wizard->SyncProducts();
  EXPECT_EQ(config->murPeerProduct->peerService, 1);
}

// Selects a product and gives it a page first, so that the reset has something to clear. The
// adapter kept for the wizard must be empty afterwards as well.
TEST_F(WizardTest, TheResetDeselectsEveryNotifyingProductAndClearsItsPage) {
  config->murPeerProduct->ApplyDefaultSelection(false);
  config->murPeerProduct->SetWizardPage(1);
  wizard->ResetSelection();
  EXPECT_FALSE(config->murPeerProduct->IsPlaced());
  EXPECT_EQ(config->murPeerProduct->GetWizardPage(), 0);
  EXPECT_EQ(wizardAdapterNif(), "");
}

// Takes the pages' results from a list instead of showing them, and notes the pages.
class ScriptedWizard : public ConfigWizard {
 public:
  ScriptedWizard(std::deque<int> results, std::vector<int> answers) : ConfigWizard(nullptr), results_(std::move(results)), answers_(std::move(answers)) {}

  std::vector<int> shown;
  int checks = 0;
  // Results for the check before the adapter page, used up from the front; 0 stands for a
  // cancelled adapter choice.
  std::deque<int> checkResults;

  // Once the list is empty it answers 1, which lets the wizard go on to the adapter page.
  int CheckBeforeAdapterPage() override {
    ++checks;
    if (checkResults.empty()) return 1;
    int result = checkResults.front();
    checkResults.pop_front();
    return result;
  }

 protected:
  // Notes the page before answering, so that a page left with Back is in the list too. The choice
  // page also stores the four answers each time it is shown, as the wizard needs them to decide
  // what follows. A result of 1 is Next and 2 is Back.
  int ShowPage(int step) override {
    shown.push_back(step);
    if (step == kChoice) {
      choiceMode = answers_[0];
      choiceA = answers_[1];
      choiceB = answers_[2];
      choiceC = answers_[3];
    }
    // A case only has to list results up to its last Back; from there the wizard runs forward to
    // the end.
    if (results_.empty()) return 1;
    int result = results_.front();
    results_.pop_front();
    return result;
  }

 private:
  std::deque<int> results_;
  std::vector<int> answers_;
};

struct SequenceCase {
  const char* name;
  std::vector<int> answers;  // mode, a, b, c
  std::deque<int> results;   // of the pages shown, in order; Next once they run out
  std::deque<int> checkResults;
  std::vector<int> shown;
  // 0 when the last page is left with Next, 1 when Back on the choice page ends the wizard.
  int runResult;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& c) { return out << c.name; }

class SequenceTest : public WizardTest, public ::testing::WithParamInterface<SequenceCase> {};

// The order of pages is compared as a whole, repeats included. With the results 1, 1, 1, 1, 1, 1,
// 2 the seventh page, NetWare, goes back to the user ID page and not to the information page just
// before it. With a check result of 0 the page before the adapter page is shown a second time, and
// the next check lets the wizard through.
TEST_P(SequenceTest, ThePagesComeAndGoAsTheirConditionsSay) {
  const SequenceCase& c = GetParam();
  // A real adapter is needed for the parameter choice page to appear; the test with NONETADP.NIF
  // below shows the other case.
  config->SetQdNet1Nif("ETHLAN.NIF");
  ScriptedWizard scripted(c.results, c.answers);
  // Leaves out the adapter parameters page, which is why no case in the table lists it.
  skipAdapterParameters() = 1;
  scripted.checkResults = c.checkResults;
  EXPECT_EQ(scripted.Run(), c.runResult);
  EXPECT_EQ(scripted.shown, c.shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SequenceTest, ::testing::Values(
    SequenceCase{"BackOnTheChoicePageEndsTheWizard", {1, 0, 0, 0}, {2}, {},
                 {Step::kChoice}, 1},
    SequenceCase{"NoBundleGoesStraightToTheAdapterPages", {1, 0, 0, 0}, {}, {},
                 {Step::kChoice, Step::kNetworkAdapter, Step::kParameterChoice, Step::kSelectedProducts}, 0},
    SequenceCase{"TheInternetBundleAsksNothingOfTcpip", {1, 1, 0, 0}, {}, {},
                 {Step::kChoice, Step::kNetworkAdapter, Step::kParameterChoice, Step::kSelectedProducts}, 0},
    SequenceCase{"TheRemoteBundle", {1, 0, 0, 1}, {}, {},
                 {Step::kChoice, Step::kPeerProduct, Step::kComputerName, Step::kDomainName, Step::kUserId,
                  Step::kInformation, Step::kTcpipProduct, Step::kRemoteAccessProduct, Step::kRemoteAccessSettings,
                  Step::kNetworkAdapter, Step::kParameterChoice, Step::kSelectedProducts}, 0},
    SequenceCase{"TheNetWareBundleSetsUpTcpipOnItsPages", {1, 0, 1, 0}, {}, {},
                 {Step::kChoice, Step::kPeerProduct, Step::kComputerName, Step::kDomainName, Step::kUserId,
                  Step::kInformation, Step::kNetWareProduct, Step::kNetWareSettings, Step::kTcpipProduct,
                  Step::kTcpipMethod, Step::kTcpipAddress, Step::kNetworkAdapter, Step::kParameterChoice,
                  Step::kSelectedProducts}, 0},
    SequenceCase{"BackFromTheNetWarePagePassesOverTheInformationPage", {1, 0, 1, 0}, {1, 1, 1, 1, 1, 1, 2}, {},
                 {Step::kChoice, Step::kPeerProduct, Step::kComputerName, Step::kDomainName, Step::kUserId,
                  Step::kInformation, Step::kNetWareProduct, Step::kUserId, Step::kInformation,
                  Step::kNetWareProduct, Step::kNetWareSettings, Step::kTcpipProduct, Step::kTcpipMethod,
                  Step::kTcpipAddress, Step::kNetworkAdapter, Step::kParameterChoice, Step::kSelectedProducts}, 0},
    SequenceCase{"BackOnEveryPageInTurnReturnsToThePageBefore", {1, 0, 0, 0}, {1, 1, 1, 2, 2, 2, 2}, {},
                 {Step::kChoice, Step::kNetworkAdapter, Step::kParameterChoice, Step::kSelectedProducts,
                  Step::kParameterChoice, Step::kNetworkAdapter, Step::kChoice}, 1},
    SequenceCase{"ACancelledAdapterChoiceGoesBackToThePageBefore", {1, 0, 0, 1}, {}, {0},
                 {Step::kChoice, Step::kPeerProduct, Step::kComputerName, Step::kDomainName, Step::kUserId,
                  Step::kInformation, Step::kTcpipProduct, Step::kRemoteAccessProduct, Step::kRemoteAccessSettings,
                  Step::kRemoteAccessSettings, Step::kNetworkAdapter, Step::kParameterChoice,
                  Step::kSelectedProducts}, 0},
    SequenceCase{"EveryProductAskedShowsEveryPage", {0, 0, 0, 0}, {}, {},
                 {Step::kChoice, Step::kPeerProduct, Step::kComputerName, Step::kDomainName, Step::kUserId,
                  Step::kInformation, Step::kNetWareProduct, Step::kDuqProduct, Step::kHobrProduct,
                  Step::kTcpipProduct, Step::kTcpipMethod, Step::kTcpipAddress, Step::kRemoteAccessProduct,
                  Step::kRemoteAccessSettings, Step::kNetworkAdapter, Step::kParameterChoice,
                  Step::kSelectedProducts}, 0}),
    ::testing::PrintToStringParamName());
// clang-format on

TEST_F(WizardTest, WithoutAnAdapterTheParameterChoiceIsPassedOverAndItsAnswerKept) {
  // The answer 0 given earlier still counts although its page is not shown: the parameters page
  // holds, and going back from it passes over the choice page straight to the adapter page.
  wizard->ResetSelection();
  config->SetQdNet1Nif("NONETADP.NIF");
  skipAdapterParameters() = 0;
  EXPECT_FALSE(wizard->StepHolds(Step::kParameterChoice, true));
  EXPECT_TRUE(wizard->StepHolds(Step::kAdapterParameters, true));
  EXPECT_EQ(wizard->PreviousStep(Step::kSelectedProducts), Step::kAdapterParameters);
  EXPECT_EQ(wizard->PreviousStep(Step::kAdapterParameters), Step::kNetworkAdapter);
}

}  // namespace

namespace {

// The books follow the placed products. Remote access alone is placed, so its book is chosen and
// the two others stay off. The KELT book is set to 0 beforehand to show that the defaults turn it
// on, and the books' drive is taken from the computer's configuration drive, here D.
TEST_F(WizardTest, TheFastPathDefaultsChooseTheBooksOfThePlacedProducts) {
  wizard->ResetSelection();
  config->computer->SetKZConfigDrive('D');
  config->SetBooksKelt(0);
  config->pppProduct->ApplyDefaultSelection(false);
  // Without the product placed, the expectation on its book would say nothing about the defaults.
  ASSERT_TRUE(config->pppProduct->IsPlaced());
  SetFastPathDefaults();
  EXPECT_EQ(config->IsBooksKelt(), 1);
  EXPECT_EQ(config->IsBooksPppServer(), 1);
  EXPECT_EQ(config->IsBooksFenwerker(), 0);
  EXPECT_EQ(config->IsBooksBowk(), 0);
  EXPECT_EQ(config->GetBooksDrive(), 'D');
}

}  // namespace
