/*
 * Writes the transport section of the response file from the binding model. Build first regroups
 * the model, which is ordered by adapter, into one block per protocol section, with each keyword's
 * values sorted by logical adapter number. The writers then turn those blocks into text, and the
 * NetBIOS and adapter blocks are read straight from the model. The lists are std::list because
 * Build holds pointers to sections and keys while it appends others.
 */
#include "core/transport_section.h"

#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "core/config_object.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "network/adapter_node.h"
#include "network/binding_model.h"
#include "platform/text.h"
#include "products/section_value.h"

namespace {

const char* CardTypeName(std::int32_t type) {
  switch (type) {
    case kNetworkUnknown:
      return "Unknown";
    case kNetworkEthernet:
      return "Ethernet";
    case kNetworkTokenRing:
      return "TokenRing";
    default:
      return "Other";
  }
}

bool IsBlank(const std::string& text) { return platform::IsWhiteSpace(text); }

// Of the values at one position the list holds the later binding first; the first binding
// met keeps the place, so that two adapters at one logical adapter number never run their
// values together into one.
void WriteValueList(std::ostream& out, const std::list<ProtocolSectionValue>& values) {
  // A value's place is shown by the commas before it: "a" at 0 and "b" at 2 give "a,,b", and a
  // lone "b" at 1 gives ",b". Relies on the ascending order that InsertValue keeps; no commas
  // follow the last value.
  std::int64_t commas = 0;
  for (auto value = values.begin(); value != values.end(); ++value) {
    auto next = std::next(value);
    if (next != values.end() && next->position == value->position) continue;
    while (commas < value->position) {
      out << ',';
      ++commas;
    }
    out << OneLineValue(value->value);
  }
}

void WriteNetbiosBlock(std::ostream& out, const BindingModel& model) {
  out << "\n\n   NETBIOS_SECTION = (";
  out << "\n      SECTION_NAME = NETBIOS";
  out << "\n      DRIVER_NAME = NETBIOS$";
  for (int i = 0; i < model.GetAdapterCount(); ++i) {
    for (int j = 0; j < model.GetGroupCount(i); ++j) {
      std::int32_t n = model.GetLogicalAdapterNumber(i, j);
      for (int k = 0; k < model.GetProtocolCount(i, j); ++k) {
        std::string driver;
        // A protocol without a NetBIOS driver name gets no line. For a driver X at number 1 the
        // line is "ADAPTER1 = X,1".
        if (!model.GetNetbiosDriverName(i, j, k, driver)) continue;
        out << "\n      ADAPTER" << n << " = " << OneLineValue(driver) << "," << n;
      }
    }
  }
  out << "\n   )";
}

// `i` must be below the adapter count, as the node is used without a null check. The model is not
// const because the network type is determined here, before it is written.
void WriteAdapterBlock(std::ostream& out, BindingModel& model, int i) {
  AdapterNode* adapter = model.GetAdapter(i);
  adapter->DetermineNetworkType();
  out << "\n\n   ADAPTER_SECTION =  (";
  out << "\n      NIF = " << OneLineValue(adapter->nifName);
  out << "\n      SECTION_NAME = " << OneLineValue(adapter->sectionName);
  out << "\n      ADAPTERCARDTYPE = " << CardTypeName(adapter->networkType);
  std::string key;
  std::string value;
  for (bool more = model.GetFirstAdapterKeyword(i, key, value); more;
       more = model.GetNextAdapterKeyword(i, key, value)) {
    out << "\n      " << OneLineValue(key);
    // A keyword with a blank value is written alone, without the equals sign.
    if (!IsBlank(value)) out << "=" << OneLineValue(value);
  }
  out << "\n   )";
}

// Only one word of the entry becomes the section name. Unlike a protocol block to delete, this one
// has no NIF line.
void WriteRemovedAdapterBlock(std::ostream& out, const std::string& entry) {
  out << "\n\n   ADAPTER_SECTION =  (";
  out << "\n      SECTION_NAME = " << platform::Word(entry, 1);
  out << "\n      delete_section";
  out << "\n   )";
}

}  // namespace

// Values a, b, c inserted at 0, 1, 0 end up as c, a, b. WriteValueList then passes over c, because
// a follows at the same position, and writes "a,b".
void ProtocolSectionKey::InsertValue(std::int32_t position, std::string value) {
  auto before = values.begin();
  while (before != values.end() && before->position < position) ++before;
  values.insert(before, ProtocolSectionValue{position, std::move(value)});
}

ProtocolSectionKey* ProtocolSection::FindKey(std::string_view key) {
  for (ProtocolSectionKey& entry : keys) {
    if (platform::EqualsIgnoringCase(entry.key, key)) return &entry;
  }
  return nullptr;
}

// Does not look for an existing key of that name, so callers try FindKey first. The reference
// stays valid when more keys are appended.
ProtocolSectionKey& ProtocolSection::AppendKey(std::string key, int singleValue) {
  keys.push_back(ProtocolSectionKey{std::move(key), {}, singleValue});
  return keys.back();
}

