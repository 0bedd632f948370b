/*
 * Checks the dialog that edits a single parameter value, from what it displays to what it writes
 * back. A TParameterRecord carries the parameter's section number, name and value into the dialog,
 * and the parsed NIF supplies the rules and help. OK stores the typed text in the record once it
 * passes the rules, while a refusal shows a message and keeps the dialog open.
 */
#include "ui/adapters/parameter_edit_dialog.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "network/nif_file.h"
#include "platform/message_box.h"
#include "platform/static_controls.h"
#include "platform/test_driver.h"
#include "platform/text.h"
#include "tests/ui/dialog_test_support.h"

namespace {

// Sections count from 0, so SESSIONS is 1 and DUPLEX is 2, the numbers the records below are made
// with. The help text runs over three lines inside one pair of quotes to test that its line breaks
// survive parsing.
const char kNif[] =
    "[XYZ]\n"
    "Title = \"XYZ Adapter\"\n"
    "[SESSIONS]\n"
    "display = \"Maximum sessions\"\n"
    "type = decimal\n"
    "range = 1-254\n"
    "default = 32\n"
    "help = \"How many sessions\n"
    "are kept open\n"
    "at one time.\"\n"
    "[DUPLEX]\n"
    "display = \"Full duplex\"\n"
    "type = string\n"
    "set = \"YES\",\"NO\"\n"
    "default = NO\n";

class ParameterEditDialogTest : public DialogTest {
 protected:
  ParameterEditDialogTest() { ParseNifText(platform::SplitLines(kNif), nif); }
  NifFile nif;
};

TEST_F(ParameterEditDialogTest, ShowsTheNameWhatIsAllowedAndTheHelpLines) {
  TParameterRecord record(1, "Maximum sessions", "32");
  TParameterEditDialog dialog(nullptr, record, nif);
  EXPECT_EQ(dialog.Descendant(5004)->Text(), "Maximum sessions");
  EXPECT_EQ(dialog.Descendant(5005)->Text(), "Maximum sessions takes a whole number from 1 to 254.");
  EXPECT_EQ(dialog.Descendant(5006)->Text(), "32");
  auto* help = dialog.Find<platform::ListBox>(5008);
  ASSERT_NE(help, nullptr);
  ASSERT_EQ(help->Count(), 3);
  EXPECT_EQ(help->ItemText(2), "at one time.");
}

TEST_F(ParameterEditDialogTest, OutOfRangeValueIsRefusedUntilOneFits) {
  TParameterRecord record(1, "Maximum sessions", "32");
  TParameterEditDialog dialog(nullptr, record, nif);
  platform::TestDriver driver;
  // 255 lies just above the range and abc is no number. Both are refused with the same range text,
  // and the record keeps 32 meanwhile.
  driver.ExpectDialog(5000)
      .SetText(5006, "255")
      .Press(1)
      .Answer(platform::kAnswerOk, "from 1 to 254")
      .Do([&](platform::FrameWindow&) { EXPECT_EQ(record.value, "32"); })
      .SetText(5006, "abc")
      .Press(1)
      .Answer(platform::kAnswerOk, "from 1 to 254")
      .SetText(5006, " 200 ")
      .Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_TRUE(driver.Finished());
  // The blanks around 200 are ignored by the check but stay in the stored value.
  EXPECT_EQ(record.value, " 200 ");
  // The code of the last refusal remains after a later value is accepted.
  EXPECT_EQ(dialog.ErrorCode(), 533);
  const auto& boxes = platform::Windows().MessageBoxes();
  // Two refusals give two boxes, owned by the edit dialog itself.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].style, platform::MessageBoxStyle::kWarning);
  EXPECT_EQ(boxes[0].ownerId, 5000);
  EXPECT_EQ(boxes[0].title, LoadResString(9715));
}

TEST_F(ParameterEditDialogTest, SetWordIsTakenAsTypedAndAnotherWordRefused) {
  TParameterRecord record(2, "Full duplex", "NO");
  TParameterEditDialog dialog(nullptr, record, nif);
  EXPECT_NE(dialog.AllowedText().find("YES, NO"), std::string::npos);
  platform::TestDriver driver;
  // Yes matches YES because case is ignored, and the record takes the user's spelling, not the
  // set's.
  driver.ExpectDialog(5000).SetText(5006, "MAYBE").Press(1).Answer(platform::kAnswerOk, "YES, NO").SetText(5006, "Yes").Press(1);
  EXPECT_EQ(dialog.ShowModally(), 1);
  EXPECT_EQ(record.value, "Yes");
}

TEST_F(ParameterEditDialogTest, CancelLeavesTheRecordAsItWas) {
  TParameterRecord record(1, "Maximum sessions", "32");
  TParameterEditDialog dialog(nullptr, record, nif);
  platform::TestDriver driver;
  // 100 would pass the range, so it is Cancel alone that keeps the record at 32.
  driver.ExpectDialog(5000).SetText(5006, "100").Press(2);
  EXPECT_EQ(dialog.ShowModally(), 2);
  EXPECT_EQ(record.value, "32");
}

}  // namespace
