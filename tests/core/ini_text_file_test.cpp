/*
 * Checks text files that are loaded whole, searched and edited in memory, and written only by
 * Save() or Flush(). FindSection() sets the bounds within which FindKey() looks and InsertKey()
 * adds; positions count from 1, and 0 means not found. Before a changed file is overwritten, its
 * old content is copied to a numbered backup on the boot drive. NetCfgFile goes the same way with
 * another syntax, in which a section has no brackets and a blank stands in place of the equals
 * sign. The last tests read NetBIOS limits from a driver line in CONFIG.SYS.
 */
#include "core/ini_text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tcp_netbios_limits.h"
#include "core/trace_log.h"
#include "support/temp_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

const char kIniPath[] = "C:\\ZOVINST\\TABLES\\VQDASD.INI";
const char kBackupFolder[] = "C:\\MUR\\INSTALL\\ZOVINST.BAK";

class IniTextFileTest : public ::testing::Test {
 protected:
  // Uses EXPECT because an ASSERT cannot stand in a function that returns a value; a failed load
  // is reported, and the test goes on.
  IniTextFile Loaded(const std::string& content) {
    machine.WriteFile(kIniPath, content);
    IniTextFile file(kIniPath);
    EXPECT_TRUE(file.Load());
    return file;
  }
  TempMachine machine;
};

TEST_F(IniTextFileTest, ConstructionTouchesNothing) {
  IniTextFile file(kIniPath);
  EXPECT_FALSE(file.IsLoaded());
  EXPECT_FALSE(file.IsModified());
  EXPECT_EQ(file.GetText(), "");
  // Constructing the object does not create the file either.
  EXPECT_FALSE(machine.Exists(kIniPath));
}

TEST_F(IniTextFileTest, LoadStopsAtTheEndOfFileCharacterAndDropsCarriageReturns) {
  // The text ends before the character 1A, so section [B] is not part of it. The escape stops at
  // '[', which is no hexadecimal digit.
  IniTextFile file = Loaded("[A]\r\nX=1\r\n\x1a[B]\r\nY=2\r\n");
  EXPECT_TRUE(file.IsLoaded());
  EXPECT_EQ(file.GetText(), "[A]\nX=1\n");
}

TEST_F(IniTextFileTest, LoadOfAMissingFileFailsAndKeepsTheText) {
  IniTextFile file = Loaded("[A]\nX=1\n");
  // Emptying the file on disk does not reach the object loaded before, which keeps its own text.
  machine.WriteFile(kIniPath, "");
  IniTextFile missing("C:\\NO\\SUCH.INI");
  EXPECT_FALSE(missing.Load());
  EXPECT_FALSE(missing.IsLoaded());
  EXPECT_EQ(file.GetText(), "[A]\nX=1\n");
}

struct GetValueCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  std::string expected;
};

class IniGetValueTest : public ::testing::TestWithParam<GetValueCase> {
 protected:
  TempMachine machine;
};

TEST_P(IniGetValueTest, ReadsTheValueOrTheDefault) {
  const GetValueCase& c = GetParam();
  machine.WriteFile(kIniPath, c.text);
  IniTextFile file(kIniPath);
  ASSERT_TRUE(file.Load());
  // A value that must be overwritten, so that a call leaving the output alone when the key is
  // missing would be noticed.
  std::string out = "stale";
  file.GetValue(out, c.section, c.key, "<default>");
  EXPECT_EQ(out, c.expected);
  EXPECT_EQ(file.GetValue(c.section, c.key, "<default>"), c.expected);
  EXPECT_FALSE(file.IsModified());
}

