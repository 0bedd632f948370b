/*
 * Checks how PROTOCOL.INI text turns into an image of sections and keywords, and how that image is
 * then searched, changed and walked. Most tests parse a text or add sections by hand and compare
 * the result through Dump, which prints the image in one fixed form. Lookups ignore case, and a
 * repeated name leads to the first section that carries it. The image also holds a cursor that
 * finding or parsing sets and the Next calls move on, so the order of calls inside a test matters.
 */
#include "network/protocol_ini_image.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "network/binding_model.h"
#include "network/protocol_ini_reader.h"
#include "support/temp_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

// Sections as "[name]" followed by "key=value" lines, one a line.
std::string Dump(const ProtocolIniImage& image) {
  std::string text;
  for (const ProtocolIniSection& section : image) {
    text += "[" + section.name() + "]\n";
    // The equals sign is printed even when the value is empty, so a key alone shows as "solo=",
    // and a key that itself contains the sign shows as "key=value=".
    for (const KeywordEntry& entry : section.keywords()) text += entry.key() + "=" + entry.value() + "\n";
  }
  return text;
}

// One text with the status and the dumped image it must give. The name becomes part of the test's
// name, where the test library wants it unique and made of letters, digits and underscores.
struct ReadCase {
  const char* name;
  std::string text;
  int status;
  std::string image;
};

class ProtocolIniReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProtocolIniReaderTest, ReadsTheTextIntoTheImage) {
  const ReadCase& c = GetParam();
  ProtocolIniImage image;
  EXPECT_EQ(ParseProtocolIniText(c.text, image), c.status);
  // Compared for failing texts too: a 537 keeps all that was read before the refused keyword, and
  // nothing after it.
  EXPECT_EQ(Dump(image), c.image);
}

