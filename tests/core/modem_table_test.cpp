/*
 * Writes small MODEMS.FIL texts to a simulated CD drive, runs FillModemList on them and compares
 * the list box rows, the entries behind modemTable() and the selected row. The table outlives a
 * single call, so each test starts and ends with ResetModemTable, and the machine is set up before
 * the ComputerObj that FillModemList depends on. Parameterized cases cover the choice of the row,
 * and the later tests cover failed reads, the size limit and empty input.
 */
#include "core/modem_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/computer_obj.h"
#include "core/trace_log.h"
#include "platform/list_controls.h"
#include "platform/window_system.h"
#include "support/temp_machine.h"
#include "support/case_printer.h"

namespace {

using testsupport::PrintTo;

const char* const kModemsFile = "E:\\ZOVINST\\TABLES\\MODEMS.FIL";

class ModemTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModemTable();
    DeleteComputerObj();
    ResetTraceLog();
    platform::ResetWindows();
    machine.AddDrive('D', "FAT");
    machine.AddDrive('E', "CDFS");
    machine.WriteFile("E:\\INFO\\VQ", "");
    machine.Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
    const char* argv[] = {"velmorad", "-NS", nullptr};
    // The drives, the CD file and the host setting are in place first, so the object is built on
    // the finished machine. The count 2 leaves out the closing null of argv.
    PublishComputerObj(std::make_unique<ComputerObj>(2, argv));
    list = std::make_unique<platform::ListBox>(1, nullptr, nullptr, platform::Rect{0, 0, 100, 100});
  }
  void TearDown() override {
    list.reset();
    DeleteComputerObj();
    ResetModemTable();
  }

  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < list->Count(); ++i) items.push_back(list->ItemText(i));
    return items;
  }

  TempMachine machine;
  std::unique_ptr<platform::ListBox> list;
};

// A line reads as name, caret, value; the value stops at the next caret or the line end, so
// "^SLOW^y^z" gives SLOW. An entry with an empty name closes the table.
TEST_F(ModemTableTest, LinesWithoutCaretAreSkippedAndTheEndMarkFollows) {
  machine.WriteFile(kModemsFile, "Fast Modem 1 ^FAST1^x\nno caret here\nSlow Modem ^SLOW^y^z\n");
  ASSERT_TRUE(FillModemList(*list, ""));
  EXPECT_EQ(Items(), (std::vector<std::string>{"Fast Modem 1", "Slow Modem"}));
  EXPECT_EQ(modemTable()[0].value, "FAST1");
  EXPECT_EQ(modemTable()[1].value, "SLOW");
  EXPECT_EQ(modemTable()[2].name, "");
  EXPECT_EQ(list->Selection(), 0);
}

// The name is cut one character short of the caret, whatever that character is: in "MODEM7X^V7"
// the caret is at index 7, so the first six characters stay. Usually a blank is lost this way.
TEST_F(ModemTableTest, TheCharacterBeforeTheCaretIsDropped) {
  machine.WriteFile(kModemsFile, "MODEM7X^V7\nAB ^LAST");  // a last line without line end is read
  ASSERT_TRUE(FillModemList(*list, "LAST"));
  EXPECT_EQ(Items(), (std::vector<std::string>{"MODEM7", "AB"}));
  EXPECT_EQ(modemTable()[1].value, "LAST");
  EXPECT_EQ(list->Selection(), 1);
}

// A value kept as "V2\r" would not equal "V2", and the selection would fall back to row 0.
TEST_F(ModemTableTest, CarriageReturnsAreNotPartOfTheValue) {
  machine.WriteFile(kModemsFile, "One ^V1\r\nTwo ^V2\r\n");
  ASSERT_TRUE(FillModemList(*list, "V2"));
  EXPECT_EQ(modemTable()[1].value, "V2");
  EXPECT_EQ(list->Selection(), 1);
}

struct SelectionCase {
  std::string configured;
  int expected;
};

class ModemSelectionTest : public ModemTableTest, public ::testing::WithParamInterface<SelectionCase> {};