// The first match of a key decides: "; KEY = 1" is found, lies in a comment, and gives the default
// although KEY = 2 follows. A match must be a whole word. In C:\KEY\X the backslash in front rules
// it out, but in C:/KEY/X the slash does not, and with no equals sign behind it the value is
// empty. Blanks and quotes around a value are dropped, while a semicolon after text stays part of
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniGetValueTest,
    ::testing::Values(
        GetValueCase{"plain", "[MAC]\nDRIVERNAME = ELNK$\n", "MAC", "DRIVERNAME", "ELNK$"},
        GetValueCase{"longer_key_skipped", "[MAC]\n   DRIVERNAME2 = X$\n   DRIVERNAME = ELNK$\n", "MAC", "DRIVERNAME",
                     "ELNK$"},
        GetValueCase{"names_ignore_case", "[Mac_Nif]\n  DriverName = elnk$\n", "MAC_NIF", "drivername", "elnk$"},
        GetValueCase{"first_in_comment_is_missing", "[S]\n; KEY = 1\nKEY = 2\n", "S", "KEY", "<default>"},
        GetValueCase{"indented_comment", "[S]\n   ;KEY = 1\n", "S", "KEY", "<default>"},
        GetValueCase{"semicolon_after_text_is_no_comment", "[S]\nKEY = 1 ; note\n", "S", "KEY", "1 ; note"},
        GetValueCase{"comment_on_last_line_without_line_end", "[S]\n; KEY = 1", "S", "KEY", "<default>"},
        GetValueCase{"quoted_value", "[S]\nKEY =  \" some value \"  \n", "S", "KEY", "some value"},
        GetValueCase{"key_without_equals", "[S]\nKEY\nOTHER = 1\n", "S", "KEY", ""},
        GetValueCase{"empty_value", "[S]\nKEY=\n", "S", "KEY", ""},
        GetValueCase{"value_on_last_line", "[S]\nKEY=last", "S", "KEY", "last"},
        GetValueCase{"missing_section", "[S]\nKEY=1\n", "T", "KEY", "<default>"},
        GetValueCase{"missing_key", "[S]\nKEY=1\n", "S", "NOPE", "<default>"},
        GetValueCase{"key_of_the_next_section", "[A]\nX=1\n[B]\nK=2\n", "A", "K", "<default>"},
        GetValueCase{"second_section", "[A]\nK=1\n[B]\nK=2\n", "B", "K", "2"},
        GetValueCase{"whole_text", "TOP=0\n[A]\nK=1\n", "", "K", "1"},
        GetValueCase{"key_after_backslash_is_no_word", "[S]\nPATH=C:\\KEY\\X\nKEY=3\n", "S", "KEY", "3"},
        GetValueCase{"key_after_slash_is_a_word", "[S]\nPATH=C:/KEY/X\nKEY=3\n", "S", "KEY", ""},
        GetValueCase{"key_before_equals", "[S]\nKEY=1\n", "S", "KEY", "1"},
        GetValueCase{"key_before_letter_is_no_word", "[S]\nKEYS=1\n", "S", "KEY", "<default>"},
        GetValueCase{"empty_text", "", "S", "K", "<default>"}),
    [](const ::testing::TestParamInfo<GetValueCase>& info) { return std::string(info.param.name); });

TEST_F(IniTextFileTest, FindKeySetsTheValueBounds) {
  IniTextFile file = Loaded("[S]\nK=abc\nL\n");
  ASSERT_TRUE(file.FindSection("S"));
  // Character 4 is the line end of the header, and the section runs to the last character, 12. The
  // value abc takes characters 7 to 9, both included.
  EXPECT_EQ(file.GetSectionStart(), 4);
  EXPECT_EQ(file.GetSectionEnd(), 12);
  ASSERT_TRUE(file.FindKey("K"));
  EXPECT_EQ(file.GetValueStart(), 7);
  EXPECT_EQ(file.GetValueEnd(), 9);
  ASSERT_TRUE(file.FindKey("L"));
  // A key without a value is found, yet its bounds are 0; a section that is missing clears the
  // section bounds in the same way.
  EXPECT_EQ(file.GetValueStart(), 0);
  EXPECT_EQ(file.GetValueEnd(), 0);
  EXPECT_FALSE(file.FindSection("T"));
  EXPECT_EQ(file.GetSectionStart(), 0);
  EXPECT_EQ(file.GetSectionEnd(), 0);
}