// Words end at white space, not at the equals sign. So "key = value" gives the key "key", while
// "key=value" is one word and becomes a key with an empty value. With "x = a = b" just the first
// sign is dropped and the value is "a = b". A key under a repeated header joins the first section
// of that name, yet the header still adds an empty section, which is why "[A]" appears twice in
// one dump. A key with a control or non-ASCII character is dropped with its whole line, and the
// status stays 0.
const ReadCase kReadCases[] = {
    {"EmptyFile", "", 0, ""},
    {"OnlyWhiteSpace", " \n\t\n", 0, ""},
    {"Comments", "; the protocol manager\n[PROT_MAN]\n; DriverName = X\n   DriverName = PROTMAN$\n", 0,
     "[PROT_MAN]\nDriverName=PROTMAN$\n"},
    {"HeaderWithCommentAfterIt", "[ABC_nif] ; first adapter\nIRQ = 3\n", 0, "[ABC_nif]\nIRQ=3\n"},
    {"HeaderWithKeywordAfterIt", "[ABC_nif] IRQ = 3\n", 0, "[ABC_nif]\nIRQ=3\n"},
    {"BlanksAroundTheEqualsSign", "[A]\nkey = value\n", 0, "[A]\nkey=value\n"},
    {"KeywordWrittenAsOneWord", "[A]\nkey=value\n", 0, "[A]\nkey=value=\n"},
    {"ValueHoldingEqualsSigns", "[A]\nx = a = b\n", 0, "[A]\nx=a = b\n"},
    {"ValueWithInnerBlanksAndCommas", "[A]\nBindings =  ABC_nif , XYZ_nif  \n", 0,
     "[A]\nBindings=ABC_nif , XYZ_nif\n"},
    {"KeyWithoutValue", "[A]\nsolo\n", 0, "[A]\nsolo=\n"},
    {"ValueWithoutEqualsSign", "[A]\nkey value words\n", 0, "[A]\nkey=value words\n"},
    {"QuotedValuesKeepTheirQuotes", "[A]\nName = \"ABC  adapter\"\n", 0, "[A]\nName=\"ABC  adapter\"\n"},
    {"CrLfLineEnds", "[A]\r\nkey = value\r\nother = 2\r\n", 0, "[A]\nkey=value\nother=2\n"},
    {"LastLineWithoutLineEnd", "[A]\nkey = value", 0, "[A]\nkey=value\n"},
    {"LastHeaderWithoutLineEnd", "[A]\n[B]", 0, "[A]\n[B]\n"},
    {"LastKeyWithoutLineEnd", "[A]\nsolo", 0, "[A]\nsolo=\n"},
    {"ControlCharacterWordIsSkipped", "[A]\n\x1a\nkey = 1\n", 0, "[A]\nkey=1\n"},
    {"KeyWithAControlCharacterTakesItsLine", "[A]\nK\x01y = 5\nnext = 2\n", 0, "[A]\nnext=2\n"},
    {"NonAsciiKeyTakesItsLine", "[A]\nK\xc3\xa9 = 5 = 6\nnext = 2\n", 0, "[A]\nnext=2\n"},
    {"LongCommentIsDroppedWhole", "[A]\n;" + std::string(400, 'x') + " key = 1\nnext = 2\n", 0,
     "[A]\nnext=2\n"},
    {"BracketsAreStrippedFromTheName", "[[A]]\nk = 1\n", 0, "[A]\nk=1\n"},
    {"KeyBeforeAnySection", "key = 1\n[A]\nother = 2\n", 537, ""},
    {"KeptWhatWasReadBeforeTheRejectedKey", "[A]\nfirst = 1\nstray = 2\n[B]\nx = 1\nX = 2\ny = 3\n", 537,
     "[A]\nfirst=1\nstray=2\n[B]\nx=1\n"},
    {"SameKeyTwiceInAnotherCase", "[A]\nkey = 1\nKEY = 2\nlater = 3\n", 537, "[A]\nkey=1\n"},
    {"RepeatedHeaderSendsItsKeysToTheFirst", "[A]\nk = 1\n[A]\nj = 2\n", 0, "[A]\nk=1\nj=2\n[A]\n"},
    {"RepeatedHeaderWithTheSameKey", "[A]\nk = 1\n[a]\nk = 2\n", 537, "[A]\nk=1\n[a]\n"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ProtocolIniReaderTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// A missing file gives 536 in both the return value and the model. The section added beforehand
// shows that a failed read does not empty the image.
TEST(ProtocolIniReadTest, MissingFileIs536AndLeavesTheImageAlone) {
  TempMachine machine;
  ProtocolIniImage image;
  image.AddSection("kept");
  BindingModel model;
  EXPECT_EQ(model.GetProtocolIniStatus(), kProtocolIniNotRead);
  EXPECT_EQ(ReadProtocolIni("C:\\ZOVCOM\\PROTOCOL.INI", image, model), 536);
  EXPECT_EQ(model.GetProtocolIniStatus(), 536);
  EXPECT_EQ(Dump(image), "[kept]\n");
}

TEST(ProtocolIniReadTest, ReadsTheFileOfADrivePathAndRecordsTheStatus) {
  TempMachine machine;
  machine.WriteFile("C:\\ZOVCOM\\PROTOCOL.INI", "[PROT_MAN]\r\n   DriverName = PROTMAN$\r\n");
  ProtocolIniImage image;
  BindingModel model;
  // The file was written under capitals and is asked for in small letters, so the read also
  // depends on drive paths matching without regard to case.
  EXPECT_EQ(ReadProtocolIni("c:\\zovcom\\protocol.ini", image, model), 0);
  EXPECT_EQ(model.GetProtocolIniStatus(), 0);
  EXPECT_EQ(Dump(image), "[PROT_MAN]\nDriverName=PROTMAN$\n");
}

// Here the file exists but its first keyword has no section to go to, so the status is 537 and not
// the 536 of a missing file.
TEST(ProtocolIniReadTest, RejectedKeywordIs537InTheModel) {
  TempMachine machine;
  machine.WriteFile("C:\\PROTOCOL.INI", "stray = 1\n");
  ProtocolIniImage image;
  BindingModel model;
  EXPECT_EQ(ReadProtocolIni("C:\\PROTOCOL.INI", image, model), 537);
  EXPECT_EQ(model.GetProtocolIniStatus(), 537);
}

// Feeds 2000 random texts to the parser and then walks whatever image results. The fixed seed
// makes each run see the same texts, so a failure can be repeated.
TEST(ProtocolIniReadTest, ArbitraryBytesNeverBreakTheReader) {
  std::mt19937 random(7);
  static const char kAlphabet[] = "[]=;\"\r\n\t ,aB_$\x1a\0\xff";
  // The length is passed because the alphabet contains a zero byte, at which a plain C string
  // would end. Taking one off sizeof drops the closing zero and leaves 17 characters.
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    // Lengths run from 0 to 79, so empty texts come up as well.
    int length = static_cast<int>(random() % 80);
    for (int n = 0; n < length; ++n) text += alphabet[random() % alphabet.size()];
    ProtocolIniImage image;
    int status = ParseProtocolIniText(text, image);
    ASSERT_TRUE(status == 0 || status == 537) << status;
    std::string name;
    // The loop needs no body: the walk itself is under test, and one that failed to reach its end
    // would hang here.
    for (bool more = image.FirstAdapterSection(name); more; more = image.NextAdapterSection(name)) {
    }
    for (bool more = image.FirstProtocolSection(name); more; more = image.NextProtocolSection(name)) {
    }
  }
}

TEST(ProtocolIniReadTest, AnEmptyWordIsNoKeyword) {
  ProtocolIniImage image;
  ProtocolIniStream stream("rest");
  std::string current;
  // The result is true although no section is current. An empty word is passed over before any
  // section is looked for, where a real keyword would be refused.
  EXPECT_TRUE(ParseProtocolIniWord("", image, stream, current));
  EXPECT_TRUE(image.Empty());
}

// Two texts read into one image add up. A caller that wants just the second must start with a
// fresh image.
TEST(ProtocolIniReadTest, TheImageIsNotEmptiedBeforeARead) {
  ProtocolIniImage image;
  ASSERT_EQ(ParseProtocolIniText("[A]\nk = 1\n", image), 0);
  ASSERT_EQ(ParseProtocolIniText("[B]\nk = 2\n", image), 0);
  EXPECT_EQ(Dump(image), "[A]\nk=1\n[B]\nk=2\n");
}

// The same kind of text gives 537 on an empty image. Here the first parse leaves a section without
// a name, and keywords ahead of any header land in it.
TEST(ProtocolIniReadTest, KeywordsBeforeAnyHeaderGoToAnUnnamedSectionTheImageHolds) {
  ProtocolIniImage image;
  ASSERT_EQ(ParseProtocolIniText("[]\n", image), 0);
  ASSERT_EQ(ParseProtocolIniText("k = 1\n[A]\nj = 2\n", image), 0);
  EXPECT_EQ(Dump(image), "[]\nk=1\n[A]\nj=2\n");
}

// The cursor follows keywords, not headers. In the first text "j" goes to the first A, so the next
// section is B, although "[a]" and "[C]" were read later. In the second, both "k" lines lead to B.
// The repeat is refused there, and C comes next.
TEST(ProtocolIniReadTest, TheCursorEndsOnTheSectionOfTheLastKeyword) {
  ProtocolIniImage image;
  ASSERT_EQ(ParseProtocolIniText("[A]\nk = 1\n[B]\n[a]\nj = 2\n[C]\n", image), 0);
  const ProtocolIniSection* next = image.NextSection();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name(), "B") << "the keyword under the repeated header went to the first A";

  ProtocolIniImage rejected;
  ASSERT_EQ(ParseProtocolIniText("[A]\n[B]\n[C]\n[b]\nk = 1\nk = 2\n", rejected), 537);
  next = rejected.NextSection();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name(), "C") << "the cursor stays on the section that refused the key";
}

