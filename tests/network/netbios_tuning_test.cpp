/*
 * Checks how TuneNetbiosResources fits the commands, names and packets of NetBIOS bindings to a
 * limited pool, and where it writes them. Build turns a PROTOCOL.INI text into a binding model,
 * Tune runs on it with a host whose answers the test sets, and KeywordsOf reads the result back.
 * For NetBIOS over IPX the result is in NET.CFG, so those tests write that file before tuning and
 * read it after. The last group uses the program's own host, whose answers follow the
 * configuration objects published so far.
 */
#include "network/netbios_tuning.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/trace_log.h"
#include "network/binding_model.h"
#include "support/binding_test_environment.h"
#include "network/netbios_tuning_record.h"
#include "network/protocol_ini_reader.h"
#include "products/kelt_product.h"
#include "products/ppp_product.h"
#include "products/qd_product.h"
#include "platform/text.h"
#include "support/product_machine.h"
#include "support/temp_machine.h"
#include "support/transport_machine.h"

namespace {

const char kNetbeuiNifText[] =
    "[NETBEUI]\n"
    "Title = \"NetBEUI\"\n"
    "DriverName = NETBEUI$\n"
    "[FILE]\n"
    "Name = NETBIOS.MUR\n";

const char kTcpbeuiNifText[] =
    "[TCPBEUI]\n"
    "Title = \"NetBIOS over TCP/IP\"\n"
    "DriverName = TCPBEUI$\n"
    "[FILE]\n"
    "Name = NETBIOS.MUR\n";

const char kIpxNetbiosNifText[] =
    "[IPXNB]\n"
    "Title = \"NetBIOS over IPX\"\n"
    "DriverName = IPXNB$\n"
    "[FILE]\n"
    "Name = NETBIOS.MUR\n";

const char kXyzNifText[] =
    "[XYZ]\n"
    "Title = \"XYZ Adapter\"\n"
    "DriverName = XYZ$\n";

// The answers of a run whose server would be on C:, with the transport not at the CD's level.
class TestTuningHost : public NetbiosTuningHost {
 public:
  // The answers are plain fields, read when the tuning asks, so a test can change them at any time
  // before Tune.
  char bootDrive = 'C';
  bool remoteAccess = false;
  char serverDrive = 'C';
  bool transportAtCdLevel = false;

  char BootDrive() override { return bootDrive; }
  bool AddsRemoteAccessBinding() override { return remoteAccess; }
  char ServerDrive() override { return serverDrive; }
  bool IsTransportAtCdLevel() override { return transportAtCdLevel; }
};

// A model built from a PROTOCOL.INI text, its drivers from NIF texts.
class NetbiosTuningTest : public ::testing::Test {
 protected:
  // The model is connected to the image and the environment, which are declared before it and so
  // are built before it and destroyed after it. A section such as ABC_nif goes with the key
  // ABC.NIF here, so a test text that uses another NIF needs an entry in this map.
  NetbiosTuningTest() {
    environment.transportConfigured = true;
    environment.nifTexts = {{"ABC.NIF", kAbcNif},
                            {"XYZ.NIF", kXyzNifText},
                            {"NETBEUI.NIF", kNetbeuiNifText},
                            {"TCPBEUI.NIF", kTcpbeuiNifText},
                            {"IPXNB.NIF", kIpxNetbiosNifText},
                            {"TCPIP.NIF", kTcpipNif}};
    model.Connect(image, environment);
  }

  // The reader has to run first, because the builder works on what it left in the model. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void Build(const std::string& protocolIni) {
    machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", protocolIni);
    ASSERT_EQ(ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", image, model), 0);
    BuildBindingModel(model);
  }

  int Tune() { return TuneNetbiosResources(model, host); }

  // "KEY=VALUE" of the n-th binding (0-based, in model order) of the NIF, without the
  // driver name the builder puts first.
  std::vector<std::string> KeywordsOf(const std::string& nifName, int n = 0) {
    // The nested walk makes n count across all adapters: with NETBEUI on ABC and XYZ, n = 0 is the
    // ABC binding and n = 1 the XYZ one. The order of the keywords is kept, so tests can compare
    // whole lists or take one keyword by its index.
    std::vector<std::string> keywords;
    int seen = 0;
    for (int i = 0; i < model.GetAdapterCount(); ++i) {
      for (int j = 0; j < model.GetGroupCount(i); ++j) {
        for (int k = 0; k < model.GetProtocolCount(i, j); ++k) {
          // The || stops at a name that differs, so seen counts only bindings of this NIF. The
          // increment follows the comparison: for n = 1 the first match compares 0 and is skipped,
          // the second compares 1 and is used.
          if (!platform::EqualsIgnoringCase(model.GetProtocolNifName(i, j, k), nifName) || seen++ != n) continue;
          for (const KeywordEntry& entry : model.GetProtocol(i, j, k)->keywords) {
            if (platform::EqualsIgnoringCase(entry.key(), "DriverName")) continue;
            keywords.push_back(entry.key() + "=" + entry.value());
          }
          return keywords;
        }
      }
    }
    // A missing binding fails the test but still returns an empty list, so a caller that indexes
    // the result must know that the binding exists.
    ADD_FAILURE() << "no binding " << n << " of " << nifName;
    return keywords;
  }

