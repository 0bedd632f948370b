#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/help_manager.h"
#include "platform/window.h"

// The program's help: the help file and the table that maps a dialog window id to the
// help panel that F1 or a Help button shows.
class HelpInstance {
 public:
  // The host made no help instance (the help file cannot be had).
  class nolibrary : public std::runtime_error {
   public:
    nolibrary() : std::runtime_error("no help library") {}
  };

  // Length in ints, alternately window id and panel id; an odd length loses its last int.
  HelpInstance(const std::string& title, const std::string& library, const int* table, int length);

  // 1 when there is nothing to do or the panel was shown, 0 when the help refused it.
  int Show(platform::Window& window);

 private:
  std::unique_ptr<platform::HelpManager> manager_;
  std::vector<int> table_;
};

// Sixty pairs of window id and help panel id, the first match winning.
inline constexpr int kHelpTableLength = 120;
extern const int helpTable[kHelpTableLength];

// The help of the run; none when it could not be created.
HelpInstance* helpInstance();
void PublishHelpInstance(std::unique_ptr<HelpInstance> help);
void DeleteHelpInstance();
