/*
 * Feeds NIF text to the parser and checks what lands in the NifFile, in its parameters and in the
 * keywords of the adapter or protocol node that owns it. The early tests hand literal text to
 * Parse; later ones write files on a TempMachine and go through ParseNifFile or LoadNif, so
 * directory choice is covered too. The closing group checks the shared text buffer and the file
 * search. The published machine object, the source drive and those buffers outlive a single
 * NifFile, so tests that rely on their starting state reset them.
 */
#include "network/nif_file.h"

#include <gtest/gtest.h>

#include "core/computer_obj.h"
#include "core/trace_log.h"
#include "core/transport_source.h"
#include "network/adapter_node.h"
#include "network/nif_text_buffer.h"
#include "network/protocol_node.h"
#include "platform/host_errors.h"
#include "products/kelt_product.h"
#include "platform/text.h"
#include "support/product_machine.h"
#include "support/temp_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Parsing adds to whatever the NifFile already holds, so a test that wants a clean result passes a
// fresh one. Owner fields such as nifName must be set before this call, because they decide what
// becomes a keyword.
void Parse(const std::string& text, NifFile& nif) { ParseNifText(platform::SplitLines(text), nif); }

// An absent key gives "<missing>", so it can't be mistaken for a keyword that is present with an
// empty value, as NAMES is when it has no default.
std::string Value(const KeywordList& keywords, const std::string& key) {
  const KeywordEntry* entry = keywords.Find(key);
  return entry ? entry->value() : "<missing>";
}

// The first section bears the name of the driver's own NIF file, the second is an ordinary
// parameter. Blanks inside the quoted display and around the range dash are there to be removed by
// the parser.
const char kSessionsNif[] =
    "title = NetBEUI over the wire\n"
    "drivername = NETBEUI$\n"
    "[NETBEUI]\n"
    "type = none\n"
    "[SESSIONS]\n"
    "display = \"  Maximum sessions \"\n"
    "type = decimal\n"
    "range = 1 - 254\n"
    "default = 32\n";

TEST(NifFileTest, ProtocolParameterDefaultLandsInTheOwnersKeywords) {
  ProtocolNode protocol;
  protocol.nifName = "NETBEUI.NIF";
  Parse(kSessionsNif, protocol.nif);

  // Index 0 is the driver's own section NETBEUI, so SESSIONS sits at index 1.
  ASSERT_EQ(protocol.nif.GetParameterCount(), 2);
  NifParameter* sessions = protocol.nif.GetParameter(1);
  EXPECT_EQ(sessions->keyword, "SESSIONS");
  // The quotes are taken off first and the blanks inside them are trimmed afterwards.
  EXPECT_EQ(sessions->display, "Maximum sessions");
  EXPECT_EQ(sessions->displayGiven, 1);
  EXPECT_EQ(sessions->type, "decimal");
  EXPECT_EQ(sessions->range, "1-254");
  // The single blank is what a new parameter starts with: with an owner present, 32 goes to the
  // owner's keyword and the parameter's own field stays as it was.
  EXPECT_EQ(sessions->defaultValue, " ");
  EXPECT_EQ(Value(protocol.keywords, "SESSIONS"), "32");
  EXPECT_EQ(protocol.nif.sectionSeen, 1);
  EXPECT_EQ(protocol.title, "NetBEUI over the wire");
  EXPECT_EQ(protocol.nif.title, "NetBEUI over the wire");
  EXPECT_FALSE(protocol.nif.IsDamaged());
}

