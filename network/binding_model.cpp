/*
 * Holds the network bindings as a tree of adapters, groups by logical adapter number, and
 * protocols, and reaches each node by its position (i, j, k). Lookups go down through GetAdapter,
 * GetGroup and GetProtocol, which check the indices and give null, so the accessors built on them
 * answer a missing node with a neutral value or do nothing. Connect must supply the environment
 * before Reload can build a tree. Positions are plain vector indices: removing a node shifts those
 * after it, while the remaining nodes stay where they are in memory.
 */
#include "network/binding_model.h"

#include <optional>

#include "core/launcher.h"
#include "network/case_insensitive.h"
#include "network/nif_file.h"
#include "platform/text.h"

namespace {

// Stands in for the title of a missing node. The title getters return references, so the fallback
// must outlive the call; a temporary would leave the caller with a dangling reference.
const std::string kNoText;

// Judged by the driver file named in the protocol's NIF, not by the name of the NIF itself. A
// substring is enough, so letter case and text around the name, such as a path, do not matter.
bool IsNetbiosProtocol(const ProtocolNode& protocol) {
  return ContainsIgnoringCase(protocol.nif.driverFile, "NETBIOS.MUR");
}

// The caller's plain name against the node's name used as a pattern, both lower-cased.
bool HasNifName(const ProtocolNode& protocol, std::string_view nifName) {
  return MatchWildcard(platform::ToLower(nifName), platform::ToLower(protocol.nifName));
}

// Whether a protocol of the adapter passes the test; only in groups numbered n when a
// number is given.
template <typename Test>
bool AdapterHolds(const AdapterNode& adapter, std::optional<std::int32_t> n, Test test) {
  // An absent number means no filter, while 0 is a number like any other. Groups are not assumed
  // to have distinct numbers, so the scan goes on through each group with the number until a
  // protocol passes.
  for (const auto& group : adapter.groups) {
    if (n && group->logicalAdapterNumber != *n) continue;
    for (const auto& protocol : group->protocols) {
      if (test(*protocol)) return true;
    }
  }
  return false;
}

// The two overloads pass a null node on as a null list, so accessors can chain straight from
// GetAdapter or GetProtocol and leave the null check to ReadValue and ReplaceValue.
KeywordList* KeywordsOf(AdapterNode* adapter) { return adapter == nullptr ? nullptr : &adapter->keywords; }
KeywordList* KeywordsOf(ProtocolNode* protocol) { return protocol == nullptr ? nullptr : &protocol->keywords; }

// The value of a present key; false when the node or the key is missing.
bool ReadValue(const KeywordList* keywords, std::string_view key, std::string& value) {
  return keywords != nullptr && keywords->ReadValue(key, value);
}

bool ReplaceValue(KeywordList* keywords, std::string_view key, const std::string& value) {
  return keywords != nullptr && keywords->ReplaceValue(key, value);
}

// A step of a protocol's keywords, with whether the keyword has one value for all bindings.
bool CopyWithScope(const ProtocolNode& protocol, const KeywordEntry* entry, std::string& key, std::string& value,
                   bool& single) {
  // The key has to be copied out first, since the scope is asked for by that key. When the walk
  // has ended, single keeps its old value.
  if (!CopyKeyword(entry, key, value)) return false;
  single = protocol.IsSingleValued(key);
  return true;
}

}  // namespace

// image_ is initialised from ownImage_, and members are initialised in the order the class
// declares them, so ownImage_ must stay declared ahead of image_. The model thus has an image even
// before Connect.
BindingModel::BindingModel() : ownImage_(std::make_unique<ProtocolIniImage>()), image_(ownImage_.get()) {}

BindingModel::~BindingModel() = default;

// Only the addresses are kept, so the image and the environment must outlive their use by the
// model. The private image is released last, once image_ no longer points to it. The tree is not
// rebuilt here; that takes a call to Reload.
void BindingModel::Connect(ProtocolIniImage& image, BindingModelEnvironment& environment) {
  image_ = &image;
  environment_ = &environment;
  ownImage_.reset();
}

