/*
 * Holds a PROTOCOL.INI in memory and answers lookups and walks over it. All keywords lie in one
 * store, where each section chains its own by index, and their keys and values point into texts
 * the image keeps. Section names are found through a hash table of positions, keys by following
 * the chain or, in a long section, through a map. The keyword calls that take a section name move
 * the section cursor, so making one in the middle of a walk over sections changes where the walk
 * goes on.
 */
#include "network/protocol_ini_image.h"

#include <functional>
#include <utility>

#include "platform/text.h"

namespace {

// The number of keywords at which a section gets its map: up to 15 are searched along the chain,
// and the 16th enters all 16 at once.
constexpr std::size_t kIndexedFrom = 16;

}  // namespace

ProtocolIniKeywords::Iterator ProtocolIniKeywords::begin() const {
  return Iterator(&section_->image_->keywords_, section_->first_);
}

ProtocolIniKeywords::Iterator ProtocolIniKeywords::end() const {
  // The last keyword of a chain has kNone as its next, so stepping past it gives an iterator equal
  // to this one; iterators compare by position alone.
  return Iterator(&section_->image_->keywords_, ProtocolIniKeyword::kNone);
}

int ProtocolIniKeywords::Count() const { return static_cast<int>(section_->count_); }

const ProtocolIniKeyword* ProtocolIniKeywords::At(std::uint32_t at) const {
  // The store only grows at its end, and a deque does not move its elements then, so the pointer
  // outlives later additions.
  return at == ProtocolIniKeyword::kNone ? nullptr : &section_->image_->keywords_[at];
}

const ProtocolIniKeyword* ProtocolIniKeywords::Find(std::string_view key) const { return At(section_->Locate(key)); }

const ProtocolIniKeyword* ProtocolIniKeywords::First() const { return At(section_->first_); }

const ProtocolIniKeyword* ProtocolIniKeywords::After(const ProtocolIniKeyword& keyword) const {
  return At(keyword.next_);
}

ProtocolIniSection::ProtocolIniSection(ProtocolIniImage& image, std::string_view name)
    : image_(&image), name_(name) {}

ProtocolIniKeywords ProtocolIniSection::keywords() const { return ProtocolIniKeywords(*this); }

std::uint32_t ProtocolIniSection::Locate(std::string_view key) const {
  // Once there is a map it alone decides, so a keyword added to the chain but not to the map would
  // never be found.
  if (index_) {
    auto found = index_->find(key);
    return found == index_->end() ? ProtocolIniKeyword::kNone : found->second;
  }
  const std::deque<ProtocolIniKeyword>& store = image_->keywords_;
  CaseInsensitiveEqual equal;
  for (std::uint32_t at = first_; at != ProtocolIniKeyword::kNone; at = store[at].next_) {
    if (equal(store[at].key(), key)) return at;
  }
  return ProtocolIniKeyword::kNone;
}

bool ProtocolIniSection::CopyAt(std::uint32_t at, std::string& key, std::string& value) const {
  // On false both strings keep what the caller had in them.
  if (at == ProtocolIniKeyword::kNone) return false;
  const ProtocolIniKeyword& keyword = image_->keywords_[at];
  key = keyword.key();
  value = keyword.value();
  return true;
}

bool ProtocolIniSection::FirstKeyword(std::string& key, std::string& value) {
  cursor_ = first_;
  return CopyAt(cursor_, key, value);
}

bool ProtocolIniSection::NextKeyword(std::string& key, std::string& value) {
  // Past the last keyword the cursor is kNone, and further calls stay false until a first step, a
  // set or an addition places it again. A set or addition also moves the point from which this
  // goes on.
  if (cursor_ == ProtocolIniKeyword::kNone) return false;
  cursor_ = image_->keywords_[cursor_].next_;
  return CopyAt(cursor_, key, value);
}

bool ProtocolIniSection::GetKeyword(std::string_view key, std::string& value) const {
  std::uint32_t at = Locate(key);
  if (at == ProtocolIniKeyword::kNone) return false;
  value = image_->keywords_[at].value();
  return true;
}

bool ProtocolIniSection::SetKeyword(std::string_view key, std::string_view value) {
  cursor_ = Locate(key);
  if (cursor_ == ProtocolIniKeyword::kNone) return false;
  // The replaced text is not freed: kept texts last as long as the image, so repeated sets of new
  // values make it grow.
  std::string_view held = image_->Hold(value);
  ProtocolIniKeyword& keyword = image_->keywords_[cursor_];
  keyword.value_ = held.data();
  keyword.valueLength_ = static_cast<std::uint32_t>(held.size());
  return true;
}