  TempMachine machine;
  ProtocolIniImage image;
  TestBindingEnvironment environment;
  BindingModel model;
  TestTuningHost host;
};

using Keywords = std::vector<std::string>;

// --- whole tunings --------------------------------------------------------------------

struct BindingExpectation {
  const char* nifName;
  int n;
  // The whole list in order: a keyword added, dropped or moved fails the case just as a wrong
  // value does.
  Keywords keywords;
};

struct TuningCase {
  const char* name;
  const char* protocolIni;
  bool remoteAccess;
  std::vector<BindingExpectation> bindings;
  // The model's flag after one run. It stays clear when no keyword had to be rewritten.
  bool tuningChanged;
};

// GoogleTest finds this function through the argument's namespace and prints the case name in
// failure messages; without it the struct would be shown as raw bytes.
void PrintTo(const TuningCase& c, std::ostream* out) { *out << c.name; }

// Lists in a section go by position, one for each logical adapter, and an empty position means no
// binding there: Bindings = ABC_nif,,ABC_nif with NCBS = 90,,100 gives 90 to logical adapter 0 and
// 100 to 2. The command shares are whole-number divisions: 439 / 2 = 219, 430 / 3 = 143, and 439 *
// 2 / 3 = 292 beside IPX. A single binding shares nothing and ends at its driver's own start
// value, 254 for NetBEUI and 255 for NetBIOS over TCP.
const TuningCase kTunings[] = {
    // Two bindings share a pool of 510 commands, fitted to 439: 219 each.
    {"NetbeuiAndTcpbeuiOnOneAdapter",
     "[ABC_nif]\n"
     "[NETBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 40\nNCBS = 95\nNAMES = 21\nPACKETS = 350\n"
     "DATAGRAMPACKETS = 10\nLOOPPACKETS = 8\nSELECTORS = 15\n"
     "[TCPBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 40\nNCBS = 95\nNAMES = 21\nPACKETS = 100\n"
     "DATAGRAMPACKETS = 25\nSELECTORS = 20\n",
     false,
     {{"NETBEUI.NIF", 0,
       {"Bindings=ABC_nif", "SESSIONS=254", "NCBS=219", "NAMES=42", "PACKETS=314", "DATAGRAMPACKETS=10",
        "LOOPPACKETS=8", "SELECTORS=15"}},
      {"TCPBEUI.NIF", 0,
       {"Bindings=ABC_nif", "SESSIONS=225", "NCBS=219", "NAMES=40", "PACKETS=100", "DATAGRAMPACKETS=21",
        "SELECTORS=20"}}},
     true},
    // The dial-in port of a remote-access product still to be installed is one more binding.
    {"RemoteAccessAddsANetbeuiBinding",
     "[ABC_nif]\n"
     "[NETBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 40\nNCBS = 95\nNAMES = 21\nPACKETS = 350\n"
     "DATAGRAMPACKETS = 10\nLOOPPACKETS = 8\n",
     true,
     {{"NETBEUI.NIF", 0,
       {"Bindings=ABC_nif", "SESSIONS=254", "NCBS=219", "NAMES=42", "PACKETS=314", "DATAGRAMPACKETS=10",
        "LOOPPACKETS=8"}}},
     true},
    // Both bindings share the section; the values are read from the later one.
    {"NetbeuiOnTwoAdapters",
     "[ABC_nif]\n[XYZ_nif]\n"
     "[NETBEUI_nif]\nBindings = ABC_nif,XYZ_nif\nSESSIONS = 40,50\nNCBS = 90,100\nNAMES = 20,24\n"
     "PACKETS = 300,309\nDATAGRAMPACKETS = 10,14\nLOOPPACKETS = 8,12\n",
     false,
     {{"NETBEUI.NIF", 0,
       {"Bindings=ABC_nif", "SESSIONS=254", "NCBS=219", "NAMES=42", "PACKETS=300", "DATAGRAMPACKETS=12",
        "LOOPPACKETS=10"}},
      {"NETBEUI.NIF", 1,
       {"Bindings=XYZ_nif", "SESSIONS=254", "NCBS=219", "NAMES=42", "PACKETS=309", "DATAGRAMPACKETS=12",
        "LOOPPACKETS=10"}}},
     true},
    // NetBEUI at logical adapters 0 and 2, NetBIOS over TCP at 1: three bindings share 430.
    {"BindingsAtSeveralLogicalNumbers",
     "[ABC_nif]\n"
     "[NETBEUI_nif]\nBindings = ABC_nif,,ABC_nif\nSESSIONS = 254,,254\nNCBS = 90,,100\nNAMES = 20,,24\n"
     "PACKETS = 350,,350\n"
     "[TCPBEUI_nif]\nBindings = ,ABC_nif\nNCBS = ,95\nNAMES = ,44\nDATAGRAMPACKETS = ,25\n",
     false,
     {{"NETBEUI.NIF", 0, {"Bindings=ABC_nif", "SESSIONS=254", "NCBS=143", "NAMES=44", "PACKETS=350"}},
      {"NETBEUI.NIF", 1, {"Bindings=ABC_nif", "SESSIONS=254", "NCBS=143", "NAMES=44", "PACKETS=350"}},
      {"TCPBEUI.NIF", 0, {"Bindings=ABC_nif", "NCBS=143", "NAMES=43", "DATAGRAMPACKETS=24"}}},
     true},
    // One binding: no pool to share, the driver keeps its own 255 commands.
    {"OnlyTcpbeui",
     "[ABC_nif]\n"
     "[TCPBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 40\nNCBS = 95\nNAMES = 21\nPACKETS = 100\n"
     "DATAGRAMPACKETS = 25\n",
     false,
     {{"TCPBEUI.NIF", 0,
       {"Bindings=ABC_nif", "SESSIONS=225", "NCBS=255", "NAMES=35", "PACKETS=96", "DATAGRAMPACKETS=20"}}},
     true},
    // Nothing differs from the fit, and NetBEUI, compared with nothing read, has no binding
    // to write to: nothing changed, so the flag stays clear.
    {"OnlyTcpbeuiAlreadyTuned",
     "[ABC_nif]\n"
     "[TCPBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 225\nNCBS = 255\nNAMES = 38\nPACKETS = 94\n"
     "DATAGRAMPACKETS = 20\n",
     false,
     {{"TCPBEUI.NIF", 0,
       {"Bindings=ABC_nif", "SESSIONS=225", "NCBS=255", "NAMES=38", "PACKETS=94", "DATAGRAMPACKETS=20"}}},
     false},
    // A keyword that equals the fitted value is not written, whatever its spelling.
    {"PacketsAlreadyFitted",
     "[ABC_nif]\n"
     "[NETBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 40\nNCBS = 95\nNAMES = 21\nPACKETS = 0293\n",
     false,
     {{"NETBEUI.NIF", 0, {"Bindings=ABC_nif", "SESSIONS=254", "NCBS=254", "NAMES=42", "PACKETS=0293"}}},
     true},
    // The binding has none of the keywords: none is added and nothing changed.
    {"NetbeuiWithoutTheKeywords", "[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\n", false,
     {{"NETBEUI.NIF", 0, {"Bindings=ABC_nif"}}}, false},
    // Beside NetBIOS over IPX, NetBEUI takes two of three parts of the pool of 439: 292
    // commands, more than it starts with, and its packets make room for them.
    {"NetbeuiBesideIpxTakesTwoPartsOfThePool",
     "[ABC_nif]\n"
     "[NETBEUI_nif]\nBindings = ABC_nif\nNCBS = 95\nNAMES = 21\nPACKETS = 350\n"
     "[IPXNB_nif]\nBindings = ABC_nif\n",
     false,
     {{"NETBEUI.NIF", 0, {"Bindings=ABC_nif", "NCBS=292", "NAMES=42", "PACKETS=270"}},
      {"IPXNB.NIF", 0, {"Bindings=ABC_nif"}}},
     true},
    // Values too large to read are taken as not configured, so they are rewritten.
    {"ValuesOutOfRangeAreRewritten",
     "[ABC_nif]\n"
     "[NETBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 99999999999999999999999\nNCBS = 254\nNAMES = 70000\n"
     "PACKETS = 293\nDATAGRAMPACKETS = 4000000000\n",
     false,
     {{"NETBEUI.NIF", 0,
       {"Bindings=ABC_nif", "SESSIONS=254", "NCBS=254", "NAMES=42", "PACKETS=293", "DATAGRAMPACKETS=10"}}},
     true},
};

class NetbiosTuningCaseTest : public NetbiosTuningTest, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(NetbiosTuningCaseTest, WritesTheFittedValuesThatDiffer) {
  const TuningCase& c = GetParam();
  Build(c.protocolIni);
  host.remoteAccess = c.remoteAccess;
  // The result is 1 for the cases that change nothing too, so the flag, not the return value,
  // tells of a change.
  EXPECT_EQ(Tune(), 1);
  for (const BindingExpectation& binding : c.bindings) {
    EXPECT_EQ(KeywordsOf(binding.nifName, binding.n), binding.keywords) << binding.nifName << " " << binding.n;
  }
  EXPECT_EQ(model.IsTuningChanged(), c.tuningChanged);
  // One case has a NetBIOS over IPX binding, whose commands are set in NET.CFG; where that file is
  // missing, it must stay missing.
  EXPECT_FALSE(machine.Exists("C:\\NET.CFG"));
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique
// within the suite, so the name of a new case has to keep to that.
INSTANTIATE_TEST_SUITE_P(Tunings, NetbiosTuningCaseTest, ::testing::ValuesIn(kTunings),
                         [](const ::testing::TestParamInfo<TuningCase>& info) { return std::string(info.param.name); });

// TCPIP is a protocol but not a NetBIOS one. Its NCBS = 1 and the 200 commands in NET.CFG are
// values that a fit would alter if a NetBIOS driver were bound, and the extra remote-access
// binding does not bring one in.
TEST_F(NetbiosTuningTest, WithoutANetbiosProtocolNothingIsTouched) {
  Build("[ABC_nif]\n[TCPIP_nif]\nBindings = ABC_nif\nNCBS = 1\n");
  machine.WriteFile("C:\\NET.CFG", "netware netbios\n   commands 200\n");
  host.remoteAccess = true;
  EXPECT_EQ(Tune(), 1);
  EXPECT_EQ(KeywordsOf("TCPIP.NIF"), (Keywords{"Bindings=ABC_nif", "NCBS=1"}));
  EXPECT_FALSE(model.IsTuningChanged());
  EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), "netware netbios\n   commands 200\n");
}

