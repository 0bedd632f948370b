#pragma once

#include <string>
#include <string_view>

// A value of VELMORAD.CFG stays on its own line: every CR, LF or NUL in it becomes a blank,
// so a value can add no keys or sections, nor end its line early for the tools reading it.
std::string OneLineValue(std::string_view value);
