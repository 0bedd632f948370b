#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/computer_obj.h"

// The machine object of a program started with these arguments, argument 0 its name, as
// the host passes them to main.
inline std::unique_ptr<ComputerObj> MakeComputerObj(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  return std::make_unique<ComputerObj>(static_cast<int>(arguments.size()), argv.data());
}
