/*
 * Checks how catalogues of adapter and protocol NIFs are filled from directories named by drive
 * letters, and how they are walked, searched and edited. A NifDirectories value holds the drives,
 * and a catalogue made from it reads the NIFs found there into entries, with a cursor marking the
 * current one. A configured transport's directory is read alone; otherwise the CD's comes first
 * and the tables' after it. The adapter directory is fixed by the first catalogue and outlives it,
 * so the fixture resets it around each test.
 */
#include "network/nif_catalogue.h"

#include <gtest/gtest.h>

#include "support/temp_machine.h"

namespace {

// A CD in E: and the configuration drive D:, or the installed transport on C:.
class NifCatalogueTest : public ::testing::Test {
 protected:
  // installed starts as a copy of cd and so still names the CD and tables drives; tests that use
  // it show that these are passed over once a transport is configured.
  void SetUp() override {
    machine.AddDrive('D');
    machine.AddDrive('E', "CDFS");
    ResetAdapterNifDirectory();
    cd.cdDrive = 'E';
    cd.configDrive = 'D';
    cd.sourceDrive = 'E';
    installed = cd;
    installed.transportConfigured = true;
    installed.transportDrive = 'C';
    installed.sourceDrive = 'C';
  }
  void TearDown() override { ResetAdapterNifDirectory(); }

  // Walks with the catalogue's own cursor until a null entry ends it, so any position set before
  // is lost. A template, because the adapter and protocol catalogues are different types.
  template <typename Catalogue>
  static std::vector<std::string> Paths(Catalogue& catalogue) {
    std::vector<std::string> paths;
    for (auto* entry = catalogue.First(); entry; entry = catalogue.Next()) paths.push_back(entry->path);
    return paths;
  }

  TempMachine machine;
  NifDirectories cd;
  NifDirectories installed;
};

// Names come back in capitals even where the file is abc.nif, and README.TXT is passed over
// although its text has a title and a section like a NIF.
TEST_F(NifCatalogueTest, CdDirectoryFirstThenTheTablesSoADuplicateIsListedTwice) {
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\abc.nif", "title = ABC Ethernet\n[ABC]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\XYZ.NIF", "title = XYZ Token\n[XYZ]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\README.TXT", "title = not a NIF\n[X]\n");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\ABC.NIF", "title = ABC Ethernet\n[ABC]\n");

  AdapterNifCatalogue catalogue(cd);
  EXPECT_EQ(Paths(catalogue), (std::vector<std::string>{"E:\\HNE\\NIFS\\MACS\\ABC.NIF", "E:\\HNE\\NIFS\\MACS\\XYZ.NIF",
                                                        "D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\ABC.NIF"}));
  EXPECT_EQ(adapterNifDirectory(), "E:\\HNE\\NIFS\\MACS\\");
  AdapterNifEntry* first = catalogue.GetAt(0);
  EXPECT_EQ(first->GetFileName(), "ABC.NIF");
  EXPECT_EQ(first->title, "ABC Ethernet");
  EXPECT_EQ(first->valid, 1);
}

TEST_F(NifCatalogueTest, InstalledTransportListsOnlyItsMacsDirectory) {
  machine.WriteFile("C:\\ZOVCOM\\MACS\\ABC.NIF", "title = Installed\n[ABC]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\XYZ.NIF", "title = CD\n[XYZ]\n");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\T.NIF", "title = Tables\n[T]\n");
  AdapterNifCatalogue catalogue(installed);
  EXPECT_EQ(Paths(catalogue), (std::vector<std::string>{"C:\\ZOVCOM\\MACS\\ABC.NIF"}));
  EXPECT_EQ(adapterNifDirectory(), "C:\\ZOVCOM\\MACS\\");
}

TEST_F(NifCatalogueTest, AdapterDirectoryIsKeptForTheRun) {
  machine.WriteFile("C:\\ZOVCOM\\MACS\\ABC.NIF", "title = Installed\n[ABC]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\XYZ.NIF", "title = CD\n[XYZ]\n");
  { AdapterNifCatalogue first(cd); }
  // The first catalogue is already destroyed, but the directory it fixed remains: this one is
  // given an installed transport and still lists the CD's file.
  AdapterNifCatalogue second(installed);
  EXPECT_EQ(Paths(second), (std::vector<std::string>{"E:\\HNE\\NIFS\\MACS\\XYZ.NIF"}));
}