TEST_F(IniTextFileTest, SectionEndsOnTheLineBeforeTheNextSection) {
  IniTextFile file = Loaded("[A]\nX=1\n[B]\n");
  ASSERT_TRUE(file.FindSection("a"));
  EXPECT_EQ(file.GetSectionStart(), 4);
  // Character 7 is the "1" of X=1. The line end behind it, at 8, is left out, whereas the last
  // section of a text includes its final line end.
  EXPECT_EQ(file.GetSectionEnd(), 7);
}

TEST_F(IniTextFileTest, CommentTest) {
  // A comment runs from the start of its line, leading blanks included, to its line end:
  // characters 1 to 9 here. The semicolon at 16 has text before it, so 17 is not in a comment, and
  // neither are 0 and 100, which lie outside the text.
  IniTextFile file = Loaded("  ; note\nK = 1 ; x\n;\nlast ;");
  struct {
    int position;
    bool expected;
  } cases[] = {{1, true}, {5, true}, {9, true}, {10, false}, {17, false}, {20, true}, {22, false}, {27, false},
               {0, false}, {100, false}};
  for (const auto& c : cases) EXPECT_EQ(file.IsInComment(c.position), c.expected) << c.position;
}

struct SetValueCase {
  const char* name;
  std::string text;
  std::string section;
  std::string key;
  std::string value;
  std::string expected;
  bool modified;
};

class IniSetValueTest : public ::testing::TestWithParam<SetValueCase> {
 protected:
  TempMachine machine;
};

TEST_P(IniSetValueTest, EditsOneLineAndKeepsTheRest) {
  const SetValueCase& c = GetParam();
  machine.WriteFile(kIniPath, c.text);
  IniTextFile file(kIniPath);
  ASSERT_TRUE(file.Load());
  file.SetValue(c.section, c.key, c.value);
  EXPECT_EQ(file.GetText(), c.expected);
  EXPECT_EQ(file.IsModified(), c.modified);
  // An empty value leaves the text alone, so reading it back would give the old value.
  if (!c.value.empty()) {
    EXPECT_EQ(file.GetValue(c.section, c.key, "<default>"), c.value);
  }
}

// A replacement puts a blank and the new value behind the equals sign: "Y=old" becomes "Y= new",
// and "Y = old value" becomes "Y = new". A new key is indented by three blanks and goes after the
// last filled line of its section, before any blank line there. A missing line end is added first.
// A new section goes to the end of the text with an empty line before it, even when the text was
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniSetValueTest,
    ::testing::Values(
        SetValueCase{"replace", "[A]\nX=1\nY = old value\n[B]\n", "A", "Y", "new", "[A]\nX=1\nY = new\n[B]\n", true},
        SetValueCase{"replace_without_blank", "[A]\nY=old\n", "A", "Y", "new", "[A]\nY= new\n", true},
        SetValueCase{"replace_empty_value", "[A]\nY=\n", "A", "Y", "new", "[A]\nY= new\n", true},
        SetValueCase{"replace_on_last_line", "[A]\nY=old", "A", "Y", "new", "[A]\nY= new", true},
        SetValueCase{"empty_value_changes_nothing", "[A]\nY = old\n", "A", "Y", "", "[A]\nY = old\n", false},
        SetValueCase{"insert_into_first_section", "[A]\nX=1\n[B]\nY=2\n", "A", "K", "5",
                     "[A]\nX=1\n   K = 5\n[B]\nY=2\n", true},
        SetValueCase{"insert_before_blank_line", "[A]\nX=1\n\n[B]\nY=2\n", "A", "K", "5",
                     "[A]\nX=1\n   K = 5\n\n[B]\nY=2\n", true},
        SetValueCase{"insert_into_last_section", "[A]\nX=1\n[B]\nY=2\n", "B", "K", "5",
                     "[A]\nX=1\n[B]\nY=2\n   K = 5\n", true},
        SetValueCase{"insert_into_last_line_without_line_end", "[A]\nX=1", "A", "K", "5", "[A]\nX=1\n   K = 5\n",
                     true},
        SetValueCase{"insert_into_empty_section", "[A]\n[B]\n", "A", "K", "5", "[A]\n   K = 5\n[B]\n", true},
        SetValueCase{"insert_after_lone_header", "[A]", "A", "K", "5", "[A]\n   K = 5\n", true},
        SetValueCase{"insert_after_key_glued_to_semicolon", "[A]\n;K = 1\n", "A", "K", "5",
                     "[A]\n;K = 1\n   K = 5\n", true},
        SetValueCase{"insert_key_of_next_section", "[A]\nX=1\n[B]\nK=2\n", "A", "K", "5",
                     "[A]\nX=1\n   K = 5\n[B]\nK=2\n", true},
        SetValueCase{"add_section", "[A]\nX=1\n", "C", "K", "5", "[A]\nX=1\n\n[C]\n   K = 5\n", true},
        SetValueCase{"add_section_to_empty_text", "", "C", "K", "5", "\n[C]\n   K = 5\n", true}),
    [](const ::testing::TestParamInfo<SetValueCase>& info) { return std::string(info.param.name); });