bool BindingModel::TransportConfigured() const {
  return environment_ != nullptr && environment_->IsTransportInstalledAndConfigured();
}

bool BindingModel::RedirectedInstall() const { return environment_ != nullptr && environment_->IsRedirectedInstall(); }

void BindingModel::LoadNifInto(const std::string& nifName, NifFile& nif) {
  // A connected environment decides how a NIF is loaded, which lets a caller supply NIF texts of
  // its own. Only an unconnected model uses the free function.
  if (environment_ != nullptr) {
    environment_->LoadNif(nifName, nif);
  } else {
    LoadNif(nifName, nif);
  }
}

// --- Structure ------------------------------------------------------------------------

void BindingModel::Reload() {
  // The old tree goes before anything is tested, so earlier edits are lost and node pointers held
  // by callers dangle even when nothing is built in its place. Without an environment both tests
  // are false and the model stays empty.
  adapters_.clear();
  if (TransportConfigured() || RedirectedInstall()) Build();
}

int BindingModel::AddAdapter() {
  adapters_.push_back(std::make_unique<AdapterNode>());
  return GetAdapterCount() - 1;
}

bool BindingModel::AddGroup(int i, std::int32_t n) {
  AdapterNode* adapter = GetAdapter(i);
  if (adapter == nullptr) return false;
  adapter->groups.push_back(std::make_unique<LogicalAdapterGroup>(n));
  return true;
}

std::unique_ptr<ProtocolNode> BindingModel::NewProtocol() {
  // AddProtocol, SetProtocolCount and CopyProtocol take their nodes from here so that the back
  // pointer to the model is set. It is this model's address, so the model must stay in place while
  // it has protocols.
  auto protocol = std::make_unique<ProtocolNode>();
  protocol->model = this;
  return protocol;
}

// Gives pointers in tree order, without ownership. They last until the protocol, its group or its
// adapter is removed; adding nodes does not disturb them, as the vectors hold the nodes through
// unique_ptr.
std::vector<ProtocolNode*> BindingModel::AllProtocols() const {
  std::vector<ProtocolNode*> all;
  for (const auto& adapter : adapters_) {
    for (const auto& group : adapter->groups) {
      for (const auto& protocol : group->protocols) all.push_back(protocol.get());
    }
  }
  return all;
}

bool BindingModel::AddProtocol(int i, int j) {
  LogicalAdapterGroup* group = GetGroup(i, j);
  if (group == nullptr) return false;
  group->protocols.push_back(NewProtocol());
  return true;
}

// Turns a logical adapter number into a group index. With groups numbered 2, 0 and 0 in that
// order, number 0 gives index 1, the first match, and number 1 gives -1.
int BindingModel::FindGroupByNumber(int i, std::int32_t n) const {
  const AdapterNode* adapter = GetAdapter(i);
  if (adapter == nullptr) return -1;
  for (int j = 0; j < adapter->GroupCount(); ++j) {
    if (adapter->groups[static_cast<std::size_t>(j)]->logicalAdapterNumber == n) return j;
  }
  return -1;
}

bool BindingModel::HasGroupWithNumber(int i, std::int32_t n) const { return FindGroupByNumber(i, n) != -1; }

int BindingModel::GetGroupCount(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? 0 : adapter->GroupCount();
}

int BindingModel::GetProtocolCount(int i, int j) const {
  const LogicalAdapterGroup* group = GetGroup(i, j);
  return group == nullptr ? 0 : group->ProtocolCount();
}

AdapterNode* BindingModel::GetAdapter(int i) const {
  if (i < 0 || i >= GetAdapterCount()) return nullptr;
  return adapters_[static_cast<std::size_t>(i)].get();
}

LogicalAdapterGroup* BindingModel::GetGroup(int i, int j) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? nullptr : adapter->GetGroup(j);
}

ProtocolNode* BindingModel::GetProtocol(int i, int j, int k) const {
  const LogicalAdapterGroup* group = GetGroup(i, j);
  return group == nullptr ? nullptr : group->GetProtocol(k);
}