TEST(NifFileTest, DriversOwnSectionIsAParameterButNoKeyword) {
  ProtocolNode protocol;
  protocol.nifName = "NETBEUI.NIF";
  // NAMES has a header and no lines under it. The header alone creates the keyword, with an empty
  // value, which a later default line would fill.
  Parse(kSessionsNif + std::string("[NAMES]\n"), protocol.nif);

  EXPECT_EQ(protocol.nif.GetParameter(0)->keyword, "NETBEUI");
  // The own section is recognised by the stem of nifName: NETBEUI.NIF matches [NETBEUI]. It still
  // takes a place in the parameter list, so parameter indexes and keyword positions differ.
  EXPECT_EQ(protocol.keywords.Find("NETBEUI"), nullptr);
  EXPECT_EQ(Value(protocol.keywords, "NAMES"), "");
  // DriverName, SESSIONS, NAMES in the order of the file.
  std::vector<std::string> keys;
  for (const KeywordEntry& entry : protocol.keywords) keys.push_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"DriverName", "SESSIONS", "NAMES"}));
}

TEST(NifFileTest, WithoutOwnerTheDefaultStaysInTheParameter) {
  NifFile nif;
  Parse(kSessionsNif, nif);
  // A NifFile that isn't part of a node has no keywords to write to, so the parameter itself must
  // hold the default.
  EXPECT_EQ(nif.GetParameter(1)->defaultValue, "32");
  EXPECT_EQ(nif.driverName, "NETBEUI$");
  EXPECT_EQ(nif.OwnerKeywords(), nullptr);
  EXPECT_EQ(nif.OwnerNifName(), "");
}

TEST(NifFileTest, DriverNameBeforeAnySectionAndDefaultWithoutParameter) {
  ProtocolNode protocol;
  // The default line comes before any section, so there is no parameter to receive it and it is
  // dropped. The driver name needs no section and becomes the single keyword.
  Parse("default = 7\ndrivername = ABC$\n", protocol.nif);
  EXPECT_EQ(protocol.nif.driverName, "ABC$");
  EXPECT_EQ(Value(protocol.keywords, "DriverName"), "ABC$");
  EXPECT_EQ(protocol.keywords.Count(), 1);
  EXPECT_EQ(protocol.nif.GetParameterCount(), 0);
}

// Both nodes start with a driver name keyword, and both parses record NEW$ in driverName. Only the
// adapter's keyword is overwritten; the protocol's stays OLD$. Keys are matched without regard to
// case, so "drivername" is found as "DriverName" and no second entry appears.
TEST(NifFileTest, ProtocolKeepsItsDriverNameAdapterTakesTheNewOne) {
  ProtocolNode protocol;
  protocol.keywords.Append("drivername", "OLD$");
  Parse("drivername = NEW$\n", protocol.nif);
  EXPECT_EQ(Value(protocol.keywords, "DriverName"), "OLD$");
  EXPECT_EQ(protocol.nif.driverName, "NEW$");

  AdapterNode adapter;
  adapter.keywords.Append("drivername", "OLD$");
  Parse("drivername = NEW$\n", adapter.nif);
  EXPECT_EQ(Value(adapter.keywords, "DriverName"), "NEW$");
  EXPECT_EQ(adapter.keywords.Count(), 1);
}

TEST(NifFileTest, TitleGoesToTheOwningAdapter) {
  AdapterNode adapter;
  adapter.nifName = "ABC.NIF";
  // No drivername line is given, which shows that [ABC] is left out of the keywords because of
  // nifName "ABC.NIF" alone.
  Parse("Title = \"Fast Ethernet Card\"\n[ABC]\n[IRQ]\ndefault = 5\n", adapter.nif);
  EXPECT_EQ(adapter.title, "Fast Ethernet Card");
  EXPECT_EQ(adapter.nif.OwnerNifName(), "ABC.NIF");
  EXPECT_EQ(Value(adapter.keywords, "IRQ"), "5");
  EXPECT_EQ(adapter.keywords.Find("ABC"), nullptr);
}

// The name becomes part of the test's name, for which gtest accepts only letters and digits,
// without blanks. The text is placed between two section headers.
struct SetCase {
  const char* name;
  const char* text;
  const char* expected;
};

class NifSetTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(NifSetTest, ReadsTheAllowedValues) {
  NifFile nif;
  // [Y] follows the set directly. A set that read one line too many would consume this header and
  // leave one parameter instead of two.
  Parse(std::string("[X]\n") + GetParam().text + "[Y]\n", nif);
  ASSERT_EQ(nif.GetParameterCount(), 2) << "the set swallowed the next section";
  EXPECT_EQ(nif.GetParameter(0)->set, GetParam().expected);
  // Reading a set leaves two blanks in the range, while a new parameter's range is empty.
  EXPECT_EQ(nif.GetParameter(0)->range, "  ");
  EXPECT_FALSE(nif.IsDamaged());
}

// A trailing comma carries the set on to the next line that isn't empty: "1,2," then an empty line
// then "3" gives "1, 2, 3". In the quoted two-line case the break after the comma leaves two
// blanks, giving "AUTO,  FULL".
INSTANTIATE_TEST_SUITE_P(
    Sets, NifSetTest,
    ::testing::Values(
        SetCase{"OneLine", "set = 1,2,3\n", "1, 2, 3"},
        SetCase{"EmptyLineSkippedAfterComma", "set = 1,2,\n\n3\n", "1, 2, 3"},
        SetCase{"BlanksAfterTrailingComma", "set = 1,2,   \n   3\n", "1, 2, 3"},
        SetCase{"QuotedWords", "set = \"yes\",\"no\"\n", "yes, no"},
        SetCase{"SeveralContinuations", "set = A,\nB,\n\nC\n", "A, B, C"},
        SetCase{"QuotedOverTwoLines", "set = \"AUTO,\nFULL\"\n", "AUTO,  FULL"}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(NifFileTest, SetEndingInACommaAtTheEndOfTheFileKeepsWhatWasRead) {
  NifFile nif;
  // The comma asks for another line, but only an empty one is left. The set ends there as "1, 2,",
  // with its comma and without a blank after it.
  Parse("[X]\nset = 1,2,\n\n", nif);
  EXPECT_EQ(nif.GetParameter(0)->set, "1, 2,");
}

TEST(NifFileTest, QuotedHelpOverTwoLinesIsJoinedByALineFeed) {
  NifFile nif;
  // The first line holds one quote, so the value stays open until the quote at the end of the
  // second. The type line must then be read as a keyword of its own and not as more help text.
  Parse("[X]\nhelp = \"The first line\nand the second.\"\ntype = decimal\n", nif);
  EXPECT_EQ(nif.GetParameter(0)->help, "The first line\nand the second.");
  EXPECT_EQ(nif.GetParameter(0)->type, "decimal");
}

TEST(NifFileTest, ContinuationLineWithTwoQuotesKeepsThemAndGoesOn) {
  NifFile nif;
  Parse("[X]\nhelp = \"Say \"yes\" or\nnot.\"\ntype = string\n", nif);
  // The first line has three quotes: odd, so the value goes on.
  EXPECT_EQ(nif.GetParameter(0)->help, "Say  yes  or\nnot.");
  NifFile second;
  // The middle line has two quotes, which don't close the value and are kept as written. In the
  // first line of a value, inner quotes turn into blanks instead, as in "Say  yes  or". A
  // continuation line with a single quote, here the last, ends the value.
  Parse("[X]\nhelp = \"One\nthe \"word\" here\nend\"\ntype = string\n", second);
  EXPECT_EQ(second.GetParameter(0)->help, "One\nthe \"word\" here\nend");
  EXPECT_EQ(second.GetParameter(0)->type, "string");
}

TEST(NifFileTest, UnclosedQuoteMarksTheFileDamagedAndSwallowsNothing) {
  ProtocolNode protocol;
  // The help value opens on the third line of the text and no later line closes it. Reading then
  // goes back to the line after it, so [Y] and its two lines are parsed as usual. The value keeps
  // only the text of its first line.
  Parse("title = Card\n[X]\nhelp = \"never closed\n[Y]\ntype = decimal\ndefault = 4\n", protocol.nif);
  NifFile& nif = protocol.nif;
  EXPECT_TRUE(nif.IsDamaged());
  EXPECT_EQ(nif.parseErrorId, kNifUnclosedQuoteText);
  EXPECT_EQ(nif.parseErrorLine, 3);
  EXPECT_EQ(nif.title, "Card");
  ASSERT_EQ(nif.GetParameterCount(), 2);
  EXPECT_EQ(nif.GetParameter(0)->help, "never closed");
  EXPECT_EQ(nif.GetParameter(1)->type, "decimal");
  EXPECT_EQ(Value(protocol.keywords, "Y"), "4");

  TempMachine machine;
  std::string text = nif.DescribeDamage("C:\\MACS\\X.NIF");
  EXPECT_NE(text.find("C:\\MACS\\X.NIF"), std::string::npos) << text;
  EXPECT_NE(text.find("3"), std::string::npos) << text;
  // A NifFile without damage gives an empty description.
  EXPECT_EQ(NifFile().DescribeDamage("C:\\MACS\\X.NIF"), "");
}

TEST(NifFileTest, UnclosedQuoteInASetEndsTheSetAtItsLine) {
  NifFile set;
  // The quote opens with the set and stays open, so the set keeps "A," from its own line. B is
  // then read as an ordinary line without an equals sign and has no effect, and [Y] is still
  // found.
  Parse("[X]\nset = \"A,\nB\n[Y]\n", set);
  EXPECT_EQ(set.parseErrorId, kNifUnclosedQuoteText);
  EXPECT_EQ(set.parseErrorLine, 2);
  EXPECT_EQ(set.GetParameter(0)->set, "A,");
  EXPECT_EQ(set.GetParameterCount(), 2);

  NifFile second;
  Parse("[X]\nset = 1,\n\"2\n[Y]\n", second);
  // Here the set starts on the second line and goes on because of its comma, while the quote opens
  // on the third. The recorded line is the one with the open quote, not the one where the set
  // began.
  EXPECT_EQ(second.parseErrorLine, 3);
  EXPECT_EQ(second.GetParameter(0)->set, "1, 2");
  EXPECT_EQ(second.GetParameterCount(), 2);
}

TEST(NifFileTest, OnlyTheFirstDamageIsKept) {
  NifFile nif;
  // Three quotes close nothing: both values are open to the end of the file.
  Parse("[X]\nhelp = \"open\n[Y]\nhelp = \"a\"b\"\n", nif);
  // If a line with three quotes could close the first help value, no error would be recorded for
  // it. The second value is open as well, but its later position doesn't replace the first.
  EXPECT_EQ(nif.parseErrorId, kNifUnclosedQuoteText);
  EXPECT_EQ(nif.parseErrorLine, 2);
}

TEST(NifFileTest, FileSectionNamesTheDriverFile) {
  NifFile nif;
  // Inside a file section only the name is taken over; the path line has no effect on the result.
  // SESSIONS therefore becomes parameter 0.
  Parse("[FILE]\nname = NETBEUI.MUR\npath = ZOVCOM\n[SESSIONS]\n", nif);
  EXPECT_EQ(nif.driverFile, "NETBEUI.MUR");
  // No parameter for the file section.
  ASSERT_EQ(nif.GetParameterCount(), 1);
  EXPECT_EQ(nif.GetParameter(0)->keyword, "SESSIONS");
  EXPECT_FALSE(nif.IsDamaged());

  NifFile skipping;
  // This spelling of the header is accepted as a file section too. Other lines before the name are
  // skipped, the key is matched in any case, and blanks around key and value are removed.
  Parse("[File_Section]\ncomment = skipped\n  Name =  ABC.MUR \n", skipping);
  EXPECT_EQ(skipping.driverFile, "ABC.MUR");
}

// A file section without a "name" line leaves the driver file empty; the file is as sound
// as any other.
TEST(NifFileTest, FileSectionWithoutANameLeavesTheDriverFileEmptyAndSwallowsNothing) {
  NifFile last;
  // The search for a name runs to the end of the text without finding one, which isn't damage.
  Parse("[SESSIONS]\n[FILE]\npath = X\n", last);
  EXPECT_EQ(last.driverFile, "");
  EXPECT_FALSE(last.IsDamaged());
  EXPECT_EQ(last.GetParameterCount(), 1);

  ProtocolNode protocol;
  // The search has to stop at [NAMES] and leave that header unread; otherwise the parameter, its
  // display and its default of 8 would be lost.
  Parse("[FILE]\npath = X\n[NAMES]\ndisplay = Names\ndefault = 8\n", protocol.nif);
  EXPECT_EQ(protocol.nif.driverFile, "");
  EXPECT_FALSE(protocol.nif.IsDamaged());
  ASSERT_EQ(protocol.nif.GetParameterCount(), 1);
  EXPECT_EQ(protocol.nif.GetParameter(0)->display, "Names");
  EXPECT_EQ(Value(protocol.keywords, "NAMES"), "8");
}

TEST(NifFileTest, KeywordTable) {
  NifFile nif;
  // Covers keys on both sides of a section header, plus lines that must change nothing: an unknown
  // key, a lone equals sign and a line without one. Of the two copyfile lines the result shows
  // only the last.
  Parse("nobind = YES\n"
        "copyfile = before.any\n"
        "[X]\n"
        "step = 2\n"
        "scope = global\n"
        "strlength = 12 chars\n"
        "virtual = yes\n"
        "range = 5\n"
        "unknown = ignored\n"
        "=\n"
        "no equals sign here\n"
        "copyfile = A.DLL, B.DLL",  // a last line without a line end is read
        nif);
  EXPECT_EQ(nif.noBind, 1);
  const NifParameter* x = nif.GetParameter(0);
  EXPECT_EQ(x->step, "2");
  EXPECT_EQ(x->scope, "global");
  // Only the leading number of "12 chars" counts.
  EXPECT_EQ(x->strLength, 12);
  EXPECT_EQ(x->isVirtual, 1);
  EXPECT_EQ(x->range, "5-");
  EXPECT_EQ(nif.copyFiles, "A.DLL, B.DLL");
}

TEST(NifFileTest, StrLengthTooLargeForItsFieldSetsNoLimit) {
  NifFile nif;
  // The second number is 2 to the power of 32 plus 1 and would turn into a limit of 1 if it were
  // cut to 32 bits. Numbers that don't fit give 0 instead, the same as text without digits.
  Parse("[X]\nstrlength = 99999999999999999999999\n[Y]\nstrlength = 4294967297\n[Z]\nstrlength = none\n", nif);
  EXPECT_EQ(nif.GetParameter(0)->strLength, 0);
  EXPECT_EQ(nif.GetParameter(1)->strLength, 0);
  EXPECT_EQ(nif.GetParameter(2)->strLength, 0);
}

TEST(NifFileTest, HeaderNamesLoseTheirBracketsOnly) {
  NifFile nif;
  // Doubled brackets are stripped on both sides. An empty header still makes a parameter, with an
  // empty keyword, and a line starting with a blank is no header, so the count is two.
  Parse("[[Two Words]]\n[]\n [NOT A HEADER]\n", nif);
  ASSERT_EQ(nif.GetParameterCount(), 2);
  EXPECT_EQ(nif.GetParameter(0)->keyword, "Two Words");
  EXPECT_EQ(nif.GetParameter(1)->keyword, "");
}

TEST(NifFileTest, ASecondParseAppends) {
  NifFile nif;
  // The parser doesn't clear its target: A from the first call is still there after the second.
  Parse("[A]\n", nif);
  Parse("[B]\n", nif);
  EXPECT_EQ(nif.GetParameterCount(), 2);
}

// Blanks go, and a range without a dash gets one at its end: "  7  " becomes "7-". Even an empty
// range becomes "-". Text that already has dashes gets no further one.
TEST(NifFileTest, NormaliseRangeTable) {
  EXPECT_EQ(NormaliseRange("1 - 254"), "1-254");
  EXPECT_EQ(NormaliseRange("  7  "), "7-");
  EXPECT_EQ(NormaliseRange("1-2-3"), "1-2-3");
  EXPECT_EQ(NormaliseRange(""), "-");
}

TEST(NifFileTest, StreamNeverReadsPastTheEnd) {
  NifLineStream stream({"more"});
  // Looking for the closing quote uses up "more", finds none and puts the position back, so the
  // next ReadLine returns that line again.
  EXPECT_EQ(ReadNifValue("\"open", stream), "open");
  EXPECT_EQ(stream.ReadLine(), "more");  // read again after the unclosed quote
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ(stream.ReadLine(), "");
  EXPECT_EQ(stream.PeekLine(), "");
  // The stream has one line, so position 5 lies beyond it and must count as the end.
  stream.Rewind(5);
  EXPECT_TRUE(stream.AtEnd());
}

// Names no transport drive, so lookups with these values use the CD and then the tables on the
// configuration drive. A test that wants the installed transport sets those fields itself.
NifDirectories CdDirectories() {
  NifDirectories d;
  d.cdDrive = 'E';
  d.configDrive = 'D';
  d.sourceDrive = 'E';
  return d;
}

TEST(NifFileTest, LoadNifFallsBackToTheTablesDirectory) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\OTHER.NIF", "title = Other\n[OTHER]\n");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\ABC.NIF", "title = From the tables\n[IRQ]\ndefault = 3\n");

  AdapterNode adapter;
  adapter.nifName = "ABC.NIF";
  // The CD's MACS directory exists but lacks ABC.NIF, so the lookup moves on to the tables on
  // drive D. MACS is used because the owner is an adapter.
  EXPECT_TRUE(LoadNif("ABC.NIF", adapter.nif, CdDirectories()));
  EXPECT_EQ(adapter.title, "From the tables");
  EXPECT_EQ(Value(adapter.keywords, "IRQ"), "3");

  AdapterNode cd;
  // The name is given in lower case and still finds OTHER.NIF on the CD.
  EXPECT_TRUE(LoadNif("other.nif", cd.nif, CdDirectories()));
  EXPECT_EQ(cd.title, "Other");
}

