/*
 * Turns the files found in the NIF directories into lists of entries, separately for adapters and
 * protocols. A catalogue fills itself on construction: Fill picks the directories, Scan lists one
 * directory and appends an entry per file, and the entry parses its content through a temporary
 * NifFile, keeping the title, the validity and the damage text. The adapter directory lies in one
 * string shared by the whole process, so later adapter catalogues scan the same place until it is
 * reset. Fill does not empty the list first.
 */
#include "network/nif_catalogue.h"

#include "network/nif_file.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/text.h"

NifCatalogueEntry::NifCatalogueEntry(const std::string& path) { Read(path); }

NifCatalogueEntry::NifCatalogueEntry(const std::string& path, const std::optional<std::string>& content) {
  Take(path, content);
}

void NifCatalogueEntry::Read(const std::string& filePath) { Take(filePath, platform::ReadFile(filePath)); }

void NifCatalogueEntry::Take(const std::string& filePath, const std::optional<std::string>& content) {
  // Read can reuse an entry, so the old results go first; a damaged or unreadable file would
  // otherwise keep the title of the file before it.
  title.clear();
  valid = 0;
  damage.clear();
  path = filePath;
  NifFile nif;
  // Without content the NIF stays empty and undamaged, so the entry ends up not valid with no
  // damage text.
  if (content) ParseNifText(platform::SplitLines(*content), nif);
  if (nif.IsDamaged()) {
    // A damaged file stays out of the lists; the rest of the directory still loads.
    damage = nif.DescribeDamage(path);
    return;
  }
  if (nif.sectionSeen) {
    title = nif.title;
    valid = 1;
  }
}

std::string NifCatalogueEntry::GetFileName() const {
  std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <typename Entry>
Entry* NifCatalogueList<Entry>::FindByPath(const std::string& wanted) {
  return this->FindFirst([&wanted](const Entry& entry) { return platform::EqualsIgnoringCase(entry.path, wanted); });
}

template <typename Entry>
void NifCatalogueList<Entry>::Scan(const std::string& pattern) {
  std::size_t slash = pattern.rfind('\\');
  // The backslash is kept, so that the name of a found file can be appended directly.
  std::string directory = slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
  std::vector<platform::FoundEntry> found;
  if (platform::FindFiles(pattern, platform::FindFilter::kFiles, found) != platform::kNoError) return;
  for (const platform::FoundEntry& file : found)
    this->Append(std::make_unique<Entry>(directory + platform::ToUpper(file.name), platform::ReadFoundFile(file)));
}

// The member templates are defined in this source file, so other sources can link against them for
// these two entry types only because of these instantiations.
template class NifCatalogueList<AdapterNifEntry>;
template class NifCatalogueList<ProtocolNifEntry>;

std::string& adapterNifDirectory() {
  static std::string directory;
  return directory;
}

void ResetAdapterNifDirectory() { adapterNifDirectory().clear(); }

AdapterNifCatalogue::AdapterNifCatalogue() { Fill(); }
AdapterNifCatalogue::AdapterNifCatalogue(const NifDirectories& directories) { Fill(directories); }

void AdapterNifCatalogue::Fill() { Fill(CurrentNifDirectories()); }

void AdapterNifCatalogue::Fill(const NifDirectories& directories) {
  // A directory that is already set wins over the one passed in.
  if (adapterNifDirectory().empty()) adapterNifDirectory() = directories.AdapterDirectory();
  if (!adapterNifDirectory().empty()) Scan(adapterNifDirectory() + "*.NIF");
  if (!directories.transportConfigured) {
    std::string tables = directories.TablesAdapterDirectory();
    // The tables directories come without a final backslash, unlike the directory above.
    if (!tables.empty()) Scan(tables + "\\*.NIF");
  }
}

ProtocolNifCatalogue::ProtocolNifCatalogue() { Fill(); }
ProtocolNifCatalogue::ProtocolNifCatalogue(const NifDirectories& directories) { Fill(directories); }

void ProtocolNifCatalogue::Fill() { Fill(CurrentNifDirectories()); }

void ProtocolNifCatalogue::Fill(const NifDirectories& directories) {
  std::string directory = directories.SourceProtocolDirectory();
  if (!directory.empty()) Scan(directory + "*.NIF");
  if (!directories.transportConfigured) {
    std::string tables = directories.TablesProtocolDirectory();
    if (!tables.empty()) Scan(tables + "\\*.NIF");
  }
}
