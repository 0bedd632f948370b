// Whole runs of the built program on copies of the sample machine, each with one of the
// files the system or its stand-in reads damaged: cut in the middle of a line, holding a
// NUL, holding a line of 100,000 characters, unreadable, or a folder in its place; and a
// level record of no bytes and of one byte short. Each run ends by itself with its exit
// code and message, and loses nothing: the damaged file stays as it was (STARTUP.CMD's
// text is kept whole in STARTUP.KZ), and a configuration written is whole and the same in
// both places.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/startup_script.h"
#include "support/sample_run.h"
#include "support/unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

using sample_run::ReadHostFile;

enum class Damage { kCutMidLine, kNul, kLongLine, kUnreadable, kFolder };

const char* DamageName(Damage damage) {
  switch (damage) {
    case Damage::kCutMidLine: return "CutMidLine";
    case Damage::kNul: return "Nul";
    case Damage::kLongLine: return "LongLine";
    case Damage::kUnreadable: return "Unreadable";
    case Damage::kFolder: return "Folder";
  }
  return "?";
}

// How a run on the machine ends: its exit code, a text its last message holds (in the
// transcript or on standard error), and the script it is worked by when the sample's no
// longer fits the machine.
struct Ending {
  int code = 0;
  const char* message = kFinished;
  const char* script = nullptr;
  static constexpr const char* kFinished = "The network configuration is complete";
};

// The sample's script for a machine whose CONFIG.SYS lost the statements that name the
// server and the transport's NetBIOS: no server options, no tuning.
constexpr const char* kUntunedScript =
    "dialog 8100\npress 1\ndialog 8200\npress 1\nanswer ok \"The configuration is complete.\"\nanswer ok\n";
// The prerequisite check finds no base system once CONFIG.SYS cannot be read.
constexpr const char* kNoBaseSystemScript = "answer ok \"base system level 4\"\n";

constexpr Ending kFinished{};
constexpr Ending kDescriptionCannotBeRead{78, "host.ini:0: the machine description cannot be read"};
constexpr Ending kDescriptionRefused{78, "host.ini:2: "};
constexpr Ending kDescriptionWithoutDrives{78, "host.ini:12: boot C is not a drive of [drives]"};
constexpr Ending kScriptCut{70, "script.txt:11: cannot read the step \"dia\""};
constexpr Ending kScriptStepRefused{70, "script.txt:2: cannot read the step"};
constexpr Ending kLibraryCut{78, "vqres.txt:11: unknown entry \"includ\""};
constexpr Ending kLibraryRefused{78, "vqres.txt:2: unknown entry"};
constexpr Ending kScriptCannotBeRead{70, "the script cannot be read"};
constexpr Ending kLibraryCannotBeRead{78, "vqres.txt: cannot be read"};
constexpr Ending kNoBaseSystem{5, "base system level 4", kNoBaseSystemScript};

// A file the run reads, a healthy text of it laid on the copy beside the sample's own files,
// and how a run ends for each damage.
struct ReadFile {
  const char* name;
  const char* path;  // below examples/ (the resource library: below the copy's folder)
  std::optional<std::string> healthy;  // nullopt: the sample's own file
  Ending cut = kFinished, nul = kFinished, longLine = kFinished, unreadable = kFinished, folder = kFinished;
  bool standIn = false;  // read by the stand-in, whose own files root reads whatever their bits
};

const std::string kPyxnet = "[REMOTELAN01]\r\nPIF = isdn.pif\r\nPCMNAME = P2\r\n[P2]\r\nPortName = COM3\r\n";
const std::string kZovlanIni =
    "[requester]\n  COMPUTERNAME = north01\n  DOMAIN = sales\n[networks]\n  net1 = netbeui$,0,LM10,34,50,14\n"
    "[server]\n  SRVSERVICES = ALERTER,NETLOGON\n  SRVNETS = NET1\n";

