/*
 * Tests how a machine description is read from an ini file and how the platform functions answer
 * from it. The first half loads files directly and checks parsed values or the file, line and text
 * of the error. The second half goes through the one machine in use for the whole process, which
 * is loaded on first use from the file named in VELMORAD_HOST, replaced by UseMachine and
 * forgotten by ResetMachine. Because that machine, the clock and the environment are shared state,
 * the tests set up a TempMachine of their own and put back what they change outside it.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/clock.h"
#include "platform/files.h"
#include "support/temp_machine.h"

namespace {

using platform::DriveDescription;
using platform::MachineDescription;
using platform::MachineError;

namespace fs = std::filesystem;

// Writes a description beside the temporary machine and returns its path.
fs::path WriteDescription(const TempMachine& machine, const std::string& name, const std::string& text) {
  fs::path file = machine.Folder() / name;
  // Binary mode keeps "\r\n" in a test text as written, and the unnamed stream closes at the end
  // of the statement, so the file is complete before anyone loads it.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

TEST(MachineDescription, ReadsSectionsKeysAndCommentsIgnoringCase) {
  TempMachine machine;
  // Drive D has a medium, so its root folder must exist or the load fails. E and F are marked
  // nomedium and get by without one.
  fs::create_directories(machine.Folder() / "d");
  // The text mixes line endings: D ends in CR LF and the last line has no newline at all. A
  // semicolon after blanks starts a comment, so Boot yields "d", while the semicolons inside
  // "A;B;C" belong to the value.
  fs::path file = WriteDescription(machine, "m.ini",
                                   "; a comment line\n"
                                   "[Host]\n"
                                   "Boot = d                 ; boot drive\n"
                                   "program = E:\\ZOVINST\\VELMORAD.EXE   ; argument 0\n"
                                   "help = A;B;C\n"
                                   "\n"
                                   "[drives]\n"
                                   "c = local, QAPL, c, 2000000000, 900000000\n"
                                   "D = local, FAT, d\r\n"
                                   "E = local, CDFS, cd, nomedium\n"
                                   "F = remote, LAN, f, 10, 5, nomedium\n"
                                   "[programs]\n"
                                   "waldrom.exe =\n"
                                   "shutdown.exe = bin/shutdown.sh");
  MachineDescription description = MachineDescription::Load(file);
  EXPECT_EQ(description.Value("HOST", "boot"), "d");
  EXPECT_EQ(description.Value("host", "PROGRAM"), "E:\\ZOVINST\\VELMORAD.EXE");
  EXPECT_EQ(description.Value("host", "help"), "A;B;C");
  EXPECT_EQ(description.Value("host", "missing"), std::nullopt);
  // An empty value in [programs] is a value: the key is there and gives "", unlike the missing key
  // above, which gives nullopt.
  EXPECT_EQ(description.Value("programs", "waldrom.exe"), "");
  EXPECT_EQ(description.Value("programs", "shutdown.exe"), "bin/shutdown.sh");
  // Section returns the entries in the order of the file, which the two index checks rely on.
  auto programs = description.Section("Programs");
  ASSERT_EQ(programs.size(), 2u);
  EXPECT_EQ(programs[0].first, "waldrom.exe");
  EXPECT_EQ(programs[1].first, "shutdown.exe");

  ASSERT_EQ(description.drives().size(), 4u);
  const DriveDescription* c = description.Drive('c');
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->letter, 'C');
  EXPECT_TRUE(c->local);
  EXPECT_EQ(c->fileSystem, "QAPL");
  // A relative root counts from the folder of the description, not from the current folder of the
  // process.
  EXPECT_EQ(c->root, (machine.Folder() / "c").lexically_normal());
  EXPECT_EQ(c->totalBytes, 2000000000u);
  EXPECT_EQ(c->freeBytes, 900000000u);
  EXPECT_TRUE(c->hasMedium);
  const DriveDescription* d = description.Drive('D');
  ASSERT_NE(d, nullptr);
  // Sizes are optional. A drive line without them leaves totalBytes unset instead of 0, so "not
  // stated" and "full" stay apart.
  EXPECT_FALSE(d->totalBytes.has_value());
  EXPECT_EQ(d->fileSystem, "FAT");
  EXPECT_FALSE(description.Drive('E')->hasMedium);
  const DriveDescription* f = description.Drive('F');
  EXPECT_FALSE(f->local);
  // nomedium is recognised after the two sizes as well as directly after the root, as on the E
  // line.
  EXPECT_FALSE(f->hasMedium);
  EXPECT_EQ(f->totalBytes, 10u);
  EXPECT_EQ(description.Drive('G'), nullptr);
}

struct MalformedCase {
  const char* text;
  int line;
  const char* says = "";  // a part of the message
  friend void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.text)) << " at line " << c.line;
  }
};

class MalformedDescription : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDescription, NamesFileAndLine) {
  TempMachine machine;
  fs::path file = WriteDescription(machine, "bad.ini", GetParam().text);
  // Caught by hand instead of with EXPECT_THROW, because the message itself is what the test
  // examines.
  try {
    MachineDescription::Load(file);
    FAIL() << "no error for: " << GetParam().text;
  } catch (const MachineError& error) {
    std::string expected = file.lexically_normal().string() + ":" + std::to_string(GetParam().line) + ": ";
    EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    // Cases that give no text search for "", which is found at position 0, so for them only the
    // file and line are checked.
    EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MalformedDescription,
    ::testing::Values(MalformedCase{"[host]\nboot = C\n[network]\nx = 1\n", 3, "unknown section [network]"},
                      MalformedCase{"[host]\nboot = C\nscrene = 640 480\n", 3, "unknown key \"screne\" in [host]"},
                      MalformedCase{"[drives]\nC = local, QAPL, c\nD = local, FAT, nowhere\n", 3,
                                    "root folder \"nowhere\""},
                      MalformedCase{"[host]\nmemory = lots\n", 2, "bad number \"lots\""},
                      MalformedCase{"[host]\nboot = q\n[drives]\nC = local, QAPL, c\n", 2,
                                    "boot Q is not a drive of [drives]"},
                      MalformedCase{"[drives]\nC = local, QAPL, c\n[host]\nboot = C\nCurrent = D\n", 5,
                                    "Current D is not a drive of [drives]"},
                      MalformedCase{"[host]\nboot = C\nboot = E\n[drives]\nC = local, QAPL, c\n", 3,
                                    "boot E is not a drive of [drives]"}));

INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedDescription,
    ::testing::Values(MalformedCase{"[host]\nboot = C\njust words\n", 3},
                      MalformedCase{"boot = C\n", 1},
                      MalformedCase{"[host\n", 1},
                      MalformedCase{"[]\n", 1},
                      MalformedCase{"[host]\n = C\n", 2},
                      MalformedCase{"[drives]\nC = local, QAPL\n", 2},
                      MalformedCase{"[drives]\nC = nearby, QAPL, c\n", 2},
                      MalformedCase{"[drives]\n1 = local, QAPL, c\n", 2},
                      MalformedCase{"[drives]\nCD = local, QAPL, c\n", 2},
                      MalformedCase{"[drives]\nC = local, QAPL, c, 100\n", 2},
                      MalformedCase{"[drives]\nC = local, QAPL, c, 100, lots\n", 2},
                      MalformedCase{"[drives]\nC = local, QAPL, c, 99999999999999999999, 1\n", 2},
                      MalformedCase{"[drives]\nC = local, QAPL, c, -1, 1\n", 2},
                      MalformedCase{"[drives]\nC = local, , c\n", 2},
                      MalformedCase{"[drives]\nC = local, QAPL, c\nc = local, FAT, d\n", 3},
                      MalformedCase{"[host]\n\n\nmemory = 12k\n", 4},
                      MalformedCase{"[host]\ncountry = \n", 2},
                      MalformedCase{"[host]\nserialports = 99999999999\n", 2},
                      MalformedCase{"[host]\nscreen = 1024\n", 2},
                      MalformedCase{"[host]\nboot = CC\n", 2},
                      MalformedCase{"[host]\ncurrent = 3\n", 2},
                      MalformedCase{"[host]\nbus = 1FF\n", 2},
                      MalformedCase{"[host]\nclock = tomorrow\n", 2},
                      MalformedCase{"[host]\nclock = 2026-13-01 10:00:00.00\n", 2},
                      MalformedCase{"[host]\nclock = 2026-02-29 10:00:00.00\n", 2},
                      MalformedCase{"[host]\nclock = 2026-04-31 10:00:00\n", 2},
                      MalformedCase{"[host]\nclock = 2026-12-27 24:00:00\n", 2},
                      MalformedCase{"[host]\nclock = 2026-12-27 10:00\n", 2},
                      MalformedCase{"[host]\nclock = 2026-12-27 10:00:00x\n", 2},
                      MalformedCase{"[host]\nclock = 2026-12-27 10:00:00.100\n", 2},
                      MalformedCase{"[host]\nclock = 2026-12-+7 10:00:00\n", 2},
                      MalformedCase{"[host]\ncountry = 2147483648\n", 2},
                      MalformedCase{"[host]\nrandom = x\n", 2},
                      MalformedCase{"[devices]\nNETBEUI$ = error\n", 2},
                      MalformedCase{"[devices]\nNETBEUI$ = zz\n", 2}));

TEST(MachineDescription, MissingFileIsAMachineError) {
  TempMachine machine;
  try {
    MachineDescription::Load(machine.Folder() / "none.ini");
    FAIL() << "no error for a missing file";
  } catch (const MachineError& error) {
    EXPECT_EQ(std::string(error.what()), (machine.Folder() / "none.ini").string() +
                                             ":0: the machine description does not exist (VELMORAD_HOST names "
                                             "it; the default is host.ini in the current folder)");
  }
  // UseMachine lets the same error through to its caller.
  EXPECT_THROW(platform::UseMachine(machine.Folder() / "none.ini"), MachineError);
}

TEST(MachineDescription, ADriveWithoutMediumNeedsNoFolder) {
  TempMachine machine;
  fs::path file = WriteDescription(machine, "m.ini", "[drives]\nC = local, QAPL, c\nE = local, CDFS, cd, nomedium\n");
  EXPECT_FALSE(MachineDescription::Load(file).Drive('E')->hasMedium);
}

TEST(Machine, LoadsFromTheEnvironmentOnFirstUse) {
  TempMachine machine;
  machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
  fs::path other = WriteDescription(machine, "other.ini", "[host]\nprogram = X:\\OTHER.EXE\n");
  // Kept so that the variable can be put back at the end; the environment outlives this test.
  std::optional<std::string> saved = platform::GetEnvironment("VELMORAD_HOST");
  platform::SetEnvironment("VELMORAD_HOST", other.string());
  // Drops the loaded description. The next question, ProgramPath below, then reads the variable
  // anew and finds other.ini.
  platform::ResetMachine();
  EXPECT_EQ(platform::ProgramPath(), "X:\\OTHER.EXE");
  EXPECT_EQ(platform::Machine().file(), other);
  // A file given directly wins over the variable, which still names other.ini at this point.
  platform::UseMachine(machine.DescriptionFile());
  EXPECT_EQ(platform::ProgramPath(), "D:\\ZOVINST\\VELMORAD.EXE");
  platform::SetEnvironment("VELMORAD_HOST", *saved);
}

TEST(Machine, ReleasingTheReplacedDescriptionsKeepsTheOneInUse) {
  TempMachine machine;
  machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
  fs::path other = WriteDescription(machine, "other.ini", "[host]\nprogram = X:\\OTHER.EXE\n");
  const MachineDescription& earlier = platform::Machine();
  platform::UseMachine(other);
  // Until released, a reference taken before the replacement reads its own description.
  EXPECT_EQ(earlier.Value("host", "program"), "D:\\ZOVINST\\VELMORAD.EXE");
  // From here on the reference taken above must not be used, since its description may be gone.
  // The checks below ask Machine() afresh.
  platform::ReleaseReplacedMachines();
  EXPECT_EQ(platform::ProgramPath(), "X:\\OTHER.EXE");
  EXPECT_EQ(platform::Machine().file(), other);
  EXPECT_EQ(platform::Machine().Value("host", "program"), "X:\\OTHER.EXE");
}

TEST(Machine, HostFactsAndTheirDefaults) {
  TempMachine machine;
  // These answers come before the test sets anything. No help file is described, so HelpFile gives
  // an empty path, not the machine's folder.
  EXPECT_EQ(platform::BootDrive(), 'C');
  EXPECT_EQ(platform::CountryCode(), 1);
  EXPECT_EQ(platform::PhysicalMemory(), 16777216u);
  EXPECT_EQ(platform::Screen().width, 1024);
  EXPECT_EQ(platform::Screen().height, 768);
  EXPECT_EQ(platform::SerialPortCount(), 0);
  EXPECT_EQ(platform::HelpFile(), fs::path());
  EXPECT_EQ(platform::ResourceFile(), TestResourceFile());

  // The drive must be described before boot names it: a description whose boot letter is missing
  // from [drives] is refused.
  machine.AddDrive('E');
  machine.Set("host", "boot", "e");
  machine.Set("host", "country", "49");
  // 64 MB, against the 16 MB answered above. The settings show in the checks below without a call
  // to ResetMachine.
  machine.Set("host", "memory", "67108864");
  machine.Set("host", "screen", "640 480");
  machine.Set("host", "serialports", "2");
  machine.Set("host", "help", "help/vqhelp.txt");
  // In [desktop] the key alone makes the object exist; its value may be empty, and the lookup
  // ignores case.
  machine.Set("desktop", "<WP_SERVER>", "");
  EXPECT_EQ(platform::BootDrive(), 'E');
  EXPECT_EQ(platform::CountryCode(), 49);
  EXPECT_EQ(platform::PhysicalMemory(), 67108864u);
  EXPECT_EQ(platform::Screen().width, 640);
  EXPECT_EQ(platform::Screen().height, 480);
  EXPECT_EQ(platform::SerialPortCount(), 2);
  EXPECT_EQ(platform::HelpFile(), machine.Folder() / "help" / "vqhelp.txt");
  EXPECT_TRUE(platform::DesktopObjectExists("<wp_server>"));
  EXPECT_FALSE(platform::DesktopObjectExists("<WP_OTHER>"));
}

TEST(Machine, ClockAndRandomAreFixedByTheDescription) {
  TempMachine machine;
  platform::DateTime now = platform::Now();
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.month, 12);
  EXPECT_EQ(now.day, 27);
  EXPECT_EQ(now.hours, 10);
  EXPECT_EQ(now.minutes, 0);
  EXPECT_EQ(now.hundredths, 0);
  EXPECT_EQ(now.weekday, 0);  // a Sunday

  std::vector<std::uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(platform::RandomNumber(1000));
  // Starts the random sequence over from the description's seed, so the same eight numbers must
  // come again.
  platform::ResetMachine();
  std::vector<std::uint32_t> again;
  for (int i = 0; i < 8; ++i) again.push_back(platform::RandomNumber(1000));
  EXPECT_EQ(first, again);
  for (std::uint32_t n : first) EXPECT_LT(n, 1000u);
  // No number lies below a limit of 0, so the answer is fixed at 0.
  EXPECT_EQ(platform::RandomNumber(0), 0u);

  // Another seed must give another sequence. Eight numbers below 1000 are compared at once,
  // because a single one could agree by chance.
  machine.Set("host", "random", "2");
  std::vector<std::uint32_t> other;
  for (int i = 0; i < 8; ++i) other.push_back(platform::RandomNumber(1000));
  EXPECT_NE(first, other);

  platform::DateTime fixed;
  fixed.year = 2027;
  fixed.month = 1;
  fixed.day = 1;
  fixed.hours = 23;
  // The weekday is left unset here, yet Now() reports 5: it is worked out from the date, counting
  // from Sunday as 0.
  platform::SetFixedClock(fixed);
  EXPECT_EQ(platform::Now().year, 2027);
  EXPECT_EQ(platform::Now().weekday, 5);  // a Friday
  // Without a fixed time the host's clock is read, not the time in the description. That one
  // returns only with ResetMachine.
  platform::SetFixedClock(std::nullopt);
  EXPECT_GE(platform::Now().year, 2024);  // the real clock
  platform::ResetMachine();
  EXPECT_EQ(platform::Now().year, 2026);

  // Hundredths may be left out; a leap day is a date.
  machine.Set("host", "clock", "2028-02-29 23:59:58");
  now = platform::Now();
  EXPECT_EQ(now.year, 2028);
  EXPECT_EQ(now.month, 2);
  EXPECT_EQ(now.day, 29);
  EXPECT_EQ(now.hours, 23);
  EXPECT_EQ(now.minutes, 59);
  EXPECT_EQ(now.seconds, 58);
  EXPECT_EQ(now.hundredths, 0);
  EXPECT_EQ(now.weekday, 2);  // a Tuesday
}

TEST(Machine, TheLargestCountryCodeIsTheLargestInt) {
  TempMachine machine;
  // The upper end of the range; one more is refused among the malformed lines above.
  machine.Set("host", "country", "2147483647");
  EXPECT_EQ(platform::CountryCode(), 2147483647);
}

TEST(Machine, ResetForgetsCurrentDriveAndDirectories) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.MakeDirectory("D:\\WORK");
  // Asserted, not expected: the checks below mean nothing if the drive or the directory was not
  // taken.
  ASSERT_EQ(platform::SetCurrentDrive('d'), platform::kNoError);
  ASSERT_EQ(platform::SetCurrentDirectory("D:\\work"), platform::kNoError);
  platform::SetExtendedLibraryPathBegin("D:\\ZOVINST\\DLL");
  EXPECT_EQ(platform::CurrentDrive(), 'D');
  // The directory comes back without its drive letter, and as "WORK", the way it was made,
  // although it was set as "work".
  EXPECT_EQ(platform::CurrentDirectory('D'), "\\WORK");
  EXPECT_EQ(platform::ExtendedLibraryPathBegin(), "D:\\ZOVINST\\DLL");
  // Only what the process remembers is lost. D stays described, so its current directory can still
  // be asked for and is the root again.
  platform::ResetMachine();
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(platform::CurrentDirectory('D'), "\\");
  EXPECT_EQ(platform::ExtendedLibraryPathBegin(), "");
}

TEST(Machine, TheSampleMachineIsWellFormed) {
  // Loading already proves the syntax, the drive letters and the root folders. The checks below
  // tie the sample to the files it needs, such as the resource library that the host section names
  // relative to its folder.
  MachineDescription sample = MachineDescription::Load(SourceDir() / "examples" / "host.ini");
  ASSERT_EQ(sample.drives().size(), 3u);
  EXPECT_EQ(sample.Drive('C')->fileSystem, "QAPL");
  EXPECT_TRUE(fs::is_regular_file(sample.Drive('C')->root / "CONFIG.SYS"));
  EXPECT_TRUE(fs::is_directory(sample.Drive('D')->root / "ZOVINST"));
  EXPECT_EQ(sample.Drive('E')->fileSystem, "CDFS");
  EXPECT_TRUE(fs::is_regular_file(sample.Drive('E')->root / "INFO" / "VQ"));
  EXPECT_EQ(sample.Value("host", "program"), "D:\\ZOVINST\\VELMORAD.EXE");
  EXPECT_TRUE(fs::is_regular_file(sample.folder() / *sample.Value("host", "resources")));
  EXPECT_EQ(sample.Value("programs", "waldrom.exe"), "");
  EXPECT_EQ(sample.Value("programs", "shutdown.exe"), "");
}

TEST(Machine, Environment) {
  platform::SetEnvironment("VELMORAD_TEST_VALUE", "one two");
  EXPECT_EQ(platform::GetEnvironment("VELMORAD_TEST_VALUE"), "one two");
  // A variable that was removed reads as nullopt, not as an empty string.
  platform::UnsetEnvironment("VELMORAD_TEST_VALUE");
  EXPECT_EQ(platform::GetEnvironment("VELMORAD_TEST_VALUE"), std::nullopt);
}

}  // namespace
