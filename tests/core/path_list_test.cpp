/*
 * Checks PathList, which takes the value of one CONFIG.SYS statement through a ComputerObj and
 * keeps it as upper-cased entries, each closed by a semicolon. The list can be walked, extended
 * without duplicates, and searched for a name or for files in its directories. The walk and the
 * file search keep their position in the object, so First or FindFirstFile has to begin a new
 * pass. An empty string stands for the end or for nothing found.
 */
#include "core/path_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/trace_log.h"
#include "support/temp_machine.h"

namespace {

// A machine without the install CD, so the machine object starts no detection.
class PathListTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTraceLog(); }
  void TearDown() override {
    computer.reset();
    ResetTraceLog();
  }

  // CONFIG.SYS is written before the object is built. The fixture owns the object, and another
  // call replaces it, which leaves the pointer from the earlier call dangling.
  ComputerObj* Computer(const std::string& configSys) {
    machine.WriteFile("C:\\CONFIG.SYS", configSys);
    const char* argv[] = {"C:\\ZOVINST\\VELMORAD.EXE", nullptr};
    computer = std::make_unique<ComputerObj>(1, argv);
    return computer.get();
  }

  // An empty element ends the loop, so this relies on the walk not returning one for an empty
  // entry in the middle.
  static std::vector<std::string> Walk(PathList& list) {
    std::vector<std::string> elements;
    std::string element;
    for (list.First(element); !element.empty(); list.Next(element)) elements.push_back(element);
    return elements;
  }

  TempMachine machine;
  std::unique_ptr<ComputerObj> computer;
};

// The keyword is matched in either case and also inside a longer word: PATH is found in "SET
// DPATH", so the order of the statements decides. REM lines are passed over, an existing final
// semicolon is not doubled, and an empty value stays empty without a lone semicolon.
TEST_F(PathListTest, TakesTheStatementsValueUpperCasedWithATrailingSeparator) {
  struct {
    const char* configSys;
    const char* statement;
    const char* list;
  } cases[] = {
      {"PATH=C:\\MUR;C:\\MUR\\SYSTEM\n", "PATH", "C:\\MUR;C:\\MUR\\SYSTEM;"},
      {"set path=c:\\mur;\n", "PATH", "C:\\MUR;"},
      {"SET DPATH=D:\\X\nSET PATH=C:\\Y\n", "PATH", "D:\\X;"},  // the first statement holding the keyword
      {"SET PATH=C:\\Y\nSET DPATH=D:\\X\n", "DPATH", "D:\\X;"},
      {"REM PATH=C:\\OLD\nPATH=C:\\NEW", "PATH", "C:\\NEW;"},
      {"PATH=\n", "PATH", ""},
      {"LIBPATH=.;C:\\MUR\\DLL\n", "SWAPPATH", ""},
  };
  for (const auto& c : cases) {
    PathList list(Computer(c.configSys), c.statement);
    EXPECT_EQ(list.GetList(), c.list) << c.configSys;
  }
}

TEST_F(PathListTest, NoMachineObjectGivesAnEmptyList) {
  PathList list(nullptr, "PATH");
  EXPECT_EQ(list.GetList(), "");
  EXPECT_EQ(list.First(), "");
  EXPECT_EQ(list.FindFirstFile("*"), "");
  EXPECT_EQ(list.FindNextFile(), "");
  EXPECT_EQ(list.FindElementContaining("\\MUR"), "");
}

TEST_F(PathListTest, WalksTheElementsInOrder) {
  PathList list(Computer("PATH=C:\\MUR;C:\\MUR\\SYSTEM\n"), "PATH");
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"C:\\MUR", "C:\\MUR\\SYSTEM"}));
  // At the end the walk stays empty; First starts it again.
  EXPECT_EQ(list.Next(), "");
  EXPECT_EQ(list.Next(), "");
  EXPECT_EQ(list.First(), "C:\\MUR");
}

// After C:\A the walk stands on the second semicolon and takes it as the first character of the
// next element, so the empty entry does not end the walk early.
TEST_F(PathListTest, ElementAfterAnEmptyEntryBeginsWithItsSeparator) {
  PathList list(Computer("PATH=C:\\A;;C:\\B;\n"), "PATH");
  EXPECT_EQ(Walk(list), (std::vector<std::string>{"C:\\A", ";C:\\B"}));
}

// The new entry is upper-cased before it is compared, so "c:\tcpip\bin" counts as present. An
// empty entry adds nothing, not even a separator.
TEST_F(PathListTest, AddKeepsElementsUnique) {
  PathList list(Computer("PATH=C:\\TCPIP\\BIN\n"), "PATH");
  list.Add("c:\\tcpip\\bin");
  EXPECT_EQ(list.GetList(), "C:\\TCPIP\\BIN;");
  list.Add("");
  EXPECT_EQ(list.GetList(), "C:\\TCPIP\\BIN;");
  list.Add("d:\\pyl");
  EXPECT_EQ(list.GetList(), "C:\\TCPIP\\BIN;D:\\PYL;");

  PathList empty(Computer("REM nothing\n"), "PATH");
  empty.Add("c:\\tcpip\\bin");
  EXPECT_EQ(empty.GetList(), "C:\\TCPIP\\BIN;");
}