bool ProtocolIniSection::AddKeyword(std::string_view key, std::string_view value) {
  // A refused key leaves the cursor where it was, unlike a failed SetKeyword.
  if (Locate(key) != ProtocolIniKeyword::kNone) return false;
  std::uint32_t added = image_->StoreKeyword(key, value);
  std::deque<ProtocolIniKeyword>& store = image_->keywords_;
  // Sections filled in turn have their keywords mixed in the store, so the order rests on the
  // links: with last_ at 4 and the new keyword at 7, keyword 4 gets 7 as its next.
  if (last_ == ProtocolIniKeyword::kNone) {
    first_ = added;
  } else {
    store[last_].next_ = added;
  }
  last_ = added;
  cursor_ = added;
  ++count_;
  if (index_) {
    // The map holds views, so it must be given the stored key, whose text the image keeps, and not
    // the caller's, which may be gone after the call.
    index_->try_emplace(store[added].key(), added);
  } else if (count_ >= kIndexedFrom) {
    // The new keyword is already linked here, so this walk enters it as well.
    index_ = std::make_unique<KeyIndex>();
    for (std::uint32_t at = first_; at != ProtocolIniKeyword::kNone; at = store[at].next_) {
      index_->try_emplace(store[at].key(), at);
    }
  }
  return true;
}

// Texts stay at their address as the deque grows, which keeps views valid even for a short string
// that holds its characters within itself.
std::string_view ProtocolIniImage::KeepText(std::string text) { return texts_.emplace_back(std::move(text)); }

std::string_view ProtocolIniImage::Hold(std::string_view text) {
  if (text.empty()) return {};
  if (!texts_.empty()) {
    const std::string& last = texts_.back();
    // Comparing pointers into unrelated texts with the built-in operators has no specified result;
    // std::less_equal gives a total order.
    std::less_equal<const char*> atOrBefore;
    // Both ends must lie within the text. Only the text kept last is tested: a view of an earlier
    // one is copied, which costs memory but gives the same characters.
    if (atOrBefore(last.data(), text.data()) && atOrBefore(text.data() + text.size(), last.data() + last.size())) {
      return text;
    }
  }
  return KeepText(std::string(text));
}

std::uint32_t ProtocolIniImage::StoreKeyword(std::string_view key, std::string_view value) {
  std::string_view heldKey = Hold(key);
  std::string_view heldValue = Hold(value);
  ProtocolIniKeyword& keyword = keywords_.emplace_back();
  keyword.key_ = heldKey.data();
  keyword.keyLength_ = static_cast<std::uint32_t>(heldKey.size());
  keyword.value_ = heldValue.data();
  keyword.valueLength_ = static_cast<std::uint32_t>(heldValue.size());
  return static_cast<std::uint32_t>(keywords_.size() - 1);
}

std::uint32_t ProtocolIniImage::HashOf(std::string_view name) {
  return static_cast<std::uint32_t>(CaseInsensitiveHash()(name));
}

std::size_t ProtocolIniImage::SlotOf(std::string_view name, std::uint32_t hash) const {
  // The mask works only for a table whose size is a power of two and not zero. The loop ends only
  // because some slot is empty, which GrowIndexFor ensures. With 16 slots and a hash of 47 the
  // probe starts at 15 and goes on at 0.
  std::size_t mask = slots_.size() - 1;
  CaseInsensitiveEqual equal;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.section == kEmptySlot) return at;
    if (slot.hash == hash && equal(sections_[slot.section].name(), name)) return at;
  }
}

std::size_t ProtocolIniImage::FirstOfName(std::string_view name) const {
  // Before the first section there is no table to probe.
  if (slots_.empty()) return kNoCursor;
  const Slot& slot = slots_[SlotOf(name, HashOf(name))];
  return slot.section == kEmptySlot ? kNoCursor : slot.section;
}