TEST_F(IniTextFileTest, KeyFirstFoundInACommentCountsAsMissing) {
  IniTextFile file = Loaded("[A]\n; K = 1\n");
  ASSERT_TRUE(file.FindSection("A"));
  EXPECT_FALSE(file.FindKey("K"));
  // As the key counts as missing, the line is inserted at the end of the section and the comment
  // stays untouched.
  file.SetValue("A", "K", "5");
  EXPECT_EQ(file.GetText(), "[A]\n; K = 1\n   K = 5\n");
  // Only the first match counts, and it is still the comment.
  EXPECT_EQ(file.GetValue("A", "K", "<default>"), "<default>");
}

TEST_F(IniTextFileTest, InsertKeyWithoutValueWritesTheKeyAlone) {
  IniTextFile file = Loaded("[A]\nX=1\n");
  // InsertKey() takes no section name; it works in the section found last, so this call must come
  // first.
  ASSERT_TRUE(file.FindSection("A"));
  file.InsertKey("FLAG", "");
  EXPECT_EQ(file.GetText(), "[A]\nX=1\n   FLAG\n");
  // A key that is there already is not inserted twice.
  file.InsertKey("FLAG", "1");
  EXPECT_EQ(file.GetText(), "[A]\nX=1\n   FLAG\n");
}

TEST_F(IniTextFileTest, LineEndsInNamesAndValuesBecomeBlanks) {
  IniTextFile file = Loaded("[A]\nX=1\n");
  // A line end left in a value would add lines of its own to the file. Each such character becomes
  // one blank, so "\r\n" turns into two: "2 Y=3  V=6".
  file.SetValue("A", "X", "2\nY=3\r\nV=6");
  file.SetValue("A", "Z\nW", "4\n");
  file.SetValue("C\n", "K", "5");
  EXPECT_EQ(file.GetText(), "[A]\nX= 2 Y=3  V=6\n   Z W = 4 \n\n[C ]\n   K = 5\n");

  machine.WriteFile("C:\\NET.CFG", "netware netbios\n");
  NetCfgFile netCfg('C');
  ASSERT_TRUE(netCfg.Load());
  // The same holds here, where "sessions 99" would otherwise become an entry of its own.
  netCfg.SetValue("netware netbios", "commands", "8\nsessions 99");
  EXPECT_EQ(netCfg.GetText(), "netware netbios\n   commands 8 sessions 99\n");
}

TEST_F(IniTextFileTest, SetValueOnATextNeverLoadedWorksOnAnEmptyText) {
  IniTextFile file(kIniPath);
  file.SetValue("S", "K", "V");
  EXPECT_EQ(file.GetText(), "\n[S]\n   K = V\n");
}