// Grows or cuts at the end only, so adapters below both counts keep their position and contents.
// Going from 3 to 1 destroys adapters 2 and 1 with their groups, and a negative count empties the
// model.
void BindingModel::SetAdapterCount(int count) {
  if (count < 0) count = 0;
  while (GetAdapterCount() < count) AddAdapter();
  while (GetAdapterCount() > count) RemoveLastAdapter();
}

void BindingModel::SetGroupCount(int i, int count) {
  AdapterNode* adapter = GetAdapter(i);
  if (adapter == nullptr) return;
  // New groups start with logical adapter number 0. Growing from 1 to 3 adds two groups with the
  // same number, and a search by number finds only the first until SetLogicalAdapterNumber sets
  // them apart.
  if (count < 0) count = 0;
  while (adapter->GroupCount() < count) AddGroup(i, 0);
  while (adapter->GroupCount() > count) adapter->groups.pop_back();
}

void BindingModel::SetProtocolCount(int i, int j, int count) {
  LogicalAdapterGroup* group = GetGroup(i, j);
  if (group == nullptr) return;
  if (count < 0) count = 0;
  while (group->ProtocolCount() < count) group->protocols.push_back(NewProtocol());
  while (group->ProtocolCount() > count) group->protocols.pop_back();
}

void BindingModel::RemoveLastAdapter() {
  if (!adapters_.empty()) adapters_.pop_back();
}

void BindingModel::RemoveLastGroup(int i) {
  AdapterNode* adapter = GetAdapter(i);
  if (adapter != nullptr && !adapter->groups.empty()) adapter->groups.pop_back();
}

void BindingModel::RemoveLastProtocol(int i, int j) {
  LogicalAdapterGroup* group = GetGroup(i, j);
  if (group != nullptr && !group->protocols.empty()) group->protocols.pop_back();
}

// --- Node fields ----------------------------------------------------------------------

std::string BindingModel::GetAdapterNifName(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? std::string() : adapter->nifName;
}

// The reference points into the node, so it ends with the adapter. Copy the title before removing
// the adapter or calling Reload.
const std::string& BindingModel::GetAdapterTitle(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? kNoText : adapter->title;
}

std::string BindingModel::GetAdapterSectionName(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? std::string() : adapter->sectionName;
}

void BindingModel::SetAdapterSectionName(int i, const std::string& name) {
  if (AdapterNode* adapter = GetAdapter(i)) adapter->sectionName = name;
}

NifFile* BindingModel::GetAdapterNif(int i) const {
  AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? nullptr : &adapter->nif;
}

std::int32_t BindingModel::GetAdapterNetworkType(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? kNetworkUnknown : adapter->networkType;
}

void BindingModel::SetAdapterNetworkType(int i, std::int32_t type) {
  if (AdapterNode* adapter = GetAdapter(i)) adapter->networkType = type;
}

std::string BindingModel::GetAdapterSpareText(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? std::string() : adapter->spareText;
}

void BindingModel::SetAdapterSpareText(int i, const std::string& text) {
  if (AdapterNode* adapter = GetAdapter(i)) adapter->spareText = text;
}

const void* BindingModel::GetAdapterSpareRef(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter == nullptr ? nullptr : adapter->spareRef;
}

void BindingModel::SetAdapterSpareRef(int i, const void* ref) {
  if (AdapterNode* adapter = GetAdapter(i)) adapter->spareRef = ref;
}

std::int32_t BindingModel::GetLogicalAdapterNumber(int i, int j) const {
  const LogicalAdapterGroup* group = GetGroup(i, j);
  return group == nullptr ? -1 : group->logicalAdapterNumber;
}

void BindingModel::SetLogicalAdapterNumber(int i, int j, std::int32_t n) {
  if (LogicalAdapterGroup* group = GetGroup(i, j)) group->logicalAdapterNumber = n;
}

