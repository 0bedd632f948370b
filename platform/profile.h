#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The host profile interface on text files: "[application]" sections and "key = value"
// lines. Opening a profile that does not exist creates it.
namespace platform {

class Profile {
 public:
  // nullptr when the file can neither be read nor created (missing drive, path outside a root).
  static std::unique_ptr<Profile> Open(const std::string& drivePath);
  // The profile as the file stands; nullptr when it cannot be read, which makes no file.
  static std::unique_ptr<Profile> OpenExisting(const std::string& drivePath);

  std::optional<std::string> QueryString(const std::string& application, const std::string& key) const;
  // The value's leading digits; `fallback` when the key is missing.
  long QueryInt(const std::string& application, const std::string& key, long fallback = 0) const;
  std::vector<std::string> Applications() const;
  std::vector<std::string> Keys(const std::string& application) const;
  bool WriteString(const std::string& application, const std::string& key, const std::string& value);
  void Close();

  ~Profile();
 private:
  Profile() = default;
  static std::unique_ptr<Profile> Parsed(const std::string& drivePath, const std::string& text);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The level-file record of an installed product: the file's first 416 bytes (fewer when
// the file is shorter); nullopt when it cannot be read.
std::optional<std::string> ReadLevelRecord(const std::string& drivePath);
// The same of a file a search found, read as ReadFoundFile reads it.
struct FoundEntry;
std::optional<std::string> ReadLevelRecord(const FoundEntry& found);
inline constexpr std::size_t kLevelRecordSize = 416;

}  // namespace platform
