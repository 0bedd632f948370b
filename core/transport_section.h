#pragma once

#include <cstdint>
#include <list>
#include <ostream>
#include <string>
#include <string_view>

class BindingModel;

// One value of a protocol keyword: the logical adapter number of the binding it came from.
struct ProtocolSectionValue {
  std::int32_t position = 0;
  std::string value;
};

// One keyword of a protocol driver section with the values of all its bindings, kept in
// ascending position.
struct ProtocolSectionKey {
  std::string key;
  std::list<ProtocolSectionValue> values;
  // The keyword holds one value for all bindings (taken from the first binding met).
  int singleValue = 0;

  // Before the first value whose position is at least `position`, so that of two values
  // at one position the later one comes first.
  void InsertValue(std::int32_t position, std::string value);
};

// One protocol block of the transport section: a protocol driver section with its
// keywords, or a section to delete.
struct ProtocolSection {
  std::string sectionName;
  std::list<ProtocolSectionKey> keys;
  int deleteSection = 0;
  // Empty for a section to delete.
  std::string nifName;

  // The key equal to `key` ignoring case; null when there is none.
  ProtocolSectionKey* FindKey(std::string_view key);
  ProtocolSectionKey& AppendKey(std::string key, int singleValue);
};

// The protocol blocks of one write of the transport section, in the order the protocol
// driver sections are first met in the binding model, then the sections to delete.
class ProtocolSectionList {
 public:
  // Fills the list from the model: one block per protocol section name, every binding's
  // keywords by its logical adapter number; then a delete block for every removed
  // protocol section that no block names.
  void Build(BindingModel& model);

  // The block named `name` ignoring case; null when there is none.
  ProtocolSection* Find(std::string_view name);
  ProtocolSection& Append(std::string sectionName, std::string nifName, int deleteSection);

  int Count() const { return static_cast<int>(sections_.size()); }
  std::list<ProtocolSection>::const_iterator begin() const { return sections_.begin(); }
  std::list<ProtocolSection>::const_iterator end() const { return sections_.end(); }

 private:
  std::list<ProtocolSection> sections_;
};

// One block: its NIF and section name, then its keywords or the delete line.
void WriteProtocolSection(std::ostream& out, const ProtocolSection& section);
// Every block in list order.
void WriteProtocolSections(std::ostream& out, const ProtocolSectionList& list);

// The whole transport section of VELMORAD.CFG from the model, which is normalised first
// (for good): the tuning and rewrite flags, the protocol blocks, the NetBIOS block, the
// adapter blocks and the adapter sections to delete. Nothing follows its closing brace.
void WriteTransportSection(std::ostream& out, BindingModel& model);