TEST(ProtocolIniStreamTest, TakesWordsAndLinesWithCrLfAsTheLineEnd) {
  ProtocolIniStream stream("key = a b\r\nnext\r\r\nlast\r");
  std::string word;
  ASSERT_TRUE(stream.ReadWord(word));
  EXPECT_EQ(word, "key");
  // The blank before the equals sign is still there: reading the rest of a line trims nothing but
  // the line end.
  EXPECT_EQ(stream.ReadRestOfLine(), " = a b");
  ASSERT_TRUE(stream.ReadWord(word));
  EXPECT_EQ(word, "next");
  EXPECT_EQ(stream.ReadRestOfLine(), "\r") << "only the CR of the line end goes";
  // The rest of the line was returned without consuming its line end, so this call takes just
  // that. Had the end been consumed already, "last" would be skipped here.
  stream.SkipLine();
  ASSERT_TRUE(stream.ReadWord(word));
  EXPECT_EQ(word, "last");
  EXPECT_EQ(stream.ReadRestOfLine(), "\r") << "a CR without an LF is no line end";
  EXPECT_FALSE(stream.ReadWord(word));
}

// Collects the names one kind of walk gives, in order. It uses the overloads that also hand out
// the section and checks that pointer and name belong together.
std::vector<std::string> Walk(ProtocolIniImage& image, bool protocols) {
  std::vector<std::string> names;
  std::string name;
  ProtocolIniSection* section = nullptr;
  bool more = protocols ? image.FirstProtocolSection(name, section) : image.FirstAdapterSection(name, section);
  while (more) {
    EXPECT_NE(section, nullptr);
    // The expectation above does not stop the test, so the pointer is tested again before it is
    // used.
    if (section != nullptr) {
      EXPECT_EQ(section->name(), name);
    }
    names.push_back(name);
    more = protocols ? image.NextProtocolSection(name, section) : image.NextAdapterSection(name, section);
  }
  return names;
}