TEST_F(IniTextFileTest, AddSectionOfAnExistingSectionAddsNothing) {
  IniTextFile file = Loaded("[a]\nX=1\n");
  // Section names are compared without regard to case, so [a] already is section A.
  file.AddSection("A");
  EXPECT_EQ(file.GetText(), "[a]\nX=1\n");
  EXPECT_FALSE(file.IsModified());
}

TEST_F(IniTextFileTest, DestroyingNeverWrites) {
  {
    // The inner block ends the object's life before the disk is looked at, so a destructor that
    // saved would be caught.
    IniTextFile file = Loaded("[A]\nX=1\n");
    file.SetValue("A", "X", "2");
    EXPECT_TRUE(file.IsModified());
  }
  EXPECT_EQ(machine.ReadFile(kIniPath), "[A]\nX=1\n");
  EXPECT_FALSE(machine.Exists(kBackupFolder));
}

TEST_F(IniTextFileTest, SaveOfAnUnchangedFileWritesNothing) {
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  IniTextFile file = Loaded("[A]\nX=1\n");
  // Saving without a change counts as success and leaves the file loaded.
  EXPECT_TRUE(file.Save());
  EXPECT_TRUE(file.IsLoaded());
  EXPECT_FALSE(machine.Exists(kBackupFolder));
}

TEST_F(IniTextFileTest, SaveCopiesTheOldFileToTheNextNumberedBackup) {
  machine.WriteFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\VQDASD.001", "one");
  // The highest number decides, here 41 under a name in small letters, so the next backup is 042
  // and the gap after 001 is not filled. INI and 9X are not numbers, and OTHER.100 belongs to
  // another file.
  machine.WriteFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\vqdasd.041", "forty-one");
  machine.WriteFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\VQDASD.INI", "not a number");
  machine.WriteFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\VQDASD.9X", "not a number");
  machine.WriteFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\OTHER.100", "another base name");
  IniTextFile file = Loaded("[A]\r\nX=1\r\n");
  file.SetValue("A", "X", "2");
  ASSERT_TRUE(file.Save());
  // A save that wrote leaves the object no longer loaded but still modified, and its text stays,
  // so a further Save() writes again.
  EXPECT_FALSE(file.IsLoaded());
  EXPECT_TRUE(file.IsModified());
  EXPECT_EQ(machine.ReadFile(kIniPath), "[A]\nX= 2\n");
  // The backup has the bytes of the old file, carriage returns included, while the new file ends
  // its lines with a line feed alone.
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\VQDASD.042"), "[A]\r\nX=1\r\n");
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\VQDASD.001"), "one");
}

TEST(IniTextFileBackupTest, NumbersHaveAtLeastThreeDigits) {
  struct {
    const char* existing;
    const char* next;
  } cases[] = {{nullptr, "VQDASD.001"}, {"VQDASD.099", "VQDASD.100"}, {"VQDASD.999", "VQDASD.1000"},
               {"VQDASD.1000", "VQDASD.1001"}};
  for (const auto& c : cases) {
    // Each case needs a machine of its own, because a backup left by the case before would raise
    // the next number.
    TempMachine fresh;
    fresh.MakeDirectory(kBackupFolder);
    if (c.existing) fresh.WriteFile(std::string(kBackupFolder) + "\\" + c.existing, "x");
    fresh.WriteFile(kIniPath, "[A]\n");
    IniTextFile file(kIniPath);
    ASSERT_TRUE(file.Load());
    EXPECT_TRUE(file.Backup());
    EXPECT_EQ(fresh.ReadFile(std::string(kBackupFolder) + "\\" + c.next), "[A]\n") << c.next;
  }
}

TEST_F(IniTextFileTest, SaveOfANewFileNeedsNoBackup) {
  machine.MakeDirectory("C:\\ZOVINST\\TABLES");
  IniTextFile file(kIniPath);
  file.SetValue("S", "K", "V");
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(machine.ReadFile(kIniPath), "\n[S]\n   K = V\n");
  // There is no old file to copy, so not even the backup folder is made.
  EXPECT_FALSE(machine.Exists(kBackupFolder));
}