const ReadFile kReadFiles[] = {
    {"ConfigSys", "c/CONFIG.SYS", std::nullopt, {0, Ending::kFinished, kUntunedScript}, kFinished, kFinished,
     kNoBaseSystem, kNoBaseSystem},
    {"StartupCmd", "c/STARTUP.CMD", std::nullopt},
    {"VqdasdIni", "c/ZOVINST/TABLES/VQDASD.INI", "[KELT]\n4.50=100000\n"},
    {"NetCfg", "c/NET.CFG", "NetWare NetBIOS\n  sessions 32\n  commands 64\n  names 24\n"},
    {"PyxnetIni", "c/PYL/PYXNET.INI", kPyxnet},
    {"MirtokaCfg", "c/MUR/INSTALL/mirtoka.cfg", "[monitor]\nserial=0\n"},
    {"LevelProfile", "c/ZOVLVL.INI",
     "[ZOV_QD]\nRELEASE = 5\nPATH = D:\\ZOVLAN\nCOMPONENTS = [SERVER][UPS]\n[ZOV_WUDE]\nRELEASE = 1\nPATH = C:\\MUR\n"},
    {"VpdProfile", "c/MUR/VPD.INI", "[HVPD]\nMCT = 8640\nMMN = 0A1\nPOM = 01\nMSN = 1234567\nTID = 0123456789\n"},
    {"ErrorLogProfile", "c/MUR/JYT.INI",
     "[CFG]\nMSG = ON\nXSD = 1\nSDP = C:\\MUR\\DUMPS\\\nXAD = 0\nADP = C:\\MUR\\ALERTS\nMLN = NORTH\n"},
    {"ZovlanIni", "d/ZOVLAN/ZOVLAN.INI", kZovlanIni},
    {"NetAcc", "d/ZOVLAN/ACCOUNTS/NET.ACC", std::string(180, '\x01')},
    {"ModemsFil", "cd/ZOVINST/TABLES/MODEMS.FIL", "Fast Modem 1 ^FAST1\nSlow Modem ^SLOW\n"},
    {"MurusageTxt", "c/MUR/INSTALL/MURUSAGE.TXT", "BASE C:\\ 5000\nFONTS D:\\ 120000\n"},
    {"GorpezIcf", "c/GORAGENT/install/gorpez.icf", "NAME='Agent',VRM='1.10.0',LANG=EN"},
    {"XolvadirLst", "d/ZOVINST/xolvadir.lst", "49\n81\n"},
    // The install copy cannot be written where a folder stands: the save's own message and 5.
    {"EarlierConfiguration", "c/MUR/INSTALL/VELMORAD.CFG", "FirstName=Ann\nLastName=Lee\nCompany=Acme\n", kFinished,
     kFinished, kFinished, kFinished, {5, "could not be copied to C:"}},
    // Cut in the current drive's line, it lists no drive for the boot drive it names.
    {"MachineDescription", "host.ini", std::nullopt, kDescriptionWithoutDrives, kDescriptionRefused,
     kDescriptionRefused, kDescriptionCannotBeRead, kDescriptionCannotBeRead, true},
    {"Script", "script.txt", std::nullopt, kScriptCut, kScriptStepRefused, kScriptStepRefused, kScriptCannotBeRead,
     kScriptCannotBeRead, true},
    {"ResourceLibrary", "../resources/vqres.txt", std::nullopt, kLibraryCut, kLibraryRefused, kLibraryRefused,
     kLibraryCannotBeRead, kLibraryCannotBeRead, true},
};

struct DamageCase {
  const ReadFile* file;
  Damage damage;
  Ending ending;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.file->name << DamageName(c.damage); }

std::vector<DamageCase> AllDamageCases() {
  std::vector<DamageCase> cases;
  for (const ReadFile& file : kReadFiles) {
    cases.push_back({&file, Damage::kCutMidLine, file.cut});
    cases.push_back({&file, Damage::kNul, file.nul});
    cases.push_back({&file, Damage::kLongLine, file.longLine});
    cases.push_back({&file, Damage::kUnreadable, file.unreadable});
    cases.push_back({&file, Damage::kFolder, file.folder});
  }
  return cases;
}