// Rows 0 to 3 carry V1, V2, V1 and v3. A value that matches no row selects row 0.
TEST_P(ModemSelectionTest, SelectsTheConfiguredModem) {
  machine.WriteFile(kModemsFile, "A ^V1\nB ^V2\nC ^V1\nD ^v3\n");
  ASSERT_TRUE(FillModemList(*list, GetParam().configured));
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(list->Selection(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ModemSelectionTest,
                         ::testing::Values(SelectionCase{"V2", 1},
                                           SelectionCase{"V1", 2},    // the later equal entry wins
                                           SelectionCase{"", 0},      // nothing configured
                                           SelectionCase{"V3", 0},    // case counts
                                           SelectionCase{"NONE", 0}));

TEST_F(ModemTableTest, TheFileIsReadOnceARun) {
  machine.WriteFile(kModemsFile, "A ^V1\nB ^V2\n");
  ASSERT_TRUE(FillModemList(*list, "V2"));
  machine.WriteFile(kModemsFile, "Other ^V9\n");
  // A separate empty box, so its two rows can only come from the second call, which uses the table
  // kept from the first file.
  platform::ListBox second(2, nullptr, nullptr, platform::Rect{0, 0, 100, 100});
  ASSERT_TRUE(FillModemList(second, "V2"));
  EXPECT_EQ(second.Count(), 2);
  EXPECT_EQ(second.ItemText(0), "A");
  EXPECT_EQ(second.Selection(), 1);
}

// A failed read returns before the list is touched and is not remembered, so the next call finds
// the file.
TEST_F(ModemTableTest, AMissingFileLeavesTheListAndIsTriedAgain) {
  list->Append("kept");
  EXPECT_FALSE(FillModemList(*list, ""));
  EXPECT_EQ(Items(), (std::vector<std::string>{"kept"}));
  machine.WriteFile(kModemsFile, "A ^V1\n");
  list->RemoveAll();
  EXPECT_TRUE(FillModemList(*list, ""));
  EXPECT_EQ(Items(), (std::vector<std::string>{"A"}));
}

TEST_F(ModemTableTest, WithoutACdDriveThereIsNoList) {
  // The file exists, so the refusal comes from the absent ComputerObj alone.
  DeleteComputerObj();
  machine.WriteFile(kModemsFile, "A ^V1\n");
  EXPECT_FALSE(FillModemList(*list, ""));
  EXPECT_EQ(list->Count(), 0);
}

// The number in a value equals its row: Modems(2) gives V0 in row 0 and V1 in row 1.
std::string Modems(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "Modem " + std::to_string(i) + " ^V" + std::to_string(i) + "^\n";
  return text;
}

// The modems fill indexes 0 to 148 and the end mark takes 149, the index a 150th modem would need.
TEST_F(ModemTableTest, OneHundredFortyNineModemsFit) {
  machine.WriteFile(kModemsFile, Modems(149));
  ASSERT_TRUE(FillModemList(*list, "V148"));
  EXPECT_EQ(list->Count(), 149);
  EXPECT_EQ(list->Selection(), 148);
  EXPECT_EQ(modemTable()[149].name, "");
}

TEST_F(ModemTableTest, AHundredAndFiftiethModemRefusesTheFileEveryTime) {
  machine.WriteFile(kModemsFile, Modems(150));
  list->Append("kept");
  EXPECT_FALSE(FillModemList(*list, ""));
  EXPECT_EQ(Items(), (std::vector<std::string>{"kept"}));
  // Nothing of the refused file stays behind for a later call to show.
  EXPECT_EQ(modemTable()[0].name, "");
  // The second call must refuse again instead of taking a partly filled table for a loaded one.
  EXPECT_FALSE(FillModemList(*list, ""));
  EXPECT_EQ(Items(), (std::vector<std::string>{"kept"}));
}

// "^V2" has no name, and "X^V3" loses its only character. Stored, either would look like the end
// mark, so both are skipped and C moves up to row 1.
TEST_F(ModemTableTest, ANamelessModemDoesNotEndTheList) {
  machine.WriteFile(kModemsFile, "A ^V1\n^V2\nX^V3\nC ^V4\n");
  ASSERT_TRUE(FillModemList(*list, "V4"));
  EXPECT_EQ(Items(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(list->Selection(), 1);
}

// Unlike a missing file, an empty one counts as success; with no row to select, the selection is
// -1.
TEST_F(ModemTableTest, AnEmptyFileGivesAnEmptyList) {
  machine.WriteFile(kModemsFile, "");
  EXPECT_TRUE(FillModemList(*list, ""));
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->Selection(), -1);
}

TEST_F(ModemTableTest, WithoutConfigurationTheFirstModemIsSelected) {
  machine.WriteFile(kModemsFile, "A ^V1\nB ^V2\n");
  ASSERT_TRUE(FillModemList(*list));
  EXPECT_EQ(list->Selection(), 0);
}

}  // namespace