TEST(NifFileTest, LoadNifTakesTheTransportDirectoriesWhenConfigured) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("C:\\ZOVCOM\\PROTOCOL\\NETBEUI.NIF", "title = Installed\n");
  machine.WriteFile("E:\\HNE\\NIFS\\PROTOCOL\\NETBEUI.NIF", "title = From CD\n");
  NifDirectories d = CdDirectories();
  // The same NIF lies on both drives under different titles, so the title tells which copy was
  // opened: the one installed on C wins over the CD.
  d.transportConfigured = true;
  d.transportDrive = 'C';

  ProtocolNode protocol;
  EXPECT_TRUE(LoadNif("NETBEUI.NIF", protocol.nif, d));
  EXPECT_EQ(protocol.title, "Installed");

  ProtocolNode missing;
  EXPECT_FALSE(LoadNif("NONE.NIF", missing.nif, d));
  EXPECT_EQ(missing.nif.title, "");
  EXPECT_EQ(missing.nif.GetParameterCount(), 0);
}

TEST(NifFileTest, LoadNifOpensNothingOutsideTheNifDirectories) {
  TempMachine machine;
  machine.AddDrive('D');
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("E:\\HNE\\NIFS\\SECRET.NIF", "title = Outside\n");
  machine.WriteFile("E:\\HNE\\NIFS\\MACS\\SUB\\X.NIF", "title = Below\n");
  // SECRET.NIF and SUB\X.NIF do exist, so these names fail because they contain a path, not
  // because the file is absent. The empty name and ".." would lead to a directory. A plain file
  // name is required.
  for (const char* name : {"..\\SECRET.NIF", "SUB\\X.NIF", "SUB/X.NIF", "E:\\HNE\\NIFS\\SECRET.NIF", "", ".."}) {
    AdapterNode adapter;
    EXPECT_FALSE(LoadNif(name, adapter.nif, CdDirectories())) << name;
    EXPECT_EQ(adapter.title, "") << name;
  }
}

