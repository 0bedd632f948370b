/*
 * Checks how the listings of two detection tools are read and how their findings reach a binding
 * model. Text is split into lines and goes to ReadSnifferOut, which fills a list of adapters with
 * settings, or to ReadSnifNifOut, which returns a number for the network type. The tests of
 * ApplySniffedAdapterSettings, SniffAdapterType and AdapterNifExists first lay out drives and
 * files on a TempMachine, then look at the model, the result or the recorded sessions. The session
 * hook and the records are shared by the whole process, so the fixture that uses them clears them
 * around its tests.
 */
#include "network/detection_results.h"

#include <gtest/gtest.h>

#include "network/binding_model.h"
#include "platform/files.h"
#include "platform/sessions.h"
#include "platform/text.h"
#include "support/temp_machine.h"

namespace {

std::vector<std::string> Lines(const std::string& text) { return platform::SplitLines(text); }

// Despite the name this holds three entries. The line "NCD Defined Constant 7" ends A.NIF's
// parameters without becoming a setting. The NCDListAllCards line ends B.NIF's and also carries
// the entry for C.NIF, which has no [PROTOCOL] line, so the last line belongs to nobody.
const char kTwoAdapters[] =
    "Sniffer listing\n"
    "NIF Filename : A.NIF\n"
    "[PROTOCOL]\n"
    "  IOBASE = 0x300\n"
    "\n"
    "INTERRUPT=\n"
    "NIF Filename: not an entry inside the parameters\n"
    "NCD Defined Constant 7\n"
    "NIF Filename:B.NIF\n"
    "[PROTOCOL]\n"
    "SLOT = 2\n"
    "NCDListAllCards rc = 0 NIF Filename : C.NIF\n"
    "IGNORED = line outside the parameters\n";

TEST(SnifferOutTest, EntriesAndTheirParameterLines) {
  SniffedAdapterList adapters;
  ASSERT_TRUE(ReadSnifferOut(Lines(kTwoAdapters), adapters));
  ASSERT_EQ(adapters.Count(), 3);

  SniffedAdapter* a = adapters.GetAt(0);
  EXPECT_EQ(a->nifName, "A.NIF");
  ASSERT_EQ(a->settings.Count(), 3);
  EXPECT_EQ(a->settings.GetAt(0)->key, "IOBASE");
  EXPECT_EQ(a->settings.GetAt(0)->value, "0x300");
  EXPECT_EQ(a->settings.GetAt(1)->key, "INTERRUPT");
  // A key with nothing after the equals sign gets a single space, not an empty text.
  // ApplySniffedAdapterSettings relies on such blank values to leave the adapter's own value
  // alone.
  EXPECT_EQ(a->settings.GetAt(1)->value, " ");
  // A line without an equals sign becomes a key as a whole, and between the parameters even the
  // entry marker is read this way.
  EXPECT_EQ(a->settings.GetAt(2)->key, "NIF Filename: not an entry inside the parameters");

  EXPECT_EQ(adapters.GetAt(1)->nifName, "B.NIF");
  EXPECT_EQ(adapters.GetAt(1)->settings.FindByKey("SLOT")->value, "2");
  // The line that ends the parameters is looked at again.
  EXPECT_EQ(adapters.GetAt(2)->nifName, "C.NIF");
  EXPECT_EQ(adapters.GetAt(2)->settings.Count(), 0);

  EXPECT_EQ(adapters.FindByNifName("b.nif"), adapters.GetAt(1));
  EXPECT_EQ(adapters.FindByNifName("Z.NIF"), nullptr);
}

TEST(SnifferOutTest, TestsCountCaseAndParametersBeforeAnEntryAreDropped) {
  SniffedAdapterList adapters;
  // The result is still true, since a listing without entries is not a failure; only the "did not
  // sniff" text makes it false in these tests.
  ASSERT_TRUE(ReadSnifferOut(Lines("[PROTOCOL]\nX = 1\nnif filename : LOWER.NIF\n[protocol]\n"), adapters));
  EXPECT_EQ(adapters.Count(), 0);
}

TEST(SnifferOutTest, DidNotSniffStopsTheReading) {
  SniffedAdapterList adapters;
  EXPECT_FALSE(ReadSnifferOut(Lines("NIF Filename : A.NIF\nI did not sniff anything\nNIF Filename : B.NIF\n"), adapters));
  // A.NIF was stored before the reading stopped and stays in the list, so a caller has to look at
  // the result before using the entries.
  EXPECT_EQ(adapters.Count(), 1);
}

TEST(SnifferOutTest, ParametersRunToTheEndOfTheText) {
  SniffedAdapterList adapters;
  ASSERT_TRUE(ReadSnifferOut(Lines("NIF Filename : A.NIF\n[PROTOCOL]\nX = 1\nY = 2"), adapters));
  EXPECT_EQ(adapters.GetAt(0)->settings.Count(), 2);
}

TEST(SniffedListTest, RemoveAtAndStepping) {
  SniffedSettingList list;
  for (const char* key : {"A", "B", "C"}) {
    auto setting = std::make_unique<SniffedSetting>();
    setting->key = key;
    list.Append(std::move(setting));
  }
  // Append leaves the cursor on the new entry, here index 2 of three. A refused RemoveAt does not
  // keep that position: it sets the cursor to -1.
  EXPECT_EQ(list.CursorIndex(), 2);
  EXPECT_FALSE(list.RemoveAt(3));
  EXPECT_EQ(list.CursorIndex(), -1);
  EXPECT_TRUE(list.RemoveAt(1));
  EXPECT_EQ(list.First()->key, "A");
  EXPECT_EQ(list.Next()->key, "C");
  EXPECT_EQ(list.Next(), nullptr);
  // Setting keys are compared with case, unlike the NIF names that FindByNifName looks up.
  EXPECT_EQ(list.FindByKey("a"), nullptr);
}

// Configured adapters on a test machine with SNIFFER.OUT on the configuration drive D:.
class ApplySniffedTest : public ::testing::Test {
 protected:
  void SetUp() override { machine.AddDrive('D'); }