// Without C:\MUR\INSTALL the backup folder cannot be made; the save goes on, and the trace
// log says that it went without its backup.
TEST_F(IniTextFileTest, SaveGoesOnWithoutTheBackup) {
  // Starts from an empty log, since the whole of it is compared below; the same call at the end
  // keeps this log from later tests.
  ResetTraceLog();
  ASSERT_EQ(traceLog().Open(), 0);
  IniTextFile file = Loaded("; kept\n[A]\nX=1\nY = \"other\"\n");
  file.SetValue("A", "X", "2");
  EXPECT_TRUE(file.Save());
  traceLog().Close();
  EXPECT_EQ(machine.ReadFile(kIniPath), "; kept\n[A]\nX= 2\nY = \"other\"\n");
  EXPECT_FALSE(file.IsLoaded());
  EXPECT_FALSE(machine.Exists(kBackupFolder));
  // The comparison covers the whole log, so one message and nothing else may be written.
  EXPECT_EQ(machine.ReadFile("C:\\dump.out"),
            "No numbered backup of C:\\ZOVINST\\TABLES\\VQDASD.INI could be made; it is saved without one\n");
  ResetTraceLog();
}

TEST_F(IniTextFileTest, SaveOnAMissingDriveFails) {
  ResetTraceLog();
  ASSERT_EQ(traceLog().Open(), 0);
  IniTextFile file("Q:\\SOME.INI");
  file.SetValue("S", "K", "V");
  EXPECT_FALSE(file.Save());
  traceLog().Close();
  const std::string trace = machine.ReadFile("C:\\dump.out");
  // The message is looked for at the start of a line, and the number after "rc = " is left open.
  EXPECT_NE(trace.find("\nQ:\\SOME.INI could not be written, rc = "), std::string::npos) << trace;
  ResetTraceLog();
}

TEST_F(IniTextFileTest, FlushSavesAndClears) {
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  IniTextFile file = Loaded("[A]\nX=1\n");
  file.SetValue("A", "Y", "2");
  EXPECT_TRUE(file.Flush());
  // Flush() saves like Save() and then empties the text, so the object no longer holds the file's
  // content.
  EXPECT_EQ(file.GetText(), "");
  EXPECT_EQ(machine.ReadFile(kIniPath), "[A]\nX=1\n   Y = 2\n");
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\VQDASD.001"), "[A]\nX=1\n");
}

// NET.CFG on the boot drive, edited the way the NetBIOS tuning does.
class NetCfgFileTest : public ::testing::Test {
 protected:
  TempMachine machine;
};

// A section starts at an unindented line and owns the indented lines below it; the next unindented
// line ends it.
const char kNetCfg[] =
    "link driver NE2000\n"
    "   port 300\n"
    "netware netbios\n"
    "   names 20\n"
    "protocol ipx\n"
    "   bind NE2000\n";

TEST_F(NetCfgFileTest, NamesTheDrivesFile) {
  EXPECT_EQ(NetCfgFile('c').GetFileName(), "C:\\NET.CFG");
  EXPECT_EQ(NetCfgFile('D').GetFileName(), "D:\\NET.CFG");
  // A character that is no drive letter gives an empty file name, and loading then fails.
  EXPECT_EQ(NetCfgFile('1').GetFileName(), "");
  EXPECT_FALSE(NetCfgFile('\\').Load());
}

TEST_F(NetCfgFileTest, InsertsAfterTheIndentedBlockOfTheSection) {
  machine.WriteFile("C:\\NET.CFG", kNetCfg);
  NetCfgFile file('C');
  ASSERT_TRUE(file.Load());
  file.SetValue("netware netbios", "sessions", "64");
  EXPECT_EQ(file.GetText(),
            "link driver NE2000\n"
            "   port 300\n"
            "netware netbios\n"
            "   names 20\n"
            "   sessions 64\n"
            "protocol ipx\n"
            "   bind NE2000\n");
  EXPECT_TRUE(file.IsModified());
}