TEST(NifFileTest, ParseNifFileOfAMissingFileChangesNothing) {
  TempMachine machine;
  ProtocolNode protocol;
  EXPECT_FALSE(ParseNifFile("C:\\NOWHERE\\X.NIF", protocol.nif));
  EXPECT_EQ(protocol.keywords.Count(), 0);
  EXPECT_EQ(protocol.nif.sectionSeen, 0);
}

TEST(NifFileTest, CarriageReturnsAreDropped) {
  TempMachine machine;
  // If the carriage returns stayed, the title would compare as "Card" plus one more character and
  // the header lines would not end in their bracket.
  machine.WriteFile("C:\\A.NIF", "title = Card\r\n[IRQ]\r\ndefault = 5\r\n[FILE]\r\nname = A.MUR\r\n");
  NifFile nif;
  ASSERT_TRUE(ParseNifFile("C:\\A.NIF", nif));
  EXPECT_EQ(nif.title, "Card");
  EXPECT_EQ(nif.GetParameter(0)->defaultValue, "5");
  EXPECT_EQ(nif.driverFile, "A.MUR");
}

// The run's machine object names the CD and configuration drives.
TEST(NifFileTest, LoadNifOfTheRunAsksTheMachineObject) {
  TempMachine machine;
  ResetTraceLog();
  machine.AddDrive('D', "FAT");
  machine.AddDrive('E', "CDFS");
  machine.WriteFile("E:\\INFO\\VQ", "CD\n");
  machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
  machine.WriteFile("E:\\HNE\\NIFS\\PROTOCOL\\NETBEUI.NIF", "title = From CD\n");
  machine.WriteFile("D:\\ZOVINST\\TABLES\\ZOVCOM\\MACS\\ABC.NIF", "title = From the tables\n");

  ProtocolNode before;
  // The NIF is already on the CD at this point. The lookup fails only because LoadNif without
  // directories takes its drives from the published machine object.
  EXPECT_FALSE(LoadNif("NETBEUI.NIF", before.nif));  // no machine object yet: no drives

  const char* argv[] = {"/build/velmorad", "-NS", nullptr};
  // Must come after the drives and files are set up. Ownership of the object passes to the shared
  // slot, from which CurrentNifDirectories then gets E as CD and D as configuration drive.
  PublishComputerObj(std::make_unique<ComputerObj>(2, argv));
  NifDirectories d = CurrentNifDirectories();
  EXPECT_EQ(d.cdDrive, 'E');
  EXPECT_EQ(d.configDrive, 'D');
  EXPECT_FALSE(d.transportConfigured);
  EXPECT_EQ(d.sourceDrive, 'E');

  ProtocolNode protocol;
  EXPECT_TRUE(LoadNif("NETBEUI.NIF", protocol.nif));
  EXPECT_EQ(protocol.title, "From CD");
  AdapterNode adapter;
  EXPECT_TRUE(LoadNif("ABC.NIF", adapter.nif));
  EXPECT_EQ(adapter.title, "From the tables");
  // Empties the shared slot again, so a later test can start without a machine object as this one
  // did.
  DeleteComputerObj();
  ResetTraceLog();
}

