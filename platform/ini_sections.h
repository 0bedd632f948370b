#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sections of "key = value" entries, as profiles and the machine description hold them.
// Names compare ignoring case; sections and keys stay in the order they were first given,
// and a key set again keeps its place with the later value.
namespace platform {

class IniSections {
 public:
  using Entries = std::vector<std::pair<std::string, std::string>>;

  // The section of that name, added at the end when there is none yet.
  Entries& Section(const std::string& name);
  const Entries* Find(const std::string& name) const;
  std::optional<std::string> Value(const std::string& section, const std::string& key) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);
  static void Set(Entries& entries, const std::string& key, const std::string& value);
  std::vector<std::string> Names() const;
  // "[name]" lines, each followed by its "key = value" lines.
  std::string Text() const;

 private:
  std::vector<std::pair<std::string, Entries>> sections_;
};

}  // namespace platform
