/*
 * Runs the configuration object against a simulated machine and checks its return values, the
 * product objects behind it, the space reserved on drives and some global state. A test lays out
 * drives and files first, then publishes one ConfigObject through the fixture and works on that
 * object. Accessors that behave alike share one parameterised test body, fed by tables of member
 * pointers or lambdas which small macros build from a setting's name. Order matters: drives are
 * set up before the object is published, and the space results depend on which products were
 * placed earlier. The last two tests cover deletion while a background job runs and a binding
 * model rebuilt without adapters.
 */
#include "core/config_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/ini_text_file.h"
#include "core/product_option.h"
#include "core/texts.h"
#include "core/transport_source.h"
#include "network/binding_model.h"
#include "network/protocol_ini_image.h"
#include "network/protocol_ini_reader.h"
#include "products/base_system_product.h"
#include "products/books_product.h"
#include "products/bowk_product.h"
#include "products/duq_product.h"
#include "products/extra_product_b.h"
#include "products/extra_product_c.h"
#include "products/gxt_product.h"
#include "products/hobr_product.h"
#include "products/hoq_product.h"
#include "products/kelt_product.h"
#include "products/ldap_product.h"
#include "products/netscape_product.h"
#include "products/nw_product.h"
#include "products/pez_product.h"
#include "products/ppp_product.h"
#include "products/qapl386_product.h"
#include "products/qd_product.h"
#include "products/tcpip_product.h"
#include "products/yarb_product.h"
#include "support/product_machine.h"
#include "support/watched_thread.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Base of the other fixtures here. Tests that need the object exactly as its constructor left it
// call PublishConfig directly; tests of settings go through Config.
class ConfigObjectTest : public ProductTest {
 protected:
  // A configuration whose settings have their defaults.
  ConfigObject& Config(std::vector<std::string> args = {"-NS"}) {
    ConfigObject* config = PublishConfig(std::move(args));
    // Applied after publication, so a value read through Config shows what the defaults leave
    // behind, not just what construction set.
    config->SetDefaultSettings();
    return *config;
  }
};

// --- Construction ---------------------------------------------------------------------

TEST_F(ConfigObjectTest, BuildsEveryOwnedObject) {
  ConfigObject* config = PublishConfig();
  EXPECT_EQ(config->computer, computerObj());
  // Both counts are exact, so registering a further product in either registry means changing the
  // number here.
  EXPECT_EQ(productRegistry().GetCount(), 23);
  EXPECT_EQ(notifyingProductRegistry().GetCount(), 18);
  EXPECT_NE(config->bindingModel, nullptr);
  EXPECT_NE(config->protocolIni, nullptr);
  ASSERT_NE(config->dasdIni, nullptr);
  // Construction only gives the table file its path; the next check shows that nothing has been
  // read from it yet.
  EXPECT_EQ(config->dasdIni->GetFileName(), "C:\\ZOVINST\\TABLES\\VQDASD.INI");
  EXPECT_FALSE(config->dasdIni->IsLoaded());
  EXPECT_EQ(config->swapFileSpace, nullptr);
  EXPECT_EQ(config->wizard, nullptr);
  EXPECT_FALSE(config->IsInitialised());
  // Building the object must not start either background thread; they wait for an explicit Start.
  EXPECT_FALSE(config->nifCopyThread.IsStarted());
  EXPECT_FALSE(config->configLoadThread.IsStarted());
}

TEST_F(ConfigObjectTest, TheServerFileSystemStartsDeselected) {
  ConfigObject* config = PublishConfig();
  EXPECT_FALSE(config->IsQapl386Selected());
  EXPECT_FALSE(config->qapl386Product->GetSelectedFlag());
}

TEST_F(ConfigObjectTest, TraceLogHasTheEnteringAndLeavingLines) {
  // The log has to be open before the object is published, because both lines are written during
  // construction.
  ASSERT_EQ(traceLog().Open(), 0);
  PublishConfig();
  std::string log = machine.ReadFile("C:\\dump.out");
  std::size_t entering = log.find("Entering ConfigObject::ConfigObject()\n");
  std::size_t leaving = log.find("Leaving ConfigObject::ConfigObject()\n");
  // Both positions are asserted first because npos is the largest size_t: with the leaving line
  // absent, the order comparison below would still succeed.
  ASSERT_NE(entering, std::string::npos);
  ASSERT_NE(leaving, std::string::npos);
  EXPECT_LT(entering, leaving);
}

TEST_F(ConfigObjectTest, SpaceChecksSwitchedOffOnTheCommandLineAreIgnored) {
  // "-NS" is also the fixture's usual argument, so "-ND" is the one that switches the checks off.
  PublishConfig({"-NS", "-ND"});
  EXPECT_TRUE(ignoreSpaceChecks());
}

TEST_F(ConfigObjectTest, SpaceChecksStayOnByDefault) {
  PublishConfig();
  EXPECT_FALSE(ignoreSpaceChecks());
}

TEST_F(ConfigObjectTest, DriveNotificationsWaitUntilTheDeferralEnds) {
  CountingDriveObserver observer;
  ConfigObject* config = PublishConfig();
  // The constructor leaves one deferral open, and it stays open until somebody resumes it or the
  // object is deleted.
  EXPECT_EQ(notificationDeferCount(), 1);
  EXPECT_TRUE(config->IsConstructionDeferralOpen());
  // Two reservations on two different drives are made under the deferral. They are merged: the
  // observer hears nothing now and gets one call, not two, when the deferral ends.
  ASSERT_TRUE(Drive('D')->Reserve(1000, false));
  ASSERT_TRUE(Drive('C')->Reserve(1000, false));
  EXPECT_EQ(observer.calls, 0);
  config->ResumeConstructionDeferral();
  EXPECT_EQ(observer.calls, 1);
  EXPECT_EQ(notificationDeferCount(), 0);
  // Resuming again is harmless: the count stays at 0 instead of going to -1, and the observer is
  // not called a second time.
  config->ResumeConstructionDeferral();
  EXPECT_EQ(notificationDeferCount(), 0);
  EXPECT_EQ(observer.calls, 1);
}