// Each run starts from the values then configured: the datagrams a fit kept leave more
// room for names the next time, until a run finds nothing to change.
TEST_F(NetbiosTuningTest, RepeatedTuningsSettleAndThenChangeNothing) {
  Build("[ABC_nif]\n"
        "[NETBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 40\nNCBS = 95\nNAMES = 21\nPACKETS = 350\n"
        "DATAGRAMPACKETS = 10\nLOOPPACKETS = 8\n"
        "[TCPBEUI_nif]\nBindings = ABC_nif\nSESSIONS = 40\nNCBS = 95\nNAMES = 21\nPACKETS = 100\n"
        "DATAGRAMPACKETS = 25\n");
  // NetBEUI reaches its end values in the first run. Only NetBIOS over TCP moves on, from 21 names
  // to 40, 43 and 44, and from 25 datagram packets to 21 and then 20.
  const Keywords netbeui = {"Bindings=ABC_nif", "SESSIONS=254",      "NCBS=219",     "NAMES=42",
                            "PACKETS=314",      "DATAGRAMPACKETS=10", "LOOPPACKETS=8"};
  const std::vector<std::pair<const char*, const char*>> tcpbeuiRuns = {
      {"NAMES=40", "DATAGRAMPACKETS=21"}, {"NAMES=43", "DATAGRAMPACKETS=20"}, {"NAMES=44", "DATAGRAMPACKETS=20"}};
  for (const auto& [names, datagrams] : tcpbeuiRuns) {
    // A tuning leaves a flag that is already set as it is, so without this call the second and
    // third rounds would pass on the flag of the first.
    model.ClearTuningChanged();
    Tune();
    EXPECT_TRUE(model.IsTuningChanged()) << names;
    EXPECT_EQ(KeywordsOf("NETBEUI.NIF"), netbeui);
    EXPECT_EQ(KeywordsOf("TCPBEUI.NIF"),
              (Keywords{"Bindings=ABC_nif", "SESSIONS=225", "NCBS=219", names, "PACKETS=100", datagrams}));
  }
  model.ClearTuningChanged();
  Tune();
  EXPECT_FALSE(model.IsTuningChanged());
  EXPECT_EQ(KeywordsOf("NETBEUI.NIF"), netbeui);
  EXPECT_EQ(KeywordsOf("TCPBEUI.NIF"), (Keywords{"Bindings=ABC_nif", "SESSIONS=225", "NCBS=219", "NAMES=44",
                                                  "PACKETS=100", "DATAGRAMPACKETS=20"}));
}

