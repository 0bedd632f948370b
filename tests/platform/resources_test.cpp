/*
 * Checks how the text form of a resource library is read, from strings, dialogs, bitmaps and
 * includes to the messages for malformed input. Most tests write small files below a temporary
 * machine's folder and hand one to ResourceLibrary::Load, which returns a library or throws a
 * std::runtime_error naming file and line. The last two go through
 * platform::OpenResourceLibrary(), which finds the file through the machine description and keeps
 * the library for the run. It reports a failure as null, with the reason in
 * ResourceLibraryFault().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/machine.h"
#include "platform/resources.h"
#include "support/temp_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

namespace fs = std::filesystem;
using platform::ControlKind;
using platform::ResourceLibrary;

class ResourcesTest : public ::testing::Test {
 protected:
  // Writes a file below the machine's folder and returns its host path, which the tests expect to
  // find in error messages. A second call with the same name replaces the text.
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path file = machine.Folder() / name;
    // Makes the folders in between, as for "area/sub/two.txt"; folders already there are no error.
    fs::create_directories(file.parent_path());
    // Binary mode keeps "\r\n" and NUL bytes as given. The temporary stream is closed at the end
    // of this statement, so the text is on disk before a test loads it.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // GoogleTest makes a new fixture for each test, so each starts with a folder of its own.
  TempMachine machine;
};

TEST_F(ResourcesTest, StringsKeepTheirTextWithEscapes) {
  fs::path file = Write("lib.txt",
                        "# comment\n"
                        "string 1 Plain text\n"
                        "string 2 Two\\nlines and a \\\\ backslash\n"
                        "string 7 Carriage\\r\\nreturn\n"
                        "string 3 C:\\ZOVINST stays as written\n"
                        "string 4\n"
                        "   string 5    indented, with  inner  blanks\r\n"
                        "string 4294967295 last");
  ResourceLibrary library = ResourceLibrary::Load(file.string());
  EXPECT_EQ(library.String(1), "Plain text");
  EXPECT_EQ(library.String(2), "Two\nlines and a \\ backslash");
  EXPECT_EQ(library.String(3), "C:\\ZOVINST stays as written");
  // An entry without text counts as an empty string, unlike id 6 below, which is not there at all.
  EXPECT_EQ(library.String(4), "");
  EXPECT_EQ(library.String(5), "indented, with  inner  blanks");
  // 4294967295 is the largest 32-bit unsigned number, so ids may use the whole range.
  EXPECT_EQ(library.String(4294967295u), "last");  // a last line without a line end counts
  EXPECT_EQ(library.String(7), "Carriage\r\nreturn");
  EXPECT_EQ(library.String(6), std::nullopt);
}

TEST_F(ResourcesTest, DialogTemplatesKeepControlsInOrderWithTheirStyles) {
  // Styles follow the four numbers of the rectangle, and text= takes the rest of its line. Bitmap
  // rows need no end line: 241 starts a new bitmap by itself.
  fs::path file = Write("lib.txt",
                        "dialog 500 10 20 300 200 A dialog \\\\ title\n"
                        "  control 501 entryfield 1 2 3 4 group tabstop masked readonly limit=8 text=Secret\n"
                        "  control 502 listbox 5 6 7 8 multiple\n"
                        "  control 503 picture 9 10 11 12 bitmap=239 font=10.System_Sans\n"
                        "  control 504 static 0 0 50 10 text=  text=with blanks  \n"
                        "  control 505 tree 0 0 1 1\n"
                        "end\n"
                        "bitmap 239 64 48\n"
                        "  row | /\\ |\n"
                        "  # a comment between rows\n"
                        "  row |/__\\|\n"
                        "bitmap 241 8 8\n");
  ResourceLibrary library = ResourceLibrary::Load(file.string());
  const platform::DialogTemplate* dialog = library.Dialog(500);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "A dialog \\ title");
  EXPECT_EQ(dialog->rect, (platform::Rect{10, 20, 300, 200}));
  ASSERT_EQ(dialog->controls.size(), 5u);
  const platform::ControlTemplate& field = dialog->controls[0];
  EXPECT_EQ(field.id, 501);
  EXPECT_EQ(field.kind, ControlKind::kEntryField);
  EXPECT_EQ(field.rect, (platform::Rect{1, 2, 3, 4}));
  EXPECT_TRUE(field.group && field.tabStop && field.masked && field.readOnly);
  EXPECT_FALSE(field.multipleSelection);
  EXPECT_EQ(field.limit, 8);
  EXPECT_EQ(field.text, "Secret");
  EXPECT_TRUE(dialog->controls[1].multipleSelection);
  EXPECT_EQ(dialog->controls[2].bitmap, 239);
  // Styles are split at blanks, so a font name writes "_" for a blank.
  EXPECT_EQ(dialog->controls[2].font, "10.System Sans");
  EXPECT_EQ(dialog->controls[1].font, "");
  // Nothing after the first text= is read as a style, not even a second text=, and the blanks at
  // both ends are kept.
  EXPECT_EQ(dialog->controls[3].text, "  text=with blanks  ");
  EXPECT_EQ(dialog->controls[4].kind, ControlKind::kTree);
  EXPECT_EQ(library.DialogIds(), std::vector<int>{500});
  ASSERT_TRUE(library.Bitmap(239).has_value());
  EXPECT_EQ(library.Bitmap(239)->width, 64);
  EXPECT_EQ(library.Bitmap(239)->height, 48);
  // A row is what stands between its two bars, blanks included. The comment line between the rows
  // adds none.
  EXPECT_EQ(library.Bitmap(239)->rows, (std::vector<std::string>{" /\\ ", "/__\\"}));
  EXPECT_TRUE(library.Bitmap(241)->rows.empty());
  EXPECT_FALSE(library.Bitmap(240).has_value());
}

TEST_F(ResourcesTest, IncludeIsRelativeToTheIncludingFile) {
  Write("top.txt", "include area/one.txt\nstring 1 top\n");
  // "sub/two.txt" is looked for beside one.txt, so it means area/sub/two.txt and not a folder next
  // to top.txt.
  Write("area/one.txt", "string 2 one\ninclude sub/two.txt\n");
  Write("area/sub/two.txt", "string 3 two\n");
  ResourceLibrary library = ResourceLibrary::Load((machine.Folder() / "top.txt").string());
  EXPECT_EQ(library.String(1), "top");
  EXPECT_EQ(library.String(2), "one");
  EXPECT_EQ(library.String(3), "two");
  EXPECT_EQ(library.Files().size(), 3u);
}

// Found by fuzzing: the host opens a name only up to a NUL, so the library included itself
// under ever longer names that the cycle check took for other files, and never ended.
TEST_F(ResourcesTest, AnIncludeOfANameHoldingANulIsRefusedNamingItsLine) {
  // The length is given so that the text does not end at the NUL: 13 characters for the first
  // line, 15 for "include lib.txt", the NUL, 10 for "/x/lib.txt" and the line end make 40.
  fs::path file = Write("lib.txt", std::string("string 1 top\ninclude lib.txt\0/x/lib.txt\n", 40));
  try {
    ResourceLibrary::Load(file.string());
    FAIL() << "the include was taken";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(file.string() + ":2: include of a name holding a NUL"), std::string::npos)
        << error.what();
  }
}

TEST_F(ResourcesTest, AnIdGivenTwiceCountsAsFirstReadAndIsListed) {
  // The reading order is string 7 here, then all of other.txt, then dialog 9 here. String 7 of
  // this file therefore comes first, but its dialog 9 comes second.
  Write("top.txt", "string 7 first\ninclude other.txt\ndialog 9 0 0 1 1 first\nend\n");
  Write("other.txt", "string 7 second\ndialog 9 0 0 1 1 second\n  control 1 pushbutton 0 0 1 1\nend\n");
  ResourceLibrary library = ResourceLibrary::Load((machine.Folder() / "top.txt").string());
  EXPECT_EQ(library.String(7), "first");
  ASSERT_NE(library.Dialog(9), nullptr);
  EXPECT_EQ(library.Dialog(9)->title, "second");  // the included file is read where the include stands
  ASSERT_EQ(library.Duplicates().size(), 2u);
  // Duplicates are listed in reading order, and each names the later place before the first one.
  EXPECT_NE(library.Duplicates()[0].find("other.txt:1: string 7 given again (first at "), std::string::npos);
  EXPECT_NE(library.Duplicates()[1].find("top.txt:3: dialog 9 given again (first at "), std::string::npos);
}

struct MalformedCase {
  const char* text;
  const char* message;  // what the error names after "lib.txt:"
};

// ResourcesTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class MalformedResourcesTest : public ResourcesTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedResourcesTest, ThrowsNamingFileAndLine) {
  fs::path file = Write("lib.txt", GetParam().text);
  try {
    ResourceLibrary::Load(file.string());
    FAIL() << "no error for: " << GetParam().text;
  } catch (const std::runtime_error& error) {
    // Looks for the message inside the error text, so a case may give just its beginning, such as
    // "1: bad string id", and leave the rest open.
    EXPECT_NE(std::string(error.what()).find(file.string() + ":" + GetParam().message), std::string::npos)
        << error.what();
  }
}

// The number before each message is the line blamed. A dialog without an end is blamed on the line
// that opens it, and empty lines count, hence 3 in that case. With one of four numbers missing,
// the height is the one found empty. The last case includes its own file, which is refused at the
// include line.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedResourcesTest,
    ::testing::Values(
        MalformedCase{"string 1 ok\nstrung 2 typo\n", "2: unknown entry \"strung\""},
        MalformedCase{"string x text\n", "1: bad string id \"x\""},
        MalformedCase{"string -1 text\n", "1: bad string id"},
        MalformedCase{"string 99999999999 text\n", "1: bad string id"},
        MalformedCase{"control 1 pushbutton 0 0 1 1\n", "1: control outside a dialog"},
        MalformedCase{"end\n", "1: end outside a dialog"},
        MalformedCase{"dialog 1 0 0 10 10 T\n  control 2 button 0 0 1 1\nend\n", "2: unknown control kind \"button\""},
        MalformedCase{"dialog 1 0 0 10 10 T\n  control 2 static 0 0 1\nend\n", "2: bad height \"\""},
        MalformedCase{"dialog 1 0 0 10 10 T\n  control 2 static 0 0 -1 1\nend\n", "2: bad width"},
        MalformedCase{"dialog 1 0 0 10 10 T\n  control 2 static 0 0 1 1 bold\nend\n", "2: unknown control style \"bold\""},
        MalformedCase{"dialog 1 0 0 10 10 T\n  control 2 entryfield 0 0 1 1 limit=x\nend\n", "2: bad limit"},
        MalformedCase{"dialog 1 0 0 10 10 T\n  control 70000 static 0 0 1 1\nend\n", "2: bad control id"},
        MalformedCase{"dialog 1 0 0 10 10 T\ndialog 2 0 0 1 1 U\nend\n", "2: dialog inside dialog 1"},
        MalformedCase{"\n\ndialog 1 0 0 10 10 T\n  control 2 static 0 0 1 1\n", "3: dialog 1 has no end line"},
        MalformedCase{"dialog 1 0 0 10 10 T\nend extra\n", "2: unexpected \"extra\""},
        MalformedCase{"bitmap 1 10\n", "1: bad height"},
        MalformedCase{"string 1 a\n  row |x|\n", "2: row outside a bitmap"},
        MalformedCase{"dialog 1 0 0 10 10 T\n  control 2 static 0 0 1 1 font=Helv\nend\n", "2: bad font \"Helv\""},
        MalformedCase{"bitmap 1 10 10\n  row x\n", "2: a row stands between two \"|\""},
        MalformedCase{"include missing.txt\n", "1: included file"},
        MalformedCase{"include\n", "1: include without a file"},
        MalformedCase{"include lib.txt\n", "1: include of"}));

TEST_F(ResourcesTest, ControlKindNamesRoundTrip) {
  // The kinds are listed by hand, so a new one has to be added here to be covered.
  for (ControlKind kind : {ControlKind::kPushButton, ControlKind::kCheckBox, ControlKind::kRadioButton,
                           ControlKind::kEntryField, ControlKind::kStaticText, ControlKind::kGroupBox,
                           ControlKind::kPicture, ControlKind::kListBox, ControlKind::kDropDown,
                           ControlKind::kContainer, ControlKind::kTree}) {
    EXPECT_EQ(platform::ParseControlKind(platform::ControlKindName(kind)), kind);
  }
  EXPECT_EQ(platform::ParseControlKind("frame"), std::nullopt);  // no template makes a frame control
  // Names are matched by exact case: templates write "pushbutton".
  EXPECT_EQ(platform::ParseControlKind("PushButton"), std::nullopt);
}

// Each step changes the file or the description and then says what a caller sees. UseMachine and
// ResetMachine both end the run, after which the file is read again.
TEST_F(ResourcesTest, OpenResourceLibraryReadsTheMachinesFileOnceForTheRun) {
  fs::path file = Write("res/lib.txt", "string 1 before\n");
  // The path in the description is relative to the machine's folder, the same file that Write made
  // above.
  machine.Set("host", "resources", "res/lib.txt");
  std::shared_ptr<const ResourceLibrary> first = platform::OpenResourceLibrary();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->String(1), "before");

  // The program's own files do not change during a run; the next run sees a change.
  Write("res/lib.txt", "string 1 after, a longer text\n");
  // Not even a change in the file's length causes a second reading within the run.
  EXPECT_EQ(platform::LibraryString(1), "before");
  platform::UseMachine(machine.DescriptionFile());
  std::shared_ptr<const ResourceLibrary> second = platform::OpenResourceLibrary();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->String(1), "after, a longer text");
  EXPECT_EQ(first->String(1), "before");  // a library held stays as it was read

  Write("res/lib.txt", "string 1 broken\nnonsense\n");
  platform::ResetMachine();
  EXPECT_EQ(platform::OpenResourceLibrary(), nullptr);
  // The fault carries the same file, line and message that Load puts in its exception.
  EXPECT_EQ(platform::ResourceLibraryFault(), file.string() + ":2: unknown entry \"nonsense\"");

  fs::remove(file);
  platform::UseMachine(machine.DescriptionFile());
  EXPECT_EQ(platform::OpenResourceLibrary(), nullptr);
  // A file that cannot be read has no line to name, so the text goes straight from the path to the
  // reason.
  EXPECT_EQ(platform::ResourceLibraryFault(), file.string() + ": cannot be read");

  // No UseMachine follows, yet the fault below already speaks of the missing setting instead of
  // the missing file.
  machine.Unset("host", "resources");
  EXPECT_EQ(platform::OpenResourceLibrary(), nullptr);
  EXPECT_EQ(platform::ResourceLibraryFault(), machine.DescriptionFile().string() +
                                                  ":0: the machine description names no resource library ([host] resources)");
}

// The description names just top.txt, but a new run reads the included files anew too.
TEST_F(ResourcesTest, AChangedIncludedFileShowsInTheNextRun) {
  Write("res/top.txt", "include part.txt\n");
  Write("res/part.txt", "string 5 old\n");
  machine.Set("host", "resources", "res/top.txt");
  EXPECT_EQ(platform::ResourceLibraryFault(), std::nullopt);
  EXPECT_EQ(platform::OpenResourceLibrary()->String(5), "old");
  Write("res/part.txt", "string 5 new text\n");
  // The changed part.txt does not show yet, as the library read above is still kept.
  EXPECT_EQ(platform::LibraryString(5), "old");
  platform::UseMachine(machine.DescriptionFile());
  // LibraryString needs no OpenResourceLibrary call before it in the new run.
  EXPECT_EQ(platform::LibraryString(5), "new text");
}

}  // namespace