// A "Bindings" keyword, in any case, makes a section a protocol, and one without it is an adapter,
// even with no keywords at all like XYZ_nif. The first three sections are neither, although
// NETBIOS has bindings. The last header repeats ABC_nif in another case.
const char kClassified[] =
    "[prot_man]\nDriverName = PROTMAN$\n"
    "[ZOVLXCFG]\nABC_nif = ABC.NIF\n"
    "[NETBIOS]\nDriverName = netbios$\nBindings = x\n"
    "[ABC_nif]\nDriverName = ABC$\n"
    "[NETBEUI_nif]\nBINDINGS = ABC_nif\n"
    "[XYZ_nif]\n"
    "[LANDD]\nbindings = ABC_nif\n"
    "[abc_NIF]\nExtra = 1\n";

TEST(ProtocolIniClassificationTest, ManagerSectionsAreNeitherAdaptersNorProtocols) {
  ProtocolIniImage image;
  ASSERT_EQ(ParseProtocolIniText(kClassified, image), 0);
  EXPECT_EQ(Walk(image, true), (std::vector<std::string>{"NETBEUI_nif", "LANDD"}));
  EXPECT_EQ(Walk(image, false), (std::vector<std::string>{"ABC_nif", "XYZ_nif"}))
      << "the repeated ABC header adds no second adapter section";
}

TEST(ProtocolIniClassificationTest, NameOnlyWalksAndTests) {
  ProtocolIniImage image;
  ASSERT_EQ(ParseProtocolIniText(kClassified, image), 0);
  std::string name;
  ASSERT_TRUE(image.FirstAdapterSection(name));
  EXPECT_EQ(name, "ABC_nif");
  ASSERT_TRUE(image.NextAdapterSection(name));
  EXPECT_EQ(name, "XYZ_nif");
  EXPECT_FALSE(image.NextAdapterSection(name));
  // Asking again past the end must give false once more and not start the walk over.
  EXPECT_FALSE(image.NextAdapterSection(name)) << "no cursor after the end";
  ASSERT_TRUE(image.FirstProtocolSection(name));
  EXPECT_EQ(name, "NETBEUI_nif");
  EXPECT_TRUE(ProtocolIniImage::IsManagerSectionName("Prot_Man"));
  // The whole name is compared, so a longer name that begins with a manager's name does not count.
  EXPECT_FALSE(ProtocolIniImage::IsManagerSectionName("PROT_MANX"));
  EXPECT_TRUE(image.IsProtocolSection(*image.FindSection("landd")));
  EXPECT_TRUE(image.IsAdapterSection(*image.FindSection("xyz_nif")));
}

TEST(ProtocolIniClassificationTest, EmptyImageHasNoSectionOfEitherKind) {
  ProtocolIniImage image;
  std::string name;
  EXPECT_FALSE(image.FirstAdapterSection(name));
  EXPECT_FALSE(image.FirstProtocolSection(name));
  EXPECT_EQ(image.FirstSection(), nullptr);
  EXPECT_EQ(image.NextSection(), nullptr);
}

TEST(ProtocolIniImageTest, SectionLookupsIgnoreCaseAndFindTheFirstOfAName) {
  ProtocolIniImage image;
  image.AddSection("Abc");
  image.AddSection("ABC");
  ProtocolIniSection* found = image.FindSection("abc");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->name(), "Abc");
  // Finding "abc" put the cursor on "Abc", so the section after it is "ABC".
  ASSERT_NE(image.NextSection(), nullptr) << "the cursor is on the found section";
  EXPECT_EQ(image.FindSection("none"), nullptr);
  EXPECT_EQ(image.NextSection(), nullptr);
  ProtocolIniSection* section = nullptr;
  EXPECT_TRUE(image.GetSection("ABC", section));
  EXPECT_EQ(section, found);
}

