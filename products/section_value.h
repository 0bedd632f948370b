#pragma once

#include <string>
#include <string_view>

// A value of VELMORAD.CFG stays on its own line: every CR or LF in it becomes a blank, so
// a value can add no keys or sections.
std::string OneLineValue(std::string_view value);
