/*
 * Checks how a driver's NIF and the files it names are copied from a diskette to the tables
 * directory and, with an installed transport, to the transport's drive. The entry list is filled
 * first; DriverCopy::ForAdapter then plans the copy of one entry, or ForProtocols that of the
 * whole list, and CarryOut performs it. A name that is not allowed is known from the plan, before
 * anything is written, and makes CarryOut fail. A missing source file shows only during CarryOut,
 * which then undoes what it had done.
 */
#include "ui/adapters/driver_copy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/text.h"
#include "support/temp_machine.h"
#include "ui/adapters/driver_source_entry.h"

namespace {

// Gives the text of a NIF, used for protocols as well as adapters: driverFile becomes the Name
// line and copyFiles the copyfile line, both comma-separated lists.
std::string AdapterNif(const std::string& driverFile, const std::string& copyFiles = {}) {
  std::string text =
      "[XYZ]\n"
      "Title = \"XYZ Fast Ethernet\"\n"
      "DriverName = XYZ$\n";
  // This must be added before the [FILE] heading, because copyfile belongs to the driver's own
  // section. Without further files the line is left out altogether.
  if (!copyFiles.empty()) text += "copyfile = " + copyFiles + "\n";
  text +=
      "[FILE]\n"
      "Name = " + driverFile + "\n"
      "[INTERRUPT]\n"
      "display = \"Interrupt\"\n"
      "type = decimal\n"
      "default = 5\n";
  return text;
}

// A diskette in A: with driver folders, the transport on C:, the tables on D:.
class DriverCopyTest : public ::testing::Test {
 protected:
  DriverCopyTest() {
    machine.AddDrive('A', "FAT");
    machine.AddDrive('D', "FAT");
    // Only the tables directory exists at first, not ZOVCOM below it, so a test can tell from a
    // missing ZOVCOM that a copy left nothing behind.
    machine.MakeDirectory("D:\\ZOVINST\\TABLES");
    targets.transportDrive = 'C';
    targets.configDrive = 'D';
  }

  // The entries found under the directory as the install dialogs find them.
  void Find(const std::string& directory) {
    entries.ScanDirectory(directory);
    entries.WalkDirectories(directory, 0);
  }

  std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    // Next takes no argument, so the list itself keeps the position; a second walk inside this
    // loop would disturb it.
    for (DriverSourceEntry* entry = entries.First(); entry != nullptr; entry = entries.Next()) titles.push_back(entry->title);
    return titles;
  }

  TempMachine machine;
  DriverTargets targets;
  DriverSourceEntryList entries;
};

TEST_F(DriverCopyTest, NifsAreFoundDownTheTreeButNotInDottedFolders) {
  machine.WriteFile("A:\\TOP.NIF", "[T]\nTitle = \"Top\"\n");
  machine.WriteFile("A:\\NET\\ETH\\DEEP.NIF", "[D]\nTitle = \"Deep\"\n");
  machine.WriteFile("A:\\.HIDDEN\\SKIP.NIF", "[S]\nTitle = \"Skipped\"\n");
  // The drive is given without a backslash, yet the path found for the deep NIF has one after the
  // colon.
  Find("A:");
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Top", "Deep"}));
  DriverSourceEntry* deep = entries.GetAt(1);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->filePath, "A:\\NET\\ETH\\DEEP.NIF");
}

