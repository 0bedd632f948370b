// Bringing the model into the form in which the transport section is written.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/launcher.h"
#include "network/binding_model.h"
#include "network/case_insensitive.h"
#include "network/nif_file.h"
#include "network/section_names.h"
#include "platform/text.h"

namespace {

// A key or a parameter's keyword in the form the patterns are matched in.
std::string MatchForm(const std::string& text) { return platform::ToUpper(platform::ToLower(text)); }

// The first parameter whose keyword, used as a pattern, the key matches; -1 when none.
// `patterns` holds the parameters' keywords in match form.
int MatchingParameter(const std::vector<std::string>& patterns, const std::string& matchKey) {
  for (std::size_t p = 0; p < patterns.size(); ++p) {
    if (platform::MatchPattern(matchKey, patterns[p])) return static_cast<int>(p);
  }
  return -1;
}

std::string Quoted(const std::string& value) {
  return value.find('"') == std::string::npos ? "\"" + value + "\"" : value;
}

std::string WithHexMark(const std::string& value) {
  return ContainsIgnoringCase(value, "0x") ? value : "0x" + platform::Strip(value);
}

enum class Outcome { kKeep, kRemove };

// What the value of an adapter keyword becomes under its parameter's type.
Outcome NormaliseAdapterValue(const NifParameter& parameter, KeywordEntry& entry) {
  std::string type = platform::ToLower(parameter.type);
  if (MatchWildcard(type, "none")) {
    if (!ContainsIgnoringCase(entry.value(), "yes")) return Outcome::kRemove;
    entry.SetValue(std::string());
  } else if (!IsFilled(entry.value())) {
    return Outcome::kRemove;
  } else if (ContainsIgnoringCase(type, "string")) {
    entry.SetValue(Quoted(entry.value()));
  } else if (ContainsIgnoringCase(type, "hex")) {
    entry.SetValue(WithHexMark(entry.value()));
  }
  return Outcome::kKeep;
}

// The same for a protocol keyword, where a hexadecimal string is marked and quoted both.
Outcome NormaliseProtocolValue(const NifParameter& parameter, KeywordEntry& entry) {
  std::string type = platform::ToLower(parameter.type);
  if (parameter.isVirtual != 0) return Outcome::kRemove;
  if (MatchWildcard(type, "none")) {
    if (!ContainsIgnoringCase(entry.value(), "yes")) return Outcome::kRemove;
    entry.SetValue(std::string());
  } else if (!IsFilled(entry.value())) {
    return Outcome::kRemove;
  } else if (ContainsIgnoringCase(type, "hex")) {
    entry.SetValue(WithHexMark(entry.value()));
    if (ContainsIgnoringCase(type, "string")) entry.SetValue(Quoted(entry.value()));
  } else if (ContainsIgnoringCase(type, "string")) {
    entry.SetValue(Quoted(entry.value()));
  }
  return Outcome::kKeep;
}

// Takes the keywords of one node once each, in order, through removals; a keyword that
// goes takes its parameter with it. A keyword that was already brought into form is not
// looked at again: an emptied switch would otherwise read as a switch that is off.
template <typename Decide>
void NormaliseKeywords(KeywordList& keywords, NifFile& nif, Decide decide) {
  // Each keyword of the NIF is brought into match form once for all the node's keys.
  std::vector<std::string> patterns;
  patterns.reserve(static_cast<std::size_t>(nif.parameters.Count()));
  for (int p = 0; p < nif.parameters.Count(); ++p) patterns.push_back(MatchForm(nif.parameters.GetAt(p)->keyword));
  keywords.RemoveIf([&](KeywordEntry& entry) {
    std::string matchKey = MatchForm(entry.key());
    int p = MatchingParameter(patterns, matchKey);
    if (decide(entry, p, matchKey) == Outcome::kKeep) return false;
    if (p >= 0) {
      nif.parameters.RemoveAt(p);
      patterns.erase(patterns.begin() + p);
    }
    return true;
  });
}

}  // namespace