// The table is kept at most half full, so that a probe ends soon.
void ProtocolIniImage::GrowIndexFor(std::size_t sections) {
  // Eight sections fit 16 slots; the ninth needs 18 and doubles the table to 32. Repeated names
  // count here though they take no slot, so the table may be emptier than half.
  if (sections * 2 <= slots_.size()) return;
  std::size_t size = 16;
  while (size < sections * 2) size *= 2;
  std::vector<Slot> old(size);
  old.swap(slots_);
  std::size_t mask = size - 1;
  // The kept hashes place the entries again without reading a name; names in the table differ from
  // each other, so the first free slot will do.
  for (const Slot& slot : old) {
    if (slot.section == kEmptySlot) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].section != kEmptySlot) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void ProtocolIniImage::RebuildIndex() {
  // A removal shifts the positions of later sections and may make a repeated name's next section
  // its first, so all entries are made anew. Going in file order and filling only empty slots lets
  // the first of each name win.
  slots_.assign(slots_.size(), Slot{});
  for (std::size_t at = 0; at < sections_.size(); ++at) {
    std::string_view name = sections_[at].name();
    std::uint32_t hash = HashOf(name);
    Slot& slot = slots_[SlotOf(name, hash)];
    if (slot.section == kEmptySlot) slot = Slot{hash, static_cast<std::uint32_t>(at)};
  }
}

ProtocolIniSection* ProtocolIniImage::SetCursor(std::size_t at) {
  // A position past the end and kNoCursor itself both clear the cursor, so callers can pass a
  // failed lookup or a step beyond the last section unchecked.
  cursor_ = at < sections_.size() ? at : kNoCursor;
  return cursor_ == kNoCursor ? nullptr : &sections_[cursor_];
}

bool ProtocolIniImage::AddSection(std::string_view name) {
  AppendSection(name);
  return true;
}

ProtocolIniSection* ProtocolIniImage::AppendSection(std::string_view name) {
  // Room is made before the probe, which needs a table and an empty slot in it.
  GrowIndexFor(sections_.size() + 1);
  std::uint32_t added = static_cast<std::uint32_t>(sections_.size());
  sections_.emplace_back(*this, name);
  std::uint32_t hash = HashOf(name);
  Slot& slot = slots_[SlotOf(name, hash)];
  // After sections A and B, a header "a" is stored at position 2, but the slot keeps position 0
  // and the caller gets section A.
  if (slot.section == kEmptySlot) slot = Slot{hash, added};
  return &sections_[slot.section];
}

ProtocolIniSection* ProtocolIniImage::FindSection(std::string_view name) { return SetCursor(FirstOfName(name)); }

const ProtocolIniSection* ProtocolIniImage::FindSection(std::string_view name) const {
  std::size_t at = FirstOfName(name);
  return at == kNoCursor ? nullptr : &sections_[at];
}

bool ProtocolIniImage::RemoveSection(std::string_view name) {
  // This lookup ignores case and moves the cursor, or clears it when nothing matches. The search
  // below wants the exact name, so with only "Net" present, removing "NET" gives false and leaves
  // the cursor on "Net".
  if (FindSection(name) == nullptr) return false;
  for (std::size_t at = 0; at < sections_.size(); ++at) {
    if (sections_[at].name() != name) continue;
    if (cursor_ == at) {
      cursor_ = kNoCursor;
    } else if (cursor_ != kNoCursor && cursor_ > at) {
      --cursor_;
    }
    // The section's keywords stay in the store, so the indexes that other sections hold remain
    // right.
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
    RebuildIndex();
    return true;
  }
  return false;
}

bool ProtocolIniImage::GetSection(std::string_view name, ProtocolIniSection*& section) {
  section = FindSection(name);
  return section != nullptr;
}

ProtocolIniSection* ProtocolIniImage::FirstSection() { return SetCursor(0); }

ProtocolIniSection* ProtocolIniImage::NextSection() {
  // Without this test kNoCursor + 1 would wrap to 0 and start the walk again from the first
  // section.
  if (cursor_ == kNoCursor) return nullptr;
  return SetCursor(cursor_ + 1);
}

bool ProtocolIniImage::FirstSection(std::string& name) {
  const ProtocolIniSection* section = FirstSection();
  if (section == nullptr) return false;
  name = section->name();
  return true;
}

bool ProtocolIniImage::NextSection(std::string& name) {
  const ProtocolIniSection* section = NextSection();
  if (section == nullptr) return false;
  name = section->name();
  return true;
}

bool ProtocolIniImage::AddKeyword(std::string_view section, std::string_view key, std::string_view value) {
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->AddKeyword(key, value);
}

bool ProtocolIniImage::GetKeyword(std::string_view section, std::string_view key, std::string& value) {
  const ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->GetKeyword(key, value);
}

