#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "network/case_insensitive.h"
#include "network/keyword_list.h"

class ProtocolIniImage;

// One "key = value" pair of a PROTOCOL.INI section, as read (case and quotes kept). Its
// texts are the image's own; it stays where it is for the life of the image.
class ProtocolIniKeyword {
 public:
  std::string_view key() const { return {key_, keyLength_}; }
  std::string_view value() const { return {value_, valueLength_}; }

 private:
  friend class ProtocolIniImage;
  friend class ProtocolIniSection;
  friend class ProtocolIniKeywords;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // Pointers and lengths rather than views: a large file makes many keywords.
  const char* key_ = nullptr;
  const char* value_ = nullptr;
  std::uint32_t keyLength_ = 0;
  std::uint32_t valueLength_ = 0;
  // The next keyword of the same section, in the image's store.
  std::uint32_t next_ = kNone;
};

class ProtocolIniSection;

// The keywords of a section in the order they were added, keys unique ignoring case. A
// walk over them gives each as a KeywordEntry of its own, as a walk over a keyword list
// does; Find, First and After give the image's keywords themselves.
class ProtocolIniKeywords {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = KeywordEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = KeywordEntry;

    Iterator() = default;
    KeywordEntry operator*() const {
      const ProtocolIniKeyword& keyword = (*store_)[at_];
      return KeywordEntry(keyword.key(), keyword.value());
    }
    Iterator& operator++() {
      at_ = (*store_)[at_].next_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class ProtocolIniKeywords;
    Iterator(const std::deque<ProtocolIniKeyword>* store, std::uint32_t at) : store_(store), at_(at) {}
    const std::deque<ProtocolIniKeyword>* store_ = nullptr;
    std::uint32_t at_ = ProtocolIniKeyword::kNone;
  };

  explicit ProtocolIniKeywords(const ProtocolIniSection& section) : section_(&section) {}

  Iterator begin() const;
  Iterator end() const;
  int Count() const;
  bool Empty() const { return Count() == 0; }
  // The keyword whose key equals `key` ignoring case; null when none.
  const ProtocolIniKeyword* Find(std::string_view key) const;
  // The first keyword, and the one after a keyword of the section; null past the end.
  const ProtocolIniKeyword* First() const;
  const ProtocolIniKeyword* After(const ProtocolIniKeyword& keyword) const;

 private:
  const ProtocolIniKeyword* At(std::uint32_t at) const;

  const ProtocolIniSection* section_;
};

// One "[name]" section of PROTOCOL.INI with its keywords, as read (case and quotes kept).
// Its keywords live in the image; the keyword cursor is the keyword of the last step, set
// or addition.
class ProtocolIniSection {
 public:
  // A section whose keywords are kept by that image.
  ProtocolIniSection(ProtocolIniImage& image, std::string_view name);

  const std::string& name() const { return name_; }
  ProtocolIniKeywords keywords() const;

  bool FirstKeyword(std::string& key, std::string& value);
  bool NextKeyword(std::string& key, std::string& value);
  // Keys are found ignoring case.
  bool GetKeyword(std::string_view key, std::string& value) const;
  // Replaces the value of a present key, cursor left on it; false (cursor cleared) when absent.
  bool SetKeyword(std::string_view key, std::string_view value);
  // Appends the keyword, cursor on it; false and nothing added when the key is there already.
  bool AddKeyword(std::string_view key, std::string_view value);

 private:
  friend class ProtocolIniKeywords;
  // The index of the keyword of that key (ignoring case) in the image's store; kNone when none.
  std::uint32_t Locate(std::string_view key) const;
  bool CopyAt(std::uint32_t at, std::string& key, std::string& value) const;

  ProtocolIniImage* image_;
  std::string name_;
  std::uint32_t first_ = ProtocolIniKeyword::kNone;
  std::uint32_t last_ = ProtocolIniKeyword::kNone;
  std::uint32_t count_ = 0;
  std::uint32_t cursor_ = ProtocolIniKeyword::kNone;
  // A long section (a large PROTOCOL.INI's) is also indexed by key, so that reading it
  // stays linear; short ones, nearly all of them, are searched in order.
  using KeyIndex = std::unordered_map<std::string_view, std::uint32_t, CaseInsensitiveHash, CaseInsensitiveEqual>;
  std::unique_ptr<KeyIndex> index_;
};