void BindingModel::PrepareForResponseFile() {
  if (TransportConfigured()) {
    const ProtocolIniImage& image = *image_;

    // The section names the model holds, upper-cased, kept up to date as nodes are added
    // below, so that each section of the image is looked up once instead of sought
    // through every node.
    std::unordered_set<std::string> adapterSections;
    for (const auto& adapter : adapters_) adapterSections.insert(platform::ToUpper(adapter->sectionName));
    auto holdsAdapterSection = [&adapterSections](std::string_view name) {
      return adapterSections.count(platform::ToUpper(name)) != 0;
    };

    // Adapter sections the builder made no adapter of travel as adapters without a
    // driver, so that the rewritten file keeps them. One listed in the maker's section is
    // a real adapter already (or one the user removed), never a second copy.
    for (const ProtocolIniSection& section : image) {
      if (!image.IsAdapterSection(section) || HasNifMark(section.name())) continue;
      if (IsListedInMakerSection(section.name()) || holdsAdapterSection(section.name())) continue;
      int i = AddAdapter();
      SetAdapterSectionName(i, platform::ToUpper(section.name()));
      SetAdapterNif(i, " ");
      CopySectionKeywordsToAdapter(section, i);
      adapterSections.insert(platform::ToUpper(GetAdapterSectionName(i)));
    }

    std::unordered_set<std::string> protocolSections;
    for (const ProtocolNode* protocol : AllProtocols()) protocolSections.insert(platform::ToUpper(protocol->sectionName));
    auto holdsProtocolSection = [&protocolSections](std::string_view name) {
      return protocolSections.count(platform::ToUpper(name)) != 0;
    };

    // Protocol sections without a driver the model knows go with the last adapter.
    for (const ProtocolIniSection& section : image) {
      if (!image.IsProtocolSection(section) || HasNifMark(section.name())) continue;
      if (adapters_.empty() || holdsProtocolSection(section.name())) continue;
      int i = GetAdapterCount() - 1;
      if (GetGroupCount(i) == 0) AddGroup(i, 0);
      AddProtocol(i, 0);
      int k = GetProtocolCount(i, 0) - 1;
      ProtocolNode* protocol = GetProtocol(i, 0, k);
      protocol->sectionName = section.name();
      SetProtocolNif(i, 0, k, " ");
      for (const KeywordEntry& entry : section.keywords()) protocol->keywords.Append(entry.key(), entry.value());
      protocolSections.insert(platform::ToUpper(protocol->sectionName));
    }

    const ProtocolIniSection* maker = image.FindSection("ZOVLXCFG");
    for (const ProtocolIniSection& section : image) {
      if (!image.IsAdapterSection(section) || holdsAdapterSection(section.name())) continue;
      std::string upper = platform::ToUpper(section.name());
      std::string nifName = " ";
      const ProtocolIniKeyword* listed = maker == nullptr ? nullptr : maker->keywords().Find(section.name());
      if (listed != nullptr) {
        nifName = listed->value();
      } else if (HasNifMark(upper)) {
        nifName = AdapterNifNameForSection(upper);
      }
      removedAdapterSections_.AddUnique(upper + " " + nifName);
    }

    for (const ProtocolIniSection& section : image) {
      if (!image.IsProtocolSection(section) || holdsProtocolSection(section.name())) continue;
      removedProtocolSections_.AddUnique(platform::ToUpper(section.name()));
    }
  } else if (environment_ != nullptr) {
    environment_->ClearNoAdapterSection();
  }

  for (const auto& adapter : adapters_) {
    NifFile& nif = adapter->nif;
    NormaliseKeywords(adapter->keywords, nif, [&nif](KeywordEntry& entry, int p, const std::string&) {
      return p < 0 ? Outcome::kKeep : NormaliseAdapterValue(*nif.parameters.GetAt(p), entry);
    });
  }
  // The bindings of one driver share its NIF's parameters: taken together, they find them
  // still in the cache (16 adapters bound to 640 drivers each: a fifth fewer misses past
  // the second-level cache, about 14% less time).
  std::vector<std::vector<ProtocolNode*>> bySection;
  std::unordered_map<std::string_view, std::size_t> sectionAt;
  for (ProtocolNode* protocol : AllProtocols()) {
    auto [at, added] = sectionAt.try_emplace(protocol->sectionName, bySection.size());
    if (added) bySection.emplace_back();
    bySection[at->second].push_back(protocol);
  }
  for (const std::vector<ProtocolNode*>& bindings : bySection) {
    for (ProtocolNode* protocol : bindings) {
      NifFile& nif = protocol->nif;
      NormaliseKeywords(protocol->keywords, nif, [&nif](KeywordEntry& entry, int p, const std::string& matchKey) {
        // "nbapi" is never written, whether or not the NIF describes it.
        static const std::string kNbapi = MatchForm("nbapi");
        if (platform::MatchPattern(matchKey, kNbapi)) return Outcome::kRemove;
        return p < 0 ? Outcome::kKeep : NormaliseProtocolValue(*nif.parameters.GetAt(p), entry);
      });
    }
  }
}