// The text with the damage done: the cut falls inside the line around the middle, the NUL
// and the long line come after the first line.
std::string Damaged(const std::string& text, Damage damage) {
  std::size_t firstLineEnd = text.find('\n');
  std::size_t afterFirstLine = firstLineEnd == std::string::npos ? text.size() : firstLineEnd + 1;
  switch (damage) {
    case Damage::kCutMidLine: {
      std::size_t cut = text.size() / 2;
      while (cut > 0 && (text[cut - 1] == '\n' || text[cut - 1] == '\r')) --cut;
      return text.substr(0, cut);
    }
    case Damage::kNul:
      return text.substr(0, afterFirstLine) + "KEY=A" + std::string(1, '\0') + "B\n" + text.substr(afterFirstLine);
    case Damage::kLongLine:
      return text.substr(0, afterFirstLine) + std::string(100000, 'A') + "\n" + text.substr(afterFirstLine);
    case Damage::kUnreadable:
    case Damage::kFolder:
      return text;
  }
  return text;
}

class DamagedMachineRunTest : public SampleRunTest {
 protected:
  // The sample with the files the table adds: the agent found along the PATH, the
  // remote-access product's folder on it too.
  void AddHealthyFiles() {
    for (const ReadFile& file : kReadFiles) {
      if (file.healthy) Put(file.path, *file.healthy);
    }
    Put("c/GORAGENT/BIN/MUR/MRT/PEZD.EXE", "");
    std::string configSys = ReadHostFile(Host("c/CONFIG.SYS"));
    std::size_t path = configSys.find("SET PATH=");
    configSys.insert(path + 9, "C:\\PYL;C:\\GORAGENT\\BIN\\MUR\\MRT;");
    Put("c/CONFIG.SYS", configSys);
  }
  fs::path Host(const std::string& path) { return folder / "examples" / path; }
  void Put(const std::string& path, const std::string& text) {
    fs::create_directories(Host(path).parent_path());
    std::ofstream(Host(path), std::ios::binary) << text;
  }
  void Damage(const std::string& path, Damage damage) {
    std::string text = ReadHostFile(Host(path));
    if (damage == Damage::kFolder) {
      fs::remove(Host(path));
      fs::create_directories(Host(path) / "INSIDE");
      return;
    }
    Put(path, Damaged(text, damage));
    if (damage == Damage::kUnreadable) fs::permissions(Host(path), fs::perms::owner_write);
  }
  // The file as the damage left it: its bytes, or the folder's one entry.
  std::string State(const std::string& path) {
    if (fs::is_directory(Host(path))) return "folder:" + std::to_string(fs::exists(Host(path) / "INSIDE"));
    fs::permissions(Host(path), fs::perms::owner_read, fs::perm_options::add);
    return ReadHostFile(Host(path));
  }
};

class DamagedFileRunTest : public DamagedMachineRunTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileRunTest, TheRunEndsByItselfWithItsCodeAndLosesNothing) {
  const DamageCase& c = GetParam();
  // The stand-in reads its own files by the host's bits, which bind only an unprivileged
  // user: the run is made by one.
  std::optional<unprivileged::User> user;
  if (c.damage == Damage::kUnreadable && c.file->standIn) {
    std::string reason;
    user = unprivileged::Find(reason);
    std::optional<std::string> prefix =
        user ? unprivileged::CommandPrefix(*user, ProgramBinary(), reason) : std::nullopt;
    if (!prefix) GTEST_SKIP() << reason;
    programPrefix = *prefix;
  }
  AddHealthyFiles();
  Damage(c.file->path, c.damage);
  const std::string before = State(c.file->path);
  if (c.damage == Damage::kUnreadable) fs::permissions(Host(c.file->path), fs::perms::owner_write);
  if (user) unprivileged::GiveTree(*user, folder);