TEST_F(DriverCopyTest, AdapterDriverGoesToTheTablesDirectories) {
  // The source files all lie flat beside the NIF: for an adapter, the folder part of a copyfile
  // name shapes only the target. Counted from TABLES\ZOVCOM, ..\XYZ.TXT lands in TABLES,
  // .\SUB\XYZ.DLL and SUB\XYZ.MSG both in ZOVCOM\SUB, and XYZ.HLP in ZOVCOM itself. The NIF and
  // its drivers go to ZOVCOM\MACS.
  machine.WriteFile("A:\\XYZ\\XYZ.NIF", AdapterNif("XYZ.MUR, XYZ2.MUR", "..\\XYZ.TXT, .\\SUB\\XYZ.DLL, SUB\\XYZ.MSG, XYZ.HLP"));
  for (const char* file : {"XYZ.MUR", "XYZ2.MUR", "XYZ.TXT", "XYZ.DLL", "XYZ.MSG", "XYZ.HLP"}) {
    machine.WriteFile(std::string("A:\\XYZ\\") + file, file);
  }
  machine.MakeDirectory("D:\\ZOVINST\\TABLES\\ZOVCOM\\SUB");
  Find("A:\\");
  ASSERT_EQ(entries.Count(), 1);
  DriverCopy copy = DriverCopy::ForAdapter(*entries.GetAt(0), targets);
  ASSERT_TRUE(copy.IsConfined()) << copy.RefusedName();
  std::string failed;
  ASSERT_TRUE(copy.CarryOut(failed)) << failed;

  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.NIF"), AdapterNif("XYZ.MUR, XYZ2.MUR", "..\\XYZ.TXT, .\\SUB\\XYZ.DLL, SUB\\XYZ.MSG, XYZ.HLP"));
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.MUR"), "XYZ.MUR");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ2.MUR"), "XYZ2.MUR");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\XYZ.TXT"), "XYZ.TXT");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\SUB\\XYZ.DLL"), "XYZ.DLL");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\SUB\\XYZ.MSG"), "XYZ.MSG");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\XYZ.HLP"), "XYZ.HLP");
  // Without a configured transport nothing goes to its drive.
  EXPECT_FALSE(machine.Exists("C:\\ZOVCOM\\MACS\\XYZ.NIF"));
}

TEST_F(DriverCopyTest, InstalledTransportGetsTheNifButNotTheDrivers) {
  // The flag has to be set before ForAdapter, which takes the targets. It adds a second copy of
  // the NIF on C:, while the driver still goes to the tables only.
  targets.transportConfigured = true;
  machine.MakeDirectory("C:\\ZOVCOM\\MACS");
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("XYZ.MUR"));
  machine.WriteFile("A:\\XYZ.MUR", "driver");
  Find("A:\\");
  std::string failed;
  ASSERT_TRUE(DriverCopy::ForAdapter(*entries.GetAt(0), targets).CarryOut(failed)) << failed;
  EXPECT_TRUE(machine.Exists("C:\\ZOVCOM\\MACS\\XYZ.NIF"));
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.NIF"));
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.MUR"));
  EXPECT_FALSE(machine.Exists("C:\\ZOVCOM\\MACS\\XYZ.MUR"));
}

TEST_F(DriverCopyTest, AdapterTakesOnlyItsMurDriversAProtocolAlsoItsSysDrivers) {
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("XYZ.MUR, XYZ.SYS", "EXTRA\\PROT.DLL"));
  for (const char* file : {"XYZ.MUR", "XYZ.SYS", "EXTRA\\PROT.DLL"}) machine.WriteFile(std::string("A:\\") + file, file);
  entries.ScanDirectory("A:\\");
  std::string failed;
  // Files() can be read without carrying the copy out; it gives the NIF first, then the drivers,
  // then the further files. XYZ.SYS is missing from it, as an adapter takes only .MUR drivers.
  DriverCopy adapter = DriverCopy::ForAdapter(*entries.GetAt(0), targets);
  std::vector<std::string> targetsOfAdapter;
  for (const DriverCopy::File& file : adapter.Files()) targetsOfAdapter.push_back(file.target);
  EXPECT_EQ(targetsOfAdapter, (std::vector<std::string>{"D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.NIF",
                                                        "D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.MUR",
                                                        "D:\\ZOVINST\\TABLES\\ZOVCOM\\EXTRA\\PROT.DLL"}));

  // A protocol treats folders the other way round: EXTRA\PROT.DLL is read from the diskette's
  // EXTRA folder, but its target is ZOVCOM\PROT.DLL, without the folder.
  ASSERT_TRUE(DriverCopy::ForProtocols(entries, targets).CarryOut(failed)) << failed;
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL\\XYZ.MUR"), "XYZ.MUR");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL\\XYZ.SYS"), "XYZ.SYS");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\PROT.DLL"), "EXTRA\\PROT.DLL");
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL\\XYZ.NIF"));
}