  void AddAdapter(const std::string& nifName, std::initializer_list<std::pair<const char*, const char*>> keywords) {
    int i = model.AddAdapter();
    AdapterNode* adapter = model.GetAdapter(i);
    adapter->nifName = nifName;
    for (const auto& [key, value] : keywords) adapter->keywords.Append(key, value);
  }
  std::string Keyword(int i, const char* key) {
    std::string value;
    // The marker text keeps an absent keyword apart from one whose value is empty.
    return model.GetAdapterKeyword(i, key, value) ? value : "<missing>";
  }
  void Sniffer(const std::string& text) { machine.WriteFile("D:\\ZOVINST\\SNIFFER.OUT", text); }

  TempMachine machine;
  BindingModel model;
};

TEST_F(ApplySniffedTest, ParametersGoToTheAdapterAtTheSamePosition) {
  // The name differs in case from the listing's A.NIF and still matches. The listing's third entry
  // has no adapter at its position and is passed over.
  AddAdapter("a.nif", {{"IOBASE", "0x200"}, {"INTERRUPT", "3"}});
  AddAdapter("B.NIF", {{"SLOT", "1"}});
  Sniffer(kTwoAdapters);
  ApplySniffedAdapterSettings(model, 'D', false);
  EXPECT_EQ(Keyword(0, "IOBASE"), "0x300");
  EXPECT_EQ(Keyword(0, "INTERRUPT"), "3");  // the blank value is not applied
  EXPECT_EQ(Keyword(1, "SLOT"), "2");
  EXPECT_EQ(model.GetAdapter(0)->keywords.Count(), 2);  // nothing is added
}

TEST_F(ApplySniffedTest, AdaptersInAnotherOrderGetNothing) {
  // Both names occur in the listing, but position 0 holds A.NIF there and B.NIF here. Name and
  // position must agree, so neither adapter is searched for elsewhere in the listing.
  AddAdapter("B.NIF", {{"SLOT", "1"}});
  AddAdapter("A.NIF", {{"IOBASE", "0x200"}});
  Sniffer(kTwoAdapters);
  ApplySniffedAdapterSettings(model, 'D', false);
  EXPECT_EQ(Keyword(0, "SLOT"), "1");
  EXPECT_EQ(Keyword(1, "IOBASE"), "0x200");
}

TEST_F(ApplySniffedTest, DidNotSniffAfterSomeEntriesAppliesNothing) {
  AddAdapter("A.NIF", {{"IOBASE", "0x200"}});
  // All three entries are complete before the closing line is reached. Applying them as they were
  // read would already have changed IOBASE to 0x300, so the whole listing must be read first.
  Sniffer(std::string(kTwoAdapters) + "I did not sniff\n");
  ApplySniffedAdapterSettings(model, 'D', false);
  EXPECT_EQ(Keyword(0, "IOBASE"), "0x200");
}

TEST_F(ApplySniffedTest, InstalledTransportOrNoListingKeepsTheValues) {
  AddAdapter("A.NIF", {{"IOBASE", "0x200"}});
  // Three conditions are tried in turn: no listing yet, a matching listing with the transport flag
  // set, and a drive that is not a letter. The listing is written after the first call so that the
  // later two have something to ignore.
  ApplySniffedAdapterSettings(model, 'D', false);
  EXPECT_EQ(Keyword(0, "IOBASE"), "0x200");
  Sniffer(kTwoAdapters);
  ApplySniffedAdapterSettings(model, 'D', true);
  EXPECT_EQ(Keyword(0, "IOBASE"), "0x200");
  ApplySniffedAdapterSettings(model, '\\', false);
  EXPECT_EQ(Keyword(0, "IOBASE"), "0x200");
}

struct SnifNifCase {
  const char* text;
  // 0 means no type was found, 1 ethernet, 2 token ring and 3 an adapter type line that names
  // neither.
  int expected;
};

TEST(SnifNifOutTest, NetworkTypeTable) {
  // The "Did not find" text ends the reading when it stands on a later line. On the first line it
  // has been upper-cased, no longer matches, and the type below it is still found. When a line
  // names both types, ethernet wins over token ring.
  const SnifNifCase cases[] = {
      {"adapter type: ethernet\n", 1},                       // the first line is upper-cased
      {"Listing\nADAPTER TYPE = TOKEN RING\n", 2},
      {"Listing\nADAPTER TYPE = FDDI\n", 3},
      {"Listing\nAdapter Type = Ethernet\n", 0},             // later lines are taken as written
      {"Listing\nDid not find the lan type\nADAPTER TYPE ETHERNET\n", 0},
      {"Did not find the lan type\nADAPTER TYPE TOKEN\n", 2},
      {"", 0},
      {"ADAPTER TYPE ETHERNET TOKEN", 1},
  };
  for (const SnifNifCase& c : cases) EXPECT_EQ(ReadSnifNifOut(Lines(c.text)), c.expected) << c.text;
}

class SniffAdapterTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.AddDrive('D');
    machine.MakeDirectory("D:\\ZOVINST");
    platform::ClearRecordedSessions();
  }
  void TearDown() override {
    // A hook left in place would answer the sessions of tests that run later in the same process.
    platform::SetSessionHook(nullptr);
    platform::ClearRecordedSessions();
  }
  TempMachine machine;
};