  const int code = RunProgram(c.ending.script != nullptr ? c.ending.script : "");
  const std::string said = Transcript() + Output();
  EXPECT_EQ(code, c.ending.code) << said;
  EXPECT_NE(said.find(c.ending.message), std::string::npos) << said;
  const std::string configuration = Configuration();
  if (c.ending.code == 0) {
    EXPECT_EQ(configuration.rfind("; General drive variables\n", 0), 0u) << configuration;
    EXPECT_EQ(configuration.find('\0'), std::string::npos);
    EXPECT_EQ(configuration.find('\r'), std::string::npos);
    EXPECT_EQ(Drive("c/MUR/INSTALL/VELMORAD.CFG"), configuration);
  } else if (c.ending.code == 78) {
    EXPECT_TRUE(configuration.empty()) << "a run refused before any window wrote " << configuration;
  }

  const std::string path = c.file->path;
  const bool changedInPlace = c.damage == Damage::kUnreadable || c.damage == Damage::kFolder;
  if (path == "c/STARTUP.CMD" && !changedInPlace) {
    // Chained, its text kept whole.
    EXPECT_EQ(Drive("c/STARTUP.KZ"), before);
    EXPECT_EQ(Drive("c/STARTUP.CMD"), StartupChainHead('C') + before);
  } else if (path == "c/MUR/INSTALL/VELMORAD.CFG" && c.ending.code == 0) {
    // The run's own configuration takes the earlier one's place.
  } else if (path == "c/NET.CFG" && !changedInPlace) {
    // The tuning may lower the commands it read; every other line stays.
    EXPECT_NE(State(path).find(before.substr(0, before.find('\n'))), std::string::npos);
  } else {
    EXPECT_EQ(State(path), before) << "the run changed " << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFileRunTest, ::testing::ValuesIn(AllDamageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                           return std::string(info.param.file->name) + DamageName(info.param.damage);
                         });

// The level files of the installed base system and transport: no bytes, or one byte short of
// a whole record.
struct LevelCase {
  const char* name;
  const char* path;
  std::size_t size;
  Ending ending;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class ShortLevelRecordRunTest : public DamagedMachineRunTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ShortLevelRecordRunTest, TheRunEndsByItselfWithItsCodeAndLosesNothing) {
  const LevelCase& c = GetParam();
  AddHealthyFiles();
  std::string record = ReadHostFile(Host(c.path));
  record.resize(c.size, '\0');
  Put(c.path, record);
  const int code = RunProgram(c.ending.script != nullptr ? c.ending.script : "");
  const std::string said = Transcript() + Output();
  EXPECT_EQ(code, c.ending.code) << said;
  EXPECT_NE(said.find(c.ending.message), std::string::npos) << said;
  EXPECT_EQ(ReadHostFile(Host(c.path)), record);
  if (c.ending.code == 0) {
    EXPECT_EQ(Drive("c/MUR/INSTALL/VELMORAD.CFG"), Configuration());
  }
}

// An empty transport record names no drive: its PROTOCOL.INI cannot be opened, and the
// transport is configured anew.
constexpr const char* kTransportWithoutDriveScript =
    "answer ok \"could not be opened\"\ndialog 8100\npress 1\ndialog 8200\npress 1\n"
    "answer ok \"The configuration is complete.\"\nanswer ok\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ShortLevelRecordRunTest,
    ::testing::Values(LevelCase{"BaseSystemEmpty", "c/MUR/INSTALL/KEPPANIS.BAS", 0, kNoBaseSystem},
                      LevelCase{"BaseSystemOneByteShort", "c/MUR/INSTALL/KEPPANIS.BAS", 415, kFinished},
                      LevelCase{"TransportEmpty", "c/ZOVCOM/KEPPANIS.KLT", 0,
                                {0, Ending::kFinished, kTransportWithoutDriveScript}},
                      LevelCase{"TransportOneByteShort", "c/ZOVCOM/KEPPANIS.KLT", 415, kFinished}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

}  // namespace