// Either a blank or a tab counts as indentation. An empty line ends the block as well, so the new
// key goes above it, and "stray" stays below although it is indented. If the last line has no line
// end, one is added before the key.
TEST_F(NetCfgFileTest, InsertPoints) {
  struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"NetWare NetBIOS\nprotocol ipx\n", "NetWare NetBIOS\n   sessions 64\nprotocol ipx\n"},
      {"netware netbios", "netware netbios\n   sessions 64\n"},
      {"netware netbios\n\tnames 20", "netware netbios\n\tnames 20\n   sessions 64\n"},
      {"netware netbios\n   names 20\n\n   stray\n", "netware netbios\n   names 20\n   sessions 64\n\n   stray\n"},
  };
  for (const auto& c : cases) {
    machine.WriteFile("C:\\NET.CFG", c.text);
    NetCfgFile file('C');
    ASSERT_TRUE(file.Load());
    file.SetValue("netware netbios", "sessions", "64");
    EXPECT_EQ(file.GetText(), c.expected) << c.text;
  }
}

TEST_F(NetCfgFileTest, ReadsAndReplacesIndentedKeywords) {
  machine.WriteFile("C:\\NET.CFG", "netware netbios\n   commands 40\n   names\n");
  NetCfgFile file('C');
  ASSERT_TRUE(file.Load());
  EXPECT_EQ(file.GetValue("netware netbios", "commands", "0"), "40");
  // A keyword without a value is found and gives an empty value, not the default.
  EXPECT_EQ(file.GetValue("netware netbios", "names", "0"), "");
  EXPECT_EQ(file.GetValue("netware netbios", "sessions", "32"), "32");
  EXPECT_EQ(file.GetValue("link support", "commands", "none"), "none");
  file.SetValue("NETWARE NETBIOS", "commands", "20");
  // The blank after the keyword stands where an INI file has its equals sign and is kept; the
  // replacement adds its own blank, so two come before 20.
  EXPECT_EQ(file.GetText(), "netware netbios\n   commands  20\n   names\n");
}

TEST_F(NetCfgFileTest, MissingSectionIsAddedInBrackets) {
  machine.WriteFile("C:\\NET.CFG", "link driver NE2000\n");
  NetCfgFile file('C');
  ASSERT_TRUE(file.Load());
  file.SetValue("netware netbios", "commands", "64");
  // The brackets come with a section that is added; one already in the file is found without them.
  EXPECT_EQ(file.GetText(), "link driver NE2000\n\n[netware netbios]\n   commands 64\n");
}

TEST_F(NetCfgFileTest, SaveBacksUpAfterTheHighestNumber) {
  machine.WriteFile("C:\\NET.CFG", kNetCfg);
  machine.WriteFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.001", "first");
  machine.WriteFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.007", "seventh");
  NetCfgFile file('C');
  ASSERT_TRUE(file.Load());
  file.SetValue("netware netbios", "names", "48");
  ASSERT_TRUE(file.Flush());
  // The next number follows the highest one, 007, and the numbers free between 001 and 007 stay
  // free.
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.008"), kNetCfg);
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.007"), "seventh");
  EXPECT_EQ(machine.ReadFile("C:\\NET.CFG"),
            "link driver NE2000\n"
            "   port 300\n"
            "netware netbios\n"
            "   names  48\n"
            "protocol ipx\n"
            "   bind NE2000\n");
}

TEST_F(NetCfgFileTest, MissingBackupFolderIsCreated) {
  machine.WriteFile("C:\\NET.CFG", kNetCfg);
  // The backup folder itself is created on demand, but its parent must be there already.
  machine.MakeDirectory("C:\\MUR\\INSTALL");
  NetCfgFile file('C');
  ASSERT_TRUE(file.Load());
  file.SetValue("netware netbios", "commands", "64");
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(machine.ReadFile("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.001"), kNetCfg);
  // A second save takes the next number.
  file.SetValue("netware netbios", "commands", "32");
  // No Load() is needed between the two saves, as the text stays in the object. This backup is
  // made from the file that the first save wrote.
  ASSERT_TRUE(file.Save());
  EXPECT_TRUE(machine.Exists("C:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.002"));
}

