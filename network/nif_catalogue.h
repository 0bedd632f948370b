#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "network/nif_directories.h"

// One NIF file found in a NIF directory: its path and, when it reads as a NIF, its title.
struct NifCatalogueEntry {
  // Reads the file at `path` (its file name already upper-cased).
  explicit NifCatalogueEntry(const std::string& path);
  // Reads another file into this entry.
  void Read(const std::string& path);
  // The file name: the path after its last "\".
  std::string GetFileName() const;

  std::string title;     // as written in the file
  std::string path;
  std::int32_t valid = 0;   // the file held a section and is not damaged
  // Why a damaged file is not valid; empty otherwise.
  std::string damage;
};

struct AdapterNifEntry : NifCatalogueEntry {
  using NifCatalogueEntry::NifCatalogueEntry;
};
struct ProtocolNifEntry : NifCatalogueEntry {
  using NifCatalogueEntry::NifCatalogueEntry;
};

// The entries in the order their directories were listed; invalid entries stay (the
// dialogs pass over them). The catalogue owns its entries.
template <typename Entry>
class NifCatalogueList {
 public:
  NifCatalogueList() = default;
  NifCatalogueList(const NifCatalogueList&) = delete;
  NifCatalogueList& operator=(const NifCatalogueList&) = delete;

  // Step over the entries; null when empty or past the end.
  Entry* First() { return Select(entries_.empty() ? -1 : 0); }
  Entry* Next() { return Select(cursor_ < 0 ? -1 : cursor_ + 1); }
  Entry* Current() { return Select(cursor_); }
  Entry* GetAt(int index) { return Select(index); }
  // The first entry whose title equals the text exactly (case counts).
  Entry* FindByTitle(const std::string& title) {
    for (int i = 0; i < Count(); ++i)
      if (entries_[static_cast<std::size_t>(i)]->title == title) return Select(i);
    return Select(-1);
  }
  // The first entry whose path equals the text ignoring case.
  Entry* FindByPath(const std::string& path);
  void Append(std::unique_ptr<Entry> entry) {
    if (!entry) return;
    entries_.push_back(std::move(entry));
    cursor_ = Count() - 1;
  }
  // Removes entry i when i is below the count; the cursor is cleared in every case.
  bool RemoveAt(int index) {
    cursor_ = -1;
    if (index < 0 || index >= Count()) return false;
    entries_.erase(entries_.begin() + index);
    return true;
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  int CursorIndex() const { return cursor_; }

 protected:
  // Appends an entry for every NIF file that matches the pattern.
  void Scan(const std::string& pattern);

 private:
  Entry* Select(int index) {
    cursor_ = index >= 0 && index < Count() ? index : -1;
    return cursor_ < 0 ? nullptr : entries_[static_cast<std::size_t>(cursor_)].get();
  }
  std::vector<std::unique_ptr<Entry>> entries_;
  int cursor_ = -1;
};

// The adapter NIF files of the run: the transport's MACS directory when it is being
// configured, else the CD's and then the configuration drive's tables directory.
class AdapterNifCatalogue : public NifCatalogueList<AdapterNifEntry> {
 public:
  AdapterNifCatalogue();
  explicit AdapterNifCatalogue(const NifDirectories& directories);
  void Fill();
  void Fill(const NifDirectories& directories);
};

// The protocol NIF files of the run, from the source drive's protocol directory and, when
// the transport is not being configured, the tables directory.
class ProtocolNifCatalogue : public NifCatalogueList<ProtocolNifEntry> {
 public:
  ProtocolNifCatalogue();
  explicit ProtocolNifCatalogue(const NifDirectories& directories);
  void Fill();
  void Fill(const NifDirectories& directories);
};

// The adapter NIF directory of this run: set by the first adapter catalogue (or the
// wizard) and kept to the end.
std::string& adapterNifDirectory();
void ResetAdapterNifDirectory();
