// Building the model from the PROTOCOL.INI image and attaching drivers to its nodes.

#include <limits>
#include <memory>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/launcher.h"
#include "network/binding_model.h"
#include "network/case_insensitive.h"
#include "network/nif_file.h"
#include "network/section_names.h"
#include "platform/text.h"

namespace {

const char kMakerSection[] = "ZOVLXCFG";

// A node that takes another driver keeps nothing of the one before: a title, driver name
// or driver file left over from it would tell lies about the new one when its NIF cannot
// be read.
void ForgetNif(NifFile& nif) {
  nif.parameters.RemoveAll();
  nif.title.clear();
  nif.filePath.clear();
  nif.driverName.clear();
  nif.driverFile.clear();
  nif.copyFiles.clear();
  nif.parseErrorId = 0;
  nif.parseErrorLine = 0;
  nif.sectionSeen = 0;
  nif.noBind = 0;
}

// Records the driver's NIF name. A node that takes a real driver keeps nothing of the one
// before; the placeholder changes nothing else. Whether the driver is a real one.
template <typename Node>
bool TakeDriver(Node& node, const std::string& nifName) {
  node.nifName = nifName;
  if (!IsFilled(nifName)) return false;
  node.keywords.Clear();
  ForgetNif(node.nif);
  node.title.clear();
  return true;
}

// Index of the first parameter whose keyword equals the key exactly; -1 when none.
int ParameterIndexOf(const NifFile& nif, const std::string& key) {
  for (int p = 0; p < nif.parameters.Count(); ++p) {
    if (nif.parameters.GetAt(p)->keyword == key) return p;
  }
  return -1;
}

// The pieces between the commas of a list, as many as CommaCount gives plus one.
std::vector<std::string> SplitAtCommas(std::string_view list) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = list.find(',', start);
    pieces.emplace_back(list.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

// While the builder fills the model no node moves and no finished binding changes, so what
// it asks again and again is kept here instead of being sought through every binding.
struct BindingModel::BuildIndex {
  // Adapter, group and protocol: the order in which the model is walked.
  using Position = std::tuple<int, int, int>;
  struct Holder {
    Position position;
    const ProtocolNode* node;
  };
  using Holders = std::unordered_map<std::string, Holder, CaseInsensitiveHash, CaseInsensitiveEqual>;

  // By section name, then by keyword: the first binding in the model's order holding it.
  std::unordered_map<std::string, Holders> holders;
  // The image's comma lists, each split once.
  std::unordered_map<const ProtocolIniKeyword*, std::vector<std::string>> lists;
  // Adapters by upper-cased section name: the first one of that name.
  std::unordered_map<std::string, int> adapters;

  // The image's adapter sections the builder makes adapters of, in order, and the image's
  // last section; gathered on first use.
  bool adapterSectionsGathered = false;
  std::vector<const ProtocolIniSection*> adapterSections;
  const ProtocolIniSection* lastSection = nullptr;

  // What reading a protocol NIF gave a node that had just taken the driver: the same for
  // every node taking that NIF name, as the files do not change during a build.
  struct LoadedNif {
    KeywordList keywords;
    std::string title;
    NifParameterList parameters;
    std::string nifTitle;
    std::string filePath;
    std::string driverName;
    std::string driverFile;
    std::string copyFiles;
    std::int32_t sectionSeen = 0;
    std::int32_t noBind = 0;
    std::int32_t parseErrorId = 0;
    std::int32_t parseErrorLine = 0;
    // A copied keyword list starts without a cursor; the node's own cursor is set again
    // after loading in every case but one: a NIF that names a "Bindings" parameter.
    bool copyable = false;
  };
  std::unordered_map<std::string, LoadedNif> protocolNifs;

  void Remember(const std::string& nifName, const ProtocolNode& node) {
    LoadedNif& loaded = protocolNifs[nifName];
    const NifFile& nif = node.nif;
    loaded.keywords = node.keywords;
    loaded.title = node.title;
    loaded.parameters.ShareFrom(nif.parameters);
    loaded.nifTitle = nif.title;
    loaded.filePath = nif.filePath;
    loaded.driverName = nif.driverName;
    loaded.driverFile = nif.driverFile;
    loaded.copyFiles = nif.copyFiles;
    loaded.sectionSeen = nif.sectionSeen;
    loaded.noBind = nif.noBind;
    loaded.parseErrorId = nif.parseErrorId;
    loaded.parseErrorLine = nif.parseErrorLine;
    loaded.copyable = node.keywords.Find("Bindings") == nullptr;
  }

  // Gives the node what reading the NIF gave the first one; false when it must be read.
  bool CopyInto(const std::string& nifName, ProtocolNode& node) const {
    auto found = protocolNifs.find(nifName);
    if (found == protocolNifs.end() || !found->second.copyable) return false;
    const LoadedNif& loaded = found->second;
    NifFile& nif = node.nif;
    node.keywords = loaded.keywords;
    node.title = loaded.title;
    nif.parameters.ShareFrom(loaded.parameters);
    nif.title = loaded.nifTitle;
    nif.filePath = loaded.filePath;
    nif.driverName = loaded.driverName;
    nif.driverFile = loaded.driverFile;
    nif.copyFiles = loaded.copyFiles;
    nif.sectionSeen = loaded.sectionSeen;
    nif.noBind = loaded.noBind;
    nif.parseErrorId = loaded.parseErrorId;
    nif.parseErrorLine = loaded.parseErrorLine;
    return true;
  }

  void AddBinding(const ProtocolNode& node, Position position) {
    Holders& byKey = holders[node.sectionName];
    for (const KeywordEntry& entry : node.keywords) {
      auto [held, added] = byKey.try_emplace(entry.key(), Holder{position, &node});
      if (!added && position < held->second.position) held->second = Holder{position, &node};
    }
  }

  const KeywordEntry* FirstHeld(const std::string& sectionName, std::string_view key) const {
    auto section = holders.find(sectionName);
    if (section == holders.end()) return nullptr;
    auto holder = section->second.find(key);
    return holder == section->second.end() ? nullptr : holder->second.node->keywords.Find(key);
  }

  const std::vector<std::string>& Elements(const ProtocolIniKeyword& entry) {
    auto found = lists.find(&entry);
    if (found == lists.end()) found = lists.emplace(&entry, SplitAtCommas(entry.value())).first;
    return found->second;
  }

  void AddAdapter(const std::string& sectionName, int i) { adapters.try_emplace(platform::ToUpper(sectionName), i); }

  int FindAdapter(const std::string& sectionName) const {
    auto found = adapters.find(platform::ToUpper(sectionName));
    return found == adapters.end() ? -1 : found->second;
  }
};

void BuildBindingModel(BindingModel& model) { model.Build(); }

// The model's own lookups leave the image's cursor alone, so that they never disturb a
// walk over the image.
bool BindingModel::IsListedInMakerSection(std::string_view sectionName) const {
  const ProtocolIniSection* maker = std::as_const(*image_).FindSection(kMakerSection);
  return maker != nullptr && maker->keywords().Find(sectionName) != nullptr;
}

void BindingModel::Build() {
  BuildIndex index;
  struct Active {
    BindingModel& model;
    ~Active() { model.buildIndex_ = nullptr; }
  } active{*this};
  buildIndex_ = &index;
  for (int i = 0; i < GetAdapterCount(); ++i) {
    for (int j = 0; j < GetGroupCount(i); ++j) {
      for (int k = 0; k < GetProtocolCount(i, j); ++k) index.AddBinding(*GetProtocol(i, j, k), {i, j, k});
    }
  }

  const ProtocolIniImage& image = *image_;
  bool anyAdapterSection = false;
  for (const ProtocolIniSection& section : image) {
    if (image.IsAdapterSection(section)) anyAdapterSection = true;
  }
  if (!anyAdapterSection) {
    if (environment_ != nullptr) environment_->NoAdapterSectionFound();
    return;
  }

  // Setting its driver may give an adapter a section name of its own (a prepared
  // installation's ABC_nif2 becomes ABC_nif): the protocols' bindings name the sections as
  // read, so each adapter is found by the name it was read with.
  for (int i = 0; i < GetAdapterCount(); ++i) index.AddAdapter(GetAdapterSectionName(i), i);
  const ProtocolIniSection* maker = image.FindSection(kMakerSection);
  for (const ProtocolIniSection& section : image) {
    if (!image.IsAdapterSection(section)) continue;
    const ProtocolIniKeyword* listed = maker == nullptr ? nullptr : maker->keywords().Find(section.name());
    std::string nifName;
    if (listed != nullptr) {
      nifName = platform::ToUpper(listed->value());
    } else if (HasNifMark(section.name())) {
      nifName = AdapterNifNameForSection(section.name());
    } else {
      continue;
    }
    int i = AddAdapter();
    SetAdapterSectionName(i, section.name());
    index.AddAdapter(section.name(), i);
    SetAdapterNif(i, nifName);
  }

  for (const ProtocolIniSection& section : image) {
    if (!image.IsProtocolSection(section)) continue;
    if (!HasNifMark(section.name())) {
      // A protocol the model knows no driver for: carried as an adapter without a driver.
      int i = AddAdapter();
      SetAdapterSectionName(i, platform::ToUpper(section.name()));
      SetAdapterNif(i, " ");
      CopySectionKeywordsToAdapter(section, i);
      index.AddAdapter(GetAdapterSectionName(i), i);
      continue;
    }
    std::string bindings;
    section.GetKeyword("Bindings", bindings);
    std::string nifName = ProtocolNifNameForSection(section.name());
    std::vector<std::string> elements = SplitAtCommas(bindings);
    for (int p = 0; p < static_cast<int>(elements.size()); ++p) {
      const std::string& element = elements[static_cast<std::size_t>(p)];
      if (element.empty()) continue;
      int i = index.FindAdapter(element);
      if (i < 0) continue;
      if (!HasGroupWithNumber(i, p)) AddGroup(i, p);
      int j = FindGroupByNumber(i, p);
      AddProtocol(i, j);
      int k = GetProtocolCount(i, j) - 1;
      SetProtocolNif(i, j, k, nifName);
      index.AddBinding(*GetProtocol(i, j, k), {i, j, k});
    }
  }

  if (environment_ == nullptr) return;
  for (const auto& adapter : adapters_) {
    // An adapter without a driver has nothing for the detection tool to look at.
    if (!IsFilled(adapter->nifName)) continue;
    int type = environment_->SniffAdapterType(adapter->nifName);
    if (type != 0) adapter->networkType = type;
  }
}

const ProtocolIniSection* BindingModel::AdapterSectionAtPosition(int i) const {
  // The builder makes adapter i from the i-th adapter section it takes: one listed in the
  // maker's section or named with "_NIF".
  const ProtocolIniImage& image = *image_;
  auto taken = [&](const ProtocolIniSection& section) {
    return image.IsAdapterSection(section) && (HasNifMark(section.name()) || IsListedInMakerSection(section.name()));
  };
  if (buildIndex_ != nullptr) {
    BuildIndex& index = *buildIndex_;
    if (!index.adapterSectionsGathered) {
      for (const ProtocolIniSection& section : image) {
        index.lastSection = &section;
        if (taken(section)) index.adapterSections.push_back(&section);
      }
      index.adapterSectionsGathered = true;
    }
    if (i >= 0 && static_cast<std::size_t>(i) < index.adapterSections.size()) {
      return index.adapterSections[static_cast<std::size_t>(i)];
    }
    return index.lastSection;
  }
  const ProtocolIniSection* last = nullptr;
  int position = 0;
  for (const ProtocolIniSection& section : image) {
    last = &section;
    if (!taken(section)) continue;
    if (position == i) return &section;
    ++position;
  }
  return last;
}

void BindingModel::LoadAdapterNif(const std::string& nifName, int i) {
  if (AdapterNode* adapter = GetAdapter(i)) LoadNifInto(nifName, adapter->nif);
}

bool BindingModel::SetAdapterNif(int i, const std::string& nifName) {
  AdapterNode* adapter = GetAdapter(i);
  if (adapter == nullptr) return false;
  if (!TakeDriver(*adapter, nifName)) return true;

  LoadAdapterNif(nifName, i);
  const ProtocolIniSection* own = std::as_const(*image_).FindSection(adapter->sectionName);
  if (TransportConfigured() && own != nullptr) {
    // The installed values belong to the adapter only where the builder made it from that
    // section; anywhere else it is a new adapter.
    const ProtocolIniSection* atPosition = AdapterSectionAtPosition(i);
    if (atPosition != nullptr && platform::EqualsIgnoringCase(atPosition->name(), adapter->sectionName)) {
      CopySectionKeywordsToAdapter(*atPosition, i);
    } else {
      adapter->sectionName = MakeUniqueAdapterSectionName(*adapter, i);
    }
  } else {
    adapter->sectionName = MakeUniqueAdapterSectionName(*adapter, i);
    if (!TransportConfigured() && RedirectedInstall()) {
      const ProtocolIniSection* mac = std::as_const(*image_).FindSection("mac");
      if (mac != nullptr) CopySectionKeywordsToAdapter(*mac, i);
    }
  }

  // Keywords of virtual parameters are the driver's own business and never written.
  NifFile& nif = adapter->nif;
  adapter->keywords.RemoveIf([&nif](const KeywordEntry& entry) {
    int p = ParameterIndexOf(nif, entry.key());
    if (p < 0 || nif.parameters.GetAt(p)->isVirtual == 0) return false;
    nif.parameters.RemoveAt(p);
    return true;
  });

  std::string ownName = platform::ToLower(adapter->sectionName);
  for (const auto& group : adapter->groups) {
    for (const auto& protocol : group->protocols) {
      KeywordEntry* bindings = protocol->keywords.Find("Bindings");
      if (bindings != nullptr && !MatchWildcard(ownName, platform::ToLower(bindings->value()))) {
        bindings->SetValue(adapter->sectionName);
      }
    }
  }
  return true;
}

std::string BindingModel::MakeUniqueAdapterSectionName(AdapterNode& adapter, int i) {
  std::string base = SectionNameForNif(adapter.nifName);
  std::string driver = adapter.nif.driverName;
  std::string stem = driver.empty() ? driver : driver.substr(0, driver.size() - 1);

  std::int64_t k = 1;
  for (int other = 0; other < GetAdapterCount(); ++other) {
    if (other == i) continue;
    const AdapterNode& node = *adapters_[static_cast<std::size_t>(other)];
    if (platform::FindIgnoringCase(node.nif.driverName, stem) == std::string::npos) continue;
    std::size_t mark = platform::FindIgnoringCase(node.sectionName, "_nif");
    if (mark == std::string::npos) continue;
    std::string after = node.sectionName.substr(mark + 4);
    if (!after.empty()) {
      std::optional<std::uint64_t> v = platform::LeadingNumber(after);
      if (v && *v < static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) &&
          static_cast<std::int64_t>(*v) >= k) {
        k = static_cast<std::int64_t>(*v) + 1;
      }
    }
    if (platform::ToLower(node.sectionName).ends_with("_nif")) ++k;
  }

  // Two adapters must never share a section, whatever names the others carry.
  auto nameFor = [&](std::int64_t number) { return number == 1 ? base : base + std::to_string(number); };
  auto taken = [&](const std::string& name) {
    for (int other = 0; other < GetAdapterCount(); ++other) {
      if (other != i && platform::EqualsIgnoringCase(adapters_[static_cast<std::size_t>(other)]->sectionName, name)) {
        return true;
      }
    }
    return false;
  };
  while (taken(nameFor(k))) ++k;

  std::string name = nameFor(k);
  if (k != 1 && !driver.empty()) {
    const NifParameter* first = adapter.nif.parameters.GetAt(0);
    bool singleAdapterDriver = first != nullptr && platform::EqualsIgnoringCase(first->type, "NDIS_SNGL");
    if (!singleAdapterDriver) {
      std::string numbered = stem + std::to_string(k) + driver.back();
      adapter.nif.driverName = numbered;
      if (KeywordEntry* entry = adapter.keywords.Find("DriverName")) {
        entry->SetValue(numbered);
      } else {
        adapter.keywords.Append("DriverName", numbered);
      }
    }
  }
  return name;
}

bool BindingModel::CopySectionKeywordsToAdapter(const ProtocolIniSection& section, int i) {
  AdapterNode* adapter = GetAdapter(i);
  if (adapter == nullptr) return false;
  for (const KeywordEntry& entry : section.keywords()) {
    std::string value = BlankPairedQuotes(entry.value());
    if (KeywordEntry* present = adapter->keywords.Find(entry.key())) {
      present->SetValue(value);
    } else if (!adapter->keywords.Append(entry.key(), value)) {
      return false;
    }
  }
  return true;
}

bool BindingModel::SetProtocolNif(int i, int j, int k, const std::string& nifName) {
  const AdapterNode* adapter = GetAdapter(i);
  const LogicalAdapterGroup* group = GetGroup(i, j);
  ProtocolNode* protocol = GetProtocol(i, j, k);
  if (protocol == nullptr) return false;
  if (!TakeDriver(*protocol, nifName)) return true;

  std::string derived = SectionNameForNif(nifName);
  std::int32_t n = group->logicalAdapterNumber;
  protocol->sectionName = derived;

  const ProtocolIniSection* section = TransportConfigured() ? std::as_const(*image_).FindSection(derived) : nullptr;
  const ProtocolIniKeyword* bindings = section == nullptr ? nullptr : section->keywords().Find("Bindings");
  bool boundHere = false;
  if (bindings != nullptr && n >= 0 && buildIndex_ != nullptr) {
    const std::vector<std::string>& elements = buildIndex_->Elements(*bindings);
    boundHere = static_cast<std::size_t>(n) < elements.size() &&
                platform::EqualsIgnoringCase(elements[static_cast<std::size_t>(n)], adapter->sectionName);
  } else if (bindings != nullptr && n >= 0) {
    boundHere = CommaCount(bindings->value()) >= n &&
                platform::EqualsIgnoringCase(CommaListElement(bindings->value(), n), adapter->sectionName);
  }
  LoadProtocolNif(nifName, *protocol);
  if (boundHere) {
    CopyBoundSectionKeywords(*protocol, *section, n);
  } else {
    // A binding that the installed configuration does not have (a section of the driver's
    // name without bindings is no binding either).
    protocol->keywords.Append("Bindings", adapter->sectionName);
  }
  CleanUpProtocolKeywords(*protocol);
  return true;
}

void BindingModel::LoadProtocolNif(const std::string& nifName, ProtocolNode& protocol) {
  if (buildIndex_ != nullptr && buildIndex_->CopyInto(nifName, protocol)) return;
  LoadNifInto(nifName, protocol.nif);
  if (buildIndex_ != nullptr) buildIndex_->Remember(nifName, protocol);
}

void BindingModel::CopyBoundSectionKeywords(ProtocolNode& protocol, const ProtocolIniSection& section,
                                            std::int32_t n) {
  ProtocolIniKeywords keywords = section.keywords();
  for (const ProtocolIniKeyword* held = keywords.First(); held != nullptr; held = keywords.After(*held)) {
    const ProtocolIniKeyword& entry = *held;
    std::string key(platform::EqualsIgnoringCase(entry.key(), "BINDINGS") ? std::string_view("Bindings") : entry.key());
    KeywordEntry* present = protocol.keywords.Find(key);
    bool single = present != nullptr && protocol.IsSingleValued(key);
    std::string element;
    if (buildIndex_ != nullptr) {
      const std::vector<std::string>& elements = buildIndex_->Elements(entry);
      if (!single && elements.size() <= static_cast<std::size_t>(n)) continue;
      element = elements[single ? 0 : static_cast<std::size_t>(n)];
    } else {
      if (!single && CommaCount(entry.value()) < n) continue;
      element = CommaListElement(entry.value(), single ? 0 : n);
    }
    std::string value = BlankPairedQuotes(platform::Strip(element));
    if (present != nullptr) {
      if (IsFilled(entry.value())) present->SetValue(value);
    } else if (!protocol.keywords.Append(key, value)) {
      return;
    }
  }
}

void BindingModel::CleanUpProtocolKeywords(ProtocolNode& protocol) {
  NifFile& nif = protocol.nif;
  // The other bindings do not change while this one is cleaned up: they are gathered once.
  std::vector<ProtocolNode*> others;
  bool gathered = false;
  auto firstHeld = [&](std::string_view key) -> const KeywordEntry* {
    if (buildIndex_ != nullptr) return buildIndex_->FirstHeld(protocol.sectionName, key);
    if (!gathered) {
      others = AllProtocols();
      gathered = true;
    }
    for (const ProtocolNode* other : others) {
      if (other == &protocol || other->sectionName != protocol.sectionName) continue;
      if (const KeywordEntry* held = other->keywords.Find(key)) return held;
    }
    return nullptr;
  };
  protocol.keywords.RemoveIf([&](KeywordEntry& entry) {
    int p = ParameterIndexOf(nif, entry.key());
    if (platform::EqualsIgnoringCase(entry.key(), "nbapi") || (p >= 0 && nif.parameters.GetAt(p)->isVirtual != 0)) {
      if (p >= 0) nif.parameters.RemoveAt(p);
      return true;
    }
    if (p >= 0 && HasGlobalScope(*nif.parameters.GetAt(p))) {
      // One value for every binding of the driver: take the one the others already hold.
      if (const KeywordEntry* held = firstHeld(entry.key())) entry.SetValue(held->value());
    }
    return false;
  });
}