class InstalledTransportNifTest : public ProductTest {};

// The loading job looks up NIF files while the window thread may take the transport off its
// drive: an installed transport's files stay where the run found it.
TEST_F(InstalledTransportNifTest, AnInstalledTransportsNifFilesStayOnItsDriveWhileItIsPlaced) {
  ConfigObject* config = PublishConfig();
  config->keltProduct->ApplyInstalledLevel(LevelRecord('C', 0x51, 0x00, 0x00));
  ASSERT_TRUE(IsTransportInstalledAndConfigured());
  sourceDrive() = 'C';
  // Takes the transport off its drive after it was found installed on C. The directories must
  // still name C, which the two checks below confirm.
  config->keltProduct->SetDrive(nullptr);
  NifDirectories d = CurrentNifDirectories();
  EXPECT_EQ(d.transportDrive, 'C');
  EXPECT_EQ(d.AdapterDirectory(), "C:\\ZOVCOM\\MACS\\");
  // The source drive is shared state reached by reference, so it is put back for the tests that
  // follow.
  sourceDrive() = '\0';
}

// The whole-file readers and the title taken from the shared text.

struct TitleCase {
  const char* text;
  // No value means that no title keyword was found; an empty string means that one was found with
  // nothing usable after it.
  std::optional<std::string> expected;
};