// Unlike the adapter directory, nothing is kept here: the second catalogue of the same test reads
// the transport's directory at once.
TEST_F(NifCatalogueTest, ProtocolCatalogueUsesTheSourceDrive) {
  machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF", "title = NetBEUI\n[NETBEUI]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\PROTOCOL\\TCPIP.NIF", "title = TCP/IP\n[TCPIP]\n");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL\\NEW.NIF", "title = New\n[NEW]\n");

  ProtocolNifCatalogue fromCd(cd);
  EXPECT_EQ(Paths(fromCd), (std::vector<std::string>{"E:\\HNE\\NIFS\\PROTOCOL\\TCPIP.NIF",
                                                     "D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL\\NEW.NIF"}));
  ProtocolNifCatalogue fromTransport(installed);
  EXPECT_EQ(Paths(fromTransport), (std::vector<std::string>{"C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF"}));

  // Emptied and filled again, as after a driver install.
  while (fromCd.Count() > 0) fromCd.RemoveAt(0);
  machine.WriteFile("E:\\HNE\\NIFS\\PROTOCOL\\IPX.NIF", "title = IPX\n[IPX]\n");
  fromCd.Fill(cd);
  EXPECT_EQ(fromCd.Count(), 3);
  EXPECT_EQ(fromCd.First()->title, "IPX");
}

// An invalid file keeps its place in the list. A.NIF has no section and ends with neither title
// nor damage text; C.NIF has a quote that is never closed, and its damage text names the file.
// Neither stops the files after it from being read.
TEST_F(NifCatalogueTest, FilesThatAreNoNifStayInvalid) {
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\A.NIF", "title = No sections\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\B.NIF", "title = Sound\n[B]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\C.NIF", "title = Unclosed\n[C]\nhelp = \"never closed\n[D]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\D.NIF", "title = After the damaged one\n[D]\n");
  AdapterNifCatalogue catalogue(cd);
  ASSERT_EQ(catalogue.Count(), 4);
  std::vector<int> valid;
  for (auto* entry = catalogue.First(); entry; entry = catalogue.Next()) valid.push_back(entry->valid);
  EXPECT_EQ(valid, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(catalogue.GetAt(0)->title, "");
  EXPECT_EQ(catalogue.GetAt(0)->damage, "");
  EXPECT_NE(catalogue.GetAt(2)->damage.find("C.NIF"), std::string::npos) << catalogue.GetAt(2)->damage;
  EXPECT_EQ(catalogue.GetAt(3)->title, "After the damaged one");
}

// A file section that names no driver file is an ordinary NIF with an empty driver file.
TEST_F(NifCatalogueTest, AFileSectionWithoutANameIsListed) {
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\D.NIF", "title = File section without name\n[FILE]\npath = X\n[D]\n");
  AdapterNifCatalogue catalogue(cd);
  ASSERT_EQ(catalogue.Count(), 1);
  EXPECT_EQ(catalogue.First()->valid, 1);
  EXPECT_EQ(catalogue.First()->title, "File section without name");
  EXPECT_EQ(catalogue.First()->damage, "");
  EXPECT_EQ(catalogue.FindByTitle("File section without name"), catalogue.First());
}

TEST_F(NifCatalogueTest, MissingDirectoriesGiveAnEmptyCatalogue) {
  AdapterNifCatalogue adapters(cd);
  ProtocolNifCatalogue protocols(cd);
  EXPECT_EQ(adapters.Count(), 0);
  EXPECT_EQ(protocols.Count(), 0);
  EXPECT_EQ(adapters.First(), nullptr);

  NifDirectories noDrives;
  AdapterNifCatalogue none(noDrives);
  EXPECT_EQ(none.Count(), 0);
}