// The entry is upper-cased and looked up with its semicolon: "\MUR;" occurs in "C:\MUR;D:\X\Y;",
// but "C:\MU;" and "D:\X;" do not. The end of an element is therefore enough for a match.
TEST_F(PathListTest, ContainsIsASubstringTestOfTheEntryAndItsSeparator) {
  PathList list(Computer("PATH=C:\\MUR;D:\\X\\Y\n"), "PATH");
  struct {
    const char* entry;
    bool expected;
  } cases[] = {{"\\MUR", true}, {"c:\\mur", true}, {"C:\\MU", false}, {"D:\\X", false}, {"X\\Y", true}};
  for (const auto& c : cases) EXPECT_EQ(list.Contains(c.entry), c.expected) << c.entry;
}

// C:\B and C:\A are already there, so only D:\C goes to the end; the source list keeps its own
// order.
TEST_F(PathListTest, AddAllMergesAnotherList) {
  ComputerObj* computerObj = Computer("SET PATH=C:\\A;C:\\B\nSET DPATH=C:\\B;D:\\C;C:\\A\n");
  PathList path(computerObj, "PATH");
  PathList dpath(computerObj, "DPATH");
  path.AddAll(dpath);
  EXPECT_EQ(path.GetList(), "C:\\A;C:\\B;D:\\C;");
  EXPECT_EQ(dpath.GetList(), "C:\\B;D:\\C;C:\\A;");
}

// The result is the element cut off after the name: "\gxt2" in D:\GXT2\BIN gives D:\GXT2. An empty
// name matches nothing.
TEST_F(PathListTest, FindsTheElementHoldingAName) {
  struct {
    const char* configSys;
    const char* name;
    const char* expected;
  } cases[] = {
      {"PATH=D:\\X;C:\\MUR\\SYSTEM\n", "C:\\MUR", "C:\\MUR"},
      {"PATH=D:\\X;C:\\MUR\n", "C:\\MUR", "C:\\MUR"},
      {"PATH=D:\\X\n", "C:\\MUR", ""},
      {"PATH=C:\\MUR;D:\\GXT2\\BIN;\n", "\\gxt2", "D:\\GXT2"},
      {"PATH=C:\\TCPIP\\BIN;D:\\ROLV\\BIN\n", "\\TCPIP\\BIN", "C:\\TCPIP\\BIN"},
      {"PATH=D:\\A\\PYL\\X;C:\\PYL;\n", "\\PYL", "C:\\PYL"},  // an element ending with the name comes first
      {"PATH=C:\\MUR\n", "", ""},
  };
  for (const auto& c : cases) {
    PathList list(Computer(c.configSys), "PATH");
    // The old text shows that a search without a match clears the output.
    std::string out = "stale";
    list.FindElementContaining(out, c.name);
    EXPECT_EQ(out, c.expected) << c.configSys << " / " << c.name;
  }
}

TEST_F(PathListTest, FileSearchGoesAlongTheList) {
  machine.WriteFile("C:\\E1\\OTHER.TXT", "");
  // This directory fits the pattern but must not be returned, since the search is for files.
  machine.MakeDirectory("C:\\E1\\keppanis.dir");
  machine.WriteFile("C:\\E2\\keppanis.b2", "");
  machine.WriteFile("C:\\E2\\keppanis.a1", "");
  machine.WriteFile("C:\\E4\\KEPPANIS.C3", "");
  // C:\E3 does not exist and is passed over. In C:\E2 the files come back in name order, although
  // b2 was written first.
  PathList list(Computer("PATH=C:\\E1;C:\\E2;C:\\E3;C:\\E4\n"), "PATH");

  std::string out;
  list.FindFirstFile(out, "keppanis.*");
  EXPECT_EQ(out, "C:\\E2\\keppanis.a1");
  list.FindNextFile(out);
  EXPECT_EQ(out, "C:\\E2\\keppanis.b2");
  list.FindNextFile(out);
  EXPECT_EQ(out, "C:\\E4\\KEPPANIS.C3");
  list.FindNextFile(out);
  EXPECT_EQ(out, "");
  list.FindNextFile(out);
  EXPECT_EQ(out, "");

  // A new search starts from the first element again.
  EXPECT_EQ(list.FindFirstFile("KEPPANIS.C3"), "C:\\E4\\KEPPANIS.C3");
  EXPECT_EQ(list.FindNextFile(), "");
  EXPECT_EQ(list.FindFirstFile("PEZD.EXE"), "");
}

TEST_F(PathListTest, FileSearchOnAnEmptyListFindsNothing) {
  // The file lies in the root, so an empty list searched as if it meant the root would find it.
  machine.WriteFile("C:\\PEZD.EXE", "");
  PathList list(Computer("REM no path\n"), "PATH");
  EXPECT_EQ(list.FindFirstFile("PEZD.EXE"), "");
  EXPECT_EQ(list.FindNextFile(), "");
}

}  // namespace