std::string BindingModel::GetGroupSpareText(int i, int j) const {
  const LogicalAdapterGroup* group = GetGroup(i, j);
  return group == nullptr ? std::string() : group->spareText;
}

void BindingModel::SetGroupSpareText(int i, int j, const std::string& text) {
  if (LogicalAdapterGroup* group = GetGroup(i, j)) group->spareText = text;
}

std::int32_t BindingModel::GetGroupSpareValue(int i, int j) const {
  const LogicalAdapterGroup* group = GetGroup(i, j);
  return group == nullptr ? 0 : group->spareValue;
}

void BindingModel::SetGroupSpareValue(int i, int j, std::int32_t value) {
  if (LogicalAdapterGroup* group = GetGroup(i, j)) group->spareValue = value;
}

std::string BindingModel::GetProtocolNifName(int i, int j, int k) const {
  const ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol == nullptr ? std::string() : protocol->nifName;
}

const std::string& BindingModel::GetProtocolTitle(int i, int j, int k) const {
  const ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol == nullptr ? kNoText : protocol->title;
}

std::string BindingModel::GetProtocolSectionName(int i, int j, int k) const {
  const ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol == nullptr ? std::string() : protocol->sectionName;
}

void BindingModel::SetProtocolSectionName(int i, int j, int k, const std::string& name) {
  if (ProtocolNode* protocol = GetProtocol(i, j, k)) protocol->sectionName = name;
}

NifFile* BindingModel::GetProtocolNif(int i, int j, int k) const {
  ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol == nullptr ? nullptr : &protocol->nif;
}

std::string BindingModel::GetProtocolSpareText(int i, int j, int k) const {
  const ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol == nullptr ? std::string() : protocol->spareText;
}

void BindingModel::SetProtocolSpareText(int i, int j, int k, const std::string& text) {
  if (ProtocolNode* protocol = GetProtocol(i, j, k)) protocol->spareText = text;
}

const void* BindingModel::GetProtocolSpareRef(int i, int j, int k) const {
  const ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol == nullptr ? nullptr : protocol->spareRef;
}

void BindingModel::SetProtocolSpareRef(int i, int j, int k, const void* ref) {
  if (ProtocolNode* protocol = GetProtocol(i, j, k)) protocol->spareRef = ref;
}

// --- Keywords -------------------------------------------------------------------------

bool BindingModel::GetAdapterKeyword(int i, std::string_view key, std::string& value) const {
  return ReadValue(KeywordsOf(GetAdapter(i)), key, value);
}

bool BindingModel::SetAdapterKeyword(int i, std::string_view key, const std::string& value) {
  return ReplaceValue(KeywordsOf(GetAdapter(i)), key, value);
}

bool BindingModel::AddAdapterKeyword(int i, const std::string& key, const std::string& value) {
  KeywordList* keywords = KeywordsOf(GetAdapter(i));
  return keywords != nullptr && keywords->Append(key, value);
}

// The walk position lives in the adapter's keyword list, not with the caller. Start with this call
// and go on with GetNextAdapterKeyword until it returns false. Two walks over one adapter cannot
// be nested, as they would share the position.
bool BindingModel::GetFirstAdapterKeyword(int i, std::string& key, std::string& value) {
  KeywordList* keywords = KeywordsOf(GetAdapter(i));
  return keywords != nullptr && CopyKeyword(keywords->First(), key, value);
}

bool BindingModel::GetNextAdapterKeyword(int i, std::string& key, std::string& value) {
  KeywordList* keywords = KeywordsOf(GetAdapter(i));
  return keywords != nullptr && CopyKeyword(keywords->Next(), key, value);
}

bool BindingModel::GetProtocolKeyword(int i, int j, int k, std::string_view key, std::string& value) const {
  return ReadValue(KeywordsOf(GetProtocol(i, j, k)), key, value);
}

// Changes this one binding only, even when others share its section; SetProtocolKeyword carries
// the value to those too.
bool BindingModel::SetProtocolKeywordValue(int i, int j, int k, std::string_view key, const std::string& value) {
  return ReplaceValue(KeywordsOf(GetProtocol(i, j, k)), key, value);
}

