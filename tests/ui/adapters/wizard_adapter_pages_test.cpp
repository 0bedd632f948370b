// The wizard's network adapter page and what its adapter parameters page makes of the
// detection tool's listing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "network/binding_model.h"
#include "network/string_list.h"
#include "platform/test_driver.h"
#include "products/mur_peer_product.h"
#include "products/tcpip_product.h"
#include "tests/ui/page_test_support.h"
#include "ui/adapters/adapter_parameters_page.h"
#include "ui/adapters/network_adapter_page.h"
#include "ui/wizard/config_wizard.h"

namespace {

// A listing can be usable and still give no words: found is false just for the case that reports
// no LAN type, while an empty listing or one without the mark gives true.
struct ListingCase {
  const char* name;
  const char* text;
  bool found;
  std::vector<std::string> words;
};

// PrintToStringParamName builds the test names from this output, so a case name may hold only
// letters, digits and underscores.
std::ostream& operator<<(std::ostream& out, const ListingCase& c) { return out << c.name; }

class DetectedWordsTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(DetectedWordsTest, TheWordsAfterTheProtocolMarkAreTakenOnce) {
  StringList words;
  EXPECT_EQ(ReadDetectedParameterWords(GetParam().text, words), GetParam().found);
  std::vector<std::string> taken;
  // First and Next share a cursor kept in the list, so nothing else may walk the list during this
  // loop.
  for (const std::string* word = words.First(); word != nullptr; word = words.Next()) taken.push_back(*word);
  EXPECT_EQ(taken, GetParam().words);
}

// Words may be parted by blanks or line feeds, repeats are dropped whatever their case, and the
// first spelling is the one kept. What stands before the mark is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, DetectedWordsTest,
    ::testing::Values(
        ListingCase{"Parameters", "TORKSCAN for E.NIF\nADAPTER TYPE : ETHERNET\n[PROTOCOL]\n  INTERRUPT\n  IOADDRESS\n",
                    true, {"INTERRUPT", "IOADDRESS"}},
        ListingCase{"EachWordOnce", "[PROTOCOL] INTERRUPT interrupt\nIOADDRESS INTERRUPT", true,
                    {"INTERRUPT", "IOADDRESS"}},
        ListingCase{"NothingBeforeTheMark", "INTERRUPT\n[protocol]\nDMA\n", true, {"DMA"}},
        ListingCase{"NoMark", "TORKSCAN for X.NIF\nADAPTER TYPE : ETHERNET\n", true, {}},
        ListingCase{"NoLanType", "TORKSCAN for X.NIF\nDid not find the lan type\n", false, {}},
        ListingCase{"EmptyListing", "", true, {}}),
    ::testing::PrintToStringParamName());

class NetworkAdapterPageTest : public PageTest {
 protected:
  // The extra drive is added before the base SetUp runs, and config is used after it. ETHLAN.NIF
  // stands for the adapter that was found, from which the page makes the model's first adapter.
  void SetUp() override {
    machine.AddDrive('E', "QAPL", true, kTotal, 1500000000);
    PageTest::SetUp();
    wizard = std::make_unique<ConfigWizard>(nullptr);
    wizard->ResetSelection();
    config->SetQdNet1Nif("ETHLAN.NIF");
  }
  // The wizard is destroyed before the base fixture takes down what it was built on.
  void TearDown() override {
    wizard.reset();
    PageTest::TearDown();
  }
  // Adds up the bindings of one NIF over the whole model; a match counts as 1, so a result of 2
  // would reveal a double binding. The name must match in case.
  int Count(const std::string& nif) {
    BindingModel& model = *config->bindingModel;
    int count = 0;
    for (int i = 0; i < model.GetAdapterCount(); ++i) {
      for (int j = 0; j < model.GetGroupCount(i); ++j) {
        for (int k = 0; k < model.GetProtocolCount(i, j); ++k) count += model.GetProtocolNifName(i, j, k) == nif;
      }
    }
    return count;
  }
  // Runs one visit to the page and closes it with the given button, 1 for Next and 2 for Back. The
  // page is new on each call, so whatever lasts between visits is kept outside it.
  int ShowPage(int command) {
    platform::TestDriver driver;
    driver.ExpectDialog(2900).Press(command);
    TNetworkAdapterPage page(nullptr);
    return page.ShowModally();
  }
  std::unique_ptr<ConfigWizard> wizard;
};

TEST_F(NetworkAdapterPageTest, NextBindsWhatThePlacedProductsNeedOnceEvenAfterBack) {
  config->murPeerProduct->ApplyDefaultSelection(false);
  config->tcpipProduct->ApplyDefaultSelection(false);
  ASSERT_TRUE(config->murPeerProduct->IsPlaced());
  ASSERT_EQ(ShowPage(1), 1);
  EXPECT_EQ(Count("NETBEUI.NIF"), 1);
  EXPECT_EQ(Count("TCPIP.NIF"), 1);
  // LANDD is the fallback for an adapter with no other protocol, so it must be missing here.
  EXPECT_EQ(Count("LANDD.NIF"), 0);
  EXPECT_EQ(config->IsQdNet1(), 1);
  ASSERT_EQ(config->bindingModel->GetAdapterCount(), 1);
  EXPECT_EQ(config->bindingModel->GetAdapterNifName(0), "ETHLAN.NIF");

  // Back takes out the adapter that Next added, so the second Next binds NetBEUI once again and
  // not twice.
  ASSERT_EQ(ShowPage(2), 2);
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 0);
  ASSERT_EQ(ShowPage(1), 1);
  EXPECT_EQ(Count("NETBEUI.NIF"), 1);
  EXPECT_EQ(config->bindingModel->GetAdapterCount(), 1);
}

TEST_F(NetworkAdapterPageTest, AnAdapterWithNothingToCarryGetsIeee8022) {
  // No product is placed in this test, so nothing asks for a protocol.
  ASSERT_EQ(ShowPage(1), 1);
  EXPECT_EQ(Count("LANDD.NIF"), 1);
  EXPECT_EQ(Count("NETBEUI.NIF"), 0);
  EXPECT_EQ(config->IsQdNet1(), 0);
}

}  // namespace
