/*
 * Loads a help file into numbered panels and answers requests to show one. Create chooses the
 * file, CreateFromFile reads and parses it, and a manager comes into being only if all of it
 * parses. DisplayPanel then looks panels up in that list and reports each outcome to the window
 * driver, if there is one.
 */
#include "platform/help_manager.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/host_state.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "platform/window.h"
#include "platform/window_driver.h"
#include "platform/window_system.h"

namespace platform {

namespace {

std::uintptr_t nextHelpHandle = 1;

// One malformed panel line or repeated number refuses the whole file. Lines starting with # are
// dropped even inside a panel's text, and a text line whose first word is the panel keyword starts
// a new panel.
std::optional<std::vector<HelpPanel>> ParsePanels(const std::string& content) {
  std::vector<HelpPanel> panels;
  std::vector<std::string> body;
  auto finish = [&] {
    if (panels.empty()) return;
    while (!body.empty() && IsWhiteSpace(body.back())) body.pop_back();
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (i > 0) text += '\n';
      text += body[i];
    }
    // Text lines gather in body and are handed to the last panel, so this must run before the next
    // panel is appended, and once more at the end of the file.
    panels.back().text = text;
    body.clear();
  };
  for (const std::string& line : SplitLines(content)) {
    std::string stripped = StripLeading(line);
    if (!stripped.empty() && stripped[0] == '#') continue;
    if (Word(stripped, 1) == "panel") {
      std::optional<std::int64_t> number = ParseInteger(Word(stripped, 2));
      if (!number || *number < 1 || *number > 65535) return std::nullopt;
      for (const HelpPanel& panel : panels) {
        if (panel.number == *number) return std::nullopt;
      }
      finish();
      HelpPanel panel;
      panel.number = static_cast<int>(*number);
      // The title is whatever follows the number, with its inner spacing kept: "panel 12 Getting
      // started" is cut just after 12, then stripped.
      std::size_t at = stripped.find(Word(stripped, 2)) + Word(stripped, 2).size();
      panel.title = Strip(stripped.substr(at));
      panels.push_back(std::move(panel));
      continue;
    }
    if (panels.empty()) {
      if (!IsWhiteSpace(line)) return std::nullopt;  // text that belongs to no panel
      continue;
    }
    body.push_back(line);
  }
  finish();
  return panels;
}

}  // namespace

std::unique_ptr<HelpManager> HelpManager::CreateFromFile(const std::string& title, const std::string& hostFile) {
  std::optional<std::string> content = detail::ReadMachineFile(hostFile);
  if (!content) return nullptr;
  std::optional<std::vector<HelpPanel>> panels = ParsePanels(*content);
  if (!panels) return nullptr;
  std::unique_ptr<HelpManager> manager(new HelpManager());
  // Counting starts at 1 and a handle is taken only after a successful parse, leaving 0 to mean no
  // help.
  manager->handle_ = nextHelpHandle++;
  manager->title_ = title;
  manager->panels_ = std::move(*panels);
  return manager;
}

std::unique_ptr<HelpManager> HelpManager::Create(const std::string& title, const std::string& library) {
  if (detail::MachineIfReadable() == nullptr) return nullptr;
  std::filesystem::path file;
  std::optional<std::filesystem::path> onDrive = HostPath(library);
  std::error_code error;
  // The error_code form reports a failed query as false instead of throwing. The fallback depends
  // on the file's existence alone: one that exists but is malformed gives null, not the machine's
  // help file.
  if (onDrive && std::filesystem::is_regular_file(*onDrive, error)) {
    file = *onDrive;
  } else {
    file = HelpFile();
  }
  if (file.empty()) return nullptr;
  return CreateFromFile(title, file.string());
}

// The pointer leads into this manager's own list, so it must not outlive the manager.
const HelpPanel* HelpManager::Panel(int number) const {
  for (const HelpPanel& panel : panels_) {
    if (panel.number == number) return &panel;
  }
  return nullptr;
}

// Keeps the handle rather than the pointer; null resets it to 0.
void HelpManager::Associate(Window* window) { associated_ = window != nullptr ? window->Handle() : 0; }

bool HelpManager::DisplayPanel(int number) {
  // Comes before the lookup, so a request for a missing panel counts as answered too.
  Windows().HelpAnswered();
  const HelpPanel* panel = Panel(number);
  if (panel == nullptr) {
    if (WindowDriver* driver = Windows().Driver()) driver->HelpPanelMissing(title_, number);
    return false;
  }
  displayed_.push_back(number);
  WindowSystem& system = Windows();
  system.RecordHelpPanel(number);
  system.TranscriptLine("help " + std::to_string(number) + " " + panel->title);
  if (WindowDriver* driver = system.Driver()) driver->HelpShown(*panel);
  return true;
}

}  // namespace platform