// The section has only its Bindings line, so the tuning has nothing to write and would not set the
// flag itself: what is read at the end is the value set before.
TEST_F(NetbiosTuningTest, ATuningDoesNotClearAFlagSetBefore) {
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\n");
  model.SetTuningChanged();
  Tune();
  EXPECT_TRUE(model.IsTuningChanged());
}

// Sixty bindings alone need more than the redirector's segment: the pool stops at 0
// instead of going below it, NetBEUI keeps its least share of 101 and NetBIOS over TCP
// gets 0 commands, never a negative count.
TEST_F(NetbiosTuningTest, TooManyBindingsGiveNoNegativeCommands) {
  // One entry here and 29 from the loop make 30 positions for each driver. NCBS grows along with
  // Bindings because its values belong to the bindings by position.
  std::string bindings = "ABC_nif";
  std::string ncbs = "95";
  for (int n = 1; n < 30; ++n) {
    bindings += ",ABC_nif";
    ncbs += ",95";
  }
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = " + bindings + "\nNCBS = " + ncbs + "\n[TCPBEUI_nif]\nBindings = " +
        bindings + "\nNCBS = " + ncbs + "\n");
  // The loop below asks for bindings 0 to 29 and takes element 1 of each list, the keyword after
  // Bindings. That holds only if the builder made all 30 groups on the one adapter.
  ASSERT_EQ(model.GetGroupCount(0), 30);
  Tune();
  for (int n = 0; n < 30; ++n) {
    EXPECT_EQ(KeywordsOf("NETBEUI.NIF", n)[1], "NCBS=101") << n;
    EXPECT_EQ(KeywordsOf("TCPBEUI.NIF", n)[1], "NCBS=0") << n;
  }
}

// --- the running NetBEUI driver -------------------------------------------------------

struct DriverCase {
  const char* name;
  bool transportAtCdLevel;
  const char* device;  // null: not loaded
  Keywords keywords;
};

void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }

// The first two cases have the same device and differ only in the transport's level, yet end at
// 293 and 350 packets: the driver's own sizes count only at the CD's level. At that level a
// control that fails and a driver that is not loaded are still told apart, by 288 and 255 packets.
const DriverCase kDrivers[] = {
    {"TransportNotTheCds", false, "28 23 3C 46 64 78 08 8C", {"Bindings=ABC_nif", "NAMES=42", "PACKETS=293"}},
    // 9512 bytes of overhead and the driver's own sizes: everything fits.
    {"DriverAnswers", true, "28 23 3C 46 64 78 08 8C", {"Bindings=ABC_nif", "NAMES=44", "PACKETS=350"}},
    {"ControlFails", true, "error 31", {"Bindings=ABC_nif", "NAMES=42", "PACKETS=288"}},
    {"DriverNotLoaded", true, nullptr, {"Bindings=ABC_nif", "NAMES=42", "PACKETS=255"}},
};

class NetbiosTuningDriverTest : public NetbiosTuningTest, public ::testing::WithParamInterface<DriverCase> {};

// PACKETS starts at 300, which none of the four fits ends at, so each expected number proves that
// a fitted value was written.
TEST_P(NetbiosTuningDriverTest, TheRunningDriversSizesDecideTheFit) {
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\nNAMES = 21\nPACKETS = 300\n");
  host.transportAtCdLevel = GetParam().transportAtCdLevel;
  if (GetParam().device != nullptr) machine.Set("devices", "NETBEUI$", GetParam().device);
  Tune();
  EXPECT_EQ(KeywordsOf("NETBEUI.NIF"), GetParam().keywords);
}

INSTANTIATE_TEST_SUITE_P(Drivers, NetbiosTuningDriverTest, ::testing::ValuesIn(kDrivers),
                         [](const ::testing::TestParamInfo<DriverCase>& info) { return std::string(info.param.name); });

// --- NET.CFG --------------------------------------------------------------------------

const char kNetCfgBefore[] =
    "link driver ABC\n"
    "   frame ETHERNET_802.2\n"
    "\n"
    "netware netbios\n"
    "   sessions 32\n"
    "   commands 200\n"
    "   names 24\n";

// Only the commands line differs: 200 goes down to the 128 the IPX driver starts with, and the
// rewritten line has two spaces before the number. The other lines must come through as they were.
const char kNetCfgAfter[] =
    "link driver ABC\n"
    "   frame ETHERNET_802.2\n"
    "\n"
    "netware netbios\n"
    "   sessions 32\n"
    "   commands  128\n"
    "   names 24\n";

TEST_F(NetbiosTuningTest, OnlyIpxLowersNetCfgCommandsToItsOwnAndKeepsABackup) {
  Build("[ABC_nif]\n[IPXNB_nif]\nBindings = ABC_nif\n");
  machine.WriteFile("C:\\NET.CFG", kNetCfgBefore);
  // The numbered backup goes below this folder, so a test that expects NET.001 has to make the
  // folder first.
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  Tune();
  EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), kNetCfgAfter);
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.001"), kNetCfgBefore);
  // The flag speaks for the model's keywords alone: NET.CFG was rewritten here and the flag is
  // still clear.
  EXPECT_FALSE(model.IsTuningChanged());
  EXPECT_EQ(KeywordsOf("IPXNB.NIF"), (Keywords{"Bindings=ABC_nif"}));
}

TEST_F(NetbiosTuningTest, NetCfgOfTheBootDrive) {
  machine.AddDrive('D');
  // Both files start out equal, so the host's boot drive alone decides which one is lowered to 128
  // commands and which keeps its 200.
  host.bootDrive = 'D';
  Build("[ABC_nif]\n[IPXNB_nif]\nBindings = ABC_nif\n");
  machine.WriteFile("C:\\NET.CFG", kNetCfgBefore);
  machine.WriteFile("D:\\NET.CFG", kNetCfgBefore);
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  Tune();
  EXPECT_EQ(machine.ReadFile("D:\\NET.CFG"), kNetCfgAfter);
  EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), kNetCfgBefore);
}

// A NET.CFG whose backup cannot be made is saved without it.
TEST_F(NetbiosTuningTest, WithoutTheInstallFolderNetCfgIsSavedWithoutABackup) {
  Build("[ABC_nif]\n[IPXNB_nif]\nBindings = ABC_nif\n");
  machine.WriteFile("C:\\NET.CFG", kNetCfgBefore);
  // The log is reached through a global function and not through the fixture, so it is reset
  // before use and again at the end to keep its state out of other tests.
  ResetTraceLog();
  ASSERT_EQ(traceLog().Open(), 0);
  EXPECT_EQ(Tune(), 1);
  traceLog().Close();
  EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), kNetCfgAfter);
  EXPECT_FALSE(machine.Exists("C:\\MUR\\INSTALL\\ZOVINST.BAK"));
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "No numbered backup of C:\\NET.CFG could be made; it is saved without one\n");
  ResetTraceLog();
}

