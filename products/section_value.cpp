/*
 * Replaces characters one for one, so the length never changes.
 */
#include "products/section_value.h"

std::string OneLineValue(std::string_view value) {
  std::string result(value);
  for (char& c : result) {
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  return result;
}