// A further file in a subfolder gets its folders made, below the tables directory only;
// a blank before a comma is no part of a name.
TEST_F(DriverCopyTest, FurtherFilesInSubfoldersGetTheirFoldersMade) {
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("XYZ.MUR", "SUB\\A.DLL , .\\DEEP\\ER\\B.DLL ,C.HLP , ..\\D.TXT"));
  for (const char* file : {"XYZ.MUR", "A.DLL", "B.DLL", "C.HLP", "D.TXT"}) machine.WriteFile(std::string("A:\\") + file, file);
  entries.ScanDirectory("A:\\");
  DriverCopy copy = DriverCopy::ForAdapter(*entries.GetAt(0), targets);
  ASSERT_TRUE(copy.IsConfined()) << copy.RefusedName();
  std::string failed;
  ASSERT_TRUE(copy.CarryOut(failed)) << failed;
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\SUB\\A.DLL"), "A.DLL");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\DEEP\\ER\\B.DLL"), "B.DLL");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\C.HLP"), "C.HLP");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\D.TXT"), "D.TXT");
}

TEST_F(DriverCopyTest, AFailedCopyRemovesTheSubfoldersItMade) {
  // SUB\A.DLL comes before the missing file, so SUB and ZOVCOM have already been made when the
  // copy fails, and both must go again. The name reported is the source path, not the target.
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("XYZ.MUR", "SUB\\A.DLL, MISSING.DLL"));
  for (const char* file : {"XYZ.MUR", "A.DLL"}) machine.WriteFile(std::string("A:\\") + file, file);
  entries.ScanDirectory("A:\\");
  std::string failed;
  EXPECT_FALSE(DriverCopy::ForAdapter(*entries.GetAt(0), targets).CarryOut(failed));
  EXPECT_EQ(failed, "A:\\MISSING.DLL");
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
}

// The tables directory holds the run's own configuration and disk table: a NIF may not
// replace them.
class RunFileTest : public DriverCopyTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RunFileTest, ACopyOntoAFileOfTheRunIsRefusedAndNothingIsCopied) {
  // One step up from ZOVCOM is the tables directory, which further files may normally reach; here
  // the file name itself is what gets refused.
  const std::string item = std::string("..\\") + GetParam();
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("XYZ.MUR", "SUB\\A.DLL, " + item));
  // All sources exist, so the failure cannot come from a missing file. SUB\A.DLL stands before the
  // refused name and would be allowed by itself, which shows that the plan is refused as a whole.
  for (const char* file : {"XYZ.MUR", "A.DLL", "VELMORAD.CFG", "vqdasd.ini"}) machine.WriteFile(std::string("A:\\") + file, "from the NIF");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG", "the run's configuration");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\VQDASD.INI", "the run's disk table");
  entries.ScanDirectory("A:\\");
  DriverCopy copy = DriverCopy::ForAdapter(*entries.GetAt(0), targets);
  EXPECT_FALSE(copy.IsConfined());
  // The refused name is reported in capitals however the NIF spells it.
  EXPECT_EQ(copy.RefusedName(), platform::ToUpper(item));
  std::string failed;
  EXPECT_FALSE(copy.CarryOut(failed));
  EXPECT_EQ(copy.RefusalText(failed),
            LoadAndSubstitute(4373, {{"%NIF", "A:\\XYZ.NIF"}, {"%NAME", platform::ToUpper(item)}}));
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VELMORAD.CFG"), "the run's configuration");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\VQDASD.INI"), "the run's disk table");
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
}