bool BindingModel::AddProtocolKeyword(int i, int j, int k, const std::string& key, const std::string& value) {
  KeywordList* keywords = KeywordsOf(GetProtocol(i, j, k));
  return keywords != nullptr && keywords->Append(key, value);
}

bool BindingModel::SetProtocolKeyword(int i, int j, int k, std::string_view key, const std::string& value) {
  ProtocolNode* protocol = GetProtocol(i, j, k);
  // ReplaceValue returns false for a missing node, so the dereference below is reached only with a
  // real one. A key this binding does not hold ends the call before another binding is touched.
  if (!ReplaceValue(KeywordsOf(protocol), key, value)) return false;
  SetKeywordInOtherBindings(*protocol, key, value);
  return true;
}

void BindingModel::SetKeywordInOtherBindings(const ProtocolNode& node, std::string_view key,
                                             const std::string& value) {
  // Bindings belong together when their section names are equal, letter case included. One that
  // lacks the key is passed over, not given it. If a section is bound to adapters 0 and 1 and both
  // bindings hold a key with value 8, setting 16 at one brings the other to 16 as well.
  for (ProtocolNode* other : AllProtocols()) {
    if (other == &node || other->sectionName != node.sectionName) continue;
    if (KeywordEntry* entry = other->keywords.Find(key)) entry->SetValue(value);
  }
}

bool BindingModel::GetProtocolKeywordWithScope(int i, int j, int k, std::string_view key, std::string& value,
                                               bool& single) const {
  const ProtocolNode* protocol = GetProtocol(i, j, k);
  if (protocol == nullptr) return false;
  const KeywordEntry* entry = protocol->keywords.Find(key);
  if (entry == nullptr) return false;
  value = entry->value();
  single = protocol->IsSingleValued(entry->key());
  return true;
}

bool BindingModel::GetFirstProtocolKeyword(int i, int j, int k, std::string& key, std::string& value,
                                           bool& single) {
  ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol != nullptr && CopyWithScope(*protocol, protocol->keywords.First(), key, value, single);
}

bool BindingModel::GetNextProtocolKeyword(int i, int j, int k, std::string& key, std::string& value,
                                          bool& single) {
  ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol != nullptr && CopyWithScope(*protocol, protocol->keywords.Next(), key, value, single);
}

bool BindingModel::GetFirstProtocolKeyword(int i, int j, int k, std::string& key, std::string& value) {
  ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol != nullptr && CopyKeyword(protocol->keywords.First(), key, value);
}

bool BindingModel::GetNextProtocolKeyword(int i, int j, int k, std::string& key, std::string& value) {
  ProtocolNode* protocol = GetProtocol(i, j, k);
  return protocol != nullptr && CopyKeyword(protocol->keywords.Next(), key, value);
}

// --- Tests ----------------------------------------------------------------------------

bool BindingModel::HasProtocol(std::string_view nifName) const {
  auto named = [nifName](const ProtocolNode& protocol) { return HasNifName(protocol, nifName); };
  for (const auto& adapter : adapters_) {
    if (AdapterHolds(*adapter, std::nullopt, named)) return true;
  }
  return false;
}

bool BindingModel::AdapterHasProtocol(int i, std::string_view nifName) const {
  const AdapterNode* adapter = GetAdapter(i);
  auto named = [nifName](const ProtocolNode& protocol) { return HasNifName(protocol, nifName); };
  return adapter != nullptr && AdapterHolds(*adapter, std::nullopt, named);
}

bool BindingModel::HasProtocolAtNumber(std::int32_t n, std::string_view nifName) const {
  auto named = [nifName](const ProtocolNode& protocol) { return HasNifName(protocol, nifName); };
  for (const auto& adapter : adapters_) {
    if (AdapterHolds(*adapter, n, named)) return true;
  }
  return false;
}

