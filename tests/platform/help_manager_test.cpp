/*
 * These tests take a help file from disk through parsing, panel lookup and display, and check what
 * a driver and the window system record at the end. Help text is written to the simulated C: drive
 * or to a host file, and HelpManager::Create either yields a manager or null. DisplayPanel then
 * looks a number up, and the outcome shows in its return value, in the manager's own list, in the
 * list kept by platform::Windows() and in the strings HelpWatching collects. A driver has to exist
 * before the request whose news it is to hear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_handler.h"
#include "platform/frame_window.h"
#include "platform/help_manager.h"
#include "platform/test_driver.h"
#include "platform/user_input.h"
#include "tests/platform/window_test_support.h"

namespace {

class HelpManagerTest : public WindowTest {
 protected:
  // The leading # line is accepted ahead of the first panel, while plain text there makes creation
  // fail. The blank line ends up in neither panel's text.
  static constexpr const char* kHelp =
      "# help for the tests\n"
      "panel 5950 The configuration window\n"
      "Choose a page in the tree.\n"
      "Then change its settings.\n"
      "\n"
      "panel 2213 User information\n"
      "Your names.\n";
};

// A driver that notes what it is told of help, in order.
struct HelpWatching : platform::TestDriver {
  // The tests compare these strings exactly, so a change of wording here must be made in the
  // expectations too.
  void HelpShown(const platform::HelpPanel& panel) override { told.push_back("panel " + std::to_string(panel.number)); }
  void HelpPanelMissing(const std::string& title, int number) override {
    told.push_back("no panel " + std::to_string(number) + " in " + title);
  }
  void HelpUnavailable(const std::string& title) override { told.push_back("no help in " + title); }
  std::vector<std::string> told;
};

TEST_F(HelpManagerTest, PanelsAreReadByNumberWithTitleAndText) {
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kHelp);
  // The path names no drive, yet it finds the file written under C:.
  auto help = platform::HelpManager::Create("Help title", "\\ZOVINST\\VQHELP.HLP");
  ASSERT_NE(help, nullptr);
  EXPECT_NE(help->Handle(), 0u);
  EXPECT_EQ(help->Title(), "Help title");
  ASSERT_EQ(help->Panels().size(), 2u);
  const platform::HelpPanel* panel = help->Panel(5950);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title, "The configuration window");
  // Lines are joined by a newline, with none after the last one.
  EXPECT_EQ(panel->text, "Choose a page in the tree.\nThen change its settings.");
  EXPECT_EQ(help->Panel(2213)->text, "Your names.");
  EXPECT_EQ(help->Panel(1), nullptr);
}

TEST_F(HelpManagerTest, ShowingAPanelIsRecordedAndAMissingOneRefused) {
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kHelp);
  auto help = platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP");
  ASSERT_NE(help, nullptr);
  platform::FrameWindow window(8200, nullptr, nullptr, {}, "Configuration");
  help->Associate(&window);
  EXPECT_EQ(help->AssociatedHandle(), window.Handle());
  EXPECT_TRUE(help->DisplayPanel(5950));
  EXPECT_FALSE(help->DisplayPanel(4242));
  // The refused 4242 leaves no trace in either list; both hold just 5950.
  EXPECT_EQ(help->DisplayedPanels(), std::vector<int>{5950});
  EXPECT_EQ(platform::Windows().HelpPanelsShown(), std::vector<int>{5950});
}

TEST_F(HelpManagerTest, CreationFailsWhenTheFileIsMissingOrMalformed) {
  EXPECT_EQ(platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP"), nullptr);
  // Each write replaces the file at the same path, so each attempt meets one defect: text before a
  // panel, a number that doesn't parse, then panel 1 defined twice.
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", "text before any panel\n");
  EXPECT_EQ(platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP"), nullptr);
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", "panel x bad number\n");
  EXPECT_EQ(platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP"), nullptr);
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", "panel 1 one\npanel 1 again\n");
  EXPECT_EQ(platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP"), nullptr);
  EXPECT_EQ(platform::HelpManager::Create("Help", "Q:\\NO\\DRIVE.HLP"), nullptr);
}

TEST_F(HelpManagerTest, TheMachinesHelpFileStandsInWhenTheDrivePathNamesNone) {
  // Nothing is written to C: here, so Create has only the host setting to fall back on.
  // CreateFromFile takes the host path directly.
  std::filesystem::path file = WriteFile("help/panels.txt", "panel 7 Seven\nText.\n");
  machine.Set("host", "help", "help/panels.txt");
  auto help = platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP");
  ASSERT_NE(help, nullptr);
  EXPECT_NE(help->Panel(7), nullptr);
  EXPECT_NE(platform::HelpManager::CreateFromFile("Help", file.string()), nullptr);
}

// A file its owner may not read is read by nobody, a privileged user neither, as the
// drives' files are: every user gets the same run without help.
TEST_F(HelpManagerTest, AHelpFileItsOwnerMayNotReadGivesNoHelp) {
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kHelp);
  // permissions() replaces the whole mode by default, so owner_write alone takes the read right
  // away.
  std::filesystem::permissions(machine.HostPathOf("C:\\ZOVINST\\VQHELP.HLP"), std::filesystem::perms::owner_write);
  EXPECT_EQ(platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP"), nullptr);
  std::filesystem::path file = WriteFile("help/panels.txt", "panel 7 Seven\nText.\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_write);
  machine.Set("host", "help", "help/panels.txt");
  // NONE.HLP isn't on the drive, which forces the fallback to the unreadable host file.
  EXPECT_EQ(platform::HelpManager::Create("Help", "\\ZOVINST\\NONE.HLP"), nullptr);
  EXPECT_EQ(platform::HelpManager::CreateFromFile("Help", file.string()), nullptr);
}

TEST_F(HelpManagerTest, TheDriverIsToldOfAShownPanel) {
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kHelp);
  auto help = platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP");
  ASSERT_NE(help, nullptr);
  // The driver is never handed to the manager; constructing it is enough for it to be told.
  HelpWatching driver;
  help->DisplayPanel(2213);
  EXPECT_EQ(driver.told, std::vector<std::string>{"panel 2213"});
}

// A person learns why no help shows: the driver is told of the panel the file lacks.
TEST_F(HelpManagerTest, TheDriverIsToldOfAPanelTheFileLacks) {
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kHelp);
  auto help = platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP");
  ASSERT_NE(help, nullptr);
  HelpWatching driver;
  EXPECT_FALSE(help->DisplayPanel(4711));
  EXPECT_EQ(driver.told, std::vector<std::string>{"no panel 4711 in Help"});
  EXPECT_TRUE(help->DisplayedPanels().empty());
}

// F1 never does nothing: where no help manager answers a window's request, neither with a
// panel nor with the news that it lacks one, the driver hears that the window has no help.
TEST_F(HelpManagerTest, AHelpRequestThatNoManagerAnswersIsToldToTheDriver) {
  machine.WriteFile("C:\\ZOVINST\\VQHELP.HLP", kHelp);
  auto help = platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP");
  ASSERT_NE(help, nullptr);
  HelpWatching driver;
  // The frame below is given no title, so the "Products" in the expected strings comes from this
  // dialog.
  UseLibrary("dialog 400 0 0 300 200 Products\n  control 1 pushbutton 10 10 60 24 tabstop text=OK\nend\n");
  platform::FrameWindow frame(400, nullptr, nullptr);
  // The handler captures this by reference, so each assignment below changes its next answer.
  int panel = 0;  // what the window's help handler asks for; 0: it does not answer
  platform::FunctionHandler answer([&](platform::Event& event) {
    if (event.kind != platform::EventKind::kHelp || panel == 0) return false;
    help->DisplayPanel(panel);
    // True is returned even when the panel is missing, because DisplayPanel has already told the
    // driver. Thus 4711 yields one message, not a second one about the window.
    return true;
  });
  answer.HandleEventsFor(frame);

  platform::UserInput::PressKey(frame, platform::Key::kF1);
  panel = 4711;
  platform::UserInput::PressKey(frame, platform::Key::kF1);
  panel = 2213;
  // Command 1518 reaches the handler as a help event, just as F1 does.
  frame.SendCommand(1518);
  panel = 0;
  frame.SendCommand(1518);
  // In order: F1 with 0 goes unanswered, F1 with 4711 finds no panel, the command with 2213 shows
  // one, and the command with 0 goes unanswered again.
  EXPECT_EQ(driver.told, (std::vector<std::string>{"no help in Products", "no panel 4711 in Help", "panel 2213",
                                                    "no help in Products"}));
  EXPECT_EQ(platform::Windows().HelpPanelsShown(), std::vector<int>{2213});
}

}  // namespace