TEST_F(NetbiosTuningTest, WithoutNetCfgNoneIsMade) {
  Build("[ABC_nif]\n[IPXNB_nif]\nBindings = ABC_nif\n");
  // With this folder in place a backup would be possible, so the missing ZOVINST.BAK shows that
  // the tuning stopped before that step.
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  Tune();
  EXPECT_FALSE(machine.Exists("C:\\NET.CFG"));
  EXPECT_FALSE(machine.Exists("C:\\MUR\\INSTALL\\ZOVINST.BAK"));
}

struct NetCfgCase {
  const char* name;
  const char* commandsLine;  // null: no commands line
  const char* after;         // null: left as it was
};

void PrintTo(const NetCfgCase& c, std::ostream* out) { *out << c.name; }

// NetBEUI, NetBIOS over TCP and NetBIOS over IPX once each: a pool of 430, and IPX's
// share 430 / 5 = 86.
const NetCfgCase kNetCfgCases[] = {
    {"AboveTheNewValue", "   commands 128\n", "   commands  86\n"},
    {"BelowTheNewValue", "   commands 9\n", nullptr},
    {"EqualToTheNewValue", "   commands 86\n", nullptr},
    {"NoCommandsLine", nullptr, nullptr},
    {"NotANumber", "   commands many\n", nullptr},
    {"TooLargeToRead", "   commands 99999999999999999999999\n", "   commands  86\n"},
};

class NetCfgTuningTest : public NetbiosTuningTest, public ::testing::WithParamInterface<NetCfgCase> {};

// The share of 86 is an upper limit: 128 is cut to it, while 9 and 86 stay. A number too large to
// read is cut as well, but a word is no number and is left alone. NCBS in PROTOCOL.INI differs in
// that a fit may raise it too.
TEST_P(NetCfgTuningTest, CommandsAreOnlyEverLowered) {
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\n[TCPBEUI_nif]\nBindings = ABC_nif\n"
        "[IPXNB_nif]\nBindings = ABC_nif\n");
  const std::string head = "netware netbios\n   sessions 64\n";
  const std::string tail = "   names 30\n";
  const std::string before = head + (GetParam().commandsLine ? GetParam().commandsLine : "") + tail;
  machine.WriteFile("C:\\NET.CFG", before);
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  Tune();
  if (GetParam().after == nullptr) {
    EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), before);
    // The folder for backups exists, so a NET.001 here would mean that the file had been saved
    // again with the same text.
    EXPECT_FALSE(machine.Exists("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.001"));
  } else {
    EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), head + GetParam().after + tail);
    EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.001"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, NetCfgTuningTest, ::testing::ValuesIn(kNetCfgCases),
                         [](const ::testing::TestParamInfo<NetCfgCase>& info) { return std::string(info.param.name); });

// NetBEUI and NetBIOS over TCP take two parts each and IPX one, five in all: 430 * 2 / 5 = 172 for
// each of the first two, and 86 for IPX. NCBS, NAMES and PACKETS start at 1 to show that low
// values are raised.
TEST_F(NetbiosTuningTest, TheSharedPoolOfThreeDriversFitsEach) {
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\nNCBS = 1\nNAMES = 1\nPACKETS = 1\n"
        "[TCPBEUI_nif]\nBindings = ABC_nif\nNCBS = 1\nNAMES = 1\nPACKETS = 1\nDATAGRAMPACKETS = 25\n"
        "[IPXNB_nif]\nBindings = ABC_nif\n");
  Tune();
  EXPECT_EQ(KeywordsOf("NETBEUI.NIF"), (Keywords{"Bindings=ABC_nif", "NCBS=172", "NAMES=42", "PACKETS=341"}));
  EXPECT_EQ(KeywordsOf("TCPBEUI.NIF"),
            (Keywords{"Bindings=ABC_nif", "NCBS=172", "NAMES=42", "PACKETS=100", "DATAGRAMPACKETS=23"}));
}

// Two NetBIOS over IPX bindings share 439 / 2 = 219 commands, more than the 128 the driver
// starts with: 250 is lowered to the share, 200 is already below it and stays.
TEST_F(NetbiosTuningTest, TwoIpxBindingsShareThePool) {
  // NET.CFG has one commands line for both bindings, and it is compared with the share of a single
  // binding, not with the sum.
  Build("[ABC_nif]\n[XYZ_nif]\n[IPXNB_nif]\nBindings = ABC_nif,XYZ_nif\n");
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  machine.WriteFile("C:\\NET.CFG", "netware netbios\n   commands 250\n");
  Tune();
  EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), "netware netbios\n   commands  219\n");
  machine.WriteFile("C:\\NET.CFG", "netware netbios\n   commands 200\n");
  Tune();
  EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"), "netware netbios\n   commands 200\n");
}

// --- ZOVLAN.INI -----------------------------------------------------------------------