TEST_F(ConfigObjectTest, ADeferralLeftOpenEndsWithTheObject) {
  PublishConfig();
  EXPECT_EQ(notificationDeferCount(), 1);
  // The count is read without the object, so a deferral that outlived its object would go on
  // holding back notifications. Deletion therefore has to close it.
  DeleteConfigObject();
  EXPECT_EQ(notificationDeferCount(), 0);
}

TEST_F(ConfigObjectTest, TheWizardComesFromTheInstalledFactory) {
  int made = 0;
  ConfigObject* seen = nullptr;
  // An empty pointer is enough here, since the test only looks at how often the factory is called
  // and with which object. The installer returns the previous factory for restoring.
  auto before = SetConfigWizardFactory([&](ConfigObject& config) {
    ++made;
    seen = &config;
    return std::shared_ptr<ConfigWizard>();
  });
  ConfigObject* config = PublishConfig();
  // Put back before any check runs, because the lambda refers to locals of this test and must not
  // stay installed after they are gone.
  SetConfigWizardFactory(before);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(seen, config);
}

TEST_F(ConfigObjectTest, ResourceTextsByNumber) {
  ConfigObject* config = PublishConfig();
  EXPECT_EQ(config->GetResourceText(QdProduct::kTextTitle), LoadResString(QdProduct::kTextTitle));
  // Without this check the comparison above would also pass if both lookups gave an empty text.
  EXPECT_FALSE(config->GetResourceText(QdProduct::kTextTitle).empty());
}

TEST_F(ConfigObjectTest, TheBindingModelAsksTheTransportProduct) {
  ConfigObject* config = PublishConfig();
  // Compares addresses, not contents: the model must work on the configuration's own image, so
  // that changes to the image are seen by the model.
  EXPECT_EQ(&config->bindingModel->image(), config->protocolIni);
}

// --- Own flag settings: defaults and what the setters give back --------------------------

struct FlagCase {
  // Becomes the last part of the generated test name, so it must be unique within a table and
  // consist of characters that are valid in an identifier.
  const char* name;
  // Pointers to members let one test body serve each getter and setter pair; they are called as
  // (config.*c.get)().
  int (ConfigObject::*get)() const;
  int (ConfigObject::*set)(int);
  int defaultValue;
  bool setterGivesOne;  // else it gives the value it was given
};

class FlagAccessorTest : public ConfigObjectTest, public ::testing::WithParamInterface<FlagCase> {};

// Walks a flag through default, 0, 7 and back to default, checking the setter's return value and
// the stored value separately, because for some flags the two differ.
TEST_P(FlagAccessorTest, DefaultAndSetter) {
  const FlagCase& c = GetParam();
  ConfigObject& config = Config();
  EXPECT_EQ((config.*c.get)(), c.defaultValue);
  EXPECT_EQ((config.*c.set)(0), c.setterGivesOne ? 1 : 0);
  EXPECT_EQ((config.*c.get)(), 0);
  // The 7 shows that a flag is stored as given and not reduced to 1. A setter of the "gives one"
  // kind returns 1 here while the getter returns 7.
  EXPECT_EQ((config.*c.set)(7), c.setterGivesOne ? 1 : 7);
  EXPECT_EQ((config.*c.get)(), 7);
  // Starts from 7, which is no flag's default in these tables, so a default that was not written
  // again would be noticed.
  config.SetDefaultSettings();
  EXPECT_EQ((config.*c.get)(), c.defaultValue);
}

