#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "network/case_insensitive.h"
#include "network/keyword_list.h"

// One "[name]" section of PROTOCOL.INI with its keywords, as read (case and quotes kept).
class ProtocolIniSection {
 public:
  explicit ProtocolIniSection(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  KeywordList& keywords() { return keywords_; }
  const KeywordList& keywords() const { return keywords_; }

  bool FirstKeyword(std::string& key, std::string& value);
  bool NextKeyword(std::string& key, std::string& value);
  // Keys are found ignoring case.
  bool GetKeyword(std::string_view key, std::string& value) const;
  bool SetKeyword(std::string_view key, std::string value);
  bool AddKeyword(std::string key, std::string value);

 private:
  std::string name_;
  KeywordList keywords_;
};

// PROTOCOL.INI as read: its sections in file order, looked up by name ignoring case. A
// lookup of a name that stands twice finds the first of them. The cursor is the section
// of the last lookup or step.
class ProtocolIniImage {
 public:
  ProtocolIniImage() = default;
  ProtocolIniImage(const ProtocolIniImage&) = delete;
  ProtocolIniImage& operator=(const ProtocolIniImage&) = delete;

  // Appends an empty section, also when one of that name exists; true.
  bool AddSection(std::string name);
  // The same, giving the section that keywords under this header belong to: the new one,
  // or the first of its name when the name stands already. The cursor stays.
  ProtocolIniSection* AppendSection(std::string name);
  // Makes room in the name lookup for that many more sections, so that a large read does
  // not rebuild it again and again as it grows.
  void ReserveSections(std::size_t count);
  // The first section of that name (ignoring case), cursor on it; null (cursor cleared)
  // when none.
  ProtocolIniSection* FindSection(std::string_view name);
  const ProtocolIniSection* FindSection(std::string_view name) const;
  // When FindSection finds the name, removes the first section whose name equals it
  // exactly; false when nothing was removed.
  bool RemoveSection(std::string_view name);
  bool GetSection(std::string_view name, ProtocolIniSection*& section);

  // Steps over all sections in file order; null past the end; NextSection without a
  // cursor gives null.
  ProtocolIniSection* FirstSection();
  ProtocolIniSection* NextSection();
  bool FirstSection(std::string& name);
  bool NextSection(std::string& name);

  // Keyword operations on the section that FindSection finds.
  bool AddKeyword(std::string_view section, std::string key, std::string value);
  bool GetKeyword(std::string_view section, std::string_view key, std::string& value);
  bool SetKeyword(std::string_view section, std::string_view key, std::string value);
  bool FirstKeyword(std::string_view section, std::string& key, std::string& value);
  bool NextKeyword(std::string_view section, std::string& key, std::string& value);
  // -1 when there is no such section.
  int GetKeywordCount(std::string_view section);

  // The walks over the adapter and protocol sections: the protocol manager's own sections
  // are neither; a section is a protocol section when it has a "Bindings" keyword and an
  // adapter section otherwise. A repeated header adds nothing to either walk: its
  // keywords went to the first section of its name. The name is the section's name.
  bool FirstProtocolSection(std::string& name, ProtocolIniSection*& section);
  bool NextProtocolSection(std::string& name, ProtocolIniSection*& section);
  bool FirstAdapterSection(std::string& name, ProtocolIniSection*& section);
  bool NextAdapterSection(std::string& name, ProtocolIniSection*& section);
  bool FirstProtocolSection(std::string& name);
  bool NextProtocolSection(std::string& name);
  bool FirstAdapterSection(std::string& name);
  bool NextAdapterSection(std::string& name);

  // Whether a section is one of the protocol manager's own, a protocol or an adapter
  // section, by the rules of the walks above.
  static bool IsManagerSectionName(std::string_view name);
  bool IsProtocolSection(const ProtocolIniSection& section) const;
  bool IsAdapterSection(const ProtocolIniSection& section) const;

  int SectionCount() const { return static_cast<int>(sections_.size()); }
  bool Empty() const { return sections_.empty(); }

  std::list<ProtocolIniSection>::const_iterator begin() const { return sections_.begin(); }
  std::list<ProtocolIniSection>::const_iterator end() const { return sections_.end(); }

 private:
  using Iterator = std::list<ProtocolIniSection>::iterator;
  enum class Kind { kProtocol, kAdapter };

  bool IsFirstOfItsName(const ProtocolIniSection& section) const;
  bool IsOfKind(const ProtocolIniSection& section, Kind kind) const;
  bool StepToKind(Iterator from, Kind kind, std::string& name, ProtocolIniSection*& section);
  // From the section after the cursor; false without a cursor.
  bool StepOnToKind(Kind kind, std::string& name, ProtocolIniSection*& section);
  void SetCursor(Iterator it);
  void ClearCursor();

  std::list<ProtocolIniSection> sections_;
  // The first section of each name (a view of that section's name), so that lookups stay
  // cheap in a large file.
  std::unordered_map<std::string_view, Iterator, CaseInsensitiveHash, CaseInsensitiveEqual> firstByName_;
  Iterator cursor_ = sections_.end();
  bool cursorValid_ = false;
};
