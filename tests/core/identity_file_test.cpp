/*
 * Checks the two-line file that carries the administrator's user id and, on its second line, the
 * password combined by XOR with a 52-byte pattern and written as hexadecimal digits. The pattern
 * tests call the combining functions directly. The file tests publish a configuration, set id and
 * password, place a product on a drive and then call WriteEncFile() or Save(), after which they
 * compare the content and permissions of the file. The writing depends on a product being placed:
 * the server, remote access or peer services each suffice, and an installed level does not.
 */
#include "core/identity_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/config_object.h"
#include "core/texts.h"
#include "platform/text.h"
#include "products/mur_peer_product.h"
#include "products/ppp_product.h"
#include "products/qd_product.h"
#include "support/product_machine.h"

namespace {

namespace fs = std::filesystem;

const char kIdentityFile[] = "C:\\mur\\install\\enc";

// What the installation that reads the file does with the second line.
std::string Uncombine(const std::string& combined, const std::string& pattern) {
  std::string password;
  // Two digits make one byte, so at / 2 is the place of the byte, and the remainder starts the
  // pattern over after its end. The pattern must not be empty, as its size is the divisor. XOR
  // undoes itself, so the step that combined the password also gives it back.
  for (std::size_t at = 0; at + 1 < combined.size(); at += 2) {
    auto byte = platform::ParseHex(combined.substr(at, 2));
    if (!byte) return "not hexadecimal";
    password += static_cast<char>(*byte ^ static_cast<unsigned char>(pattern[(at / 2) % pattern.size()]));
  }
  return password;
}

TEST(IdentityPatternTest, TheResourceLibraryHoldsTheFiftyTwoBytes) {
  TempMachine machine;
  EXPECT_EQ(LoadResString(kTextIdentityPattern).size(), kIdentityPatternLength);
}

TEST(IdentityPatternTest, EachByteIsCombinedWithThePatternByteAtItsPlace) {
  TempMachine machine;
  std::string pattern = LoadResString(kTextIdentityPattern);
  // "A" and the pattern's "K" give a line end: written as digits it stays on its line.
  EXPECT_EQ(CombineIdentityPassword("AB", pattern), "0A33");
  EXPECT_EQ(CombineIdentityPassword("Secret1", pattern), "18145404370E03");
  EXPECT_EQ(CombineIdentityPassword("", pattern), "");
}

TEST(IdentityPatternTest, ALongPasswordRepeatsThePatternAndComesBackWhole) {
  std::string pattern(kIdentityPatternLength, 'k');
  // Just the first pattern byte differs, which shows where the pattern starts over. 'z' (7A) gives
  // 2B with 'Q' (51) and 11 with 'k' (6B). Character 52 meets 'Q' again, so 'y' (79) gives 28 at
  // digit 104.
  pattern[0] = 'Q';
  std::string password(60, 'z');
  password[52] = 'y';
  std::string combined = CombineIdentityPassword(password, pattern);
  ASSERT_EQ(combined.size(), 120u);
  EXPECT_EQ(combined.substr(0, 4), "2B11");
  EXPECT_EQ(combined.substr(104, 4), "2811");
  EXPECT_EQ(Uncombine(combined, pattern), password);
}

TEST(IdentityPatternTest, WithoutItsFiftyTwoBytesNoTextIsMade) {
  EXPECT_FALSE(IdentityFileText("ADMIN", "Secret1", "").has_value());
  EXPECT_FALSE(IdentityFileText("ADMIN", "Secret1", std::string(51, 'x')).has_value());
  EXPECT_TRUE(IdentityFileText("ADMIN", "Secret1", std::string(52, 'x')).has_value());
}

TEST(IdentityPatternTest, TheUserIdKeepsToItsLine) {
  std::string pattern(kIdentityPatternLength, 'x');
  // The line feed and the carriage return each become a blank, so the id cannot spill onto the
  // password's line, which is empty here but still ended.
  EXPECT_EQ(IdentityFileText("AD\nMIN\r", "", pattern), std::string("AD MIN \n\n"));
}

class IdentityFileTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    machine.MakeDirectory("C:\\MUR\\INSTALL");
    // Placing a product must not depend on the room the machine's drives happen to have.
    ignoreSpaceChecks() = true;
    // The log has to be open before a file is written, since a test below searches it for the
    // plain password.
    ASSERT_EQ(traceLog().Open(), 0);
    config = PublishConfig();
    config->SetQdAdminUserId("ADMIN");
    config->SetQdAdminPassword("Secret1");
  }

  // The drive must be on the list, as FindByLetter() gives null for one that is not. The ASSERT
  // leaves this helper only; the calling test runs on after a failure.
  static void Place(ProductBase* product, char letter) {
    product->SetDrive(allDrives()->FindByLetter(letter));
    product->Select(true, false);
    ASSERT_TRUE(product->IsPlaced()) << product->GetTitle();
  }

  fs::perms Permissions() const {
    return fs::status(machine.HostPathOf(kIdentityFile)).permissions() & fs::perms::all;
  }

  // Set by PublishConfig() and not deleted by the fixture; the Save() test publishes again and
  // points it to that result.
  ConfigObject* config = nullptr;
};

