/*
 * Runs small dialogs under a ScriptDriver, which acts in place of the person at the screen, and
 * checks the results as well as the messages with which it stops. TinyProgram is the usual
 * subject: its first dialog can ask back through a message box and its second appears only after
 * an OK, so scripts can follow or miss several paths. The driver is installed, or named in the
 * environment, before the first window shows, and EndWindowUse follows the program, because that
 * is where unused steps come to light. A stop function that throws turns a mismatch into a value
 * to compare; two tests let a child process really end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/buttons.h"
#include "platform/files.h"
#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/list_controls.h"
#include "platform/machine.h"
#include "platform/message_box.h"
#include "platform/script_driver.h"
#include "tests/platform/window_test_support.h"
#include "support/case_printer.h"
#include "support/paused_write.h"

namespace {

using testsupport::PrintTo;

using platform::Event;
using platform::EventKind;
using platform::ScriptDriver;
using platform::ScriptMismatch;

// Pressing control 1 or 2 sends a command with that id, which becomes the result of the dialog.
// The ids, titles and order of the controls also appear in expected messages, one of which lists
// 101, 102, 103, 104, 1, 2.
constexpr const char* kLibrary =
    "dialog 100 0 0 300 200 Sign in\n"
    "  control 101 entryfield 10 150 100 20 group tabstop\n"
    "  control 102 entryfield 10 120 100 20 tabstop masked\n"
    "  control 103 checkbox 10 90 100 20 tabstop text=Remember me\n"
    "  control 104 listbox 150 50 100 100 tabstop\n"
    "  control 1 pushbutton 10 10 60 24 group tabstop text=OK\n"
    "  control 2 pushbutton 80 10 60 24 tabstop text=Cancel\n"
    "end\n"
    "dialog 200 0 0 200 100 Done\n"
    "  control 1 pushbutton 10 10 60 24 group tabstop text=OK\n"
    "end\n";

// What a run leaves behind. -1 stands for a dialog that gave no result, so second keeps it when
// the sign-in ends with anything but 1.
struct Outcome {
  int first = -1;
  int second = -1;
  std::string name;
  std::string password;
  std::string colour;
};

// A tiny program: a sign-in dialog that asks before it forgets, then a last dialog.
Outcome TinyProgram() {
  Outcome outcome;
  platform::FrameWindow signIn(100, nullptr, nullptr);
  auto* list = signIn.Find<platform::ListBox>(104);
  for (const char* colour : {"Red", "Green", "Blue"}) list->Append(colour);
  // Events other than commands are answered with false, as not handled. The handler refers to
  // signIn and the list, and has to live until ShowModally returns.
  platform::FunctionHandler commands([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    // OK with the box unchecked asks first. No returns without Dismiss, so the dialog stays open
    // and a script has to press again; Yes goes on to Dismiss with 1.
    if (event.id == 1 && !signIn.Find<platform::CheckBox>(103)->IsChecked()) {
      int answer = platform::ShowMessageBox(&signIn, "Remember nothing?", "Tiny", platform::MessageBoxStyle::kQuestion,
                                            platform::MessageBoxButtons::kYesNo);
      if (answer == platform::kAnswerNo) return true;
    }
    signIn.Dismiss(event.id);
    return true;
  });
  commands.HandleEventsFor(signIn);
  outcome.first = signIn.ShowModally();
  // The dialog has ended here but signIn still exists, so its controls can be read.
  outcome.name = signIn.Descendant(101)->Text();
  outcome.password = signIn.Descendant(102)->Text();
  outcome.colour = list->ItemText(list->Selection());
  // Cancel ends the program at this point, and a script that goes on to dialog 200 has steps left
  // over.
  if (outcome.first != 1) return outcome;
  platform::FrameWindow done(200, nullptr, nullptr);
  platform::FunctionHandler close([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    // Any command closes this dialog with its own id, 2 as well as 1.
    done.Dismiss(event.id);
    return true;
  });
  close.HandleEventsFor(done);
  outcome.second = done.ShowModally();
  return outcome;
}

// The first press comes while 103 is off and brings up the question. No leaves the dialog open,
// checking 103 lets the second press through, and dialog 200 follows. The text after an answer
// need only be a part of the message: "Remember" fits "Remember nothing?".
constexpr const char* kMatchingScript =
    "# the tiny program, all the way\n"
    "dialog 100\n"
    "set 101 Anna\n"
    "set 102 s3cret-word\n"
    "select 104 \"Green\"\n"
    "press 1\n"
    "answer no \"Remember\"\n"
    "check 103 on\n"
    "press 1\n"
    "\n"
    "dialog 200\n"
    "press 1\n";

// Binary mode leaves line ends as they were written, so the comparisons see the exact bytes. A
// file that cannot be opened gives an empty text, so a check that something is absent needs
// another beside it that something is there.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

class ScriptDriverTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    UseLibrary(kLibrary);
  }
  void TearDown() override {
    // The environment belongs to the whole process; a variable left set could put a later test
    // under this one's script.
    platform::UnsetEnvironment("VELMORAD_SCRIPT");
    platform::UnsetEnvironment("VELMORAD_TRANSCRIPT");
    WindowTest::TearDown();
  }
  // Runs the tiny program under a script and returns the mismatch that stopped it.
  ScriptMismatch Mismatch(const std::string& script) {
    // The stop function throws, so the mismatch leaves the modal dialog and TinyProgram and
    // arrives at the catch below. The driver is installed by address and has to outlive the run.
    ScriptDriver driver =
        ScriptDriver::FromText("tiny.txt", script, [](const ScriptMismatch& mismatch) { throw mismatch; });
    platform::Windows().SetDriver(&driver);
    try {
      TinyProgram();
      // Stays inside the try, because steps left over are reported here: after "press 2"
      // TinyProgram has already returned when the unused "press 1" is found.
      platform::EndWindowUse();
    } catch (const ScriptMismatch& mismatch) {
      return mismatch;
    }
    // Reached only when nothing was thrown. The failure is recorded, and the value returned merely
    // gives the caller something to compare.
    ADD_FAILURE() << "the script matched";
    return ScriptMismatch("", 0);
  }
};

TEST_F(ScriptDriverTest, AMatchingScriptRunsTheProgramToItsEndAndKeepsATranscript) {
  std::filesystem::path script = WriteFile("script.txt", kMatchingScript);
  std::filesystem::path transcript = machine.Folder() / "transcript.txt";
  // No driver is installed by hand here; the script is found through the environment alone, which
  // is why it is set before the program runs.
  platform::SetEnvironment("VELMORAD_SCRIPT", script.string());
  platform::SetEnvironment("VELMORAD_TRANSCRIPT", transcript.string());
  Outcome outcome = TinyProgram();
  platform::EndWindowUse();
  EXPECT_EQ(outcome.first, 1);
  EXPECT_EQ(outcome.second, 1);
  EXPECT_EQ(outcome.name, "Anna");
  EXPECT_EQ(outcome.password, "s3cret-word");
  EXPECT_EQ(outcome.colour, "Green");
  // The transcript records windows, message boxes and answers. The set, select, check and press
  // steps leave no line, so the password does not show.
  EXPECT_EQ(ReadAll(transcript),
            "dialog 100 Sign in\n"
            "message question yesno \"Tiny\" \"Remember nothing?\"\n"
            "answer no\n"
            "dialog 200 Done\n");
}

TEST_F(ScriptDriverTest, AMaskedFieldNeverReachesTheTranscriptOrAMismatchMessage) {
  std::filesystem::path transcript = machine.Folder() / "transcript.txt";
  platform::SetEnvironment("VELMORAD_TRANSCRIPT", transcript.string());
  // The first text goes into a masked field. The second is meant for a control that does not
  // exist, so nothing can tell whether it was secret, and it has to be left out as well.
  ScriptMismatch mismatch = Mismatch(
      "dialog 100\n"
      "set 102 s3cret-word\n"
      "set 999 s3cret-word\n");
  EXPECT_EQ(mismatch.Line(), 3);
  EXPECT_EQ(std::string(mismatch.what()).find("s3cret"), std::string::npos) << mismatch.what();
  EXPECT_EQ(ReadAll(transcript).find("s3cret"), std::string::npos);
  EXPECT_NE(ReadAll(transcript).find("mismatch tiny.txt:3: cannot set 999"), std::string::npos);
}

TEST_F(ScriptDriverTest, ASetStepWithoutItsIdDoesNotRepeatTheText) {
  // Without the id the secret stands in its place. Other unreadable steps are quoted whole, as
  // "check 103 maybe" is, but of a set step only the first word.
  ScriptMismatch mismatch = Mismatch("dialog 100\nset s3cret-word\n");
  EXPECT_EQ(mismatch.Line(), 2);
  EXPECT_EQ(std::string(mismatch.what()), "tiny.txt:2: cannot read the step \"set\"");
}

struct MismatchCase {
  const char* name;
  const char* script;
  int line;
  const char* message;
};

class ScriptMismatchTest : public ScriptDriverTest, public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(ScriptMismatchTest, StopsTheRunNamingTheLineAndWhatWasShown) {
  ScriptMismatch mismatch = Mismatch(GetParam().script);
  EXPECT_EQ(mismatch.Line(), GetParam().line);
  // The exit code does not depend on the kind of mismatch.
  EXPECT_EQ(mismatch.ExitCode(), 70);
  EXPECT_EQ(std::string(mismatch.what()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMismatchTest,
    ::testing::Values(
        MismatchCase{"AnotherDialog", "# wrong first dialog\ndialog 200\npress 1\n", 2,
                     "tiny.txt:2: expected dialog 200, but dialog 100 \"Sign in\" was shown"},
        MismatchCase{"ADialogWhereAStepIsExpected", "press 1\n", 1,
                     "tiny.txt:1: expected \"press 1\", but dialog 100 \"Sign in\" was shown"},
        MismatchCase{"AnUnexpectedMessageBox", "dialog 100\npress 1\ndialog 200\n", 3,
                     "tiny.txt:3: expected \"dialog 200\", but a message box \"Tiny\" \"Remember nothing?\" was shown"},
        MismatchCase{"AMessageBoxWithOtherText", "dialog 100\npress 1\nanswer yes \"Forget\"\n", 3,
                     "tiny.txt:3: expected a message box with \"Forget\", but a message box \"Tiny\" "
                     "\"Remember nothing?\" was shown"},
        MismatchCase{"AnAnswerTheBoxDoesNotOffer", "dialog 100\npress 1\nanswer ok\n", 3,
                     "tiny.txt:3: a message box \"Tiny\" \"Remember nothing?\" offers yesno, not ok"},
        MismatchCase{"AnAnswerWithoutABox", "dialog 100\nanswer ok\n", 2,
                     "tiny.txt:2: expected a message box, but dialog 100 \"Sign in\" waits for a step"},
        MismatchCase{"ADialogThatIsNotShown", "dialog 100\ndialog 200\n", 2,
                     "tiny.txt:2: expected dialog 200, but dialog 100 \"Sign in\" waits for a step"},
        MismatchCase{"AMissingControl", "dialog 100\ncheck 105 on\n", 2,
                     "tiny.txt:2: cannot check 105 on: no control 105 is showing in dialog 100 \"Sign in\" "
                     "(it shows controls 101, 102, 103, 104, 1, 2)"},
        MismatchCase{"AControlOfAnotherKind", "dialog 100\ncheck 101 on\n", 2,
                     "tiny.txt:2: cannot check 101 on: entryfield 101 is not a check box or radio button"},
        MismatchCase{"AMissingItem", "dialog 100\nselect 104 \"Purple\"\n", 2,
                     "tiny.txt:2: cannot select 104 \"Purple\": listbox 104 holds no item \"Purple\""},
        MismatchCase{"AScriptThatEndsTooEarly", "dialog 100\nset 101 Anna\n", 3,
                     "tiny.txt:3: the script has ended while dialog 100 \"Sign in\" waits"},
        MismatchCase{"AScriptThatEndsBeforeTheNextDialog", "dialog 100\ncheck 103 on\npress 1\n", 4,
                     "tiny.txt:4: the script has ended, but dialog 200 \"Done\" was shown"},
        MismatchCase{"StepsLeftWhenTheProgramEnds", "dialog 100\npress 2\n# more\npress 1\n", 4,
                     "tiny.txt:4: the program ended before \"press 1\""},
        MismatchCase{"AMalformedStep", "dialog 100\ncheck 103 maybe\n", 2,
                     "tiny.txt:2: cannot read the step \"check 103 maybe\""},
        MismatchCase{"AnUnknownAnswer", "dialog 100\npress 1\nanswer perhaps\n", 3,
                     "tiny.txt:3: cannot read the step \"answer perhaps\""},
        MismatchCase{"AnUnknownKey", "dialog 100\nkey hyper\n", 2, "tiny.txt:2: cannot read the step \"key hyper\""},
        MismatchCase{"AStepAfterDefaults", "defaults\npress 1\n", 2,
                     "tiny.txt:2: \"press 1\" follows \"defaults\", which takes every window from there on"},
        MismatchCase{"DeselectInAListOfOneSelection", "dialog 100\ndeselect 104 0\n", 2,
                     "tiny.txt:2: cannot deselect 104 0: listbox 104 is not a list of several selections"},
        MismatchCase{"ATextThatIsNotUtf8", "dialog 100\nset 102 pass\xFCword\n", 2,
                     "tiny.txt:2: cannot set 102: entryfield 102 cannot take a text that is not UTF-8"},
        MismatchCase{"OpenAMissingItem", "dialog 100\nopen 104 7\n", 2,
                     "tiny.txt:2: cannot open 104 7: listbox 104 has no item 7 (it holds 3)"}),
    [](const ::testing::TestParamInfo<MismatchCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptDriverTest, SelectByIndexAndQuotedTextsWork) {
  // The quotation marks keep the blanks at the start and the double one inside. Items count from
  // 0, so 2 is Blue, the third. With 103 on no question comes up and the script needs no answer.
  ScriptDriver driver = ScriptDriver::FromText(
      "tiny.txt",
      "dialog 100\nset 101 \"  two  blanks\"\nselect 104 2\ncheck 103 on\npress 1\ndialog 200\npress 1\n",
      [](const ScriptMismatch& mismatch) { throw mismatch; });
  platform::Windows().SetDriver(&driver);
  Outcome outcome = TinyProgram();
  platform::EndWindowUse();
  EXPECT_EQ(outcome.name, "  two  blanks");
  EXPECT_EQ(outcome.colour, "Blue");
  // A run without a mismatch is not enough; the script must also have been used up.
  EXPECT_TRUE(driver.Finished());
}

// Scripts that reach the same end by other steps, as a person would by other ways.
struct StepsCase {
  const char* name;
  const char* script;
  // The results of the two dialogs; the second is -1 where the program ends after the first.
  int first;
  int second;
  const char* nameTyped;
};

// googletest finds this through the namespace of the type. Without it a failure would print the
// bytes of the struct, pointers included.
void PrintTo(const StepsCase& c, std::ostream* out) { *out << c.name; }

class ScriptStepsTest : public ScriptDriverTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(ScriptStepsTest, EachStepActsAsAPersonWould) {
  ScriptDriver driver =
      ScriptDriver::FromText("tiny.txt", GetParam().script, [](const ScriptMismatch& mismatch) { throw mismatch; });
  platform::Windows().SetDriver(&driver);
  Outcome outcome = TinyProgram();
  platform::EndWindowUse();
  EXPECT_EQ(outcome.first, GetParam().first);
  EXPECT_EQ(outcome.second, GetParam().second);
  EXPECT_EQ(outcome.name, GetParam().nameTyped);
  EXPECT_TRUE(driver.Finished());
}

// The results show what a step sends: Enter gives 1, Escape and close give 2. Under defaults the
// sign-in is accepted with 103 off, so its question is answered too, and a first result of 1 means
// the answer was Yes, since No would have kept the dialog open. Defaults may also take over a
// window that is already showing, with the text typed before them kept.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptStepsTest,
    ::testing::Values(
        StepsCase{"TypeGoesThroughTheFieldsKeys", "dialog 100\ntype 101 Anna\ncheck 103 on\npress 1\ndialog 200\npress 1\n",
                  1, 1, "Anna"},
        StepsCase{"CommandIsSentToTheWindow", "dialog 100\ncheck 103 on\ncommand 1\ndialog 200\ncommand 2\n", 1, 2, ""},
        StepsCase{"EnterAndEscapeKeys", "dialog 100\ncheck 103 on\nkey enter\ndialog 200\nkey escape\n", 1, 2, ""},
        StepsCase{"CloseIsTheWindowsCancel", "dialog 100\nclose\n", 2, -1, ""},
        StepsCase{"OpenSelectsTheItemAndOpensIt", "dialog 100\nopen 104 \"Blue\"\nclose\n", 2, -1, ""},
        StepsCase{"DefaultsTakeEveryWindowAndBoxWithItsDefault", "defaults\n", 1, 1, ""},
        StepsCase{"DefaultsAfterSomeSteps", "dialog 100\ntype 101 Bo\ndefaults\n", 1, 1, "Bo"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptDriverTest, UnderDefaultsAWindowThatRefusesItsDefaultTwiceStopsTheRunNamingItsMessage) {
  ScriptDriver driver = ScriptDriver::FromText("tiny.txt", "dialog 200\ndefaults\n",
                                               [](const ScriptMismatch& mismatch) { throw mismatch; });
  platform::Windows().SetDriver(&driver);
  platform::FrameWindow done(200, nullptr, nullptr);
  int refusals = 0;
  // Takes the command but does not dismiss, so the dialog is still open after its default was
  // tried. The defaults answer the message box as well, otherwise the second attempt would not
  // come.
  platform::FunctionHandler refuse([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    ++refusals;
    platform::ShowMessageBox(&done, "The name is missing.", "Tiny", platform::MessageBoxStyle::kError,
                             platform::MessageBoxButtons::kOk);
    return true;
  });
  refuse.HandleEventsFor(done);
  try {
    done.ShowModally();
    FAIL() << "the run went on";
  } catch (const ScriptMismatch& mismatch) {
    EXPECT_EQ(mismatch.ExitCode(), 70);
    EXPECT_EQ(std::string(mismatch.what()),
              "tiny.txt:2: dialog 200 \"Done\" refused its default twice; its last message was \"The name is missing.\"");
  }
  // One refusal is followed by another attempt and the second ends the run, so a dialog that keeps
  // refusing cannot hold it in a loop.
  EXPECT_EQ(refusals, 2);
}

TEST_F(ScriptDriverTest, DeselectTakesAnItemOutOfAListOfSeveralSelections) {
  // The word multiple is what allows deselect; on the list of the sign-in dialog the same step is
  // a mismatch.
  UseLibrary("dialog 300 0 0 200 200 Pick\n  control 301 listbox 10 50 100 100 tabstop multiple\n"
             "  control 1 pushbutton 10 10 60 24 text=OK\nend\n");
  // Items can be named by index or by quoted text. "A" is item 0, so of the two selected only item
  // 2 is left.
  ScriptDriver driver = ScriptDriver::FromText("pick.txt", "dialog 300\nselect 301 0\nselect 301 2\ndeselect 301 \"A\"\npress 1\n",
                                               [](const ScriptMismatch& mismatch) { throw mismatch; });
  platform::Windows().SetDriver(&driver);
  platform::FrameWindow pick(300, nullptr, nullptr);
  auto* list = pick.Find<platform::ListBox>(301);
  for (const char* item : {"A", "B", "C"}) list->Append(item);
  platform::FunctionHandler ok([&](Event& event) {
    if (event.kind != EventKind::kCommand) return false;
    pick.Dismiss(event.id);
    return true;
  });
  ok.HandleEventsFor(pick);
  EXPECT_EQ(pick.ShowModally(), 1);
  EXPECT_EQ(list->Selections(), std::vector<int>{2});
}

TEST_F(ScriptDriverTest, AScriptFileThatCannotBeReadStopsAtTheFirstDialog) {
  // Made outside the try: the constructor has to accept a missing file, and the mismatch comes
  // only when the first dialog wants a step.
  ScriptDriver driver((machine.Folder() / "missing.txt").string(),
                      [](const ScriptMismatch& mismatch) { throw mismatch; });
  platform::Windows().SetDriver(&driver);
  try {
    TinyProgram();
    FAIL() << "no mismatch";
  } catch (const ScriptMismatch& mismatch) {
    EXPECT_NE(std::string(mismatch.what()).find("missing.txt:0: the script cannot be read"), std::string::npos)
        << mismatch.what();
  }
}

TEST_F(ScriptDriverTest, ByDefaultAMismatchEndsTheProcessWithExitCode70) {
  std::filesystem::path script = WriteFile("script.txt", "dialog 100\npress 1\ndialog 200\n");
  std::filesystem::path transcript = machine.Folder() / "transcript.txt";
  // The block runs in a child process, so neither its end nor the variables it sets reach this
  // one. The transcript is a file and can still be read afterwards. The pattern is looked for in
  // what the child writes to its error output.
  EXPECT_EXIT(
      {
        platform::SetEnvironment("VELMORAD_SCRIPT", script.string());
        platform::SetEnvironment("VELMORAD_TRANSCRIPT", transcript.string());
        try {
          // Were the stop an exception, the catch below would take it and the process would leave
          // with 0. The end with 70 has to happen inside this call.
          TinyProgram();  // the program's own handler must not keep the run going
        } catch (...) {
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(70), "script.txt:3: expected \"dialog 200\", but a message box");
  // The mismatch has to be in the file before the process ends, as nothing runs after that to
  // write it.
  EXPECT_NE(ReadAll(transcript).find("mismatch "), std::string::npos);
}

TEST_F(ScriptDriverTest, AMismatchWhileAFileIsBeingWrittenLeavesNoTemporaryFile) {
  const std::filesystem::path root = machine.Root('C');
  EXPECT_EXIT(
      {
        // Another thread writes the file again and again, so a write is under way when the
        // run stops.
        std::thread writer([] {
          // A mebibyte makes each write last longer, which gives the loop below more time to see
          // its temporary file.
          const std::string content(1 << 20, 'x');
          // Does not end by itself; the thread goes with the process. Leaving the block normally
          // would destroy a thread that was never joined, which calls std::terminate, so the stop
          // below must not return.
          for (;;) platform::WriteFile("C:\\BIG.DAT", content);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!HoldsTemporaryFile(root)) {
          // Gives up with 1, which the exit check rejects, if no temporary file appears within ten
          // seconds. _Exit skips the exit handlers and destructors that would otherwise run while
          // the writer is still busy.
          if (std::chrono::steady_clock::now() > deadline) std::_Exit(1);
          std::this_thread::yield();
        }
        ScriptDriver::DefaultStop(ScriptMismatch("script.txt:4: expected \"dialog 200\"", 4));
      },
      ::testing::ExitedWithCode(70), "script.txt:4");
  // Looked at from the parent once the child is gone, so a temporary file found now would have
  // been left behind for good.
  EXPECT_FALSE(HoldsTemporaryFile(root));
}

}  // namespace