// Builds the row from the bare setting name: FLAG(BowkPrm, 1, true) becomes "BowkPrm", IsBowkPrm,
// SetBowkPrm, default 1, setter returns 1. A setting fits only if its accessors follow the Is/Set
// naming.
#define FLAG(name, def, one) \
  FlagCase { #name, &ConfigObject::Is##name, &ConfigObject::Set##name, def, one }

INSTANTIATE_TEST_SUITE_P(
    Own, FlagAccessorTest,
    ::testing::Values(FLAG(QdInstallUps, 0, false), FLAG(BowkPrm, 1, true), FLAG(BowkOptical, 1, true),
                      FLAG(BowkLan, 1, true), FLAG(BowkStorageManager, 1, true), FLAG(BowkTape, 1, true),
                      FLAG(BowkRemDrv, 1, true), FLAG(GxtTcpipAttachedDevices, 1, true),
                      FLAG(GxtPostScript, 1, true), FLAG(QdAutoStartTimeSource, 1, false),
                      FLAG(QdInstallLoopBackDriver, 0, false), FLAG(QdInstallMigration, 0, false),
                      FLAG(QdInstallInstallProgram, 1, false), FLAG(QdInstallKoj, 1, false),
                      FLAG(QdInstallGenericAlerter, 0, false), FLAG(QdInstallDosLanApi, 0, false),
                      FLAG(QdInstallMsgPopup, 1, false), FLAG(QdInstallGui, 1, false),
                      FLAG(VimsoSoftDistServer, 1, false), FLAG(HobrNetBiosDriver, 1, false),
                      FLAG(HobrTcpipDriver, 0, false), FLAG(HobrIpxDriver, 0, false),
                      FLAG(QdAutoStartYarb, 1, false), FLAG(BooksPppServer, 0, false),
                      FLAG(BooksFenwerker, 0, false), FLAG(BooksKelt, 1, false), FLAG(BooksGxt2, 0, false),
                      FLAG(BooksBowk, 0, false), FLAG(BooksChosen, 0, false)),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// A second table for the same test body. Its own prefix keeps the generated test names apart from
// those of the first table.
INSTANTIATE_TEST_SUITE_P(
    Product, FlagAccessorTest,
    ::testing::Values(FLAG(QdDomainController, 1, false), FLAG(QdBackupDomainController, 0, false),
                      FLAG(QdServerAutoStart, 1, false), FLAG(QdAutoStartMessenger, 1, false),
                      FLAG(QdAutoStartAlerter, 0, false), FLAG(QdAutoStartNetRun, 0, false),
                      FLAG(QdAutoStartReplicator, 0, false), FLAG(QdAutoStartNetLogon, 1, false),
                      FLAG(QdAutoStartGenAlert, 0, false), FLAG(QdAutoStartRemoteBoot, 0, false),
                      FLAG(NetscapeConvertBrowser, 1, false), FLAG(NetscapeConvertQl, 1, false),
                      FLAG(NetscapeAssociateHtml, 1, false), FLAG(Qapl386AutoCacheSize, 1, true),
                      FLAG(Qapl386AutoHeapSize, 1, true), FLAG(Qapl386LazyWrite, 1, true)),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

#undef FLAG

// The settings whose default belongs to the product (or to nobody) keep their start value.
struct StartValueCase {
  // Has no default column, unlike FlagCase, because the expected start value is 0 for all rows.
  const char* name;
  int (ConfigObject::*get)() const;
  int (ConfigObject::*set)(int);
  bool setterGivesOne;
};

class StartValueTest : public ConfigObjectTest, public ::testing::WithParamInterface<StartValueCase> {};

// The opposite of the flag test above: here SetDefaultSettings must not touch the value.
TEST_P(StartValueTest, StartsAtZeroAndTheDefaultsLeaveIt) {
  const StartValueCase& c = GetParam();
  ConfigObject& config = Config();
  // Config has already applied the defaults once, so 0 here also shows that they did not write
  // anything else.
  EXPECT_EQ((config.*c.get)(), 0);
  EXPECT_EQ((config.*c.set)(3), c.setterGivesOne ? 1 : 3);
  // Applied a second time over a 3; the value must survive. Adding one of these settings to the
  // defaults would wipe out a choice made earlier.
  config.SetDefaultSettings();
  EXPECT_EQ((config.*c.get)(), 3);
}

// Works like FLAG without the default: START(QdNet1, false) names IsQdNet1 and SetQdNet1, with a
// setter that returns the value it was given.
#define START(name, one) \
  StartValueCase { #name, &ConfigObject::Is##name, &ConfigObject::Set##name, one }

INSTANTIATE_TEST_SUITE_P(Table, StartValueTest,
                         ::testing::Values(START(YarbDisplayMsg, true), START(YarbRouteAlertsToQuimble, true),
                                           START(RiplMurNet, false), START(RiplDosNet, false),
                                           START(QdNet1, false), START(QdNet2, false), START(QdNet3, false),
                                           START(QdNet4, false), START(QdRiplNet1, true),
                                           START(QdRiplNet2, true), START(QdRiplNet3, true),
                                           START(QdRiplNet4, true), START(QdAutoStartUps, false)),
                         [](const ::testing::TestParamInfo<StartValueCase>& info) {
                           return std::string(info.param.name);
                         });

#undef START

TEST_F(ConfigObjectTest, ThePrintFlagsWithoutAccessorsStartAtZero) {
  ConfigObject& config = Config();
  // Read as plain fields, since these two have no getter to go through.
  EXPECT_EQ(config.gxtFonts, 0);
  EXPECT_EQ(config.gxtParallelAttachedDevices, 0);
}

TEST_F(ConfigObjectTest, TheClipboardFlagHasOnlyASetter) {
  ConfigObject& config = Config();
  // With no getter to read the flag back, the return value is all that can be checked.
  EXPECT_EQ(config.SetQdInstallClipboard(0), 0);
  EXPECT_EQ(config.SetQdInstallClipboard(1), 1);
}

TEST_F(ConfigObjectTest, TheFileSystemOptionFlagsHaveOnlySetters) {
  ConfigObject& config = Config();
  EXPECT_EQ(config.SetQapl386LocalSecurity(1), 1);
  // The stored value is read from the product, which shows that the setter writes straight through
  // to it. The 4 below is kept as it is, not turned into 1.
  EXPECT_EQ(config.qapl386Product->localSecurity, 1);
  EXPECT_EQ(config.SetQapl386FaultTolerance(4), 4);
  EXPECT_EQ(config.qapl386Product->faultTolerance, 4);
}

// --- Inverse setters ------------------------------------------------------------------

struct InverseCase {
  // The getter and the setter deliberately have different names: the setter states the opposite of
  // what the getter reports.
  const char* name;
  int (ConfigObject::*get)() const;
  int (ConfigObject::*setInverse)(int);
};

class InverseSetterTest : public ConfigObjectTest, public ::testing::WithParamInterface<InverseCase> {};

// The return value is 1 whatever is passed, so a caller can't learn the stored value from it and
// has to use the getter.
TEST_P(InverseSetterTest, StoresTheInverseAndGivesOne) {
  const InverseCase& c = GetParam();
  ConfigObject& config = Config();
  EXPECT_EQ((config.*c.setInverse)(1), 1);
  EXPECT_EQ((config.*c.get)(), 0);
  EXPECT_EQ((config.*c.setInverse)(0), 1);
  EXPECT_EQ((config.*c.get)(), 1);
  // The inverse is a logical one: 9 counts as on and stores 0, just as 1 does. No arithmetic such
  // as 1 - 9 takes place.
  EXPECT_EQ((config.*c.setInverse)(9), 1);
  EXPECT_EQ((config.*c.get)(), 0);
}

// In the first row the two names are the two destinations for alerts: choosing one with 1 clears
// the other, and passing 0 selects the other again.
INSTANTIATE_TEST_SUITE_P(
    Table, InverseSetterTest,
    ::testing::Values(InverseCase{"RouteAlerts", &ConfigObject::IsYarbRouteAlertsToQuimble,
                                  &ConfigObject::SetYarbRouteAlertsToLanManager},
                      InverseCase{"CacheSize", &ConfigObject::IsQapl386AutoCacheSize,
                                  &ConfigObject::SetQapl386ExplicitCacheSize},
                      InverseCase{"HeapSize", &ConfigObject::IsQapl386AutoHeapSize,
                                  &ConfigObject::SetQapl386ExplicitHeapSize},
                      InverseCase{"LazyWrite", &ConfigObject::IsQapl386LazyWrite,
                                  &ConfigObject::SetQapl386LazyWriteOff}),
    [](const ::testing::TestParamInfo<InverseCase>& info) { return std::string(info.param.name); });

// --- The UPS port ---------------------------------------------------------------------

struct UpsCase {
  // Picks which of the two setters the row calls; flag is its argument, and com1 and com2 are the
  // field values expected afterwards.
  bool com2Setter;
  int flag;
  int com1;
  int com2;
};

class UpsPortTest : public ConfigObjectTest, public ::testing::WithParamInterface<UpsCase> {};

// Each setter writes both ports, so exactly one of them is 1 whichever setter was used last.
TEST_P(UpsPortTest, ThePortsAreEachOthersInverse) {
  const UpsCase& c = GetParam();
  ConfigObject& config = Config();
  // Returns 1 even for a flag of 0, so this is no report of the port's state.
  EXPECT_EQ(c.com2Setter ? config.SetQdUpsCom2(c.flag) : config.SetQdUpsCom1(c.flag), 1);
  EXPECT_EQ(config.IsQdUpsCom1(), c.com1);
  EXPECT_EQ(config.qdProduct->upsCom1, c.com1);
  // Read from the product's field, while the first port is checked through both its getter and its
  // field.
  EXPECT_EQ(config.qdProduct->upsCom2, c.com2);
}

// For example, {true, 0, 1, 0} calls SetQdUpsCom2(0), which turns the second port off and
// therefore the first one on. The port starts as COM1, so the two middle rows are the ones that
// move it.
INSTANTIATE_TEST_SUITE_P(Table, UpsPortTest,
                         ::testing::Values(UpsCase{false, 1, 1, 0}, UpsCase{false, 0, 0, 1},
                                           UpsCase{true, 1, 0, 1}, UpsCase{true, 0, 1, 0}));

TEST_F(ConfigObjectTest, TheUpsPortDefaultsToCom1) {
  ConfigObject& config = Config();
  EXPECT_EQ(config.qdProduct->upsCom1, 1);
  EXPECT_EQ(config.qdProduct->upsCom2, 0);
}

// --- String settings ------------------------------------------------------------------

struct StringCase {
  // Uses std::function instead of member pointers, so a row doesn't depend on whether a getter
  // returns a reference or a value.
  const char* name;
  std::function<std::string(ConfigObject&)> get;
  std::function<std::string(ConfigObject&, const std::string&)> set;
  std::string defaultValue;
};

class StringAccessorTest : public ConfigObjectTest, public ::testing::WithParamInterface<StringCase> {};

// Also shows that these settings are not validated: the cache and heap sizes are held as text and
// accept this 21-character sentence like a name does.
TEST_P(StringAccessorTest, DefaultAndSetterGivesACopyOfWhatIsStored) {
  const StringCase& c = GetParam();
  ConfigObject& config = Config();
  EXPECT_EQ(c.get(config), c.defaultValue);
  EXPECT_EQ(c.set(config, "Any text, any length!"), "Any text, any length!");
  EXPECT_EQ(c.get(config), "Any text, any length!");
  // An empty text is a value in its own right: it is stored and read back as empty and does not
  // bring the default back.
  EXPECT_EQ(c.set(config, ""), "");
  EXPECT_EQ(c.get(config), "");
  config.SetDefaultSettings();
  EXPECT_EQ(c.get(config), c.defaultValue);
}

// Token pasting gives Get and Set plus the name. The explicit std::string turns the getter's
// result into a copy, so the comparison holds whatever the getter returns.
#define STR(name, def)                                                                                      \
  StringCase {                                                                                              \
#name, [](ConfigObject &                                                                                \
              c) { return std::string(c.Get##name()); },                                                    \
                                                      [](ConfigObject & c,                                  \
                                                         const std::string& v) { return c.Set##name(v); },  \
                                                                                                        def \
  }

INSTANTIATE_TEST_SUITE_P(Table, StringAccessorTest,
                         ::testing::Values(STR(FirstName, ""), STR(LastName, ""), STR(Department, ""),
                                           STR(Company, ""), STR(HobrSystemName, ""),
                                           STR(HobrNetBiosOtherParm, ""), STR(HobrKeyword1, ""),
                                           STR(HobrKeyword2, ""), STR(HobrNetBiosParm, ""),
                                           STR(Qapl386Cache, "512"), STR(Qapl386Heap, "512"),
                                           STR(Qapl386MaxCacheAge, "5000"), STR(Qapl386MinBufferIdle, "500")),
                         [](const ::testing::TestParamInfo<StringCase>& info) {
                           return std::string(info.param.name);
                         });

#undef STR

TEST_F(ConfigObjectTest, ReferenceGettersGiveTheStoredStringItself) {
  ConfigObject& config = Config();
  // Taken before the setter runs. The reference must show the new text afterwards, which a
  // reference to a copy would not.
  const std::string& name = config.GetFirstName();
  config.SetFirstName("Ada");
  EXPECT_EQ(name, "Ada");
  const std::string& server = config.GetQdServerName();
  config.SetQdServerName("SRV01");
  EXPECT_EQ(server, "SRV01");
  // Same address, so the server name exists once, in the product, and the configuration object
  // keeps no second copy to be kept in step.
  EXPECT_EQ(&server, &config.qdProduct->serverName);
}

struct ProductStringCase {
  // The field function reads the product directly, giving the test a second view of the value that
  // bypasses the accessors.
  const char* name;
  std::function<std::string(ConfigObject&)> get;
  std::function<std::string(ConfigObject&, const std::string&)> set;
  std::function<std::string(ConfigObject&)> field;
};

class ProductStringTest : public ConfigObjectTest, public ::testing::WithParamInterface<ProductStringCase> {};

// Differs from the plain string test in the last step: the defaults leave these four alone, so
// what was entered remains.
TEST_P(ProductStringTest, TheSettingIsTheProductsFieldAndTheDefaultsLeaveIt) {
  const ProductStringCase& c = GetParam();
  ConfigObject& config = Config();
  // Compares getter and field before anything is set, so the row needs no knowledge of the
  // product's own start value.
  EXPECT_EQ(c.get(config), c.field(config));
  EXPECT_EQ(c.set(config, "VALUE"), "VALUE");
  EXPECT_EQ(c.field(config), "VALUE");
  config.SetDefaultSettings();
  EXPECT_EQ(c.get(config), "VALUE");
}

// The second argument is the field's name inside qdProduct, needed because it can't be derived
// from the accessor name: QdDomain is stored in domainName.
#define PSTR(name, member)                                                        \
  ProductStringCase {                                                             \
#name, [](ConfigObject& c) { return std::string(c.Get##name()); },              \
        [](ConfigObject& c, const std::string& v) { return c.Set##name(v); },       \
        [](ConfigObject& c) { return c.qdProduct->member; } \
  }

INSTANTIATE_TEST_SUITE_P(Table, ProductStringTest,
                         ::testing::Values(PSTR(QdServerName, serverName), PSTR(QdDomain, domainName),
                                           PSTR(QdAdminUserId, adminUserId),
                                           PSTR(QdAdminPassword, adminPassword)),
                         [](const ::testing::TestParamInfo<ProductStringCase>& info) {
                           return std::string(info.param.name);
                         });

#undef PSTR

struct WorkstationIdCase {
  // What is passed in; stored is what both the setter returns and the getter reads.
  std::string value;
  std::string stored;
};

class WorkstationIdTest : public ConfigObjectTest, public ::testing::WithParamInterface<WorkstationIdCase> {};

// The setter returns the shortened text, so a caller can see from the result whether anything was
// cut off.
TEST_P(WorkstationIdTest, KeepsAtMostEightCharacters) {
  ConfigObject& config = Config();
  EXPECT_EQ(config.SetYarbWorkstationId(GetParam().value), GetParam().stored);
  EXPECT_EQ(config.GetYarbWorkstationId(), GetParam().stored);
}

// Covers both sides of the limit: 8 characters stay whole, 9 lose the last one ("ABCDEFGHI"
// becomes "ABCDEFGH"), and shorter or empty texts are not padded.
INSTANTIATE_TEST_SUITE_P(Table, WorkstationIdTest,
                         ::testing::Values(WorkstationIdCase{"ABCDEFGHIJ", "ABCDEFGH"},
                                           WorkstationIdCase{"ABCDEFGH", "ABCDEFGH"},
                                           WorkstationIdCase{"ABC", "ABC"}, WorkstationIdCase{"", ""},
                                           WorkstationIdCase{"ABCDEFGHI", "ABCDEFGH"}));

// --- Remote IPL drives and options ----------------------------------------------------

TEST_F(ConfigObjectTest, RemoteIplDrivesDefaultToTheBootDrive) {
  ConfigObject& config = Config();
  EXPECT_EQ(config.GetQdRiplUserDrive(), 'C');
  EXPECT_EQ(config.GetQdRiplDrive(), 'C');
  // These setters return 1, not the drive letter as the product drive setters do. The two drives
  // are independent, so D and E can stand side by side.
  EXPECT_EQ(config.SetQdRiplDrive('D'), 1);
  EXPECT_EQ(config.SetQdRiplUserDrive('E'), 1);
  EXPECT_EQ(config.GetQdRiplDrive(), 'D');
  EXPECT_EQ(config.GetQdRiplUserDrive(), 'E');
}

TEST_F(ConfigObjectTest, RemoteIplOptionsReserveTheirSpaceForAPlacedServer) {
  // Gives D: enough room for the server and both options, and is done before the object is
  // published so that it works with this drive.
  machine.AddDrive('D', "QAPL", true, kTotal, 200000000);
  ResetDrives();
  ConfigObject& config = Config();
  EXPECT_EQ(config.IsQdInstallMurRemoteIpl(), 0);
  EXPECT_EQ(config.IsQdInstallDosRemoteIpl(), 0);
  // The drive is chosen before selection; otherwise the product could be placed elsewhere and the
  // sums for D: below would not hold.
  ASSERT_EQ(config.SetQdDrive('D'), 'D');
  ASSERT_TRUE(config.SelectQd(true));
  EXPECT_EQ(config.GetQdDrive(), 'D');
  EXPECT_EQ(config.SetQdInstallMurRemoteIpl(1), 1);
  EXPECT_EQ(config.IsQdInstallMurRemoteIpl(), 1);
  // Switching the option on enlarges the reservation of the already placed server at once, without
  // selecting it again.
  EXPECT_EQ(Reserved('D'), QdProduct::kRequiredBytes + QdProduct::kMurRemoteIplBytes);
  EXPECT_EQ(config.SetQdInstallDosRemoteIpl(1), 1);
  EXPECT_EQ(Reserved('D'),
            QdProduct::kRequiredBytes + QdProduct::kMurRemoteIplBytes + QdProduct::kDosRemoteIplBytes);
  EXPECT_EQ(config.SetQdInstallMurRemoteIpl(0), 0);
  // The first option was switched off by hand, the second is still on. Resetting it must also give
  // its bytes back, which leaves only the server's own requirement.
  config.SetDefaultSettings();
  EXPECT_EQ(config.IsQdInstallDosRemoteIpl(), 0);
  EXPECT_EQ(Reserved('D'), QdProduct::kRequiredBytes);
  // Resetting the settings does not undo the selection of the product.
  EXPECT_TRUE(config.IsQdSelected());
}

TEST_F(ConfigObjectTest, ARemoteIplOptionWithoutRoomIsRefused) {
  ConfigObject& config = Config();
  ASSERT_TRUE(config.SelectQd(true));  // 16,000,000 on C:, 12,000,000 left after the base reserve
  // The 12,000,000 bytes left can't hold the option, so the setter returns 0 for a request of 1. A
  // caller has to compare the result with what was asked.
  EXPECT_EQ(config.SetQdInstallMurRemoteIpl(1), 0);
  EXPECT_EQ(config.IsQdInstallMurRemoteIpl(), 0);
  // A refusal changes nothing: no part of the option's space stays reserved.
  EXPECT_EQ(Reserved('C'), QdProduct::kRequiredBytes);
}

// --- Adapter NIFs of the server -------------------------------------------------------

class AdapterNifTest : public ConfigObjectTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, because the lines below add to the machine it prepares.
    ConfigObjectTest::SetUp();
    machine.AddDrive('E', "FAT");
    machine.AddDrive('F', "CDFS");
    machine.WriteFile("F:\\INFO\\VQ", "CD\n");
    machine.MakeDirectory("E:\\ZOVINST");
    // The program is placed in the same directory as the detection output written below.
    machine.Set("host", "program", "E:\\ZOVINST\\VELMORAD.EXE");
    // Describes a single adapter, so the first slot has something to take and the later slots find
    // nothing.
    machine.WriteFile("E:\\ZOVINST\\SNIFFER.OUT", "NIF FILENAME = ONE.NIF\nADAPTER TYPE = PCI\n");
    // Comes after the drives have been added, so that the drive list includes E: and F:.
    ResetDrives();
  }
};

TEST_F(AdapterNifTest, AnEmptyNifIsTakenFromTheDetectionOnce) {
  // In an install pass the detection's output is read without running the tool.
  ConfigObject& config = Config({"/PASS1"});
  // Reading an empty setting fills it: the getter fetches the name and also stores it in the
  // product, as the next check shows.
  EXPECT_EQ(config.GetQdNet1Nif(), "ONE.NIF");
  EXPECT_EQ(config.qdProduct->net1Nif, "ONE.NIF");
  // A single blank stands for "looked, but found nothing". Unlike an empty text it counts as
  // stored, so the next read returns it without another detection. Code that tests these names for
  // emptiness must allow for it.
  EXPECT_EQ(config.GetQdNet2Nif(), " ");
  EXPECT_EQ(config.qdProduct->net2Nif, " ");
  EXPECT_EQ(config.GetQdNet2Nif(), " ");
  EXPECT_EQ(config.GetQdNet4Nif(), " ");
}

TEST_F(AdapterNifTest, AStoredNifIsKept) {
  ConfigObject& config = Config({"/PASS1"});
  // Set before the first read. The detection output offers ONE.NIF for this slot, yet the stored
  // name wins because the slot is no longer empty.
  EXPECT_EQ(config.SetQdNet1Nif("OWN.NIF"), "OWN.NIF");
  EXPECT_EQ(config.GetQdNet1Nif(), "OWN.NIF");
  EXPECT_EQ(config.SetQdNet3Nif("THREE.NIF"), "THREE.NIF");
  EXPECT_EQ(config.GetQdNet3Nif(), "THREE.NIF");
}

// --- Product selection by the configuration object -------------------------------------

TEST_F(ConfigObjectTest, SelectedMeansPlaced) {
  ConfigObject& config = Config();
  // Raises the requirement by 100,000,000 bytes so that the product fits on no drive.
  config.tcpipProduct->GetRequirement()->AddSize(100000000);
  EXPECT_FALSE(config.SelectTcpip(true));
  // The product remembers the wish even though it could not be placed. IsTcpipSelected reports
  // placement instead, so the two answers differ here.
  EXPECT_TRUE(config.tcpipProduct->GetSelectedFlag());
  EXPECT_FALSE(config.IsTcpipSelected());
  EXPECT_EQ(config.GetTcpipDrive(), '\0');
  EXPECT_EQ(messages.size(), 1u);  // interactive: the reason is shown
}

struct DriveCase {
  // The letter is what the caller passes; the result is both the setter's return value and the
  // drive read afterwards, with '\0' for no drive.
  const char* name;
  char letter;
  char result;
};

class SetDriveTest : public ConfigObjectTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(SetDriveTest, ByLetter) {
  ConfigObject& config = Config();
  EXPECT_EQ(config.SetPppDrive(GetParam().letter), GetParam().result);
  EXPECT_EQ(config.GetPppDrive(), GetParam().result);
  // Giving a product a drive is not the same as selecting it; it stays unselected until Select is
  // called.
  EXPECT_FALSE(config.IsPppSelected());
}

// Lower case is accepted and reported in upper case ('d' gives 'D'). An unknown letter, a digit
// and '\0' all end with no drive and raise no error.
INSTANTIATE_TEST_SUITE_P(Table, SetDriveTest,
                         ::testing::Values(DriveCase{"Listed", 'D', 'D'}, DriveCase{"LowerCase", 'd', 'D'},
                                           DriveCase{"NotListed", 'Q', '\0'},
                                           DriveCase{"NoLetter", '7', '\0'}, DriveCase{"None", '\0', '\0'}),
                         [](const ::testing::TestParamInfo<DriveCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ConfigObjectTest, ADriveThatCannotTakeTheProductGivesNoDrive) {
  ConfigObject& config = Config();
  // TCP/IP needs 35,000,000 bytes; C: has 30,000,000 free.
  EXPECT_EQ(config.SetTcpipDrive('C'), '\0');
  EXPECT_EQ(config.SetTcpipDrive('D'), 'D');
  // A refused change keeps the earlier drive. The setter returns the drive in force, so 'D' here
  // means that the request for C: failed.
  EXPECT_EQ(config.SetTcpipDrive('C'), 'D');
}

// Every member of the selection family reaches its own product.
struct FamilyCase {
  // A function left null marks an operation the product does not offer; the test skips that part.
  const char* name;
  std::function<ProductBase*(ConfigObject&)> product;
  std::function<bool(ConfigObject&)> isSelected;
  std::function<bool(ConfigObject&, bool)> select;
  std::function<char(ConfigObject&)> getDrive;
  std::function<char(ConfigObject&, char)> setDrive;
};

class SelectionFamilyTest : public ConfigObjectTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(SelectionFamilyTest, SelectDeselectAndDrive) {
  // Enough free space on D: for whichever product the row names, so that a failure points to wrong
  // wiring and not to lack of room.
  machine.AddDrive('D', "QAPL", true, kTotal, 200000000);
  ResetDrives();
  const FamilyCase& c = GetParam();
  ConfigObject& config = Config();
  ProductBase* product = c.product(config);
  // An empty std::function converts to false; calling one would throw std::bad_function_call.
  if (c.setDrive) {
    EXPECT_EQ(c.setDrive(config, 'D'), 'D');
    EXPECT_EQ(c.getDrive(config), 'D');
    // Checks the product itself as well. If an accessor pair were wired to another product, setter
    // and getter would still agree with each other.
    EXPECT_EQ(Letter(product->GetTargetDrive()), 'D');
  }
  if (c.select) {
    EXPECT_TRUE(c.select(config, true));
    EXPECT_TRUE(c.isSelected(config));
    EXPECT_TRUE(product->IsPlaced());
    // Select returns the resulting state, not success, so a deselection that works gives false.
    EXPECT_FALSE(c.select(config, false));
    EXPECT_FALSE(c.isSelected(config));
    EXPECT_FALSE(product->IsPlaced());
  }
}

// The word forms the four accessor names and member names the product expected behind them:
// FAMILY(Qd, qdProduct) covers IsQdSelected, SelectQd, GetQdDrive and SetQdDrive.
#define FAMILY(word, member)                                                                         \
  FamilyCase {                                                                                       \
#word, [](ConfigObject& c) -> ProductBase* { return c.member; },                                   \
        [](ConfigObject& c) { return c.Is##word##Selected(); },                                        \
        [](ConfigObject& c, bool on) { return c.Select##word(on); },                                   \
        [](ConfigObject& c) { return c.Get##word##Drive(); },                                          \
        [](ConfigObject& c, char l) { return c.Set##word##Drive(l); } \
  }

// The last three rows are written out because they lack some accessors: Kelt can't be selected
// through this family, and the two extra products have no drive accessors.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectionFamilyTest,
    ::testing::Values(
        FAMILY(Qd, qdProduct), FAMILY(Ppp, pppProduct), FAMILY(Tcpip, tcpipProduct),
        FAMILY(Ldap, ldapProduct), FAMILY(Netscape, netscapeProduct), FAMILY(Duq, duqProduct),
        FAMILY(Hobr, hobrProduct), FAMILY(Pez, pezProduct), FAMILY(Books, booksProduct),
        FAMILY(Nw, nwProduct), FAMILY(Qapl386, qapl386Product), FAMILY(Bowk, bowkProduct),
        FAMILY(Gxt, gxtProduct), FAMILY(Yarb, yarbProduct),
        FamilyCase{"Kelt", [](ConfigObject& c) -> ProductBase* { return c.keltProduct; }, nullptr, nullptr,
                   [](ConfigObject& c) { return c.GetKeltDrive(); },
                   [](ConfigObject& c, char l) { return c.SetKeltDrive(l); }},
        FamilyCase{"ExtraProductB", [](ConfigObject& c) -> ProductBase* { return c.extraProductB; },
                   [](ConfigObject& c) { return c.IsExtraProductBSelected(); },
                   [](ConfigObject& c, bool on) { return c.SelectExtraProductB(on); }, nullptr, nullptr},
        FamilyCase{"ExtraProductC", [](ConfigObject& c) -> ProductBase* { return c.extraProductC; },
                   [](ConfigObject& c) { return c.IsExtraProductCSelected(); },
                   [](ConfigObject& c, bool on) { return c.SelectExtraProductC(on); }, nullptr, nullptr}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

#undef FAMILY

// --- Default selection ----------------------------------------------------------------

class DefaultProductsTest : public ConfigObjectTest {
 protected:
  void SetUp() override {
    ConfigObjectTest::SetUp();
    // Enlarges C: so that all default products fit there and the results don't depend on space.
    machine.AddDrive('C', "QAPL", true, kTotal, 900000000);
    ResetDrives();
  }
  // Keeps the order that GetSelectedProducts delivers; comparisons with this list therefore check
  // order as well as content.
  static std::vector<std::string> PlacedTitles() {
    std::vector<std::string> titles;
    for (ProductBase* product : GetSelectedProducts()) titles.push_back(product->GetTitle());
    return titles;
  }
};

TEST_F(DefaultProductsTest, SelectsTheDefaultProductsAndTellsTheObserversOnce) {
  ConfigObject& config = Config();
  // Has to come before the selection, since an open deferral would hold the notification back. The
  // observer is created afterwards, so it counts only what the selection causes.
  config.ResumeConstructionDeferral();
  CountingDriveObserver observer;
  config.SelectDefaultProducts(true);
  // Several products reserve space, but the observers get a single call, so the selection opens a
  // deferral of its own and closes it, as the count of 0 confirms.
  EXPECT_EQ(observer.calls, 1);
  EXPECT_EQ(notificationDeferCount(), 0);
  // An exact list: an additional default product, a missing one or a different order fails here.
  EXPECT_EQ(PlacedTitles(),
            (std::vector<std::string>{config.qdProduct->GetTitle(), config.tcpipProduct->GetTitle(),
                                      config.netscapeProduct->GetTitle(), config.keltProduct->GetTitle(),
                                      config.yarbProduct->GetTitle()}));
  // Outside an install pass the base system gets its drive but is not selected.
  EXPECT_EQ(Letter(config.baseSystemProduct->GetTargetDrive()), 'C');
  EXPECT_FALSE(config.baseSystemProduct->IsPlaced());
  // The systems-management agent gets its drive without being selected.
  EXPECT_EQ(Letter(config.hoqProduct->GetTargetDrive()), 'C');
  EXPECT_FALSE(config.hoqProduct->IsPlaced());
  EXPECT_TRUE(messages.empty());
}

TEST_F(DefaultProductsTest, WithoutPlacingTheAgentItKeepsNoDrive) {
  ConfigObject& config = Config();
  config.SelectDefaultProducts(false);
  // The argument decides only about this drive: with false the product has none, whereas the test
  // above gives it C:.
  EXPECT_EQ(config.hoqProduct->GetTargetDrive(), nullptr);
}

TEST_F(DefaultProductsTest, ASecondCallDeselectsWhatTheUserChose) {
  ConfigObject& config = Config();
  config.SelectDefaultProducts(true);
  // Stands for a choice made by the user between the two calls.
  ASSERT_TRUE(config.SelectLdap(true));
  // A second call is a fresh start, not an addition: the earlier selection is cleared and the
  // defaults are placed again.
  config.SelectDefaultProducts(true);
  EXPECT_FALSE(config.IsLdapSelected());
  EXPECT_TRUE(config.IsQdSelected());
  // The sum holds each default product once. It would be larger if the second call reserved space
  // again without releasing it, or if the deselected product kept its share.
  EXPECT_EQ(Reserved('C'), QdProduct::kRequiredBytes + TcpipProduct::kRequiredBytes +
                               NetscapeProduct::kRequiredBytes + KeltProduct::kRequiredBytes +
                               YarbProduct::kRequiredBytes);
}

TEST_F(DefaultProductsTest, InAnInstallPassTheBaseSystemIsPlacedOnTheBootDriveWhateverItsRoom) {
  // Leaves only 1,000,000 bytes on C:, too little for ordinary placement there.
  machine.AddDrive('C', "QAPL", true, kTotal, 1000000);
  ResetDrives();
  ConfigObject& config = Config({"/PASS1"});
  // Makes sure the checks are on beforehand, so that the placement below is due to the install
  // pass and not to the command line.
  ASSERT_FALSE(ignoreSpaceChecks());
  config.SelectDefaultProducts(true);
  EXPECT_TRUE(config.baseSystemProduct->IsPlaced());
  EXPECT_EQ(Letter(config.baseSystemProduct->GetTargetDrive()), 'C');
  // Placing the base system despite the lack of room must not leave the space checks off for later
  // selections.
  EXPECT_FALSE(ignoreSpaceChecks());
  // The others go where there is room.
  EXPECT_EQ(config.GetQdDrive(), 'D');
}

TEST_F(DefaultProductsTest, TheIgnoreFlagIsPutBackAsItWas) {
  // The counterpart of the previous test: the flag starts as true here, so clearing it at the end
  // instead of restoring its old value would be noticed.
  ConfigObject& config = Config({"-NS", "-ND"});
  ASSERT_TRUE(ignoreSpaceChecks());
  config.SelectDefaultProducts(true);
  EXPECT_TRUE(ignoreSpaceChecks());
}

TEST_F(DefaultProductsTest, AnInstalledTransportAtTheCdLevelIsNotSelected) {
  ConfigObject& config = Config();
  // Long enough for the highest position written below, 409; the remaining bytes stay zero.
  std::string record(416, '\0');
  record[0] = 'C';
  const std::string& level = config.keltProduct->GetCdLevel();
  // The bytes written below are fixed for this level. If the CD level changes, this stops the test
  // before it compares unequal levels.
  ASSERT_EQ(level, "5.10.0");
  record[300] = 0x51;
  record[301] = 0x00;
  record[409] = 0x00;
  // Must precede the selection, which uses the installed level to decide whether the product is
  // needed.
  config.keltProduct->ApplyInstalledLevel(record);
  config.SelectDefaultProducts(true);
  // Not selected but still reported as installed: the two states are separate.
  EXPECT_FALSE(config.keltProduct->IsPlaced());
  EXPECT_TRUE(config.keltProduct->IsInstalled());
}

}  // namespace

// A transport job still running asks for the published object: it must find it there
// until the job has ended.
TEST_F(ConfigObjectTest, AJobStillRunningFindsTheObjectUntilItEnds) {
  ConfigObject* config = PublishConfig();
  // Lets the test decide when the job ends, so the outcome doesn't depend on timing.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> foundAtTheEnd{false};
  config->configLoadThread.Start([&] {
    released.wait();
    // Looked up at the very end of the job, after deletion has begun, which is the moment at which
    // an object withdrawn too early would be missing.
    foundAtTheEnd = configObject() != nullptr;
  });
  // Deletion runs on its own thread because it has to wait for the job; called from here it would
  // block before the job could be released.
  WatchedThread deleting([] { DeleteConfigObject(); });
  // An EXPECT, so that a failure still goes on to release the job and join the thread.
  EXPECT_TRUE(deleting.SeenBlocked()) << "the object went while its job ran";
  release.set_value();
  // After the join the deletion has finished and, with it, the job, so the results below are
  // final.
  deleting.Join();
  EXPECT_TRUE(foundAtTheEnd);
  EXPECT_EQ(configObject(), nullptr);
}

// A model rebuilt from an image without any adapter takes its drivers from the CD.
TEST_F(ConfigObjectTest, AModelWithoutAdaptersTakesItsDriversFromTheCd) {
  // Like F: in the adapter fixture, this drive gets the CDFS file system and the INFO\VQ file,
  // after which the computer reports it as the CD drive.
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("E:\\INFO\\VQ", "");
  ConfigObject* config = PublishConfig();
  ASSERT_EQ(config->computer->GetCDDrive(), 'E');
  // Starts from a different letter, so that the E at the end can only come from rebuilding the
  // model.
  sourceDrive() = 'C';
  // The image holds only the protocol manager's section and none for an adapter. A result of 0
  // means that the text was parsed.
  ASSERT_EQ(ParseProtocolIniText("[PROT_MAN]\nDRIVERNAME = PROTMAN$\n", *config->protocolIni), 0);
  // Rebuilding has two effects outside the model itself: it sets a flag on the transport product
  // and moves the shared source drive to the CD.
  BuildBindingModel(*config->bindingModel);
  EXPECT_EQ(config->keltProduct->noAdapterSection, 1);
  EXPECT_EQ(sourceDrive().load(), 'E');
}