TEST(NifTextBufferTest, TitleExtraction) {
  TempMachine machine;
  // Titles come back in capitals. In TITLE="Abc Card" the offsets are T 0, = 5, the quote 6, A 7
  // and b 8, so the result starts at b. "TITLE =" is only 7 long, which leaves an empty title.
  const TitleCase cases[] = {
      {"TITLE = \"Fast Ethernet\"\r\nDRIVERNAME = X$\r\n", "FAST ETHERNET"},
      {"Title = Token Card\r\nx", "TOKEN CARD"},
      {"Title = Token Card\nx", "TOKEN CARD"},        // a bare line feed ends it too
      {"TITLE=\"Abc Card\"\r\n", "BC CARD"},          // the title starts 8 after TITLE
      {"TITLE = no end", "NO END"},
      {"TITLE", ""},
      {"TITLE =", ""},
      {"drivername = X$\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const TitleCase& c : cases) {
    machine.WriteFile("C:\\T.NIF", c.text);
    // Extraction works on the shared buffer, so each case has to be read in successfully before
    // its title is checked.
    ASSERT_EQ(ReadFileIntoBuffer("C:\\T.NIF"), 0);
    EXPECT_EQ(ExtractTitleFromBuffer(), c.expected) << c.text;
  }
}

TEST(NifTextBufferTest, FailedReadKeepsThePreviousText) {
  TempMachine machine;
  machine.WriteFile("C:\\T.NIF", "title = kept\n");
  ASSERT_EQ(ReadFileIntoBuffer("C:\\T.NIF"), 0);
  // A failed read reports a non-zero code and leaves the buffer alone, so a caller that ignores
  // the code would go on with the earlier file's text.
  EXPECT_NE(ReadFileIntoBuffer("C:\\MISSING.NIF"), 0);
  EXPECT_NE(CacheProtocolIniText("C:\\MISSING.INI"), 0);
  EXPECT_EQ(sharedTextBuffer(), "title = kept\n");
  EXPECT_EQ(ReadFileIntoBuffer("C:\\"), platform::kAccessDenied);
}

TEST(NifTextBufferTest, FindMatchingFilesKeepsEveryName) {
  TempMachine machine;
  ResetNifTextBuffers();
  machine.MakeDirectory("C:\\EMPTY");
  EXPECT_EQ(FindMatchingFiles("C:\\EMPTY\\*.NIF"), 0);

  std::string longName(120, 'N');
  machine.WriteFile("C:\\MANY\\" + longName + ".NIF", "");
  // Counting from 1000 keeps the numbers at four digits, so order by text equals order by number
  // and F1000 comes first.
  for (int i = 0; i < 500; ++i) machine.WriteFile("C:\\MANY\\F" + std::to_string(1000 + i) + ".NIF", "");
  machine.WriteFile("C:\\MANY\\README.TXT", "");
  machine.MakeDirectory("C:\\MANY\\DIR.NIF");
  // 500 short names and the long one match. The text file has another extension and DIR.NIF is a
  // directory, so neither counts. The pattern is in lower case on purpose.
  ASSERT_EQ(FindMatchingFiles("C:\\MANY\\*.nif"), 501);
  EXPECT_EQ(matchingFileNames().front(), "F1000.NIF");
  EXPECT_EQ(matchingFileNames().back(), longName + ".NIF");

  EXPECT_EQ(FindMatchingFiles("C:\\EMPTY\\*.NIF"), 0);
  // A search without matches returns 0 but keeps the previous list, so the returned count, not the
  // list, tells whether something was found.
  EXPECT_EQ(matchingFileNames().size(), 501u);
}

}  // namespace