TEST_F(NetbiosTuningTest, ServerNetsAreTheNetLinesOfNetbiosDrivers) {
  // The fifth value of a net line is its number of commands. net1, NET2, net3, net4, net8 and net9
  // make the 6 nets, but a value that is missing, not a number or too large adds 0, which leaves
  // 100 + 50 + 7 = 157. The others drop out for a leading semicolon, a driver that is not NetBIOS,
  // a name that is not net and a number, or, in net6, an equals sign joined to the name. The last
  // line has no line end and still counts.
  machine.WriteFile("C:\\ZOVLAN\\ZOVLAN.INI",
                    "[networks]\n"
                    "net1 = NETBEUI$,1,LM10,34,100,14\n"
                    "  NET2 = tcpbeui$ , 2, LM10, 34, 50\n"
                    "net3 = IPXNB$,3,LM10,34,abc\n"
                    "net4 = NETBEUI$,4\n"
                    ";net5 = NETBEUI$,1,LM10,34,100\n"
                    "net6= NETBEUI$,1,LM10,34,100\n"
                    "net7 = LOOP$,1,LM10,34,100\n"
                    "netx1 = NETBEUI$,1,LM10,34,100\n"
                    "srvnets = NETBEUI$,1,LM10,34,100\n"
                    "net8 = NETBEUI$,1,LM10,34,99999999999999999999\n"
                    "net9 = IPXNB$,1,LM10,34,7");
  RedirectorTuning redirector;
  CountServerNetbiosNets('c', redirector);
  EXPECT_EQ(redirector.serverNets, 6);
  EXPECT_EQ(redirector.serverNcbs, 157);
}

TEST_F(NetbiosTuningTest, NoServerFileOrNoDriveCountsNothing) {
  RedirectorTuning redirector;
  // No file exists yet for this first call. It is written before the others, so a bad letter that
  // fell back to C: would show up as one net with 100 commands.
  CountServerNetbiosNets('C', redirector);
  machine.WriteFile("C:\\ZOVLAN\\ZOVLAN.INI", "net1 = NETBEUI$,1,LM10,34,100\n");
  CountServerNetbiosNets('\0', redirector);
  CountServerNetbiosNets('1', redirector);
  CountServerNetbiosNets('Q', redirector);
  EXPECT_EQ(redirector.serverNets, 0);
  EXPECT_EQ(redirector.serverNcbs, 0);
}

// The server's own nets leave room for the whole pool: 510 commands, 255 each, one more
// than NetBEUI starts with.
TEST_F(NetbiosTuningTest, TheServersNetsLeaveRoomInThePool) {
  machine.AddDrive('D');
  machine.WriteFile("D:\\ZOVLAN\\ZOVLAN.INI", "net1 = NETBEUI$,1,LM10,34,100,14\n");
  // Without a server file two bindings share 439 commands and get 219 each, as in the whole
  // tunings above. The net line on the drive named here is what brings them to 255.
  host.serverDrive = 'D';
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\nNCBS = 1\n[TCPBEUI_nif]\nBindings = ABC_nif\nNCBS = 1\n");
  Tune();
  EXPECT_EQ(KeywordsOf("NETBEUI.NIF"), (Keywords{"Bindings=ABC_nif", "NCBS=255"}));
  EXPECT_EQ(KeywordsOf("TCPBEUI.NIF"), (Keywords{"Bindings=ABC_nif", "NCBS=255"}));
}

// With one binding the server's file is not read at all.
TEST_F(NetbiosTuningTest, OneBindingSharesNoPool) {
  // The same net line raised the shares of two bindings in the test before; here NetBEUI simply
  // ends at its own 254.
  machine.WriteFile("C:\\ZOVLAN\\ZOVLAN.INI", "net1 = NETBEUI$,1,LM10,34,100,14\n");
  Build("[ABC_nif]\n[NETBEUI_nif]\nBindings = ABC_nif\nNCBS = 1\n");
  Tune();
  EXPECT_EQ(KeywordsOf("NETBEUI.NIF"), (Keywords{"Bindings=ABC_nif", "NCBS=254"}));
}

// --- the running program's answers ----------------------------------------------------

class ProgramTuningHostTest : public ProductTest {
 protected:
  // Made without arguments and before a test publishes anything, so its answers have to come from
  // whatever objects are published when it is asked.
  ProgramNetbiosTuningHost host;
};

TEST_F(ProgramTuningHostTest, WithoutTheRunsObjectsTheBootDriveAnswers) {
  EXPECT_EQ(host.BootDrive(), 'C');
  EXPECT_EQ(host.ServerDrive(), 'C');
  EXPECT_FALSE(host.AddsRemoteAccessBinding());
  EXPECT_FALSE(host.IsTransportAtCdLevel());
}

struct ConfigSysCase {
  const char* name;
  const char* configSys;
  char serverDrive;
};

void PrintTo(const ConfigSysCase& c, std::ostream* out) { *out << c.name; }

// The statement is matched without regard to case, and the letter comes back as a capital. With no
// statement, or one behind REM, the boot drive is the answer. A statement without a letter gives a
// null character instead, for which CountServerNetbiosNets counts nothing.
const ConfigSysCase kConfigSysCases[] = {
    {"NoStatement", "DEVICE=C:\\ROLV\\PROTOCOL\\AFNB.SYS\n", 'C'},
    {"ServerStatement", "RUN=D:\\ZOVLAN\\NETPROG\\NETSVINI.EXE\n", 'D'},
    {"LowerCase", "run=d:\\zovlan\\netprog\\netsvini.exe\n", 'D'},
    {"Remark", "REM RUN=D:\\ZOVLAN\\NETPROG\\NETSVINI.EXE\n", 'C'},
    // The character before the path is no drive letter: no file is named from it.
    {"NoLetter", "RUN=1:\\ZOVLAN\\NETPROG\\NETSVINI.EXE\n", '\0'},
    {"NothingBefore", "RUN=:\\ZOVLAN\\NETPROG\\NETSVINI.EXE\n", '\0'},
};

