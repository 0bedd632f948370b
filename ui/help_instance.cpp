/*
 * Looks up a window's help panel by its id in a flat table of pairs and has the help manager
 * display it. One instance at a time sits in a static slot, which the free functions fill, read
 * and empty.
 */
#include "ui/help_instance.h"

#include "platform/window_system.h"

const int helpTable[kHelpTableLength] = {
    4350,  6088, 4800,  6090, 4900,  6100, 8100,  5800, 8200,  5950, 8300,  5960, 8400,  6030, 8700,  6050,
    9000,  6066, 9100,  6070, 9200,  6075, 9300,  6020, 9400,  7000, 9500,  6080, 9700,  6089, 9800,  6087,
    9900,  7100, 10000, 7150, 10100, 7200, 11600, 6097, 11700, 7050, 11800, 6118, 11900, 6119, 12000, 6063,
    12200, 7220, 12300, 7240, 12400, 7300, 12600, 6095, 15000, 5955, 17000, 5945, 17100, 5930, 17200, 5940,
    17300, 5970, 1100,  2451, 1400,  2455, 1600,  2550, 1700,  2600, 2000,  2615, 2400,  2700, 2500,  2750,
    2600,  2790, 2800,  2800, 2900,  2850, 3100,  2900, 3200,  2950, 3300,  3000, 4100,  2860, 4200,  2865,
    4300,  2870, 4400,  2890, 5000,  2910, 5200,  2650, 6600,  2660, 13000, 2410, 13100, 2630, 25100, 2620,
    15700, 2796, 13200, 2655, 17280, 2213, 8070,  2775,
};

HelpInstance::HelpInstance(const std::string& title, const std::string& library, const int* table, int length)
    : manager_(platform::HelpManager::Create(title, library)) {
  if (!manager_) throw nolibrary();
  // Drops an unpaired last int, so 5 keeps 4; a negative length keeps nothing.
  int kept = length > 0 ? length - length % 2 : 0;
  if (table && kept > 0) table_.assign(table, table + kept);
}

int HelpInstance::Show(platform::Window& window) {
  if (!manager_) return 1;
  int panel = 0;
  for (std::size_t i = 0; i + 1 < table_.size(); i += 2) {
    if (table_[i] == window.Id()) {
      panel = table_[i + 1];
      break;
    }
  }
  // Zero marks a window without a panel, which counts as nothing to do. Id 12400, for example,
  // finds 7300 in helpTable.
  if (panel == 0) return 1;
  manager_->Associate(&window);
  return manager_->DisplayPanel(panel) ? 1 : 0;
}

namespace {
std::unique_ptr<HelpInstance>& HelpSlot() {
  // Called before the static is set up: statics are destroyed in reverse order, so a window system
  // first created here outlives the help.
  platform::Windows();
  static std::unique_ptr<HelpInstance> help;
  return help;
}
}  // namespace

HelpInstance* helpInstance() { return HelpSlot().get(); }

// Replacing the instance destroys the former one, so pointers obtained from helpInstance must not
// be kept across this call.
void PublishHelpInstance(std::unique_ptr<HelpInstance> help) { HelpSlot() = std::move(help); }

void DeleteHelpInstance() { HelpSlot().reset(); }
