// Any bytes as the help file VQHELP.HLP: read through the drive path the program names, or
// refused as malformed; each panel it holds shown and drawn as the terminal's pop-up, at
// a scroll position before its start and past its end, on a full and on a tiny screen.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

#include "fuzz_run.h"
#include "platform/cell_screen.h"
#include "platform/help_manager.h"
#include "platform/screen_painter.h"
#include "platform/window_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzMachine();
  PutFile("C:\\ZOVINST\\VQHELP.HLP", AsText(data, size));
  platform::ResetWindows();
  std::unique_ptr<platform::HelpManager> help = platform::HelpManager::Create("Help", "\\ZOVINST\\VQHELP.HLP");
  if (help != nullptr) {
    std::set<int> numbers;
    // One full and one tiny screen for all the panels: each pop-up is drawn over the last.
    platform::CellScreen full(80, 24);
    platform::CellScreen tiny(20, 5);
    for (const platform::HelpPanel& panel : help->Panels()) {
      if (panel.number < 1 || panel.number > 65535) Fault("a panel number out of range");
      if (!numbers.insert(panel.number).second) Fault("two panels of one number");
      if (help->Panel(panel.number) != &panel) Fault("a panel is not found by its number");
      if (!help->DisplayPanel(panel.number)) Fault("a panel of the file is refused");
      // Scrolled before its start on a full screen, past its end on a tiny one.
      int first = -1;
      platform::ScreenPainter::PaintHelpPanel(full, panel, first);
      if (first != 0) Fault("a help panel scrolled before its first line");
      first = INT_MAX;
      platform::ScreenPainter::PaintHelpPanel(tiny, panel, first);
      if (first < 0 || first == INT_MAX) Fault("a help panel scrolled past its last line");
    }
    if (help->DisplayPanel(0) || help->DisplayPanel(65536)) Fault("a panel the file cannot hold is shown");
    if (help->DisplayedPanels().size() != help->Panels().size()) Fault("the shown panels are not the file's");
  }
  platform::ResetWindows();
  return 0;
}
