/*
 * Checks the file layer that maps drive paths such as C:\DIR\FILE onto folders of the host. Each
 * test builds a TempMachine, calls the platform functions with drive paths, and looks at the
 * result either through the machine or directly on the host. The main concerns are names matched
 * without regard to case, links kept within their drive, error codes that tell what is missing,
 * and writes that leave the old file whole when they fail. Some tests wait, because file stamps
 * and kept folder names depend on the host's file times.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host_errors.h"
#include "platform/machine.h"
#include "support/temp_machine.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;
using platform::kNoError;

// A drive path and the host path it must map to.
struct PathCase {
  const char* drivePath;
  const char* expected;  // relative to the machine folder; nullptr: no host path
};

TEST(HostPath, MapsDrivePathsOntoRootsIgnoringCase) {
  TempMachine machine;
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("C:\\ZovInst\\Tables\\VelMorad.Cfg", "x");
  machine.WriteFile("E:\\INFO\\VQ", "");
  // Names that exist take their stored case, and names that do not keep the case given, even below
  // folders that are missing. ".." stops at the drive's root, so three of them before "etc\passwd"
  // still end in "c/etc/passwd". A path without a drive uses the current one, here C. There is no
  // host path for an unlisted drive, a drive that is not a letter, or a second colon.
  const PathCase cases[] = {
      {"C:\\ZOVINST\\TABLES\\VELMORAD.CFG", "c/ZovInst/Tables/VelMorad.Cfg"},
      {"c:\\zovinst\\tables\\velmorad.cfg", "c/ZovInst/Tables/VelMorad.Cfg"},
      {"C:/zovinst/TABLES/velmorad.CFG", "c/ZovInst/Tables/VelMorad.Cfg"},
      {"C:\\ZOVINST\\NewFile.Txt", "c/ZovInst/NewFile.Txt"},
      {"C:\\New\\Deeper\\File", "c/New/Deeper/File"},
      {"C:\\", "c"},
      {"C:", "c"},
      {"e:\\info\\vq", "cd_e/INFO/VQ"},
      {"\\ZOVINST", "c/ZovInst"},
      {"zovinst\\tables", "c/ZovInst/Tables"},
      {"C:\\ZOVINST\\..\\..\\..\\etc\\passwd", "c/etc/passwd"},
      {"C:\\..", "c"},
      {"C:\\.\\ZOVINST\\.\\TABLES\\..", "c/ZovInst"},
      {"D:\\ANY", nullptr},
      {"Z:\\", nullptr},
      {"1:\\X", nullptr},
      {"::\\X", nullptr},
      {"C:\\A:B", nullptr},
  };
  for (const PathCase& c : cases) {
    auto host = platform::HostPath(c.drivePath);
    if (c.expected == nullptr) {
      EXPECT_FALSE(host.has_value()) << c.drivePath;
      continue;
    }
    std::string expected = c.expected;
    // Drive E's folder is asked of the machine, not assumed. "cd_e/INFO/VQ" loses its first 5
    // characters, and "INFO/VQ" is put below that root.
    if (expected.rfind("cd_e", 0) == 0) {
      expected = (machine.Root('E') / expected.substr(5)).string();
    } else {
      expected = (machine.Folder() / expected).string();
    }
    ASSERT_TRUE(host.has_value()) << c.drivePath;
    // Both sides are normalised as text, so a leftover "." or doubled separator makes no
    // difference.
    EXPECT_EQ(host->lexically_normal(), fs::path(expected).lexically_normal()) << c.drivePath;
  }
}

// Needs a host file system that tells case apart, since it lays several spellings of one name side
// by side. Capitals sort before small letters, so "mur" gives "MUR" out of "MUR", "Mur" and "mUr",
// while an exact "mUr" gets its own file.
TEST(HostPath, AmongNamesDifferingInCaseTheExactOneElseTheFirstInAscendingOrder) {
  TempMachine machine;
  // Laid on the host directly: the machine's own writes would match the names ignoring case.
  auto lay = [&](const char* folder, const char* name) {
    fs::create_directories(machine.Root('C') / folder);
    // Each file holds its own name, so the content read back tells which file was chosen.
    std::ofstream(machine.Root('C') / folder / name) << name;
  };
  for (const char* name : {"Mur", "MUR", "mUr"}) lay("A", name);
  for (const char* name : {"Tab", "tAB"}) lay("B", name);
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\A\\mUr", "mUr"}, {"C:\\A\\mur", "MUR"}, {"C:\\A\\MuR", "MUR"},
      {"C:\\B\\tab", "Tab"}, {"C:\\B\\TAB", "Tab"}, {"C:\\B\\tAB", "tAB"},
  };
  for (const auto& [drivePath, stored] : cases) EXPECT_EQ(platform::ReadFile(drivePath), stored) << drivePath;
}

// A folder's names are kept between reads; a name laid or taken on the host, at once or
// after the folder settled, must still show, and a folder made again must not show the old.
class KeptFolderNames : public ::testing::TestWithParam<int> {
 protected:
  // The search result is not checked. A test sees a failed search as a list that differs from the
  // one it expects.
  static std::vector<std::string> Names(const char* pattern) {
    std::vector<platform::FoundEntry> found;
    platform::FindFiles(pattern, platform::FindFilter::kBoth, found);
    std::vector<std::string> names;
    for (const auto& entry : found) names.push_back(entry.name);
    return names;
  }
  // Waits the same time for every parameter, unlike Pause, so each test starts from a folder whose
  // last change lies some time back.
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }
  // With 0 the change on the host follows the last read at once, when the folder's time may not
  // yet show a difference. With 60 it comes clearly later.
  void Pause() const { std::this_thread::sleep_for(std::chrono::milliseconds(GetParam())); }
};

TEST_P(KeptFolderNames, ShowNamesLaidOrTakenOnTheHostSinceTheLastRead) {
  TempMachine machine;
  const fs::path folder = machine.Root('C') / "A";
  fs::create_directories(folder);
  std::ofstream(folder / "Old") << "old";
  Settle();
  // Small letters: not there as given nor in capitals, so the folder is read.
  EXPECT_FALSE(platform::ReadFile("C:\\A\\new.txt").has_value());
  EXPECT_EQ(Names("C:\\A\\*"), (std::vector<std::string>{"Old"}));
  Pause();
  std::ofstream(folder / "New.Txt") << "new";
  // The same name was just reported missing, so this passes only if the names kept from that read
  // are dropped.
  EXPECT_EQ(platform::ReadFile("C:\\A\\new.txt"), "new");
  EXPECT_EQ(Names("C:\\A\\*"), (std::vector<std::string>{"New.Txt", "Old"}));
  Pause();
  fs::remove(folder / "Old");
  EXPECT_FALSE(platform::ReadFile("C:\\A\\old").has_value());
  EXPECT_EQ(Names("C:\\A\\*"), (std::vector<std::string>{"New.Txt"}));
  Pause();
  // The path stays the same but the folder behind it is a new one, so names kept for the old
  // folder must not answer for it.
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "Other") << "other";
  EXPECT_FALSE(platform::ReadFile("C:\\A\\new.txt").has_value());
  EXPECT_EQ(platform::ReadFile("C:\\A\\other"), "other");
  EXPECT_EQ(Names("C:\\A\\*"), (std::vector<std::string>{"Other"}));
}

// The drive's root is reached without passing through a parent folder on the drive, so it gets a
// check of its own.
TEST_P(KeptFolderNames, OfADriveRootShowANameLaidSinceTheLastRead) {
  TempMachine machine;
  Settle();
  EXPECT_FALSE(platform::ReadFile("C:\\later.txt").has_value());
  Pause();
  std::ofstream(machine.Root('C') / "Later.Txt") << "later";
  EXPECT_EQ(platform::ReadFile("C:\\later.txt"), "later");
}

// The test's body runs once with changes made straight after a read and once with a pause of 60
// ms.
INSTANTIATE_TEST_SUITE_P(AtOnceOrAfterSettling, KeptFolderNames, ::testing::Values(0, 60));

// OUT and PASSWD lead out of drive C, while ALIAS leads to a folder within it. The first two have
// no host path, cannot be read or written, and do not show in a listing. ALIAS works like any
// other folder.
TEST(HostPath, LinksCannotLeaveTheRoot) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.WriteFile("D:\\SECRET.TXT", "secret");
  machine.MakeDirectory("C:\\INSIDE");
  machine.WriteFile("C:\\INSIDE\\OK.TXT", "ok");
  fs::create_directory_symlink(machine.Root('D'), machine.Root('C') / "OUT");
  fs::create_symlink("/etc/passwd", machine.Root('C') / "PASSWD");
  fs::create_directory_symlink(machine.Root('C') / "INSIDE", machine.Root('C') / "ALIAS");
  EXPECT_FALSE(platform::HostPath("C:\\OUT\\SECRET.TXT").has_value());
  EXPECT_FALSE(platform::HostPath("C:\\out").has_value());
  EXPECT_FALSE(platform::ReadFile("C:\\PASSWD").has_value());
  EXPECT_EQ(platform::WriteFile("C:\\OUT\\SECRET.TXT", "changed"), platform::kAccessDenied);
  // Read through drive D itself, to show that the refused write did not reach the file by way of
  // the link.
  EXPECT_EQ(machine.ReadFile("D:\\SECRET.TXT"), "secret");
  EXPECT_EQ(platform::ReadFile("C:\\ALIAS\\ok.txt"), "ok");
  std::vector<platform::FoundEntry> found;
  ASSERT_EQ(platform::FindFiles("C:\\*", platform::FindFilter::kBoth, found), kNoError);
  std::vector<std::string> names;
  for (const auto& entry : found) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ALIAS", "INSIDE"}));
  // A search behind such a link reports a missing path, where a write reports denied access.
  EXPECT_EQ(platform::FindFiles("C:\\OUT\\*", platform::FindFilter::kBoth, found), platform::kPathNotFound);
}

// The links are stored as "Out" and "Secret.Txt" and asked for in other cases, so they are met
// while matching names and not by an exact hit. The last path first enters a folder that does not
// exist and comes back by "..", which must not get round the check.
TEST(HostPath, ALinkMatchedIgnoringCaseCannotLeaveTheRootEither) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.WriteFile("D:\\SECRET.TXT", "secret");
  fs::create_directory_symlink(machine.Root('D'), machine.Root('C') / "Out");
  fs::create_symlink(machine.Root('D') / "SECRET.TXT", machine.Root('C') / "Secret.Txt");
  for (const char* path : {"C:\\OUT\\SECRET.TXT", "c:\\out\\secret.txt", "C:\\SECRET.TXT", "c:\\secret.txt",
                           "C:\\NEW\\..\\OUT\\SECRET.TXT"}) {
    EXPECT_FALSE(platform::HostPath(path).has_value()) << path;
    EXPECT_FALSE(platform::ReadFile(path).has_value()) << path;
    EXPECT_EQ(platform::WriteFile(path, "changed"), platform::kAccessDenied) << path;
  }
  EXPECT_EQ(machine.ReadFile("D:\\SECRET.TXT"), "secret");
}

TEST(FindFiles, AFoundFileIsReadWhereTheSearchFoundItAndALinkOnlyWithinTheDrive) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.WriteFile("D:\\SECRET.NIF", "secret");
  machine.WriteFile("C:\\NIFS\\A.NIF", "a");
  machine.WriteFile("C:\\OTHER\\B.NIF", "b");
  fs::create_symlink(machine.Root('C') / "OTHER" / "B.NIF", machine.Root('C') / "NIFS" / "B.NIF");
  fs::create_symlink(machine.Root('D') / "SECRET.NIF", machine.Root('C') / "NIFS" / "C.NIF");
  // Opening a FIFO to read waits until someone writes to it, so reading this entry like a file
  // would hang the test.
  ASSERT_EQ(::mkfifo((machine.Root('C') / "NIFS" / "D.NIF").c_str(), 0644), 0);
  machine.WriteFile("C:\\NIFS\\E.NIF", "e");
  std::vector<platform::FoundEntry> found;
  ASSERT_EQ(platform::FindFiles("c:\\nifs\\*.nif", platform::FindFilter::kFiles, found), kNoError);
  std::vector<std::string> names;
  for (const auto& entry : found) names.push_back(entry.name);
  // C.NIF is left out because its link leads to drive D. The test stops here on a mismatch, since
  // the lines below pick entries by index.
  ASSERT_EQ(names, (std::vector<std::string>{"A.NIF", "B.NIF", "D.NIF", "E.NIF"}));
  EXPECT_EQ(platform::ReadFoundFile(found[0]), "a");
  EXPECT_EQ(platform::ReadFoundFile(found[1]), "b");
  EXPECT_EQ(platform::ReadFoundFile(found[2]), std::nullopt);  // a FIFO is no file to read
  // A file made a link out of the drive after the search is not followed.
  fs::remove(machine.Root('C') / "NIFS" / "E.NIF");
  // The entry was a plain file when found. The read must therefore judge what is there now and not
  // rely on the search.
  fs::create_symlink(machine.Root('D') / "SECRET.NIF", machine.Root('C') / "NIFS" / "E.NIF");
  EXPECT_EQ(platform::ReadFoundFile(found[3]), std::nullopt);
  // Nor is a link made to lead out of it after the search.
  fs::remove(machine.Root('C') / "NIFS" / "B.NIF");
  fs::create_symlink(machine.Root('D') / "SECRET.NIF", machine.Root('C') / "NIFS" / "B.NIF");
  EXPECT_EQ(platform::ReadFoundFile(found[1]), std::nullopt);
}

TEST(HostPath, NoMediumAndMissingDescription) {
  TempMachine machine;
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("E:\\INFO\\VQ", "");
  machine.SetNoMedium('E');
  EXPECT_FALSE(platform::HostPath("E:\\INFO\\VQ").has_value());
  platform::FileInfo info;
  // A listed drive without a medium is "not ready", while a drive missing from the description is
  // "invalid". HostPath gives nothing for the first of these too.
  EXPECT_EQ(platform::QueryPathInfo("E:\\INFO\\VQ", info), platform::kNotReady);
  EXPECT_EQ(platform::QueryPathInfo("F:\\INFO\\VQ", info), platform::kInvalidDrive);
}

TEST(FullDrivePath, FillsDriveAndCurrentDirectory) {
  TempMachine machine;
  machine.MakeDirectory("C:\\A\\B");
  ASSERT_EQ(platform::SetCurrentDirectory("c:\\a\\b"), kNoError);
  // The directory was set in small letters and comes back in its stored case, without the drive
  // letter.
  EXPECT_EQ(platform::CurrentDirectory('C'), "\\A\\B");
  EXPECT_EQ(platform::CurrentDirectory('c'), "\\A\\B");
  // "C:" means the current directory of C, but "C:\" means its root. "D:rel" starts from D's root,
  // as no directory was set there. D is not among the machine's drives, so the path is completed
  // as text without asking whether the drive exists. A drive that is not a letter gives an empty
  // result.
  const std::pair<const char*, const char*> cases[] = {
      {"FILE.TXT", "C:\\A\\B\\FILE.TXT"},
      {"..\\X", "C:\\A\\X"},
      {"\\ROOT.TXT", "C:\\ROOT.TXT"},
      {"d:\\dir\\..\\f", "D:\\f"},
      {"D:rel", "D:\\rel"},
      {"C:", "C:\\A\\B"},
      {"C:\\", "C:\\"},
      {"C:/x/y", "C:\\x\\y"},
      {"5:\\X", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(platform::FullDrivePath(in), out) << in;
}

TEST(CurrentDrive, StartsAsDescribedAndChangesOnlyToListedDrives) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.Set("host", "current", "d");
  EXPECT_EQ(platform::CurrentDrive(), 'D');
  EXPECT_EQ(platform::SetCurrentDrive('c'), kNoError);
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(platform::SetCurrentDrive('Q'), platform::kInvalidDrive);
  EXPECT_EQ(platform::SetCurrentDrive('3'), platform::kInvalidDrive);
  // The two refused changes above leave the current drive as it was.
  EXPECT_EQ(platform::CurrentDrive(), 'C');
  EXPECT_EQ(platform::SetCurrentDirectory("C:\\MISSING"), platform::kPathNotFound);
  machine.WriteFile("C:\\FILE", "");
  // An existing file is no directory to change to, and it is reported like a missing path.
  EXPECT_EQ(platform::SetCurrentDirectory("C:\\FILE"), platform::kPathNotFound);
  EXPECT_EQ(platform::SetCurrentDirectory("Q:\\"), platform::kInvalidDrive);
  EXPECT_EQ(platform::SetCurrentDirectory("#:\\"), platform::kInvalidDrive);
  EXPECT_EQ(platform::SetCurrentDirectory("C:\\A:B"), platform::kInvalidName);
  // None of the failed calls moved the directory away from the root.
  EXPECT_EQ(platform::CurrentDirectory('C'), "\\");
}

TEST(Files, QueryPathInfoTellsWhatIsMissing) {
  TempMachine machine;
  machine.WriteFile("C:\\DIR\\FILE.TXT", "12345");
  platform::FileInfo info;
  ASSERT_EQ(platform::QueryPathInfo("c:\\dir\\file.txt", info), kNoError);
  EXPECT_FALSE(info.isDirectory);
  EXPECT_EQ(info.size, 5u);
  EXPECT_FALSE(info.readOnly);
  ASSERT_EQ(platform::QueryPathInfo("C:\\DIR", info), kNoError);
  EXPECT_TRUE(info.isDirectory);
  ASSERT_EQ(platform::QueryPathInfo("C:\\", info), kNoError);
  EXPECT_TRUE(info.isDirectory);
  // The folder exists and just the last name is missing, so the file is reported. On the next line
  // the folder itself is missing, and the path is reported instead.
  EXPECT_EQ(platform::QueryPathInfo("C:\\DIR\\NONE.TXT", info), platform::kFileNotFound);
  EXPECT_EQ(platform::QueryPathInfo("C:\\NODIR\\NONE.TXT", info), platform::kPathNotFound);
  EXPECT_EQ(platform::QueryPathInfo("Q:\\X", info), platform::kInvalidDrive);
  EXPECT_EQ(platform::QueryPathInfo("#:\\X", info), platform::kInvalidDrive);
  EXPECT_EQ(platform::QueryPathInfo("C:\\A:B", info), platform::kInvalidName);

  ASSERT_EQ(platform::SetReadOnly("C:\\DIR\\FILE.TXT", true), kNoError);
  // Queried again after each change, because the earlier answer is a snapshot.
  ASSERT_EQ(platform::QueryPathInfo("C:\\DIR\\FILE.TXT", info), kNoError);
  EXPECT_TRUE(info.readOnly);
  EXPECT_EQ(platform::SetReadOnly("C:\\DIR\\FILE.TXT", false), kNoError);
  ASSERT_EQ(platform::QueryPathInfo("C:\\DIR\\FILE.TXT", info), kNoError);
  EXPECT_FALSE(info.readOnly);
  EXPECT_EQ(platform::SetReadOnly("C:\\DIR\\NONE", true), platform::kFileNotFound);
}

// Long enough for the host's file times to leave the clock tick of the last change.
void LetTheFileSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

// A stamp can stand for a file's content only if a later change is sure to alter it. Two changes
// within one clock tick could carry the same time, so a stamp taken too soon counts as unsettled.
TEST(Files, AFileStampVouchesForTheFileOnlyOnceItsLastChangeHasSettled) {
  TempMachine machine;
  auto start = std::chrono::steady_clock::now();
  machine.WriteFile("C:\\CONFIG.SYS", "SET A=1\n");
  platform::FileStamp fresh;
  ASSERT_EQ(platform::QueryFileStamp("c:\\config.sys", fresh), kNoError);
  // Only a stamp taken within a millisecond of the change is sure to fall in its tick.
  if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1)) {
    EXPECT_FALSE(fresh.settled);
    // An unsettled stamp does not even match itself, so a caller reads the file again rather than
    // trust it.
    EXPECT_FALSE(platform::Unchanged(fresh, fresh));
  }
  EXPECT_EQ(fresh.size, 8u);

  LetTheFileSettle();
  platform::FileStamp settled;
  ASSERT_EQ(platform::QueryFileStamp("C:\\CONFIG.SYS", settled), kNoError);
  platform::FileStamp again;
  ASSERT_EQ(platform::QueryFileStamp("C:\\CONFIG.SYS", again), kNoError);
  EXPECT_TRUE(platform::Unchanged(settled, again));

  // Name and size stay the same, 8 bytes before and after, so the comparison cannot rest on the
  // size.
  machine.WriteFile("C:\\CONFIG.SYS", "SET A=2\n");  // in place, the same size
  ASSERT_EQ(platform::QueryFileStamp("C:\\CONFIG.SYS", again), kNoError);
  EXPECT_FALSE(platform::Unchanged(settled, again));

  LetTheFileSettle();
  ASSERT_EQ(platform::QueryFileStamp("C:\\CONFIG.SYS", settled), kNoError);
  ASSERT_EQ(platform::WriteFile("C:\\CONFIG.SYS", "SET A=3\n"), kNoError);  // a new file in its place
  ASSERT_EQ(platform::QueryFileStamp("C:\\CONFIG.SYS", again), kNoError);
  EXPECT_FALSE(platform::Unchanged(settled, again));

  EXPECT_EQ(platform::QueryFileStamp("C:\\NONE.SYS", again), platform::kFileNotFound);
  EXPECT_EQ(platform::QueryFileStamp("C:\\NODIR\\NONE.SYS", again), platform::kPathNotFound);
  EXPECT_EQ(platform::QueryFileStamp("Q:\\CONFIG.SYS", again), platform::kInvalidDrive);
}

// The stamp comes from the read itself, so a caller can keep text and stamp as a pair and later
// ask whether the text still holds.
TEST(Files, AReadGivesTheStampOfTheFileItRead) {
  TempMachine machine;
  machine.WriteFile("C:\\CONFIG.SYS", "SET A=1\n");
  LetTheFileSettle();
  platform::FileStamp read;
  EXPECT_EQ(platform::ReadFile("c:\\config.sys", read), "SET A=1\n");
  platform::FileStamp queried;
  ASSERT_EQ(platform::QueryFileStamp("C:\\CONFIG.SYS", queried), kNoError);
  EXPECT_TRUE(platform::Unchanged(read, queried));

  ASSERT_EQ(platform::WriteFile("C:\\CONFIG.SYS", "SET A=2\n"), kNoError);
  ASSERT_EQ(platform::QueryFileStamp("C:\\CONFIG.SYS", queried), kNoError);
  EXPECT_FALSE(platform::Unchanged(read, queried));
  // The file was written a moment ago and this stamp may be unsettled, so its size is checked but
  // it is not compared with another stamp.
  EXPECT_EQ(platform::ReadFile("C:\\CONFIG.SYS", read), "SET A=2\n");
  EXPECT_EQ(read.size, 8u);
  EXPECT_FALSE(platform::ReadFile("C:\\NONE.SYS", read).has_value());
}

TEST(Files, ReadingTexts) {
  TempMachine machine;
  machine.WriteFile("C:\\LINES.TXT", "one\r\ntwo\n\nlast without end");
  // The literal is in two pieces because "a" and "f" are hex digits and would be taken into the
  // escape. The length is 5 for "text" with its line end, 1 for the end mark and 5 for "after", 11
  // in all.
  machine.WriteFile("C:\\EOF.TXT", std::string("text\n\x1a" "after", 11));
  auto lines = platform::ReadLines("C:\\lines.txt");
  ASSERT_TRUE(lines.has_value());
  // Both CR LF and LF alone end a line. The empty line is kept, and the last line counts without a
  // line end.
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "", "last without end"}));
  EXPECT_EQ(platform::ReadTextUpToEof("C:\\EOF.TXT"), "text\n");
  // A plain read ignores the end mark and returns all the bytes.
  EXPECT_EQ(platform::ReadFile("C:\\EOF.TXT")->size(), 11u);
  EXPECT_FALSE(platform::ReadFile("C:\\NONE.TXT").has_value());
  EXPECT_FALSE(platform::ReadLines("C:\\").has_value());
  EXPECT_FALSE(platform::ReadTextUpToEof("Q:\\X").has_value());
}

TEST(Files, WriteCreatesWithTheGivenCaseAndReplacesExistingNames) {
  TempMachine machine;
  machine.WriteFile("C:\\MUR\\Install\\Old.Txt", "old");
  EXPECT_EQ(platform::WriteFile("c:\\mur\\install\\NewName.Cfg", "new\n"), kNoError);
  // Checked on the host, which shows the stored spelling: the existing folders keep theirs, and
  // the new file takes the one given.
  EXPECT_TRUE(fs::exists(machine.Root('C') / "MUR" / "Install" / "NewName.Cfg"));
  EXPECT_EQ(platform::WriteFile("C:\\MUR\\INSTALL\\OLD.TXT", "replaced"), kNoError);
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\Install\\Old.Txt"), "replaced");
  // A second folder in capitals would mean that the path was created as given and not matched to
  // the existing one. This too needs a host that tells case apart.
  EXPECT_FALSE(fs::exists(machine.Root('C') / "MUR" / "INSTALL"));
  EXPECT_EQ(platform::AppendFile("C:\\MUR\\INSTALL\\OLD.TXT", "+more"), kNoError);
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\Install\\Old.Txt"), "replaced+more");
  // Appending to a name that does not exist creates the file.
  EXPECT_EQ(platform::AppendFile("C:\\MUR\\INSTALL\\FRESH.TXT", "first"), kNoError);
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\FRESH.TXT"), "first");
  // Nothing is left beside the files.
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(machine.Root('C') / "MUR" / "Install")) ++count;
  // The three are Old.Txt, NewName.Cfg and FRESH.TXT.
  EXPECT_EQ(count, 3u);
}

TEST(Files, ANewFileGetsTheUsualBits) {
  TempMachine machine;
  // The mask can be read only by setting one, so it is set to 0 for a moment and put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_EQ(platform::WriteFile("C:\\NEW.TXT", "x"), kNoError);
  struct stat st {};
  ASSERT_EQ(::stat(machine.HostPathOf("C:\\NEW.TXT").c_str(), &st), 0);
  // With a mask of 022, for example, the file must get 0644.
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

TEST(Files, OwnerOnlyFile) {
  TempMachine machine;
  // The folder must already be there. The write does not create it.
  ASSERT_EQ(platform::WriteOwnerOnlyFile("C:\\MUR\\INSTALL\\ENC", "secret"), platform::kPathNotFound);
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  ASSERT_EQ(platform::WriteOwnerOnlyFile("C:\\MUR\\INSTALL\\ENC", "secret"), kNoError);
  struct stat st {};
  ASSERT_EQ(::stat(machine.HostPathOf("C:\\MUR\\INSTALL\\ENC").c_str(), &st), 0);
  // The bits are exactly 0600: the owner may read and write, and group and others get nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The host's folder bits bind only an unprivileged user: run as root, the checks run as
// one. The checks above hold for every user.
TEST(Files, AFolderWithoutWriteBitsTakesNoNewFile) {
  std::string reason;
  std::optional<unprivileged::User> user = unprivileged::Find(reason);
  if (!user) GTEST_SKIP() << reason;
  TempMachine machine;
  machine.WriteFile("C:\\LOCKED\\KEEP.TXT", "old content");
  unprivileged::GiveTree(*user, machine.Folder());
  // Reading and entering stay allowed, so the listing below works while new names are refused.
  fs::permissions(machine.Root('C') / "LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(unprivileged::PassAs(*user, [&] {
    // The file already exists, yet its replacement is refused, as the new content needs a new
    // entry in the folder. Appending meets the same limit.
    EXPECT_EQ(platform::WriteFile("C:\\LOCKED\\KEEP.TXT", "new content"), platform::kAccessDenied);
    EXPECT_EQ(platform::AppendFile("C:\\LOCKED\\KEEP.TXT", "more"), platform::kAccessDenied);
    EXPECT_EQ(machine.ReadFile("C:\\LOCKED\\KEEP.TXT"), "old content");
    std::vector<platform::FoundEntry> found;
    EXPECT_EQ(platform::FindFiles("C:\\LOCKED\\*", platform::FindFilter::kBoth, found), kNoError);
    // One entry means that the refused writes left nothing beside the file.
    EXPECT_EQ(found.size(), 1u);
  }));
  EXPECT_EQ(machine.ReadFile("C:\\LOCKED\\KEEP.TXT"), "old content");
  // Entries can be removed only from a folder with write permission, so it is given back at the
  // end.
  fs::permissions(machine.Root('C') / "LOCKED", fs::perms::owner_all);
}

// Unreadable for every user, root included: a read, a copy and an append fail, and the file
// stays as it was.
TEST(Files, AFileItsOwnerMayNotReadIsUnreadable) {
  TempMachine machine;
  machine.WriteFile("C:\\DIR\\SECRET.TXT", "kept");
  // Root could read the file in spite of these bits, so the refusal has to come from looking at
  // the bits and not from a failed open.
  fs::permissions(machine.Root('C') / "DIR" / "SECRET.TXT", fs::perms::owner_write);
  EXPECT_EQ(platform::ReadFile("C:\\DIR\\SECRET.TXT"), std::nullopt);
  EXPECT_EQ(platform::ReadLines("C:\\DIR\\SECRET.TXT"), std::nullopt);
  EXPECT_EQ(platform::CopyFile("C:\\DIR\\SECRET.TXT", "C:\\DIR\\COPY.TXT"), platform::kReadFault);
  // The failure is required, but the code it comes with is left open.
  EXPECT_NE(platform::AppendFile("C:\\DIR\\SECRET.TXT", "more"), kNoError);
  platform::FileInfo info;
  EXPECT_EQ(platform::QueryPathInfo("C:\\DIR\\SECRET.TXT", info), kNoError);
  // Reading is allowed again first, since the check below has to see the content.
  fs::permissions(machine.Root('C') / "DIR" / "SECRET.TXT", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(machine.ReadFile("C:\\DIR\\SECRET.TXT"), "kept");
  EXPECT_FALSE(fs::exists(machine.Root('C') / "DIR" / "COPY.TXT"));
}

TEST(Files, AFailedWriteLeavesTheOldFileWhole) {
  TempMachine machine;
  machine.WriteFile("C:\\LOCKED\\KEEP.TXT", "old content");
  machine.MakeDirectory("C:\\ISDIR");
  struct Case {
    const char* drivePath;
    int rc;
  };
  // Writing and appending must fail with the same code, so one column serves both. The root and an
  // existing folder count as denied access, not as missing files.
  const Case cases[] = {
      {"C:\\ISDIR", platform::kAccessDenied},
      {"C:\\NODIR\\FILE.TXT", platform::kPathNotFound},
      {"Q:\\FILE.TXT", platform::kInvalidDrive},
      {"C:\\", platform::kAccessDenied},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::WriteFile(c.drivePath, "new"), c.rc) << c.drivePath;
    EXPECT_EQ(platform::AppendFile(c.drivePath, "new"), c.rc) << c.drivePath;
  }
  EXPECT_TRUE(fs::is_directory(machine.Root('C') / "ISDIR"));

  // A write that fails half-way (the host refuses to let the file grow) changes nothing.
  machine.WriteFile("C:\\LOCKED\\BIG.TXT", "old");
  // Growing past the limit raises this signal, which by default ends the process. Ignored, it lets
  // the write fail with an error that the code can report.
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  // A file may grow to 16 bytes while the write asks for 4096, so it breaks off part of the way.
  // The hard limit stays as it was, which allows the soft one to be raised again.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The results are kept and checked after the limit is lifted, as it binds the whole process,
  // including test output sent to a file.
  int halfWay = platform::WriteFile("C:\\LOCKED\\BIG.TXT", std::string(4096, 'x'));
  int halfWayAppend = platform::AppendFile("C:\\LOCKED\\BIG.TXT", std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_NE(halfWay, kNoError);
  EXPECT_NE(halfWayAppend, kNoError);
  EXPECT_EQ(machine.ReadFile("C:\\LOCKED\\BIG.TXT"), "old");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(machine.Root('C') / "LOCKED")) ++entries;
  EXPECT_EQ(entries, 2u);  // no temporary file is left behind

  // A read-only file is not written over.
  ASSERT_EQ(platform::SetReadOnly("C:\\LOCKED\\KEEP.TXT", true), kNoError);
  // Replacing a file needs rights on the folder and not on the file, so the read-only state has to
  // be checked separately.
  EXPECT_EQ(platform::WriteFile("C:\\LOCKED\\KEEP.TXT", "new"), platform::kAccessDenied);
  EXPECT_EQ(machine.ReadFile("C:\\LOCKED\\KEEP.TXT"), "old content");
}

TEST(Files, CopyReplacesTheTargetAndKeepsPermissionBits) {
  TempMachine machine;
  machine.AddDrive('E', "CDFS");
  machine.WriteScript("E:\\ZOVINST\\TOOL.EXE", "exit 0\n");
  machine.WriteFile("C:\\ZOVINST\\TOOL.EXE", "older");
  ASSERT_EQ(platform::CopyFile("e:\\zovinst\\tool.exe", "C:\\zovinst\\TOOL.EXE"), kNoError);
  EXPECT_EQ(machine.ReadFile("C:\\ZOVINST\\TOOL.EXE"), "#!/bin/sh\nexit 0\n");
  struct stat st {};
  ASSERT_EQ(::stat(machine.HostPathOf("C:\\ZOVINST\\TOOL.EXE").c_str(), &st), 0);
  // The bits are those of the script copied from E, not those of the older file it replaced.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  EXPECT_FALSE(fs::exists(machine.Root('C') / "zovinst"));

  // A missing source file, a missing source folder and a missing target folder are told apart. A
  // folder on either side is denied access. The last row copies a file onto itself under another
  // spelling, which must be noticed before the target is opened for writing, or the content would
  // be lost.
  const std::tuple<const char*, const char*, int> failures[] = {
      {"E:\\NONE.EXE", "C:\\X", platform::kFileNotFound},
      {"E:\\NODIR\\NONE.EXE", "C:\\X", platform::kPathNotFound},
      {"E:\\ZOVINST", "C:\\X", platform::kAccessDenied},
      {"E:\\ZOVINST\\TOOL.EXE", "C:\\NODIR\\X", platform::kPathNotFound},
      {"E:\\ZOVINST\\TOOL.EXE", "C:\\ZOVINST", platform::kAccessDenied},
      {"E:\\ZOVINST\\TOOL.EXE", "Q:\\X", platform::kInvalidDrive},
      {"E:\\ZOVINST\\TOOL.EXE", "E:\\zovinst\\tool.exe", platform::kSharingViolation},
  };
  for (const auto& [from, to, rc] : failures) EXPECT_EQ(platform::CopyFile(from, to), rc) << from << " " << to;
  EXPECT_EQ(machine.ReadFile("E:\\ZOVINST\\TOOL.EXE"), "#!/bin/sh\nexit 0\n");
}

TEST(Files, MoveDeleteAndDirectories) {
  TempMachine machine;
  machine.WriteFile("C:\\A.TXT", "a");
  machine.WriteFile("C:\\B.TXT", "b");
  // A move does not replace an existing target, unlike a copy or a write.
  EXPECT_EQ(platform::MoveFile("C:\\A.TXT", "C:\\B.TXT"), platform::kAccessDenied);
  EXPECT_EQ(platform::MoveFile("C:\\a.txt", "C:\\Moved.Txt"), kNoError);
  EXPECT_EQ(machine.ReadFile("C:\\MOVED.TXT"), "a");
  EXPECT_FALSE(machine.Exists("C:\\A.TXT"));
  EXPECT_EQ(platform::MoveFile("C:\\A.TXT", "C:\\C.TXT"), platform::kFileNotFound);

  EXPECT_EQ(platform::CreateDirectory("C:\\NEW"), kNoError);
  // The folder exists as "NEW", so the name in small letters is taken as well.
  EXPECT_EQ(platform::CreateDirectory("c:\\new"), platform::kAccessDenied);
  EXPECT_EQ(platform::CreateDirectory("C:\\NONE\\SUB"), platform::kPathNotFound);
  EXPECT_EQ(platform::CreateDirectory("C:\\"), platform::kAccessDenied);
  EXPECT_EQ(platform::CreateDirectory("Q:\\NEW"), platform::kInvalidDrive);
  EXPECT_EQ(platform::CreateDirectory("C:\\NEW\\Sub"), kNoError);
  EXPECT_TRUE(fs::is_directory(machine.Root('C') / "NEW" / "Sub"));
  EXPECT_EQ(platform::DeleteDirectory("C:\\NEW"), platform::kAccessDenied);  // not empty
  EXPECT_EQ(platform::DeleteDirectory("C:\\NEW\\SUB"), kNoError);
  EXPECT_EQ(platform::DeleteDirectory("C:\\NEW"), kNoError);
  // A folder that is gone gives "path not found", while DeleteFile gives "file not found" for a
  // missing file in an existing folder.
  EXPECT_EQ(platform::DeleteDirectory("C:\\NEW"), platform::kPathNotFound);
  EXPECT_EQ(platform::DeleteDirectory("C:\\"), platform::kAccessDenied);

  EXPECT_EQ(platform::DeleteFile("C:\\b.txt"), kNoError);
  EXPECT_FALSE(machine.Exists("C:\\B.TXT"));
  EXPECT_EQ(platform::DeleteFile("C:\\B.TXT"), platform::kFileNotFound);
  EXPECT_EQ(platform::DeleteFile("C:\\NONE\\B.TXT"), platform::kPathNotFound);
  machine.MakeDirectory("C:\\D");
  // A folder is not deleted as a file, even when it is empty.
  EXPECT_EQ(platform::DeleteFile("C:\\D"), platform::kAccessDenied);
}

TEST(Files, OutputFileReplacesOrAppends) {
  TempMachine machine;
  machine.WriteFile("C:\\dump.out", "earlier run\n");
  {
    platform::OutputFile log;
    EXPECT_FALSE(log.IsOpen());
    // Opening without the second argument drops the earlier run's text, and the existing file is
    // used although its name is in small letters.
    ASSERT_EQ(log.Open("C:\\DUMP.OUT"), kNoError);
    EXPECT_TRUE(log.IsOpen());
    log.Write("first\n");
    log.Flush();
    // Read while the log is still open, so the text must have reached the file by the flush.
    EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "first\n");
    log.Write("second\n");
  }
  // "second" was written without a flush. Leaving the block destroys the log, and that must bring
  // the rest to the file.
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "first\nsecond\n");
  platform::OutputFile log;
  ASSERT_EQ(log.Open("C:\\DUMP.OUT", true), kNoError);
  log.Write("third\n");
  log.Close();
  EXPECT_FALSE(log.IsOpen());
  // Writing to a closed log does nothing, so callers need not ask first whether it is open.
  log.Write("ignored\n");
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"), "first\nsecond\nthird\n");
  EXPECT_EQ(log.Open("Q:\\DUMP.OUT"), platform::kInvalidDrive);
  EXPECT_EQ(log.Open("C:\\NONE\\DUMP.OUT"), platform::kPathNotFound);
  EXPECT_FALSE(log.IsOpen());
}

// A search pattern with its filter, the return code and the names in the order they must come.
struct FindCase {
  const char* pattern;
  platform::FindFilter filter;
  int rc;
  std::vector<std::string> names;
};

TEST(FindFiles, AscendingIgnoringCaseWithPatterns) {
  TempMachine machine;
  machine.WriteFile("C:\\NIFS\\zeta.nif", "zz");
  machine.WriteFile("C:\\NIFS\\Alpha.NIF", "a");
  machine.WriteFile("C:\\NIFS\\beta.nif", "bb");
  machine.WriteFile("C:\\NIFS\\BETA2.NIF", "");
  machine.WriteFile("C:\\NIFS\\README", "");
  machine.WriteFile("C:\\NIFS\\x.txt", "");
  machine.MakeDirectory("C:\\NIFS\\Sub.Dir");
  machine.MakeDirectory("C:\\EMPTY");
  using platform::FindFilter;
  // "?" stands for exactly one character, so "BETA?.NIF" finds BETA2.NIF but not beta.nif. "*.*"
  // also finds README, which has no dot. The order ignores case, and "beta.nif" precedes
  // "BETA2.NIF" because the dot sorts before "2". An existing folder without a match gives "no
  // more files", a missing one "path not found". The bare "*" searches the current directory, here
  // the root of C.
  const FindCase cases[] = {
      {"C:\\NIFS\\*.NIF", FindFilter::kFiles, kNoError, {"Alpha.NIF", "beta.nif", "BETA2.NIF", "zeta.nif"}},
      {"c:\\nifs\\*.nif", FindFilter::kFiles, kNoError, {"Alpha.NIF", "beta.nif", "BETA2.NIF", "zeta.nif"}},
      {"C:\\NIFS\\BETA?.NIF", FindFilter::kFiles, kNoError, {"BETA2.NIF"}},
      {"C:\\NIFS\\?eta*", FindFilter::kFiles, kNoError, {"beta.nif", "BETA2.NIF", "zeta.nif"}},
      {"C:\\NIFS\\*", FindFilter::kFiles, kNoError, {"Alpha.NIF", "beta.nif", "BETA2.NIF", "README", "x.txt", "zeta.nif"}},
      {"C:\\NIFS\\*.*", FindFilter::kBoth, kNoError,
       {"Alpha.NIF", "beta.nif", "BETA2.NIF", "README", "Sub.Dir", "x.txt", "zeta.nif"}},
      {"C:\\NIFS\\*", FindFilter::kDirectories, kNoError, {"Sub.Dir"}},
      {"C:\\NIFS\\readme", FindFilter::kFiles, kNoError, {"README"}},
      {"C:\\NIFS\\sub.dir", FindFilter::kFiles, platform::kNoMoreFiles, {}},
      {"C:\\NIFS\\*.XYZ", FindFilter::kBoth, platform::kNoMoreFiles, {}},
      {"C:\\EMPTY\\*", FindFilter::kBoth, platform::kNoMoreFiles, {}},
      {"C:\\MISSING\\*", FindFilter::kBoth, platform::kPathNotFound, {}},
      {"C:\\NIFS\\README\\*", FindFilter::kBoth, platform::kPathNotFound, {}},
      {"Q:\\*", FindFilter::kBoth, platform::kInvalidDrive, {}},
      {"#:\\*", FindFilter::kBoth, platform::kInvalidDrive, {}},
      {"C:\\A:B\\*", FindFilter::kBoth, platform::kInvalidName, {}},
      {"C:\\NIFS\\*:*", FindFilter::kBoth, platform::kInvalidName, {}},
      {"*", FindFilter::kDirectories, kNoError, {"EMPTY", "NIFS"}},
  };
  for (const FindCase& c : cases) {
    // The list starts with a leftover entry. It has to be gone afterwards even when the search
    // fails, since those rows expect no names.
    std::vector<platform::FoundEntry> found{{"stale", false, false, 0, "", ""}};
    EXPECT_EQ(platform::FindFiles(c.pattern, c.filter, found), c.rc) << c.pattern;
    std::vector<std::string> names;
    for (const auto& entry : found) names.push_back(entry.name);
    EXPECT_EQ(names, c.names) << c.pattern;
  }
  std::vector<platform::FoundEntry> found;
  ASSERT_EQ(platform::FindFiles("C:\\NIFS\\*", platform::FindFilter::kBoth, found), kNoError);
  // Index 1 is beta.nif, which holds "bb", and index 4 is Sub.Dir.
  EXPECT_EQ(found[1].size, 2u);
  EXPECT_TRUE(found[4].isDirectory);
}

TEST(DriveQueries, FiguresFileSystemsAndTheMap) {
  TempMachine machine;
  machine.AddDrive('D', "FAT", true, 1000, 400);
  machine.AddDrive('E', "CDFS");
  machine.AddDrive('F', "LAN", false);
  machine.AddDrive('G', "QAPL");
  machine.SetNoMedium('G');
  machine.Set("host", "boot", "D");
  EXPECT_EQ(platform::QueryBootDrive(), 'D');
  // Bit 0 stands for A, so C to G set bits 2 to 6, 0x7C together. G counts although it has no
  // medium.
  EXPECT_EQ(platform::QueryDriveMap(), (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6));

  platform::FileSystemInfo fsInfo;
  ASSERT_EQ(platform::QueryFileSystem('d', fsInfo), kNoError);
  EXPECT_EQ(fsInfo.name, "FAT");
  EXPECT_TRUE(fsInfo.local);
  ASSERT_EQ(platform::QueryFileSystem('F', fsInfo), kNoError);
  EXPECT_EQ(fsInfo.name, "LAN");
  EXPECT_FALSE(fsInfo.local);
  // G is described but empty and so not ready, while H is not described and so invalid.
  EXPECT_EQ(platform::QueryFileSystem('G', fsInfo), platform::kNotReady);
  EXPECT_EQ(platform::QueryFileSystem('H', fsInfo), platform::kInvalidDrive);
  EXPECT_EQ(platform::QueryFileSystem('#', fsInfo), platform::kInvalidDrive);

  platform::AllocationInfo space;
  ASSERT_EQ(platform::QueryAllocation('C', space), kNoError);
  // C was given no figures in this test, so these are the ones the machine sets up by itself. D
  // below shows the figures passed to AddDrive.
  EXPECT_EQ(space.totalBytes, 2000000000u);
  EXPECT_EQ(space.freeBytes, 900000000u);
  ASSERT_EQ(platform::QueryAllocation('D', space), kNoError);
  EXPECT_EQ(space.totalBytes, 1000u);
  EXPECT_EQ(space.freeBytes, 400u);
  ASSERT_EQ(platform::QueryAllocation('E', space), kNoError);  // the host's own figures
  EXPECT_GT(space.totalBytes, 0u);
  EXPECT_LE(space.freeBytes, space.totalBytes);
  EXPECT_EQ(platform::QueryAllocation('G', space), platform::kNotReady);
  EXPECT_EQ(platform::QueryAllocation('H', space), platform::kInvalidDrive);

  // The boot drive must be one of the drives.
  machine.Set("host", "boot", "C");
  machine.RemoveDrive('D');
  // The drive answered earlier in this test, so its removal must show without a new machine.
  EXPECT_EQ(platform::QueryFileSystem('D', fsInfo), platform::kInvalidDrive);
}

TEST(DriveQueries, HardErrorSwitch) {
  TempMachine machine;
  EXPECT_TRUE(platform::HardErrorsEnabled());
  platform::EnableHardErrors(false);
  EXPECT_FALSE(platform::HardErrorsEnabled());
  // The switch is turned back on at the end, the state the test found it in.
  platform::EnableHardErrors(true);
  EXPECT_TRUE(platform::HardErrorsEnabled());
}

}  // namespace
