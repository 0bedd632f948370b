/*
 * Checks how the monitor, its agents and the books are selected, placed on drives and written to
 * their configuration sections. Most behaviour is laid out in case tables, each run by one
 * parameterized test, with single tests for the paths that fit no table. A test first prepares
 * files, directories and drive limits on the temporary machine, then calls MakeConfig, acts on the
 * products through config, and compares flags, reserved bytes, section text or written files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/config_object.h"
#include "core/disk_requirement.h"
#include "core/trace_log.h"
#include "network/binding_model.h"
#include "network/nif_file.h"
#include "platform/files.h"
#include "products/books_product.h"
#include "products/hobr_product.h"
#include "products/hoq_product.h"
#include "products/pez_product.h"
#include "tests/products/service_product_fixture.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

using AgentBooksTest = ServiceProductTest;

// --- The systems monitor and its management agent --------------------------------------------

struct MonitorCase {
  const char* name;
  bool monitorFits;
  bool agentFits;
  std::vector<bool> selections;  // the monitor's selections in turn
  // Placed means the product has a drive; the flag is the wish to have it. They can differ, so
  // each is checked for itself.
  bool monitorPlaced, monitorFlag;
  bool agentPlaced, agentFlag;
};

class MonitorCouplingTest : public ServiceProductTest, public ::testing::WithParamInterface<MonitorCase> {};

// Where there is room the agent simply follows the monitor. If the agent alone has no room, the
// monitor is dropped with its flag cleared while the agent's flag stays. If the monitor has none,
// its own flag stays and the agent is never chosen.
const MonitorCase kMonitorCases[] = {
    {"BothFitAndAreSelectedTogether", true, true, {true}, true, true, true, true},
    {"SelectedTwiceStaysOnce", true, true, {true, true}, true, true, true, true},
    {"DeselectingTheMonitorDeselectsTheAgent", true, true, {true, false}, false, false, false, false},
    // The agent keeps its flag without a place, as every product that no drive can take.
    {"AnAgentWithoutRoomLeavesBothOut", true, false, {true}, false, false, false, true},
    // The agent is not chosen for a monitor that cannot be placed itself.
    {"AMonitorWithoutRoomTakesNoAgent", false, true, {true}, false, true, false, false},
    {"DeselectingAnUnplacedMonitorLeavesTheAgentOut", false, true, {true, false}, false, true, false, false},
};

TEST_P(MonitorCouplingTest, TheAgentFollowsTheMonitor) {
  const MonitorCase& c = GetParam();
  if (!c.monitorFits) KeepOffEveryDrive("HOBR");
  if (!c.agentFits) KeepOffEveryDrive("HOQ");
  MakeConfig();
  // Every selection is made on the same config, so a case such as {true, false} tests the way back
  // and not just a fresh state.
  for (bool on : c.selections) config->SelectHobr(on);
  EXPECT_EQ(config->IsHobrSelected(), c.monitorPlaced);
  EXPECT_EQ(config->hobrProduct->GetSelectedFlag(), c.monitorFlag);
  EXPECT_EQ(config->hoqProduct->IsPlaced(), c.agentPlaced);
  EXPECT_EQ(config->hoqProduct->GetSelectedFlag(), c.agentFlag);
  // Space is counted by place and not by flag: a product that is flagged but has no drive must
  // reserve nothing.
  std::uint64_t expected = (c.monitorPlaced ? HobrProduct::kRequiredBytes : 0) +
                           (c.agentPlaced ? HoqProduct::kRequiredBytes : 0);
  // Both drives are added up, since monitor and agent need not share one.
  EXPECT_EQ(Reserved('C') + Reserved('D'), expected);
}

INSTANTIATE_TEST_SUITE_P(Selections, MonitorCouplingTest, ::testing::ValuesIn(kMonitorCases),
                         [](const ::testing::TestParamInfo<MonitorCase>& info) {
                           // The name becomes part of the test's name, so within a table it must
                           // be unique and use only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(AgentBooksTest, AMonitorRuledOutTakesItsAgentAlong) {
  MakeConfig();
  config->SelectHobr(true);
  ASSERT_TRUE(config->hoqProduct->IsPlaced());
  // Ruling the monitor out has to undo the whole selection: monitor gone, agent gone, and the
  // space on C given back.
  config->hobrProduct->MarkUnavailableById(kReasonExcluded, 32326, false);
  EXPECT_FALSE(config->IsHobrSelected());
  EXPECT_FALSE(config->hoqProduct->IsPlaced());
  EXPECT_EQ(Reserved('C'), 0u);
}

TEST_F(AgentBooksTest, TheAgentGoesWhereItsOwnDefaultDriveIs) {
  // With this directory on C the agent settles on D, while the monitor still goes to C: the
  // coupling covers the choice, not the drive.
  machine.MakeDirectory("C:\\HOQ");
  MakeConfig();
  config->SelectHobr(true);
  EXPECT_EQ(config->GetHobrDrive(), 'C');
  EXPECT_EQ(Letter(config->hoqProduct->GetTargetDrive()), 'D');
}

// --- The agent's install file ---------------------------------------------------------------

constexpr const char* kAgentFile = "D:\\PEZ\\INSTALL\\GORPEZ.ICF";
constexpr const char* kOtherLevelText =
    "Management Agent is installed at a level other than the one on this CD and cannot be installed again.";

struct AgentFileCase {
  const char* name;
  // No value and an empty string are different cases: the first writes no file, the second writes
  // an empty one.
  std::optional<std::string> content;  // none: no file
  bool installed;
  // An empty level occurs both without an agent and with "VRM=", so installed has to be checked
  // apart from it.
  const char* level;
  bool otherLevel;  // reason 4 with message 32176
};

class AgentFileTest : public ServiceProductTest, public ::testing::WithParamInterface<AgentFileCase> {};

// The CD's level is 1.10.0, and any other, older, newer or empty, is a conflict. Records are split
// at commas and line ends, blanks are trimmed even inside the apostrophes, and the key must match
// whole, so VRMX and XVRM do not count. The first VRM that has an equals sign decides.
const AgentFileCase kAgentFiles[] = {
    {"AtTheCdLevel", "VRM=1.10.0", true, "1.10.0", false},
    {"InApostrophesAmongOtherRecords", "NAME='Agent',VRM='1.00.0',LANG=EN", true, "1.00.0", true},
    {"NewerThanTheCd", "VRM='1.20.0'", true, "1.20.0", true},
    {"BlanksAroundKeyAndValue", "  VRM = ' 1.10.0 ' ,X=1", true, "1.10.0", false},
    {"LinesEndTheRecordsText", "NAME=a,\r\nVRM='1.10.0'\r\n", true, "1.10.0", false},
    {"TheFirstVrmCounts", "VRM=1.10.0,VRM=1.00.0", true, "1.10.0", false},
    {"ARecordWithoutEqualsHasNoValue", "VRM,VRM=1.10.0", true, "1.10.0", false},
    {"AnEmptyValueIsALevelToo", "VRM=", true, "", true},
    {"OtherKeysOnly", "NAME=agent,VRMX=1.10.0,XVRM=1.10.0", false, "", false},
    {"NoRecordAtAll", "", false, "", false},
    {"NoFile", std::nullopt, false, "", false},
};

TEST_P(AgentFileTest, TheVrmRecordGivesTheInstalledLevel) {
  const AgentFileCase& c = GetParam();
  if (c.content) machine.WriteFile(kAgentFile, *c.content);
  MakeConfig();
  PezProduct* agent = config->pezProduct;
  agent->ReadInstalledLevel(kAgentFile);
  EXPECT_EQ(agent->IsInstalled(), c.installed);
  EXPECT_EQ(agent->GetInstalledLevel(), c.level);
  // The whole set of reason bits is compared, so a further reason set by mistake fails as well.
  EXPECT_EQ(agent->GetReasonBits(), c.otherLevel ? unsigned{kReasonLevelConflict} : 0u);
  EXPECT_EQ(agent->GetUnavailableText(), c.otherLevel ? kOtherLevelText : "");
  const bool atCdLevel = c.installed && !c.otherLevel;
  // Only an agent already at the CD's level needs no space. One that is absent or at another level
  // still reports the full size.
  EXPECT_EQ(agent->GetRequiredBytes(), atCdLevel ? 0u : PezProduct::kRequiredBytes);
  // Found or not, the agent stays on the drive of its install file.
  EXPECT_EQ(agent->GetRequirement()->GetKind(), DiskRequirement::kFixedDrive);
  EXPECT_EQ(agent->GetRequirement()->GetFixedDrive(), Drive('D'));
  EXPECT_EQ(Letter(agent->GetTargetDrive()), 'D');
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, AgentFileTest, ::testing::ValuesIn(kAgentFiles),
                         [](const ::testing::TestParamInfo<AgentFileCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(AgentBooksTest, AnAgentRefusedForItsLevelIsNotSelectedByDefault) {
  machine.WriteFile(kAgentFile, "VRM='1.00.0'");
  MakeConfig();
  config->pezProduct->ReadInstalledLevel(kAgentFile);
  // The default selection must respect the conflict found just before, so the file is read first.
  config->pezProduct->ApplyDefaultSelection(false);
  EXPECT_FALSE(config->IsPezSelected());
}

// An install file below the agent's own directory, one its usual rule keeps off.
TEST_F(AgentBooksTest, AnAgentStandsOnTheDriveOfItsOwnDirectory) {
  constexpr const char* kOwnFile = "D:\\MUR\\MRT\\INSTALL\\GORPEZ.ICF";
  machine.WriteFile(kOwnFile, "VRM=1.10.0");
  MakeConfig();
  config->pezProduct->ReadInstalledLevel(kOwnFile);
  EXPECT_EQ(Letter(config->pezProduct->GetTargetDrive()), 'D');
  EXPECT_EQ(config->pezProduct->GetDriveText(), "D:");
}

TEST_F(AgentBooksTest, AnInstallFileOnNoListedDriveFixesTheAgentNowhere) {
  MakeConfig();
  // Q: is not among the drives and the empty path names none. In both cases the requirement is
  // left with no fixed drive, so there is nowhere to place the agent and the selection below does
  // not hold.
  config->pezProduct->ReadInstalledLevel("Q:\\PEZ\\INSTALL\\GORPEZ.ICF");
  config->pezProduct->ReadInstalledLevel("");
  EXPECT_FALSE(config->pezProduct->IsInstalled());
  EXPECT_EQ(config->pezProduct->GetRequirement()->GetFixedDrive(), nullptr);
  config->SelectPez(true);
  EXPECT_FALSE(config->IsPezSelected());
}

TEST(AgentLevelRecords, AValueEndingTheTextIsReadWhole) {
  std::string level;
  // The opening apostrophe has no partner and no comma follows; the value still runs to the end of
  // the text without losing its last character.
  ASSERT_TRUE(FindAgentLevel("A=1,VRM='2.0", level));
  EXPECT_EQ(level, "2.0");
  // Empty records, an empty key and a VRM without equals are all passed over, and the result is
  // false.
  EXPECT_FALSE(FindAgentLevel(",,,=,VRM", level));
  // The record is split at its first equals sign only, so the later ones belong to the value:
  // "VRM==x=" gives "=x=".
  ASSERT_TRUE(FindAgentLevel(",,VRM==x=,", level));
  EXPECT_EQ(level, "=x=");
}

// --- The monitor's section and mirtoka.cfg -----------------------------------------------------

constexpr const char* kMirtoka = "C:\\mur\\install\\mirtoka.cfg";

struct NetbiosCase {
  const char* name;
  bool wanted;
  // Adapters are added in the order of this list, which need not be the order of their numbers.
  std::vector<int> netbiosAt;  // logical adapter numbers that carry a NetBIOS protocol
  std::vector<int> otherAt;    // numbers with a protocol of another kind
  const char* lines;           // the four NetBIOS lines of the section
  // The full text expected in mirtoka.cfg, not an extract.
  const char* mirtoka;
};

class MonitorNetbiosTest : public ServiceProductTest, public ::testing::WithParamInterface<NetbiosCase> {};

// P-USED belongs to the adapter in use and P-OTHER to the other one, so the two swap when NetBIOS
// sits on adapter 1. Adapter 0 wins over 1 even if it was added later, and a NetBIOS protocol on
// adapter 2 does not count. In mirtoka.cfg the driver line follows the wish alone, so it stays 1
// when neither adapter fits; the Alt line is 0 only for the first adapter and is left out when
// NetBIOS is not wanted.
const NetbiosCase kNetbiosCases[] = {
    {"WantedOnTheFirstAdapter", true, {0}, {},
     "\nHobr_NetBIOSDriver=1\nHobr_NetBIOSDriver2=0\nHobr_NetBIOSParm=P-USED\nHobr_NetBIOS2Parm=P-OTHER",
     "VimsoSoftDistServer:1\nVimsoNetBIOSDriver:1\nVimsoNetBIOSAlt:0\n"},
    {"WantedOnTheSecondAdapter", true, {1}, {},
     "\nHobr_NetBIOSDriver=0\nHobr_NetBIOSDriver2=1\nHobr_NetBIOSParm=P-OTHER\nHobr_NetBIOS2Parm=P-USED",
     "VimsoSoftDistServer:1\nVimsoNetBIOSDriver:1\nVimsoNetBIOSAlt:1\n"},
    {"WantedOnBothTheFirstWins", true, {1, 0}, {},
     "\nHobr_NetBIOSDriver=1\nHobr_NetBIOSDriver2=0\nHobr_NetBIOSParm=P-USED\nHobr_NetBIOS2Parm=P-OTHER",
     "VimsoSoftDistServer:1\nVimsoNetBIOSDriver:1\nVimsoNetBIOSAlt:0\n"},
    {"WantedButOnNeither", true, {2}, {0, 1},
     "\nHobr_NetBIOSDriver=0\nHobr_NetBIOSDriver2=0\nHobr_NetBIOSParm=P-OTHER\nHobr_NetBIOS2Parm=",
     "VimsoSoftDistServer:1\nVimsoNetBIOSDriver:1\nVimsoNetBIOSAlt:1\n"},
    {"NotWanted", false, {0}, {},
     "\nHobr_NetBIOSDriver=0\nHobr_NetBIOSDriver2=0\nHobr_NetBIOSParm=P-OTHER\nHobr_NetBIOS2Parm=",
     "VimsoSoftDistServer:1\nVimsoNetBIOSDriver:0\n"},
};

// Adds one adapter with the given logical number and a single protocol whose driver file tells its
// kind. A failed ASSERT here leaves only this helper, not the calling test.
void AddProtocolAt(BindingModel& model, int number, const std::string& driverFile) {
  int adapter = model.AddAdapter();
  ASSERT_TRUE(model.AddGroup(adapter, number));
  ASSERT_TRUE(model.AddProtocol(adapter, 0));
  model.GetProtocolNif(adapter, 0, 0)->driverFile = driverFile;
}

TEST_P(MonitorNetbiosTest, TheNetbiosLinesAndMirtokaFollowTheAdapterThatCarriesNetbios) {
  const NetbiosCase& c = GetParam();
  // The directory must exist, or mirtoka.cfg cannot be written and the comparison below has no
  // file to read.
  machine.MakeDirectory("C:\\mur\\install");
  MakeConfig();
  for (int number : c.netbiosAt) AddProtocolAt(*config->bindingModel, number, "NETBIOS.MUR");
  for (int number : c.otherAt) AddProtocolAt(*config->bindingModel, number, "TCPIP.MUR");
  config->SetHobrNetBiosDriver(c.wanted ? 1 : 0);
  // Which of the two parameter lines gets this value depends on the adapter found, not on the
  // setter.
  config->SetHobrNetBiosParm("P-USED");
  config->SetHobrNetBiosOtherParm("P-OTHER");
  config->SelectHobr(true);
  ASSERT_TRUE(config->IsHobrSelected());
  EXPECT_EQ(SectionOf(*config->hobrProduct),
            std::string("\n\n; Hobr (SYSMONITOR) Section\n"
                        "\nHobr_Drive=C:\nHobr_SystemName=\nHobr_TCPIPDriver=0") +
                c.lines +
                "\nHobr_IPXDriver=0\nHobr_SerialDriver=0\nHobr_SeriPCParm=\nHobr_Keyword1=\nHobr_Keyword2=");
  EXPECT_EQ(machine.ReadFile(kMirtoka), c.mirtoka);
  platform::FileInfo info;
  ASSERT_EQ(platform::QueryPathInfo(kMirtoka, info), platform::kNoError);
  // The finished file is left read-only, so a later write has to cope with that.
  EXPECT_TRUE(info.readOnly);
}

INSTANTIATE_TEST_SUITE_P(Adapters, MonitorNetbiosTest, ::testing::ValuesIn(kNetbiosCases),
                         [](const ::testing::TestParamInfo<NetbiosCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(AgentBooksTest, MirtokaOfASoftwareDistributionClientReplacesAReadOnlyFile) {
  machine.WriteFile(kMirtoka, "old\n");
  // An old read-only copy must not block the new one, and the replacement has to be read-only
  // again.
  ASSERT_EQ(platform::SetReadOnly(kMirtoka, true), platform::kNoError);
  MakeConfig();
  // Zero turns the first line from VimsoSoftDistServer into VimsoSoftDistClient; the value after
  // it is 1 either way.
  config->SetVimsoSoftDistServer(0);
  config->SetHobrNetBiosDriver(0);
  config->hobrProduct->WriteMirtokaConfig();
  EXPECT_EQ(machine.ReadFile(kMirtoka), "VimsoSoftDistClient:1\nVimsoNetBIOSDriver:0\n");
  platform::FileInfo info;
  ASSERT_EQ(platform::QueryPathInfo(kMirtoka, info), platform::kNoError);
  EXPECT_TRUE(info.readOnly);
}

TEST_F(AgentBooksTest, MirtokaThatCannotBeWrittenIsSkippedAndTraced) {
  MakeConfig();
  // The directory for mirtoka.cfg is missing on purpose. The log is opened before anything can
  // fail, so that the trace line is caught.
  ASSERT_EQ(traceLog().Open(), platform::kNoError);
  config->SelectHobr(true);
  std::string section = SectionOf(*config->hobrProduct);
  // The last key is present, so the failed write did not cut the section short. No message reaches
  // the user either.
  EXPECT_NE(section.find("\nHobr_Keyword2="), std::string::npos);
  EXPECT_FALSE(machine.Exists(kMirtoka));
  EXPECT_TRUE(messages.empty());
  // Closed before it is read, so that the whole text is in the file.
  traceLog().Close();
  EXPECT_NE(machine.ReadFile("C:\\dump.out").find("Could not write C:\\mur\\install\\mirtoka.cfg rc=3\n"),
            std::string::npos);
}

TEST_F(AgentBooksTest, AFolderWhereMirtokaGoesIsLeftAlone) {
  // A directory with the file's own name stands in the way. Writing must neither remove nor
  // replace it.
  machine.MakeDirectory("C:\\mur\\install\\mirtoka.cfg");
  MakeConfig();
  config->hobrProduct->WriteMirtokaConfig();
  platform::FileInfo info;
  ASSERT_EQ(platform::QueryPathInfo(kMirtoka, info), platform::kNoError);
  EXPECT_TRUE(info.isDirectory);
}

TEST_F(AgentBooksTest, LineEndsInTheMonitorsValuesBecomeBlanks) {
  machine.MakeDirectory("C:\\mur\\install");
  MakeConfig();
  config->SetHobrSystemName("MON\nITOR");
  config->SetHobrNetBiosDriver(0);
  // Carriage return and line feed each become a blank, so "A\r\nB" turns into "A  B" with two. As
  // NetBIOS is off, the value lands in the first parameter line and the second stays empty.
  config->SetHobrNetBiosOtherParm("A\r\nB");
  // Left as it is, this line end would put "[X]" on a line of its own in the section, where it
  // could pass for a heading.
  config->hobrProduct->serialParm = "COM1\n[X]";
  config->SetHobrKeyword1("K1\n");
  config->SetHobrKeyword2("\rK2");
  config->SelectHobr(true);
  EXPECT_EQ(SectionOf(*config->hobrProduct),
            "\n\n; Hobr (SYSMONITOR) Section\n"
            "\nHobr_Drive=C:\nHobr_SystemName=MON ITOR\nHobr_TCPIPDriver=0"
            "\nHobr_NetBIOSDriver=0\nHobr_NetBIOSDriver2=0\nHobr_NetBIOSParm=A  B\nHobr_NetBIOS2Parm="
            "\nHobr_IPXDriver=0\nHobr_SerialDriver=0\nHobr_SeriPCParm=COM1 [X]\nHobr_Keyword1=K1 \nHobr_Keyword2= K2");
}

TEST_F(AgentBooksTest, LineEndsInTheAgentsValuesBecomeBlanks) {
  MakeConfig();
  config->pezProduct->gatewayPort = "1\n2";
  config->pezProduct->localPort = "3\r";
  // The same rule for the agent: every break becomes one blank, so neither "[BOOKS]" nor "X=1"
  // gets a line of its own. The agent was never selected, which gives the drive NONE.
  config->pezProduct->options = "-a\n[BOOKS]\nX=1";
  EXPECT_EQ(SectionOf(*config->pezProduct),
            "\n\n; PEZ (MGMTAGENT) Section\n"
            "\nPEZ_Drive=NONE\nPEZ_GPort=1 2\nPEZ_LPort=3 \nPEZ_Options=-a [BOOKS] X=1");
}

// --- The books ----------------------------------------------------------------------------------

struct BooksCase {
  const char* name;
  // One flag for each set, in the order in which the sets are listed in the section.
  int pppServer, fenwerker, kelt, gxt2, bowk;
  const char* line;
};

class BooksSectionTest : public ServiceProductTest, public ::testing::WithParamInterface<BooksCase> {};

// Each name is followed by a blank, the last one too, so "BOOKS=Kelt " ends in one. With nothing
// chosen the key is still written, with an empty value.
const BooksCase kBooksCases[] = {
    {"NoneChosen", 0, 0, 0, 0, 0, "\nBOOKS="},
    {"TheDefault", 0, 0, 1, 0, 0, "\nBOOKS=Kelt "},
    {"AllInTheirOrder", 1, 1, 1, 1, 1, "\nBOOKS=PPPServer Fenwerker Kelt Gxt2 Bowk "},
    {"FirstAndLast", 1, 0, 0, 0, 1, "\nBOOKS=PPPServer Bowk "},
};

TEST_P(BooksSectionTest, TheChosenSetsAreListedEachWithABlank) {
  const BooksCase& c = GetParam();
  MakeConfig();
  // All five flags are set in every case, so the result does not depend on what a new config
  // chooses by default.
  config->SetBooksPppServer(c.pppServer);
  config->SetBooksFenwerker(c.fenwerker);
  config->SetBooksKelt(c.kelt);
  config->SetBooksGxt2(c.gxt2);
  config->SetBooksBowk(c.bowk);
  config->SetBooksDrive('D');
  config->SelectBooks(true);
  // The section carries the drive of a placed product, so a failed selection ends the test here
  // instead of showing up as a text difference.
  ASSERT_TRUE(config->IsBooksSelected());
  EXPECT_EQ(SectionOf(*config->booksProduct),
            std::string("\n\n; Books (BOOKS) Section\n\nBooks_Drive=D:") + c.line);
}

INSTANTIATE_TEST_SUITE_P(Flags, BooksSectionTest, ::testing::ValuesIn(kBooksCases),
                         [](const ::testing::TestParamInfo<BooksCase>& info) { return std::string(info.param.name); });

}  // namespace
