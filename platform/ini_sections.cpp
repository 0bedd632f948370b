/*
 * Keeps the sections and their entries in vectors searched from the front, so the first name that
 * matches is the one that answers. Setting goes through Section, which makes what it does not
 * find, while Find and Value leave the object as it was.
 */
#include "platform/ini_sections.h"

#include "platform/text.h"

namespace platform {

IniSections::Entries& IniSections::Section(const std::string& name) {
  for (auto& [existing, entries] : sections_) {
    if (EqualsIgnoringCase(existing, name)) return entries;
  }
  // Growing the vector can move the sections, so a reference from Section or a pointer from Find
  // must not be used after a new name is added.
  sections_.emplace_back(name, Entries{});
  return sections_.back().second;
}

const IniSections::Entries* IniSections::Find(const std::string& name) const {
  for (const auto& [existing, entries] : sections_) {
    if (EqualsIgnoringCase(existing, name)) return &entries;
  }
  return nullptr;
}

std::optional<std::string> IniSections::Value(const std::string& section, const std::string& key) const {
  const Entries* entries = Find(section);
  if (entries == nullptr) return std::nullopt;
  for (const auto& [existing, value] : *entries) {
    if (EqualsIgnoringCase(existing, key)) return value;
  }
  return std::nullopt;
}

void IniSections::Set(const std::string& section, const std::string& key, const std::string& value) {
  Set(Section(section), key, value);
}

// A key keeps its first spelling: after "Path" is "a", setting "PATH" to "b" makes Text write
// "Path = b".
void IniSections::Set(Entries& entries, const std::string& key, const std::string& value) {
  for (auto& [existing, old] : entries) {
    if (EqualsIgnoringCase(existing, key)) {
      old = value;
      return;
    }
  }
  entries.emplace_back(key, value);
}

std::vector<std::string> IniSections::Names() const {
  std::vector<std::string> names;
  for (const auto& section : sections_) names.push_back(section.first);
  return names;
}

std::string IniSections::Text() const {
  std::string text;
  for (const auto& [name, entries] : sections_) {
    text += "[" + name + "]\n";
    for (const auto& [key, value] : entries) text += key + " = " + value + "\n";
  }
  return text;
}

}  // namespace platform