// PROTOCOL.INI as read: its sections in file order, looked up by name ignoring case. A
// lookup of a name that stands twice finds the first of them. The cursor is the section
// of the last lookup or step. The image keeps the texts it was read from, and its names,
// keys and values are views of them, so that a large file is held about once.
class ProtocolIniImage {
 public:
  ProtocolIniImage() = default;
  ProtocolIniImage(const ProtocolIniImage&) = delete;
  ProtocolIniImage& operator=(const ProtocolIniImage&) = delete;

  // Keeps the text for the life of the image: keys and values later added as views of the
  // text given back are not copied again.
  std::string_view KeepText(std::string text);

  // Appends an empty section, also when one of that name exists; true.
  bool AddSection(std::string_view name);
  // The same, giving the section that keywords under this header belong to: the new one,
  // or the first of its name when the name stands already. The cursor stays.
  ProtocolIniSection* AppendSection(std::string_view name);
  // The first section of that name (ignoring case), cursor on it; null (cursor cleared)
  // when none.
  ProtocolIniSection* FindSection(std::string_view name);
  const ProtocolIniSection* FindSection(std::string_view name) const;
  // When FindSection finds the name, removes the first section whose name equals it
  // exactly; false when nothing was removed. The sections after it move: a section
  // pointer is to be taken again after a removal.
  bool RemoveSection(std::string_view name);
  bool GetSection(std::string_view name, ProtocolIniSection*& section);

  // Steps over all sections in file order; null past the end; NextSection without a
  // cursor gives null.
  ProtocolIniSection* FirstSection();
  ProtocolIniSection* NextSection();
  bool FirstSection(std::string& name);
  bool NextSection(std::string& name);

  // Keyword operations on the section that FindSection finds.
  bool AddKeyword(std::string_view section, std::string_view key, std::string_view value);
  bool GetKeyword(std::string_view section, std::string_view key, std::string& value);
  bool SetKeyword(std::string_view section, std::string_view key, std::string_view value);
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

  std::deque<ProtocolIniSection>::const_iterator begin() const { return sections_.begin(); }
  std::deque<ProtocolIniSection>::const_iterator end() const { return sections_.end(); }

 private:
  friend class ProtocolIniSection;
  friend class ProtocolIniKeywords;
  enum class Kind { kProtocol, kAdapter };
  static constexpr std::size_t kNoCursor = SIZE_MAX;

  // The text as one the image keeps: itself when it lies in the text kept last, else a
  // kept copy.
  std::string_view Hold(std::string_view text);
  // Appends a keyword to the store, linked to nothing yet; its index.
  std::uint32_t StoreKeyword(std::string_view key, std::string_view value);

  // The name index: open addressing over the sections' positions, with each name's hash
  // beside it, so that a lookup touches one array until the names compare.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t section = kEmptySlot;
  };
  static constexpr std::uint32_t kEmptySlot = UINT32_MAX;
  static std::uint32_t HashOf(std::string_view name);
  // The slot holding the name, or the empty slot where it would go.
  std::size_t SlotOf(std::string_view name, std::uint32_t hash) const;
  std::size_t FirstOfName(std::string_view name) const;
  void GrowIndexFor(std::size_t sections);
  void RebuildIndex();

  bool IsFirstOfItsName(const ProtocolIniSection& section) const;
  bool IsOfKind(const ProtocolIniSection& section, Kind kind) const;
  bool StepToKind(std::size_t from, Kind kind, std::string& name, ProtocolIniSection*& section);
  // From the section after the cursor; false without a cursor.
  bool StepOnToKind(Kind kind, std::string& name, ProtocolIniSection*& section);
  ProtocolIniSection* SetCursor(std::size_t at);

  std::deque<std::string> texts_;
  std::deque<ProtocolIniKeyword> keywords_;
  std::deque<ProtocolIniSection> sections_;
  std::vector<Slot> slots_;
  std::size_t cursor_ = kNoCursor;
};