// The paths come from the letters alone, so no drive is set up. The tables' directories end
// without a backslash and the others with one, which matters to code that adds a file name.
TEST(NifDirectoriesTest, DrivesNameTheirDirectoriesAndNoLetterNamesNone) {
  NifDirectories d;
  d.cdDrive = 'e';
  d.configDrive = 'D';
  d.sourceDrive = '1';
  EXPECT_EQ(d.AdapterDirectory(), "E:\\HNE\\NIFS\\MACS\\") << "a small letter is the same drive";
  EXPECT_EQ(d.ProtocolDirectory(), "E:\\HNE\\NIFS\\PROTOCOL\\");
  EXPECT_EQ(d.SourceProtocolDirectory(), "");
  EXPECT_EQ(d.TablesAdapterDirectory(), "D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS");
  EXPECT_EQ(d.TablesProtocolDirectory(), "D:\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL");
  d.transportConfigured = true;
  d.transportDrive = 'C';
  EXPECT_EQ(d.AdapterDirectory(), "C:\\ZOVCOM\\MACS\\");
  EXPECT_EQ(d.ProtocolDirectory(), "C:\\ZOVCOM\\PROTOCOL\\");
  // cdDrive is still set, but a configured transport without a drive letter gives an empty path
  // and does not fall back to the CD.
  d.transportDrive = '\\';
  d.configDrive = 0;
  EXPECT_EQ(d.AdapterDirectory(), "");
  EXPECT_EQ(d.TablesAdapterDirectory(), "");
}

// A search moves the cursor: to 0 here, the first of two equal titles, or to -1 when nothing
// matches. Paths, unlike titles, are compared without regard to case.
TEST_F(NifCatalogueTest, FindByTitleCountsCaseAndTakesTheFirst) {
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\A.NIF", "title = Same Card\n[A]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\B.NIF", "title = Same Card\n[B]\n");
  AdapterNifCatalogue catalogue(cd);
  AdapterNifEntry* found = catalogue.FindByTitle("Same Card");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetFileName(), "A.NIF");
  EXPECT_EQ(catalogue.CursorIndex(), 0);
  EXPECT_EQ(catalogue.FindByTitle("same card"), nullptr);
  EXPECT_EQ(catalogue.CursorIndex(), -1);
  EXPECT_EQ(catalogue.FindByPath("e:\\hne\\nifs\\macs\\b.nif")->title, "Same Card");
}

TEST_F(NifCatalogueTest, AppendAndRemoveAt) {
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\A.NIF", "title = A\n[A]\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\B.NIF", "title = B\n[B]\n");
  AdapterNifCatalogue catalogue(cd);
  catalogue.First();
  // Count() is one past the last index, so nothing is removed, yet the cursor that First had set
  // is lost.
  EXPECT_FALSE(catalogue.RemoveAt(catalogue.Count()));
  EXPECT_EQ(catalogue.Count(), 2);
  EXPECT_EQ(catalogue.CursorIndex(), -1);

  // The new entry goes to the end and becomes the current one. Its path is in the list already,
  // and it is added all the same.
  catalogue.Append(std::make_unique<AdapterNifEntry>("E:\\HNE\\NIFS\\MACS\\A.NIF"));
  EXPECT_EQ(catalogue.Count(), 3);
  EXPECT_EQ(catalogue.CursorIndex(), 2);
  EXPECT_EQ(catalogue.Current()->title, "A");
  EXPECT_TRUE(catalogue.RemoveAt(0));
  EXPECT_EQ(catalogue.GetAt(0)->title, "B");
}

TEST_F(NifCatalogueTest, EntryNamesAndRereading) {
  machine.WriteFile("C:\\X\\ONE.NIF", "title = One\n[S]\n");
  machine.WriteFile("C:\\X\\TWO.NIF", "title = Two\n[S]\n");
  NifCatalogueEntry entry("C:\\X\\ONE.NIF");
  EXPECT_EQ(entry.title, "One");
  entry.Read("C:\\X\\TWO.NIF");
  EXPECT_EQ(entry.title, "Two");
  EXPECT_EQ(entry.path, "C:\\X\\TWO.NIF");
  // A name without a directory is its own file name. The failed read also clears the title left by
  // TWO.NIF.
  entry.Read("NOPATH.NIF");
  EXPECT_EQ(entry.GetFileName(), "NOPATH.NIF");
  EXPECT_EQ(entry.valid, 0);
  EXPECT_EQ(entry.title, "");
}

// The numbers run from 1000 to 1499, all four digits wide, so the files sort in the order of their
// cards and index 499 has to be Card 499.
TEST_F(NifCatalogueTest, FiveHundredFilesAllListed) {
  for (int i = 0; i < 500; ++i)
    machine.WriteFile("E:\\HNE\\NIFS\\MACS\\N" + std::to_string(1000 + i) + ".NIF",
                      "title = Card " + std::to_string(i) + "\n[S]\n");
  AdapterNifCatalogue catalogue(cd);
  ASSERT_EQ(catalogue.Count(), 500);
  EXPECT_EQ(catalogue.GetAt(499)->title, "Card 499");
}

}  // namespace