bool ProtocolIniImage::SetKeyword(std::string_view section, std::string_view key, std::string_view value) {
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->SetKeyword(key, value);
}

bool ProtocolIniImage::FirstKeyword(std::string_view section, std::string& key, std::string& value) {
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->FirstKeyword(key, value);
}

bool ProtocolIniImage::NextKeyword(std::string_view section, std::string& key, std::string& value) {
  // Each section has its own keyword cursor, so walks over the keywords of two sections can take
  // turns.
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->NextKeyword(key, value);
}

int ProtocolIniImage::GetKeywordCount(std::string_view section) {
  const ProtocolIniSection* found = FindSection(section);
  return found == nullptr ? -1 : found->keywords().Count();
}

bool ProtocolIniImage::IsManagerSectionName(std::string_view name) {
  return platform::EqualsIgnoringCase(name, "PROT_MAN") || platform::EqualsIgnoringCase(name, "ZOVLXCFG") ||
         platform::EqualsIgnoringCase(name, "NETBIOS");
}

bool ProtocolIniImage::IsFirstOfItsName(const ProtocolIniSection& section) const {
  // The const lookup is used here, so a test in the middle of a walk leaves the cursor alone.
  // Addresses are compared: the section must be this image's own and not another's of equal name.
  return FindSection(section.name()) == &section;
}

bool ProtocolIniImage::IsOfKind(const ProtocolIniSection& section, Kind kind) const {
  if (IsManagerSectionName(section.name()) || !IsFirstOfItsName(section)) return false;
  // The key alone counts, whatever its value; a section without keywords is thus an adapter
  // section.
  bool hasBindings = section.keywords().Find("Bindings") != nullptr;
  return hasBindings == (kind == Kind::kProtocol);
}

bool ProtocolIniImage::IsProtocolSection(const ProtocolIniSection& section) const {
  return IsOfKind(section, Kind::kProtocol);
}

bool ProtocolIniImage::IsAdapterSection(const ProtocolIniSection& section) const {
  return IsOfKind(section, Kind::kAdapter);
}

bool ProtocolIniImage::StepToKind(std::size_t from, Kind kind, std::string& name, ProtocolIniSection*& section) {
  for (std::size_t at = from; at < sections_.size(); ++at) {
    // The name is set for each section tried, so after false it may be that of a section of
    // another kind.
    name = sections_[at].name();
    if (IsOfKind(sections_[at], kind)) {
      section = SetCursor(at);
      return true;
    }
  }
  // With the cursor cleared, a further step on gives false rather than searching the tail again.
  cursor_ = kNoCursor;
  section = nullptr;
  return false;
}

bool ProtocolIniImage::StepOnToKind(Kind kind, std::string& name, ProtocolIniSection*& section) {
  // Both kinds of walk share this cursor: a protocol step after an adapter step goes on from that
  // adapter section, so two walks cannot be interleaved.
  if (cursor_ == kNoCursor) {
    section = nullptr;
    return false;
  }
  return StepToKind(cursor_ + 1, kind, name, section);
}

bool ProtocolIniImage::FirstProtocolSection(std::string& name, ProtocolIniSection*& section) {
  return StepToKind(0, Kind::kProtocol, name, section);
}

bool ProtocolIniImage::NextProtocolSection(std::string& name, ProtocolIniSection*& section) {
  return StepOnToKind(Kind::kProtocol, name, section);
}

bool ProtocolIniImage::FirstAdapterSection(std::string& name, ProtocolIniSection*& section) {
  return StepToKind(0, Kind::kAdapter, name, section);
}

bool ProtocolIniImage::NextAdapterSection(std::string& name, ProtocolIniSection*& section) {
  return StepOnToKind(Kind::kAdapter, name, section);
}

bool ProtocolIniImage::FirstProtocolSection(std::string& name) {
  // The pointer is dropped, but the cursor moves as in the other overload, so one walk may use
  // both.
  ProtocolIniSection* section = nullptr;
  return FirstProtocolSection(name, section);
}

bool ProtocolIniImage::NextProtocolSection(std::string& name) {
  ProtocolIniSection* section = nullptr;
  return NextProtocolSection(name, section);
}

bool ProtocolIniImage::FirstAdapterSection(std::string& name) {
  ProtocolIniSection* section = nullptr;
  return FirstAdapterSection(name, section);
}

bool ProtocolIniImage::NextAdapterSection(std::string& name) {
  ProtocolIniSection* section = nullptr;
  return NextAdapterSection(name, section);
}