ProtocolSection* ProtocolSectionList::Find(std::string_view name) {
  for (ProtocolSection& section : sections_) {
    if (platform::EqualsIgnoringCase(section.sectionName, name)) return &section;
  }
  return nullptr;
}

ProtocolSection& ProtocolSectionList::Append(std::string sectionName, std::string nifName, int deleteSection) {
  sections_.push_back(ProtocolSection{std::move(sectionName), {}, deleteSection, std::move(nifName)});
  return sections_.back();
}

// Adds to whatever the list already holds, so it is meant for a fresh list. The map can use
// section addresses as keys because appending to a std::list moves no element.
void ProtocolSectionList::Build(BindingModel& model) {
  // Logical adapter numbers already bound per block, to tell of a second binding at one.
  std::map<const ProtocolSection*, std::set<std::int32_t>> bound;
  for (int i = 0; i < model.GetAdapterCount(); ++i) {
    for (int j = 0; j < model.GetGroupCount(i); ++j) {
      std::int32_t n = model.GetLogicalAdapterNumber(i, j);
      for (int k = 0; k < model.GetProtocolCount(i, j); ++k) {
        std::string name = model.GetProtocolSectionName(i, j, k);
        ProtocolSection* section = Find(name);
        // The NIF name comes from the first binding that names the section; later bindings only
        // add their values.
        if (section == nullptr) section = &Append(name, model.GetProtocolNifName(i, j, k), 0);
        // A repeated number is only logged here. Its values still go into the list, and
        // WriteValueList leaves them out.
        if (!bound[section].insert(n).second) {
          traceLog().Write("Transport section: ", section->sectionName, " is bound twice at logical adapter number ",
                           n, "; the first binding's values are written");
        }
        std::string key;
        std::string value;
        bool single = false;
        for (bool more = model.GetFirstProtocolKeyword(i, j, k, key, value, single); more;
             more = model.GetNextProtocolKeyword(i, j, k, key, value, single)) {
          ProtocolSectionKey* entry = section->FindKey(key);
          // The first binding that brings the keyword decides whether it is single; the flag of
          // later ones is ignored.
          if (entry == nullptr) entry = &section->AppendKey(key, single ? 1 : 0);
          entry->InsertValue(n, value);
        }
      }
    }
  }
  // Runs after the live blocks are in place, so a removed section that is bound again keeps its
  // normal block. A name listed twice finds its own delete block and is added once.
  for (const std::string& name : model.removedProtocolSections()) {
    if (Find(name) == nullptr) Append(name, std::string(), 1);
  }
}

void WriteProtocolSection(std::ostream& out, const ProtocolSection& section) {
  out << "\n\n   PROTOCOL_SECTION = (";
  out << "\n      NIF = " << OneLineValue(section.nifName);
  out << "\n      SECTION_NAME = " << OneLineValue(section.sectionName);
  if (section.deleteSection != 0) {
    out << "\n   delete_section";
  } else {
    for (const ProtocolSectionKey& key : section.keys) {
      out << "\n      " << OneLineValue(key.key) << "=";
      // A single value that is blank is not written this way but goes through the positional list.
      if (key.singleValue != 0 && !key.values.empty() && !IsBlank(key.values.front().value)) {
        out << OneLineValue(key.values.front().value);
      } else {
        WriteValueList(out, key.values);
      }
    }
  }
  out << "\n   )";
}

void WriteProtocolSections(std::ostream& out, const ProtocolSectionList& list) {
  for (const ProtocolSection& section : list) WriteProtocolSection(out, section);
}

void WriteTransportSection(std::ostream& out, BindingModel& model) {
  // Must come first, since the flags and all the blocks below are read from the model it prepares.
  model.PrepareForResponseFile();
  out << "\n\n; KELT Section\n";
  out << "\nKZTune=";
  FormatFlag(out, model.IsTuningChanged() ? 1 : 0);
  out << "\nReWriteProtocol=";
  FormatFlag(out, model.GetProtocolIniStatus());
  out << "\n\nKELT = {";
  ProtocolSectionList protocols;
  protocols.Build(model);
  WriteProtocolSections(out, protocols);
  WriteNetbiosBlock(out, model);
  for (int i = 0; i < model.GetAdapterCount(); ++i) WriteAdapterBlock(out, model, i);
  for (const std::string& entry : model.removedAdapterSections()) WriteRemovedAdapterBlock(out, entry);
  out << "\n}";
}

void ConfigObject::WriteKeltSection(std::ostream& out) {
  // The model is normalised and read here on the window thread: the job that loads the
  // installed configuration into it has ended first, whichever way the run came here.
  configLoadThread.Wait();
  // Without a model nothing is written, not even the section's heading.
  if (bindingModel != nullptr) WriteTransportSection(out, *bindingModel);
}
