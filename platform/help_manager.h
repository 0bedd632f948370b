#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The host's help manager over a help file of panels by number. The file is a text:
//   # comment
//   panel <number> <title>
//   <lines of the panel's text, up to the next panel line>
namespace platform {

class Window;

struct HelpPanel {
  int number = 0;
  std::string title;
  std::string text;  // its lines joined with "\n"
};

class HelpManager {
 public:
  // The library is a drive path ("\APP\HELP.HLP" is on the current drive); when it
  // names no file, the machine description's [host] "help" file is taken. Null when
  // neither can be read or the file is malformed: the host then makes no help instance.
  static std::unique_ptr<HelpManager> Create(const std::string& title, const std::string& library);
  // From a host file directly.
  static std::unique_ptr<HelpManager> CreateFromFile(const std::string& title, const std::string& hostFile);

  std::uintptr_t Handle() const { return handle_; }  // never 0
  const std::string& Title() const { return title_; }
  const std::vector<HelpPanel>& Panels() const { return panels_; }
  const HelpPanel* Panel(int number) const;

  void Associate(Window* window);
  std::uintptr_t AssociatedHandle() const { return associated_; }
  // Shows a panel: false (the request refused) when the file has no such panel, which the
  // driver is told too, so that a person learns why no help shows. Shown panels are
  // recorded and told to the driver.
  bool DisplayPanel(int number);
  const std::vector<int>& DisplayedPanels() const { return displayed_; }

 private:
  HelpManager() = default;
  std::uintptr_t handle_ = 0;
  std::string title_;
  std::vector<HelpPanel> panels_;
  std::uintptr_t associated_ = 0;
  std::vector<int> displayed_;
};

}  // namespace platform