TEST_F(NetCfgFileTest, BackupGoesToTheBootDrive) {
  machine.AddDrive('D');
  machine.Set("host", "boot", "D");
  machine.WriteFile("C:\\NET.CFG", kNetCfg);
  machine.MakeDirectory("D:\\MUR\\INSTALL");
  NetCfgFile file('C');
  ASSERT_TRUE(file.Load());
  file.SetValue("netware netbios", "commands", "64");
  ASSERT_TRUE(file.Save());
  // The edited file is on C:, but the backup follows the boot drive, which is D: here.
  EXPECT_EQ(machine.ReadFile("D:\\MUR\\INSTALL\\ZOVINST.BAK\\NET.001"), kNetCfg);
}

// Options may come in either case and in a free order. A line behind REM does not count, nor does
// a driver path on D:. Of two matching lines the first decides, which gives 8, 9 and 10, and found
// is still 1 because it is no count of lines. An option that is left out keeps the old figure, as
// does a number too large to read, while the text "x" gives 0.
TEST(TcpNetBiosLimitsTest, ReadsTheDriverStatement) {
  struct {
    const char* config;
    int found;
    int sessions, commands, names;
  } cases[] = {
      {"DEVICE=C:\\ROLV\\PROTOCOL\\AFNB.SYS /S:40 /C:60 /N:30\n", 1, 40, 60, 30},
      {"device=c:\\rolv\\protocol\\afnb.sys /n:30 /s:40 /c:60", 1, 40, 60, 30},
      {"REM DEVICE=C:\\ROLV\\PROTOCOL\\AFNB.SYS /S:40 /C:60 /N:30\n", 0, 1, 2, 3},
      {"DEVICE=D:\\ROLV\\PROTOCOL\\AFNB.SYS /S:40 /C:60 /N:30\n", 0, 1, 2, 3},
      {"DEVICE=C:\\ROLV\\PROTOCOL\\AFNB.SYS /S:40\n", 1, 40, 2, 3},
      {"DEVICE=C:\\ROLV\\PROTOCOL\\AFNB.SYS /S:99999999999 /C:x /N:30\n", 1, 1, 0, 30},
      {"SET PATH=C:\\\nDEVICE=C:\\ROLV\\PROTOCOL\\AFNB.SYS /S:8 /C:9 /N:10\nDEVICE=C:\\ROLV\\PROTOCOL\\AFNB.SYS /S:1\n", 1,
       8, 9, 10},
  };
  for (const auto& c : cases) {
    TempMachine machine;
    machine.WriteFile("C:\\CONFIG.SYS", c.config);
    TcpNetBiosLimits limits;
    // Three different starting values, so that a field left alone can be told from one that was
    // read.
    limits.sessions = 1;
    limits.commands = 2;
    limits.names = 3;
    ReadTcpNetBiosDriverLimits(limits);
    EXPECT_EQ(limits.found, c.found) << c.config;
    EXPECT_EQ(limits.sessions, c.sessions) << c.config;
    EXPECT_EQ(limits.commands, c.commands) << c.config;
    EXPECT_EQ(limits.names, c.names) << c.config;
  }
}

TEST(TcpNetBiosLimitsTest, MissingConfigSysLeavesTheRecord) {
  TempMachine machine;
  TcpNetBiosLimits limits;
  // A starting value that the reader does not produce in the cases above; it shows that without
  // the file not even this field is written.
  limits.found = 7;
  limits.sessions = 1;
  ReadTcpNetBiosDriverLimits(limits);
  EXPECT_EQ(limits.found, 7);
  EXPECT_EQ(limits.sessions, 1);
}

}  // namespace