bool BindingModel::HasNetbiosProtocol() const {
  for (const auto& adapter : adapters_) {
    if (AdapterHolds(*adapter, std::nullopt, IsNetbiosProtocol)) return true;
  }
  return false;
}

bool BindingModel::AdapterHasNetbiosProtocol(int i) const {
  const AdapterNode* adapter = GetAdapter(i);
  return adapter != nullptr && AdapterHolds(*adapter, std::nullopt, IsNetbiosProtocol);
}

bool BindingModel::HasNetbiosAtNumber(std::int32_t n) const {
  for (const auto& adapter : adapters_) {
    if (AdapterHolds(*adapter, n, IsNetbiosProtocol)) return true;
  }
  return false;
}

bool BindingModel::GetNetbiosDriverName(int i, int j, int k, std::string& name) const {
  const ProtocolNode* protocol = GetProtocol(i, j, k);
  if (protocol == nullptr || !IsNetbiosProtocol(*protocol)) return false;
  name = protocol->nif.driverName;
  return true;
}

// --- Edits ----------------------------------------------------------------------------

void BindingModel::RemoveProtocol(int i, int j, int k) {
  AdapterNode* adapter = GetAdapter(i);
  LogicalAdapterGroup* group = GetGroup(i, j);
  if (group == nullptr || group->GetProtocol(k) == nullptr) return;
  group->protocols.erase(group->protocols.begin() + k);
  // An emptied group is not kept, so later groups of this adapter move down by one. With groups 0,
  // 1 and 2, removing the only protocol of group 1 turns group 2 into group 1; a loop that removes
  // while walking should run from the end.
  if (group->protocols.empty()) adapter->groups.erase(adapter->groups.begin() + j);
}

void BindingModel::RemoveAdapter(int i) {
  if (GetAdapter(i) == nullptr) return;
  // Later adapters move down by one, so positions noted earlier, such as those in an
  // AdapterProtocolLines snapshot, no longer fit.
  adapters_.erase(adapters_.begin() + i);
}

bool BindingModel::CopyProtocol(int i, int j, int k, int a, std::int32_t n) {
  const ProtocolNode* source = GetProtocol(i, j, k);
  AdapterNode* target = GetAdapter(a);
  if (source == nullptr || target == nullptr) return false;
  // Reuses the first group with number n, or appends one. The source pointer stays valid even when
  // a equals i, since growing these vectors moves the owning pointers and not the nodes.
  int group = FindGroupByNumber(a, n);
  if (group == -1) {
    AddGroup(a, n);
    group = target->GroupCount() - 1;
  }
  LogicalAdapterGroup* targetGroup = target->GetGroup(group);
  targetGroup->protocols.push_back(NewProtocol());
  ProtocolNode& copy = *targetGroup->protocols.back();
  copy.nifName = source->nifName;
  copy.title = source->title;
  copy.sectionName = source->sectionName;
  copy.spareText = source->spareText;
  copy.spareRef = source->spareRef;
  // The NIF is loaded afresh by name rather than copied from the source, so nifName has to be set
  // before this call.
  LoadNifInto(copy.nifName, copy.nif);

  bool result = false;
  for (const KeywordEntry& entry : source->keywords) {
    // A key already in the copy takes the source's value instead of being appended a second time.
    if (KeywordEntry* present = copy.keywords.Find(entry.key())) {
      present->SetValue(entry.value());
      result = true;
    } else {
      result = copy.keywords.Append(entry.key(), entry.value());
    }
  }
  return result;
}

// --- Removed sections -----------------------------------------------------------------

std::string BindingModel::GetRemovedAdapterSection(int n) const {
  // An n with no entry gives an empty string. The list stands apart from the tree, and
  // RemoveAdapter and RemoveProtocol do not add to it or to its protocol counterpart.
  const std::string* entry = removedAdapterSections_.GetAt(n);
  return entry == nullptr ? std::string() : *entry;
}

std::string BindingModel::GetRemovedProtocolSection(int n) const {
  const std::string* entry = removedProtocolSections_.GetAt(n);
  return entry == nullptr ? std::string() : *entry;
}