TEST_F(SniffAdapterTypeTest, TheNifNameIsOneArgumentOfTheTool) {
  // The hook stands in for the tool: it writes the listing that the redirection would have
  // produced and returns 0 as the exit code.
  platform::SetSessionHook([](const platform::SessionRequest& request) -> std::optional<int> {
    platform::WriteFile("D:\\ZOVINST\\SNIFNIF.OUT", "Tool\nADAPTER TYPE: TOKEN RING\n");
    (void)request;
    return 0;
  });
  EXPECT_EQ(SniffAdapterType("My Card.NIF", 'D'), 2);
  std::vector<platform::SessionRecord> runs = platform::RecordedSessions();
  ASSERT_EQ(runs.size(), 1u);
  const platform::SessionRequest& request = runs[0].request;
  EXPECT_EQ(request.program, "cmd.exe");
  EXPECT_EQ(request.title, "");
  EXPECT_EQ(request.queueName, "\\QUEUES\\VQ\\TORKSCAN.QUE");
  EXPECT_EQ(request.arguments, (std::vector<std::string>{"/C", "D:\\ZOVINST\\TORKSCAN.EXE", "-l", "My Card.NIF", ">",
                                                         "D:\\ZOVINST\\SNIFNIF.OUT"}));
  // The run also leaves the tool's folder as the current directory of the drive.
  EXPECT_EQ(platform::CurrentDirectory('D'), "\\ZOVINST");
}

TEST_F(SniffAdapterTypeTest, TheToolRunsAndItsListingIsRead) {
  // Without a hook the script really runs. It gives a type just when the option and the name
  // arrive as separate arguments.
  machine.WriteScript("D:\\ZOVINST\\TORKSCAN.EXE",
                      "if [ \"$1\" = -l ] && [ \"$2\" = ABC.NIF ]; then echo 'torkscan'; echo 'ADAPTER TYPE: ETHERNET'; "
                      "else echo 'Did not find the lan type'; fi\n");
  EXPECT_EQ(SniffAdapterType("ABC.NIF", 'D'), 1);
  // The second run has to replace the first listing; otherwise the ETHERNET line would still be
  // there and give 1.
  EXPECT_EQ(SniffAdapterType("XYZ.NIF", 'D'), 0);
}

TEST_F(SniffAdapterTypeTest, AFailingToolLeavesTheEarlierListing) {
  machine.WriteFile("D:\\ZOVINST\\SNIFNIF.OUT", "x\nADAPTER TYPE other\n");
  platform::SetSessionHook([](const platform::SessionRequest&) -> std::optional<int> { return 1; });
  // The exit code does not decide the result. The listing already on the drive is read, and its
  // type is neither ethernet nor token ring, hence 3.
  EXPECT_EQ(SniffAdapterType("ABC.NIF", 'D'), 3);
}