// One name is in capitals and one in small letters, because the comparison must ignore case.
INSTANTIATE_TEST_SUITE_P(Files, RunFileTest, ::testing::Values("VELMORAD.CFG", "vqdasd.ini"));

TEST_F(DriverCopyTest, AProtocolMayNotReplaceTheInstalledTransportsProtocolIni) {
  targets.transportConfigured = true;
  machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", "the run's bindings");
  // A protocol's target drops the folder, so SUB\protocol.ini would land on
  // C:\ZOVCOM\PROTOCOL.INI. XYZ.DLL precedes it and must not be copied either.
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("XYZ.MUR", "XYZ.DLL, SUB\\protocol.ini"));
  for (const char* file : {"XYZ.MUR", "XYZ.DLL", "SUB\\PROTOCOL.INI"}) machine.WriteFile(std::string("A:\\") + file, file);
  entries.ScanDirectory("A:\\");
  DriverCopy copy = DriverCopy::ForProtocols(entries, targets);
  EXPECT_EQ(copy.RefusedName(), "SUB\\PROTOCOL.INI");
  std::string failed;
  EXPECT_FALSE(copy.CarryOut(failed));
  EXPECT_EQ(copy.RefusalText(failed),
            LoadAndSubstitute(4373, {{"%NIF", "A:\\XYZ.NIF"}, {"%NAME", "SUB\\PROTOCOL.INI"}}));
  EXPECT_EQ(machine.ReadFile("C:\\ZOVCOM\\PROTOCOL.INI"), "the run's bindings");
  EXPECT_FALSE(machine.Exists("C:\\ZOVCOM\\XYZ.DLL"));
}

// One NIF that must be refused: driverFile and copyFiles go to AdapterNif, and refused is the
// single name expected back, even where a list holds an acceptable name too.
struct HostileCase {
  const char* name;
  const char* driverFile;
  const char* copyFiles;
  const char* refused;
};

// GoogleTest finds this by the type's namespace and prints the case's name instead of its raw
// bytes.
void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class HostileNifTest : public DriverCopyTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileNifTest, NifNamingAFileOutsideItsPlaceIsRefusedAndNothingIsWritten) {
  const HostileCase& c = GetParam();
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif(c.driverFile, c.copyFiles));
  machine.WriteFile("A:\\XYZ.MUR", "driver");
  // A file really exists at the place some cases point to, so the last check can show that it was
  // left alone.
  machine.WriteFile("C:\\EVIL.MUR", "outside");
  entries.ScanDirectory("A:\\");
  ASSERT_EQ(entries.Count(), 1);
  // Adapter and protocol plans place files differently, but have to refuse the same name from the
  // same NIF.
  for (const DriverCopy& copy : {DriverCopy::ForAdapter(*entries.GetAt(0), targets), DriverCopy::ForProtocols(entries, targets)}) {
    EXPECT_FALSE(copy.IsConfined());
    EXPECT_EQ(copy.RefusedName(), c.refused);
    EXPECT_EQ(copy.RefusedNif(), "A:\\XYZ.NIF");
    std::string failed;
    EXPECT_FALSE(copy.CarryOut(failed));
  }
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
  EXPECT_EQ(machine.ReadFile("C:\\EVIL.MUR"), "outside");
}