TEST(ProtocolIniImageTest, RemoveSectionTakesTheOneWrittenTheSame) {
  ProtocolIniImage image;
  image.AddSection("Abc");
  image.AddSection("ABC");
  image.AddKeyword("abc", "k", "1");
  // Removal compares case, unlike the lookups: AddKeyword found "Abc" by "abc" a line earlier, but
  // "abc" removes nothing.
  EXPECT_FALSE(image.RemoveSection("abc"));
  EXPECT_TRUE(image.RemoveSection("Abc"));
  // The keyword went to the first section, "Abc", and disappeared with it.
  EXPECT_EQ(Dump(image), "[ABC]\n");
  EXPECT_EQ(image.FindSection("abc")->name(), "ABC") << "the next of that name is found now";
  EXPECT_TRUE(image.RemoveSection("ABC"));
  EXPECT_FALSE(image.RemoveSection("ABC"));
  EXPECT_TRUE(image.Empty());
}

TEST(ProtocolIniImageTest, KeywordOperationsByTheSectionName) {
  ProtocolIniImage image;
  image.AddSection("A");
  EXPECT_TRUE(image.AddKeyword("a", "Key", "1"));
  // Keys are unique within a section ignoring case. The refused call leaves the old value "1" in
  // place.
  EXPECT_FALSE(image.AddKeyword("a", "KEY", "2"));
  EXPECT_FALSE(image.AddKeyword("missing", "k", "1"));
  std::string value;
  EXPECT_TRUE(image.GetKeyword("A", "key", value));
  EXPECT_EQ(value, "1");
  EXPECT_FALSE(image.GetKeyword("A", "other", value));
  // Setting a value changes an existing keyword and keeps the key as first written, hence "Key=3"
  // below. It creates neither a keyword nor a section.
  EXPECT_TRUE(image.SetKeyword("A", "KEY", "3"));
  EXPECT_FALSE(image.SetKeyword("A", "other", "3"));
  EXPECT_FALSE(image.SetKeyword("B", "key", "3"));
  EXPECT_TRUE(image.AddKeyword("A", "Second", "4"));
  EXPECT_EQ(image.GetKeywordCount("a"), 2);
  // A missing section counts as -1, which sets it apart from a section without keywords.
  EXPECT_EQ(image.GetKeywordCount("b"), -1);
  std::string key;
  std::vector<std::string> seen;
  for (bool more = image.FirstKeyword("A", key, value); more; more = image.NextKeyword("A", key, value)) {
    seen.push_back(key + "=" + value);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Key=3", "Second=4"}));
  EXPECT_FALSE(image.FirstKeyword("B", key, value));
}

TEST(ProtocolIniImageTest, AppendSectionGivesTheSectionItsKeywordsBelongTo) {
  ProtocolIniImage image;
  ProtocolIniSection* first = image.AppendSection("Abc");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Abc");
  EXPECT_EQ(image.NextSection(), nullptr) << "no cursor was set";
  ProtocolIniSection* other = image.AppendSection("Xyz");
  EXPECT_NE(other, first);
  // The returned pointer is not the section just appended but the one that keywords under this
  // name will go to.
  EXPECT_EQ(image.AppendSection("ABC"), first) << "a repeated name gives the first of it";
  EXPECT_EQ(image.SectionCount(), 3) << "and still appends a section";
  EXPECT_EQ(Dump(image), "[Abc]\n[Xyz]\n[ABC]\n");
}

// Adds enough names to make the lookup grow, each of S0 to S49 twice. "Kept" has index 0, so S49
// is first at index 50 and again at 100, and the lookup must give 50.
TEST(ProtocolIniImageTest, AGrowingNameLookupChangesNoLookup) {
  ProtocolIniImage image;
  image.AddSection("Kept");
  for (int n = 0; n < 100; ++n) image.AddSection("S" + std::to_string(n % 50));
  EXPECT_EQ(image.SectionCount(), 101);
  ASSERT_NE(image.FindSection("kept"), nullptr);
  EXPECT_EQ(image.FindSection("kept")->name(), "Kept");
  EXPECT_EQ(image.FindSection("s49"), &*std::next(image.begin(), 50)) << "the first of a repeated name";
  EXPECT_EQ(image.FindSection("S50"), nullptr);
}

}  // namespace
