#pragma once

#include <cstdint>
#include <string>

#include "products/product_base.h"

// The operating system itself: its installed level feeds the prerequisite check. The
// space its own installation declares in MURUSAGE.TXT stays reserved on the drives named.
class BaseSystemProduct : public ProductBase {
 public:
  static constexpr unsigned kTextTitle = 32282;
  static constexpr unsigned kTextCdLevel = 32283;
  static constexpr unsigned kTextLevelIds = 32284;
  static constexpr unsigned kTextDirectories = 32285;
  static constexpr std::uint64_t kRequiredBytes = 0;
  // On the boot drive.
  static constexpr const char* kUsagePath = "\\MUR\\INSTALL\\MURUSAGE.TXT";

  BaseSystemProduct();
};

// One line of MURUSAGE.TXT: exactly three words, the drive by the first character of the
// second and the bytes by the leading digits of the third. False for any other line, and
// for a figure too large to hold.
bool ReadUsageLine(const std::string& line, char& letter, std::uint64_t& bytes);