// A driver may not leave its folder at all, while an adapter's further file may go one step up.
// Thus ..\..\EVIL.DLL is refused, as it would reach D:\ZOVINST. SUB\..\..\EVIL.DLL is refused too,
// although it works out to D:\ZOVINST\TABLES\EVIL.DLL, so a later step up counts against a name
// even where the result would be within reach. C:EVIL.MUR has no backslash and means the current
// directory of C:. The lambda turns each case name into a test name, so names must be unique,
// without blanks.
INSTANTIATE_TEST_SUITE_P(
    Names, HostileNifTest,
    ::testing::Values(HostileCase{"driver_in_parent_folder", "..\\..\\EVIL.MUR", "", "..\\..\\EVIL.MUR"},
                      HostileCase{"driver_on_another_drive", "C:\\EVIL.MUR", "", "C:\\EVIL.MUR"},
                      HostileCase{"driver_by_drive_relative_name", "C:EVIL.MUR", "", "C:EVIL.MUR"},
                      HostileCase{"driver_from_the_root", "\\EVIL.MUR", "", "\\EVIL.MUR"},
                      HostileCase{"driver_is_a_device", "CON.MUR", "", "CON.MUR"},
                      HostileCase{"second_driver_is_a_device", "XYZ.MUR, COM1.MUR", "", "COM1.MUR"},
                      HostileCase{"driver_named_after_a_host_driver", "NETBEUI$.MUR", "", "NETBEUI$.MUR"},
                      HostileCase{"further_file_above_the_tables", "XYZ.MUR", "..\\..\\EVIL.DLL", "..\\..\\EVIL.DLL"},
                      HostileCase{"further_file_through_a_subfolder", "XYZ.MUR", "SUB\\..\\..\\EVIL.DLL",
                                  "SUB\\..\\..\\EVIL.DLL"},
                      HostileCase{"further_file_on_another_drive", "XYZ.MUR", "C:EVIL.DLL", "C:EVIL.DLL"},
                      HostileCase{"further_file_is_a_device", "XYZ.MUR", "NUL", "NUL"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(DriverCopyTest, FailedCopyPutsEverythingBackAsItWas) {
  // The target NIF already exists and is overwritten before the missing driver stops the copy.
  // Undoing therefore means two things: restoring this old text, and deleting XYZ.MUR, which was
  // not there before.
  machine.WriteFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.NIF", "the old NIF");
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("XYZ.MUR, MISSING.MUR"));
  machine.WriteFile("A:\\XYZ.MUR", "driver");
  entries.ScanDirectory("A:\\");
  DriverCopy copy = DriverCopy::ForAdapter(*entries.GetAt(0), targets);
  ASSERT_TRUE(copy.IsConfined());
  std::string failed;
  EXPECT_FALSE(copy.CarryOut(failed));
  EXPECT_EQ(failed, "A:\\MISSING.MUR");
  EXPECT_EQ(machine.ReadFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.NIF"), "the old NIF");
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\XYZ.MUR"));
}

TEST_F(DriverCopyTest, FailedCopyRemovesTheFoldersItMade) {
  machine.WriteFile("A:\\XYZ.NIF", AdapterNif("MISSING.MUR"));
  entries.ScanDirectory("A:\\");
  std::string failed;
  EXPECT_FALSE(DriverCopy::ForAdapter(*entries.GetAt(0), targets).CarryOut(failed));
  EXPECT_FALSE(machine.Exists("D:\\ZOVINST\\TABLES\\ZOVCOM"));
  // Only folders made by the copy are removed; the tables directory existed beforehand and stays.
  EXPECT_TRUE(machine.Exists("D:\\ZOVINST\\TABLES"));
}

TEST(DeviceNameTest, HostDevicesAreKnownWhateverTheirExtension) {
  // Case and extension do not matter, so con.sys counts as CON. A name ending in $ before its
  // extension counts as a device whatever its letters, as ABC$.MUR shows.
  for (const char* name : {"CON", "con.sys", "PRN", "AUX.DLL", "NUL", "COM1", "LPT9.X", "CLOCK$", "KBD$", "ABC$.MUR"}) {
    EXPECT_TRUE(IsDeviceName(name)) << name;
  }
  // The whole base name must match: CONFIG is not CON, and COM needs a single digit after it, so
  // COM and COM10 are ordinary names. Zero does not count, as LPT0 shows, and an empty name is no
  // device.
  for (const char* name : {"CONFIG.SYS", "COM.DLL", "COM10", "LPT0", "NETBIOS.MUR", ""}) {
    EXPECT_FALSE(IsDeviceName(name)) << name;
  }
}

}  // namespace
