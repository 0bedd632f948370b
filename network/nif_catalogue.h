#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "network/cursor_list.h"
#include "network/nif_directories.h"

// One NIF file found in a NIF directory: its path and, when it reads as a NIF, its title.
struct NifCatalogueEntry {
  // Reads the file at `path` (its file name already upper-cased).
  explicit NifCatalogueEntry(const std::string& path);
  // The file at `path` whose content was read already (nullopt: it could not be).
  NifCatalogueEntry(const std::string& path, const std::optional<std::string>& content);
  // Reads another file into this entry.
  void Read(const std::string& path);
  // The file name: the path after its last "\".
  std::string GetFileName() const;

  std::string title;     // as written in the file
  std::string path;
  std::int32_t valid = 0;   // the file held a section and is not damaged
  // Why a damaged file is not valid; empty otherwise.
  std::string damage;

 private:
  void Take(const std::string& path, const std::optional<std::string>& content);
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
class NifCatalogueList : public CursorList<Entry> {
 public:
  // The first entry whose title equals the text exactly (case counts).
  Entry* FindByTitle(const std::string& title) {
    return this->FindFirst([&title](const Entry& entry) { return entry.title == title; });
  }
  // The first entry whose path equals the text ignoring case.
  Entry* FindByPath(const std::string& path);

 protected:
  // Appends an entry for every NIF file that matches the pattern.
  void Scan(const std::string& pattern);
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