class ServerDriveTest : public ProgramTuningHostTest, public ::testing::WithParamInterface<ConfigSysCase> {};

// Asked once with only the computer published and once with the configuration as well: as long as
// no server product is selected, CONFIG.SYS decides both times.
TEST_P(ServerDriveTest, WithoutTheServerProductTheConfigSysStatementNamesTheDrive) {
  machine.WriteFile("C:\\CONFIG.SYS", GetParam().configSys);
  PublishComputer();
  EXPECT_EQ(host.ServerDrive(), GetParam().serverDrive);
  PublishConfig();
  EXPECT_EQ(host.ServerDrive(), GetParam().serverDrive);
}

INSTANTIATE_TEST_SUITE_P(ConfigSys, ServerDriveTest, ::testing::ValuesIn(kConfigSysCases),
                         [](const ::testing::TestParamInfo<ConfigSysCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ProgramTuningHostTest, ThePlacedServerProductsDriveComesFirst) {
  // The statement names C: and the product is put on D:, so the answer shows which of the two is
  // preferred.
  machine.WriteFile("C:\\CONFIG.SYS", "RUN=C:\\ZOVLAN\\NETPROG\\NETSVINI.EXE\n");
  ConfigObject* config = PublishConfig();
  ASSERT_TRUE(config->SelectQd(true));
  ASSERT_EQ(config->SetQdDrive('D'), 'D');
  EXPECT_EQ(host.ServerDrive(), 'D');
}

TEST_F(ProgramTuningHostTest, ARemoteAccessProductStillToBeInstalledAddsABinding) {
  ConfigObject* config = PublishConfig();
  EXPECT_FALSE(host.AddsRemoteAccessBinding());
  ASSERT_TRUE(config->SelectPpp(true));
  EXPECT_TRUE(host.AddsRemoteAccessBinding());
  // The extra binding stands for a port still to come, so the answer goes back to false once the
  // product counts as installed.
  config->pppProduct->ApplyInstalledLevel(transport_machine::LevelRecord('C', 0x50, 0x00, 0x00));
  ASSERT_TRUE(config->pppProduct->IsInstalled());
  EXPECT_FALSE(host.AddsRemoteAccessBinding());
}

TEST_F(ProgramTuningHostTest, TheTransportIsTheCdsWhenItsLevelsAreEqual) {
  ConfigObject* config = PublishConfig();
  EXPECT_FALSE(host.IsTransportAtCdLevel());
  // An installed transport alone is not enough: this record gives it a level other than the CD's,
  // and the answer stays false until the next record makes the two equal.
  config->keltProduct->ApplyInstalledLevel(transport_machine::LevelRecord('C', 0x50, 0x00, 0x00));
  EXPECT_FALSE(host.IsTransportAtCdLevel());
  config->keltProduct->ApplyInstalledLevel(transport_machine::LevelRecord('C', 0x51, 0x00, 0x00));
  ASSERT_EQ(config->keltProduct->GetInstalledLevel(), config->keltProduct->GetCdLevel());
  EXPECT_TRUE(host.IsTransportAtCdLevel());
}

// The model's own tuning asks the running program: here a remote-access product to be
// installed makes a second binding, so the two share the fitted pool.
TEST_F(ProgramTuningHostTest, TheModelsTuningTakesTheProgramsAnswers) {
  ConfigObject* config = PublishConfig();
  ASSERT_TRUE(config->SelectPpp(true));
  TestBindingEnvironment environment;
  environment.transportConfigured = false;
  environment.nifTexts = {{"ABC.NIF", kAbcNif}, {"NETBEUI.NIF", kNetbeuiNifText}};
  ProtocolIniImage image;
  BindingModel model;
  model.Connect(image, environment);
  // The model is put together by hand from the outside in, because each call takes the indexes of
  // parts made before it. It holds a single binding, yet 95 commands become 439 / 2 = 219 and not
  // 254, which proves that the product's binding was counted.
  int i = model.AddAdapter();
  ASSERT_TRUE(model.SetAdapterNif(i, "ABC.NIF"));
  ASSERT_TRUE(model.AddGroup(i, 0));
  ASSERT_TRUE(model.AddProtocol(i, 0));
  ASSERT_TRUE(model.SetProtocolNif(i, 0, 0, "NETBEUI.NIF"));
  ASSERT_TRUE(model.AddProtocolKeyword(i, 0, 0, "NCBS", "95"));
  EXPECT_EQ(model.TuneNetbiosResources(), 1);
  std::string ncbs;
  ASSERT_TRUE(model.GetProtocolKeyword(i, 0, 0, "NCBS", ncbs));
  EXPECT_EQ(ncbs, "219");
  EXPECT_TRUE(model.IsTuningChanged());
}

}  // namespace