TEST_F(IdentityFileTest, ThePlacedServerGetsTheFileReadableByItsOwnerOnly) {
  Place(config->qdProduct, 'C');
  config->WriteEncFile();
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "ADMIN\n18145404370E03\n");
  EXPECT_EQ(Permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Uncombine("18145404370E03", LoadResString(kTextIdentityPattern)), "Secret1");
  std::string trace = machine.ReadFile("C:\\dump.out");
  EXPECT_EQ(trace.find("Secret1"), std::string::npos) << trace;
}

TEST_F(IdentityFileTest, OnlyTheRemoteAccessProductPlacedStillWritesTheServersIdentity) {
  Place(config->pppProduct, 'D');
  config->WriteEncFile();
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "ADMIN\n18145404370E03\n");
}

TEST_F(IdentityFileTest, PeerServicesPlacedWritesIt) {
  Place(config->murPeerProduct, 'D');
  config->WriteEncFile();
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "ADMIN\n18145404370E03\n");
}

TEST_F(IdentityFileTest, WithoutThoseProductsAnEarlierFileStaysAsItIs) {
  // The content differs from what a write would give, so either a rewrite or a deletion would
  // show.
  machine.WriteFile(kIdentityFile, "EARLIER\n00\n");
  config->WriteEncFile();
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "EARLIER\n00\n");
  // Installed is not placed.
  config->qdProduct->ApplyInstalledLevel("C");
  config->WriteEncFile();
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "EARLIER\n00\n");
}

TEST_F(IdentityFileTest, AnEarlierFileOpenToOthersIsReplacedOwnerOnly) {
  machine.WriteFile(kIdentityFile, "EARLIER\n00\n");
  // Opens the file to group and others first, so a writer that kept the permissions of the old
  // file would fail below.
  fs::permissions(machine.HostPathOf(kIdentityFile), fs::perms::owner_all | fs::perms::group_read |
                                                          fs::perms::others_read);
  Place(config->qdProduct, 'C');
  config->WriteEncFile();
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "ADMIN\n18145404370E03\n");
  EXPECT_EQ(Permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IdentityFileTest, SaveWritesItAfterTheConfigurationFile) {
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("E:\\INFO\\VQ", "");
  machine.MakeDirectory("D:\\ZOVINST\\TABLES");
  machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
  // The CD drive, the folder and the program path are set up before this second call. Id and
  // password are then given again, to the configuration it returns.
  config = PublishConfig();
  config->SetQdAdminUserId("ADMIN");
  config->SetQdAdminPassword("Secret1");
  Place(config->qdProduct, 'C');
  ASSERT_EQ(config->Save(), 0);
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "ADMIN\n18145404370E03\n");
  EXPECT_EQ(Permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"));
}

}  // namespace
