/*
 * Runs ConfigObject::Save against a simulated machine and checks the text it writes, its return
 * code, its message box and its trace. A test publishes a ConfigObject, places products or sets
 * user data, saves, and compares the files read back with text put together from GeneralSections,
 * product sections and the transport section. The failure tests rely on a fixed order: the
 * configuration file, then its copy in the install directory, then the identity file, with a
 * failed step ending the save at 5. The last tests drive the whole program and check that such a
 * failure also ends the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/config_object.h"
#include "core/main_flow.h"
#include "core/modem_table.h"
#include "core/texts.h"
#include "network/binding_model.h"
#include "support/binding_test_environment.h"
#include "network/protocol_ini_reader.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "platform/window_system.h"
#include "products/kelt_product.h"
#include "products/mur_peer_product.h"
#include "products/qd_product.h"
#include "support/product_machine.h"
#include "support/transport_section_text.h"
#include "support/watched_thread.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"
#include "support/whole_run.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// The transport section of a machine without an installed transport.
const std::string kEmptyKeltSection = transport_text::EmptySection();

// Where the save goes when the installation tree on D: is in use; response mode and an install
// pass write to other folders, so their tests spell out their own paths.
const char kConfigFile[] = "D:\\ZOVINST\\TABLES\\VELMORAD.CFG";
const char kInstallCopy[] = "C:\\MUR\\INSTALL\\VELMORAD.CFG";
// Comes after the copy in the save. With nothing placed it does not appear, so the tests that
// depend on it place qdProduct first.
const char kIdentityFile[] = "C:\\MUR\\INSTALL\\enc";

// The general sections with the drives and lists given.
std::string GeneralSections(const std::string& kelt, const std::string& lan, const std::string& products,
                            const std::string& previous, const std::string& all, const std::string& deltaSize,
                            const std::string& user = "\nFirstName=\nLastName=\nDepartment=\nCompany=",
                            const char* integrated = "0") {
  // Whole files are compared with this text, so each blank line counts. `user` starts with a line
  // end and has none at its close; the pieces around it supply the empty lines before FirstName
  // and before Products. List entries each end in a blank, as in "TESTPROD " or "TESTPROD:1000 D
  // ", and an empty list leaves nothing after the equals sign.
  return "; General drive variables\n"
         "\nKELT_Drive=" +
         kelt + "\nMUR_Drive=C:\nCD_Drive=E:\nLAN_Drive=" + lan + "\n\n; General product information\n" + user +
         "\n" + "\nProducts=" + products + "\nPrevious_Products=" + previous + "\nAll_Products=" + all +
         "\nIntegrated_Install=" + integrated + "\n" + "DELTASIZE=" + deltaSize + "\n";
}

// The product selected on that drive.
void Place(ProductBase* product, char letter) {
  product->SetDrive(allDrives()->FindByLetter(letter));
  product->Select(true, false);
  // A fatal assertion in a helper leaves just the helper: the test is marked failed, but its
  // remaining lines still run.
  ASSERT_TRUE(product->IsPlaced()) << product->GetTitle();
}

// Boot drive C: with the install directory, the installation tree on D:, the CD on E:.
class ConfigSaveTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    // Both target folders exist before any test body runs; tests of a missing folder remove them
    // again.
    machine.MakeDirectory("D:\\ZOVINST\\TABLES");
    machine.MakeDirectory("C:\\MUR\\INSTALL");
    machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
    ResetState();
    // The failure tests look for their trace lines in this log. A fatal failure in SetUp keeps the
    // test body from running, so no test goes on without it.
    ASSERT_EQ(traceLog().Open(), 0);
  }

  std::string Trace() const { return machine.ReadFile("C:\\dump.out"); }

  // A product of the tests, placed on drive D:.
  std::unique_ptr<ProductBase> PlacedTestProduct(std::uint64_t bytes) {
    // `bytes` comes back in the DELTASIZE entry: 1000 gives "TESTPROD:1000 D ".
    auto product = MakeProduct(bytes);
    product->SetDrive(Drive('D'));
    product->Select(true, false);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(product->IsPlaced());
    return product;
  }
};

TEST_F(ConfigSaveTest, WithNothingSelectedOnlyTheGeneralAndTransportSectionsAreWritten) {
  ConfigObject* config = PublishConfig();
  EXPECT_EQ(config->Save(), 0);
  // Unset drives are written as NONE, not left empty, while empty lists and user fields keep their
  // keys.
  std::string expected = GeneralSections("NONE", "NONE", "", "", "", "") + kEmptyKeltSection;
  EXPECT_EQ(machine.ReadFile(kConfigFile), expected);
  EXPECT_EQ(machine.ReadFile(kInstallCopy), expected);
  EXPECT_FALSE(machine.Exists(kIdentityFile));
}

TEST_F(ConfigSaveTest, APlacedProductIsListedSizedAndGetsItsSection) {
  ConfigObject* config = PublishConfig();
  // The save is never handed this product and still lists it, so the pointer has to stay in scope
  // until Save has returned.
  auto product = PlacedTestProduct(1000);
  EXPECT_EQ(config->Save(), 0);
  // The product's section stands between the general sections and the transport section; for the
  // test product it is a heading alone.
  EXPECT_EQ(machine.ReadFile(kConfigFile),
            GeneralSections("NONE", "NONE", "TESTPROD ", "", "TESTPROD ", "TESTPROD:1000 D ") +
                "\n\n; TESTPROD Section\n" + kEmptyKeltSection);
}

TEST_F(ConfigSaveTest, AProductBothSelectedAndInstalledStandsTwiceInAllProducts) {
  ConfigObject* config = PublishConfig();
  auto product = MakeProduct(1000);
  // Being installed on D: also gives the product its drive, so Select places it without a SetDrive
  // call.
  product->ApplyInstalledLevel("D");
  product->Select(true, false);
  ASSERT_TRUE(product->IsPlaced());
  EXPECT_EQ(config->Save(), 0);
  // All_Products is the selected list followed by the previous one, with duplicates kept:
  // "TESTPROD " and "TESTPROD " make "TESTPROD TESTPROD ". The size is still listed once.
  EXPECT_EQ(machine.ReadFile(kConfigFile),
            GeneralSections("NONE", "NONE", "TESTPROD ", "TESTPROD ", "TESTPROD TESTPROD ", "TESTPROD:1000 D ") +
                "\n\n; TESTPROD Section\n" + kEmptyKeltSection);
}

TEST_F(ConfigSaveTest, TheExampleStartWithTransportAndPeerServicesOnD) {
  ConfigObject* config = PublishConfig();
  config->SetFirstName("Ann");
  config->SetLastName("Lee");
  config->SetDepartment("IT");
  config->SetCompany("Kerm Ltd");
  // Placing the transport turns KELT_Drive into D:, and placing the peer services does the same
  // for LAN_Drive. The transport is only selected here, not installed, so the transport section at
  // the end stays the empty one.
  Place(config->keltProduct, 'D');
  Place(config->murPeerProduct, 'D');
  EXPECT_EQ(config->Save(), 0);

  // The products write their own sections; they stand in registry order after the lists.
  std::ostringstream sections;
  // The expected sections come from the products' own writers, so this test pins their order and
  // position in the file, not their content.
  config->keltProduct->WriteSection(sections);
  config->murPeerProduct->WriteSection(sections);
  EXPECT_EQ(machine.ReadFile(kConfigFile),
            GeneralSections("D:", "D:", "TRANSPORT PEERSERVICES ", "", "TRANSPORT PEERSERVICES ",
                            "TRANSPORT:22000000 D PEERSERVICES:12361342 D ",
                            "\nFirstName=Ann\nLastName=Lee\nDepartment=IT\nCompany=Kerm Ltd") +
                sections.str() + kEmptyKeltSection);
}

// Which product's drive "LAN_Drive=" names.
struct LanCase {
  // Also becomes the test's name suffix, so it must be unique and made of characters valid in an
  // identifier.
  const char* name;
  // Runs after the config is published and before the save, on the products that config holds.
  std::function<void(ConfigObject&)> arrange;
  const char* expected;
};

class ConfigSaveLanDriveTest : public ConfigSaveTest, public ::testing::WithParamInterface<LanCase> {};

TEST_P(ConfigSaveLanDriveTest, LanDriveNamesPeerServicesElseTheServer) {
  ignoreSpaceChecks() = true;
  ConfigObject* config = PublishConfig();
  GetParam().arrange(*config);
  ASSERT_EQ(config->Save(), 0);
  std::string text = machine.ReadFile(kConfigFile);
  // Taking in the heading that follows pins the whole value; a search for the key and drive alone
  // would also match a longer value.
  std::string line = std::string("\nLAN_Drive=") + GetParam().expected + "\n\n; General product information\n";
  EXPECT_NE(text.find(line), std::string::npos) << text;
}

// The peer services decide first, placed or installed, and the server counts only when they are
// neither. For the server an installed drive is enough: installed on D: and not placed still gives
// "D:".
INSTANTIATE_TEST_SUITE_P(
    Products, ConfigSaveLanDriveTest,
    ::testing::Values(
        LanCase{"NeitherProduct", [](ConfigObject&) {}, "NONE"},
        LanCase{"PeerPlaced", [](ConfigObject& c) { Place(c.murPeerProduct, 'D'); }, "D:"},
        LanCase{"ServerPlaced", [](ConfigObject& c) { Place(c.qdProduct, 'C'); }, "C:"},
        LanCase{"ServerInstalledNotPlaced", [](ConfigObject& c) { c.qdProduct->ApplyInstalledLevel("D"); }, "D:"},
        LanCase{"PeerInstalledWithoutDriveBeforeAPlacedServer",
                [](ConfigObject& c) {
                  // A drive string of one NUL character, built by count because a "\0" literal
                  // would give an empty string. The installed peer services still take precedence
                  // with no usable drive, so the result is NONE although the server is on C:.
                  c.murPeerProduct->ApplyInstalledLevel(std::string(1, '\0'));
                  Place(c.qdProduct, 'C');
                },
                "NONE"}),
    [](const ::testing::TestParamInfo<LanCase>& info) { return std::string(info.param.name); });

// The response folders are made by the install steps only after the save: a first run
// makes them itself.
TEST_F(ConfigSaveTest, ResponseModeWritesIntoTheRemoteResponseDirectory) {
  ConfigObject* config = PublishConfig({"-NS", "/RSP"});
  EXPECT_EQ(config->Save(), 0);
  std::string expected = GeneralSections("NONE", "NONE", "", "", "", "") + kEmptyKeltSection;
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG"), expected);
  // Response mode redirects the configuration file instead of adding a second one; the copy in the
  // install directory is made as usual.
  EXPECT_FALSE(machine.Exists(kConfigFile));
  EXPECT_EQ(machine.ReadFile(kInstallCopy), expected);
}

TEST_F(ConfigSaveTest, AnInstallPassIsFlagged) {
  // In an install pass TARGETPATH names the boot and configuration drive.
  platform::SetEnvironment("TARGETPATH", "C:\\");
  // SetUp lays the tree on D: only, while this save goes to C:.
  machine.MakeDirectory("C:\\ZOVINST\\TABLES");
  ConfigObject* config = PublishConfig({"/PASS1", "-NS"});
  EXPECT_EQ(config->Save(), 0);
  std::string text = machine.ReadFile("C:\\ZOVINST\\TABLES\\VELMORAD.CFG");
  // The search text runs on into the next key, so the flag must be exactly 1 and DELTASIZE must
  // follow at once.
  EXPECT_NE(text.find("\nIntegrated_Install=1\nDELTASIZE="), std::string::npos) << text;
  EXPECT_EQ(machine.ReadFile(kInstallCopy), text);
}

TEST_F(ConfigSaveTest, ALineEndInAValueBecomesABlank) {
  ConfigObject* config = PublishConfig();
  config->SetFirstName("Ann\nLastName=Evil");
  config->SetCompany("A\r\nB");
  ASSERT_EQ(config->Save(), 0);
  std::string text = machine.ReadFile(kConfigFile);
  // Each line-end character is replaced by one blank, so "A\r\nB" becomes "A  B" with two. The
  // text after the break stays part of FirstName, and the real LastName key remains empty.
  EXPECT_NE(text.find("\nFirstName=Ann LastName=Evil\nLastName=\nDepartment=\nCompany=A  B\n\nProducts="),
            std::string::npos)
      << text;
}

// Found by fuzzing an earlier VELMORAD.CFG: the user data it held came back with its NULs.
TEST_F(ConfigSaveTest, ANulInAValueTakenFromAnEarlierFileBecomesABlank) {
  // The length is given because a plain C string would stop at the first NUL, after "Ann". It
  // counts 19 bytes for the first line and 25 for the second, 44 in all. The literal is split
  // after \x10 because the following "a" is a hex digit and would be read into the escape.
  machine.WriteFile("C:\\MUR\\INSTALL\\VELMORAD.CFG",
                    std::string("FirstName=Ann\0\0Lee\nCompany=Velmorad\0\0\0\x10" "astN\n", 44));
  ConfigObject* config = PublishConfig();
  // The load must come before the save, which replaces this same file with its new copy.
  config->LoadExistingConfiguration(true);
  ASSERT_EQ(config->Save(), 0);
  std::string text = machine.ReadFile(kConfigFile);
  EXPECT_EQ(text.find('\0'), std::string::npos);
  // Blanks replace the NULs one for one, two in the first name and three in the company; the \x10
  // byte passes through unchanged.
  EXPECT_NE(text.find("\nFirstName=Ann  Lee\nLastName=\nDepartment=\nCompany=Velmorad   \x10" "astN\n"), std::string::npos)
      << text;
}

TEST_F(ConfigSaveTest, AProductsValueWithALineEndAddsNoKey) {
  ConfigObject* config = PublishConfig();
  Place(config->murPeerProduct, 'D');
  // Unlike the user data, this value is written in a product's section, so the same replacement
  // has to hold there: "\n" gives one blank and "\r\n" two, leaving "shared Evil=1  [Other]" on
  // one line.
  config->murPeerProduct->comment = "shared\nEvil=1\r\n[Other]";
  ASSERT_EQ(config->Save(), 0);
  std::string text = machine.ReadFile(kConfigFile);
  EXPECT_NE(text.find("shared Evil=1  [Other]\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\nEvil=1"), std::string::npos) << text;
  EXPECT_EQ(text.find("\n[Other]"), std::string::npos) << text;
}

TEST_F(ConfigSaveTest, AFailedCopyEndsTheSaveWithFiveAndAMessage) {
  ConfigObject* config = PublishConfig();
  // With the server placed an identity file would be due, which gives its absence at the end a
  // meaning.
  Place(config->qdProduct, 'C');
  machine.WriteFile(kInstallCopy, "old copy\n");
  ASSERT_EQ(platform::SetReadOnly(kInstallCopy, true), 0);

  EXPECT_EQ(config->Save(), 5);
  // A failed copy does not take back the configuration file already written.
  EXPECT_FALSE(machine.ReadFile(kConfigFile).empty());
  EXPECT_EQ(machine.ReadFile(kInstallCopy), "old copy\n");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], LoadAndSubstitute(33600, {{"%CONFIG_FILE", kConfigFile}, {"%INSTALL_FILE", kInstallCopy}}));
  // The comparison above builds its expected text with the same substitution, so it would also
  // pass if the message had no placeholders. Looking for the paths themselves shows that the user
  // gets to see them.
  EXPECT_NE(messages[0].find("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("C:\\MUR\\INSTALL\\VELMORAD.CFG"), std::string::npos) << messages[0];
  EXPECT_NE(Trace().find("VELMORAD.CFG could not be copied to C:\\MUR\\INSTALL\\VELMORAD.CFG, rc = 5\n"),
            std::string::npos)
      << Trace();
  // Nothing after the copy runs: the server is placed, yet no identity file is written.
  EXPECT_FALSE(machine.Exists(kIdentityFile));
  platform::SetReadOnly(kInstallCopy, false);
}

TEST_F(ConfigSaveTest, AMissingInstallDirectoryIsAFailedCopyToo) {
  // The save does not create the install directory when it is gone; the copy fails instead.
  std::filesystem::remove_all(machine.HostPathOf("C:\\MUR"));
  ConfigObject* config = PublishConfig();
  EXPECT_EQ(config->Save(), 5);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(machine.Exists(kInstallCopy));
}

// A configuration file that cannot be written: no install step may run on what stood there
// before, so the save ends with 5 and a message naming the file, and nothing after it runs.
struct UnwritableCase {
  const char* name;
  std::vector<std::string> arguments;
  // The path the save has to try, which both the message and the trace must name.
  const char* file;
  const char* earlier;  // a read-only file that stands there, or none
  // The system's code as traced. Save itself returns 5 in both cases, even where this is 3.
  int rc;
};

class ConfigSaveUnwritableTest : public ConfigSaveTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(ConfigSaveUnwritableTest, AConfigurationFileThatCannotBeWrittenEndsTheSaveWithFiveAndAMessage) {
  const UnwritableCase& c = GetParam();
  if (c.earlier == nullptr) {
    // Response mode, and the configuration drive has no installation folder to hold it.
    std::filesystem::remove_all(machine.HostPathOf("D:\\ZOVINST"));
  } else {
    machine.WriteFile(c.file, c.earlier);
    ASSERT_EQ(platform::SetReadOnly(c.file, true), 0);
  }
  ConfigObject* config = PublishConfig(c.arguments);
  // Makes an identity file due, so that its absence below shows the save stopped early.
  Place(config->qdProduct, 'C');
  EXPECT_EQ(config->Save(), 5);
  if (c.earlier == nullptr) {
    EXPECT_FALSE(machine.Exists(c.file));
  } else {
    // The earlier content must be whole, neither emptied nor partly overwritten by the failed
    // attempt.
    EXPECT_EQ(machine.ReadFile(c.file), c.earlier);
    platform::SetReadOnly(c.file, false);
  }
  EXPECT_FALSE(machine.Exists(kInstallCopy));
  EXPECT_FALSE(machine.Exists(kIdentityFile));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], LoadAndSubstitute(33602, {{"%CONFIG_FILE", c.file}}));
  EXPECT_NE(messages[0].find(c.file), std::string::npos) << messages[0];
  EXPECT_NE(Trace().find(std::string("VELMORAD.CFG could not be written to ") + c.file + ", rc = " +
                         std::to_string(c.rc) + "\n"),
            std::string::npos)
      << Trace();
}

// In the first case D:\ZOVINST itself is gone and the write fails with 3. The save makes the
// RSP\REMOTE folders only below an existing installation folder, as the response mode test above
// shows.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigSaveUnwritableTest,
    ::testing::Values(UnwritableCase{"NoFolderForIt", {"-NS", "/RSP"}, "D:\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG", nullptr, 3},
                      UnwritableCase{"AnEarlierFileIsReadOnly", {"-NS"}, kConfigFile, "Products=STALE \n", 5}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

TEST_F(ConfigSaveTest, AnIdentityFileThatCannotBeWrittenEndsTheSaveWithFiveAndAMessage) {
  machine.WriteFile(kIdentityFile, "EARLIER\n00\n");
  ASSERT_EQ(platform::SetReadOnly(kIdentityFile, true), 0);
  ConfigObject* config = PublishConfig();
  Place(config->qdProduct, 'C');
  EXPECT_EQ(config->Save(), 5);
  EXPECT_EQ(machine.ReadFile(kIdentityFile), "EARLIER\n00\n");
  // By the time the identity file fails, the configuration file and its copy are complete, and
  // both are left in place.
  EXPECT_EQ(machine.ReadFile(kInstallCopy), machine.ReadFile(kConfigFile));
  ASSERT_EQ(messages.size(), 1u);
  // The file by the name the system gives it.
  const std::string named = "C:\\mur\\install\\enc";
  EXPECT_EQ(messages[0], LoadAndSubstitute(33603, {{"%IDENTITY_FILE", named}}));
  EXPECT_NE(messages[0].find(named), std::string::npos) << messages[0];
  EXPECT_NE(Trace().find("The administrator identity file " + named + " could not be written, rc = 5\n"),
            std::string::npos)
      << Trace();
  platform::SetReadOnly(kIdentityFile, false);
}

TEST_F(ConfigSaveTest, ASecondSaveReplacesTheFileWhole) {
  ConfigObject* config = PublishConfig();
  // Any of these bytes surviving the save would break the exact comparison below.
  machine.WriteFile(kConfigFile, std::string(5000, 'x'));
  ASSERT_EQ(config->Save(), 0);
  std::string first = machine.ReadFile(kConfigFile);
  EXPECT_EQ(first, GeneralSections("NONE", "NONE", "", "", "", "") + kEmptyKeltSection);
  config->SetCompany("Kerm");
  ASSERT_EQ(config->Save(), 0);
  std::string second = machine.ReadFile(kConfigFile);
  EXPECT_NE(second.find("\nCompany=Kerm\n"), std::string::npos);
  // The copy already exists from the first save, so this also shows that an existing writable copy
  // is replaced.
  EXPECT_EQ(machine.ReadFile(kInstallCopy), second);
}

// --- an installed transport ------------------------------------------------------------

class ConfigSaveTransportTest : public ConfigSaveTest {
 protected:
  // The transport installed on C: and its configuration loaded, as the loading job does.
  ConfigObject* InstalledTransport() {
    // The three files describe one adapter and one protocol; they must be on the machine before
    // the protocol file is read below.
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", kAbcNetbeuiProtocolIni);
    machine.WriteFile("C:\\ZOVCOM\\MACS\\ABC.NIF", kAbcNif);
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF", kNetbeuiNif);
    ConfigObject* config = PublishConfig();
    // Both the installed level and the transport drive are set before the check that the transport
    // counts as installed and configured.
    config->keltProduct->ApplyInstalledLevel("C");
    config->SetKeltDrive('C');
    EXPECT_TRUE(IsTransportInstalledAndConfigured());
    EXPECT_EQ(ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", *config->protocolIni, *config->bindingModel),
              kProtocolIniReadComplete);
    // Works on the model the reader has just filled, so the order of these two calls matters.
    BuildBindingModel(*config->bindingModel);
    EXPECT_EQ(config->bindingModel->GetAdapterCount(), 1);
    return config;
  }
};

TEST_F(ConfigSaveTransportTest, AnInstalledTransportWithOneAdapterAndNetbeui) {
  ConfigObject* config = InstalledTransport();
  ASSERT_EQ(config->Save(), 0);
  // An installed transport that is not selected shows up in the previous and full lists and sets
  // KELT_Drive, but it has no DELTASIZE entry and no product section.
  EXPECT_EQ(machine.ReadFile(kConfigFile), GeneralSections("C:", "NONE", "", "TRANSPORT ", "TRANSPORT ", "") +
                                               AbcNetbeuiTransportSection());
}

TEST_F(ConfigSaveTransportTest, KzTuneComesFromTheTuningFlag) {
  ConfigObject* config = InstalledTransport();
  // Set after the model is built; the save picks the flag up from the binding model when it writes
  // the heading.
  config->bindingModel->SetTuningChanged();
  ASSERT_EQ(config->Save(), 0);
  std::string text = machine.ReadFile(kConfigFile);
  EXPECT_NE(text.find(transport_text::Heading(1, 0)), std::string::npos) << text;
}

TEST_F(ConfigSaveTransportTest, TheLoadingJobEndsBeforeTheTransportSectionIsWritten) {
  ConfigObject* config = PublishConfig();
  BindingModel* model = config->bindingModel;
  std::promise<void> release;
  // A shared future can be copied into the job's lambda, which a plain future cannot.
  std::shared_future<void> released = release.get_future().share();
  ASSERT_TRUE(config->configLoadThread.Start([model, released] {
    released.wait();
    int i = model->AddAdapter();
    model->SetAdapterSectionName(i, "LATE_nif");
  }));
  // Written by the saving thread and read only after Join; -1 is a value that a finished,
  // successful save cannot leave.
  int saved = -1;
  // The save needs its own thread: it waits for the loading job, and that job waits for the
  // release given further down by this one.
  WatchedThread saving([&] { saved = config->Save(); });
  // Not a fatal assertion, so that the release is still given and both threads can end when the
  // check fails.
  EXPECT_TRUE(saving.SeenBlocked()) << "the save went on while the loading ran";
  release.set_value();
  saving.Join();
  ASSERT_EQ(saved, 0);
  EXPECT_TRUE(config->configLoadThread.HasEnded());
  std::string text = machine.ReadFile(kConfigFile);
  // The adapter is added only after the release, so its name in the file shows that the model was
  // read once the job had ended.
  EXPECT_NE(text.find("\n      SECTION_NAME = LATE_nif\n"), std::string::npos) << text;
}

// --- the whole run --------------------------------------------------------------------

// The main flow's machine: boot drive C: without the install directory, the installation
// tree on D:, the CD on E:.
class SaveInTheRunTest : public WholeRunTest {
 protected:
  // A run to the end of the configuration whose save fails, `answer` naming the box to
  // answer: it ends with 5, its last box says `message`, and its trace ends right after
  // `traced`, as every run ends; no install step ran.
  void ExpectTheSaveEndsTheRun(const std::string& answer, const std::string& message, const std::string& traced) {
    // The script first finishes the configuration, then answers one box, for example with the
    // line: answer ok "could not be copied".
    EXPECT_EQ(Run(std::string(kFinishConfiguration) + "answer ok \"" + answer + "\"\n", {"-NS", "-NP"}), 5);
    // Fatal, since taking the last element of an empty list is undefined.
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().text, message);
    std::string trace = machine.ReadFile("C:\\dump.out");
    // The closing lines must follow the failure line directly, so anything traced in between fails
    // the check.
    EXPECT_NE(trace.find(traced + "\n--------------------\nLeaving VELMORAD.EXE\n"), std::string::npos) << trace;
    EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\LOGS"));
  }
};

TEST_F(SaveInTheRunTest, AFailedCopyEndsTheRunWithItsMessageAndFive) {
  // The copy fails because this machine has no install directory: the trace carries the system's
  // 3, while the run ends with 5.
  ExpectTheSaveEndsTheRun("could not be copied",
                          LoadAndSubstitute(33600, {{"%CONFIG_FILE", "D:\\ZOVINST\\TABLES\\VELMORAD.CFG"},
                                                    {"%INSTALL_FILE", "C:\\MUR\\INSTALL\\VELMORAD.CFG"}}),
                          "VELMORAD.CFG could not be copied to C:\\MUR\\INSTALL\\VELMORAD.CFG, rc = 3");
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"));
  // The run releases the global config object even when it ends on a failed save.
  EXPECT_EQ(configObject(), nullptr);
}

TEST_F(SaveInTheRunTest, AConfigurationFileThatCannotBeReplacedEndsTheRunBeforeAnyInstallStep) {
  const char* file = "D:\\ZOVINST\\TABLES\\VELMORAD.CFG";
  // With the directory present a copy could succeed, so the missing copy checked below shows that
  // the save stopped before that step.
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  machine.WriteFile(file, "Products=STALE \n");
  ASSERT_EQ(platform::SetReadOnly(file, true), 0);
  ExpectTheSaveEndsTheRun("could not be written", LoadAndSubstitute(33602, {{"%CONFIG_FILE", file}}),
                          "VELMORAD.CFG could not be written to D:\\ZOVINST\\TABLES\\VELMORAD.CFG, rc = 5");
  EXPECT_EQ(machine.ReadFile(file), "Products=STALE \n");
  // The response files were not made either.
  EXPECT_FALSE(machine.Exists("C:\\MUR\\INSTALL\\VELMORAD.CFG"));
  platform::SetReadOnly(file, false);
}

}  // namespace