TEST_F(SniffAdapterTypeTest, NoListingGivesNoType) {
  platform::SetSessionHook([](const platform::SessionRequest&) -> std::optional<int> { return 0; });
  EXPECT_EQ(SniffAdapterType("ABC.NIF", 'D'), 0);
}

// A NIF in another folder is named by its drive path, still one argument of the tool.
TEST_F(SniffAdapterTypeTest, ADrivePathOfPlainNamesIsHandedOverAsOneArgument) {
  platform::SetSessionHook([](const platform::SessionRequest&) -> std::optional<int> {
    platform::WriteFile("D:\\ZOVINST\\SNIFNIF.OUT", "Tool\nADAPTER TYPE: TOKEN RING\n");
    return 0;
  });
  for (const char* path : {"A:\\NET\\XYZ\\XYZ.NIF", "e:\\My Cards\\X.NIF", "A:\\X.NIF"}) {
    // Records pile up over the loop, so they are cleared for each path to keep the count at one.
    platform::ClearRecordedSessions();
    EXPECT_EQ(SniffAdapterType(path, 'D'), 2) << path;
    std::vector<platform::SessionRecord> runs = platform::RecordedSessions();
    ASSERT_EQ(runs.size(), 1u) << path;
    EXPECT_EQ(runs[0].request.arguments,
              (std::vector<std::string>{"/C", "D:\\ZOVINST\\TORKSCAN.EXE", "-l", path, ">", "D:\\ZOVINST\\SNIFNIF.OUT"}));
  }
}

TEST_F(SniffAdapterTypeTest, NamesTheToolCouldMistakeAreNotHandedOver) {
  // This listing would give 1 if it were read, so a result of 0 shows that a refused name ends the
  // call before the reading as well as before the tool.
  machine.WriteFile("D:\\ZOVINST\\SNIFNIF.OUT", "x\nADAPTER TYPE ETHERNET\n");
  platform::SetSessionHook([](const platform::SessionRequest&) -> std::optional<int> { return 0; });
  // The greater-than sign, the bar and the quote have a meaning for cmd.exe, a leading dash looks
  // like an option, and dots or a missing root would change which folder is meant.
  for (const char* name : {"", " ", ">C:\\CONFIG.SYS", "A.NIF > X", "-all", "..\\A.NIF", "A\"B.NIF", "A|B",
                           // drive paths: each part a plain name, and the same characters refused
                           "A:\\..\\X.NIF", "A:\\NET\\.\\X.NIF", "A:X.NIF", "A:\\", "A:\\NET\\", "A:\\NET\\\\X.NIF",
                           "A:\\ \\X.NIF", "1:\\X.NIF", "\\\\HOST\\X.NIF", "\\NET\\X.NIF", "A:\\NET\\X.NIF > C:\\Y",
                           "A:\\N|T\\X.NIF", "A:\\NET\\X\"Y.NIF", "A:\\NET/X.NIF", "A:\\NET:\\X.NIF"})
    EXPECT_EQ(SniffAdapterType(name, 'D'), 0) << name;
  EXPECT_TRUE(platform::RecordedSessions().empty());
  EXPECT_EQ(SniffAdapterType("A.NIF", '1'), 0);
  EXPECT_TRUE(platform::RecordedSessions().empty());
}

TEST(AdapterNifExistsTest, InTheRunsDirectoryOrTheTables) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\CD.NIF", "");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\TABLES.NIF", "");
  machine.WriteFile("C:\\ZOVCOM\\MACS\\INSTALLED.NIF", "");
  machine.MakeDirectory("E:\\HNE\\NIFS\\MACS\\FOLDER.NIF");
  NifDirectories d;
  d.cdDrive = 'E';
  d.configDrive = 'D';
  EXPECT_TRUE(AdapterNifExists("cd.nif", d));
  EXPECT_TRUE(AdapterNifExists("TABLES.NIF", d));
  EXPECT_FALSE(AdapterNifExists("INSTALLED.NIF", d));
  EXPECT_FALSE(AdapterNifExists("FOLDER.NIF", d));
  // The path leads to a file that exists, but just a bare file name is accepted.
  EXPECT_FALSE(AdapterNifExists("..\\MACS\\CD.NIF", d));
  // A configured transport replaces the CD folder with the MACS folder on the transport drive. The
  // tables folder is searched in both cases.
  d.transportConfigured = true;
  d.transportDrive = 'C';
  EXPECT_TRUE(AdapterNifExists("INSTALLED.NIF", d));
  EXPECT_FALSE(AdapterNifExists("CD.NIF", d));
  EXPECT_TRUE(AdapterNifExists("TABLES.NIF", d));
}

}  // namespace
