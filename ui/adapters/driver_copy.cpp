/*
 * Plans the copying of a network driver's files from its NIF's directory, then carries the plan
 * out. ForAdapter and ForProtocols touch no file: they gather directories to make and pairs of
 * source and target, and record a refusal for a name or target that is not allowed. CarryOut does
 * the disk work if nothing was refused, and at the first failure undoes what it has done so far.
 * RefusalText words either the refusal or the failed copy.
 */
#include "ui/adapters/driver_copy.h"

#include <map>
#include <optional>
#include <set>

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/texts.h"
#include "network/nif_directories.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/text.h"
#include "ui/adapters/driver_source_entry.h"

namespace {

const std::string kMur = ".MUR";
const std::string kSys = ".SYS";

// The parts of a "\"-separated path; empty parts kept.
std::vector<std::string> PathParts(const std::string& path) {
  // "X:\A\B" gives "X:", "A" and "B", so the first part of a full path is its drive. A trailing
  // backslash gives an empty last part.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = path.find('\\', start);
    parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// `directory` is `root` or a directory below it reached through plain names only.
bool IsWithin(const std::string& directory, const std::string& root) {
  // An empty root means the drive is not known, and then nothing counts as within it.
  if (root.empty()) return false;
  if (platform::EqualsIgnoringCase(directory, root)) return true;
  // The character after the root must be a backslash, or "C:\TABLES2" would pass as lying within
  // "C:\TABLES".
  if (directory.size() <= root.size() + 1 || !platform::EqualsIgnoringCase(directory.substr(0, root.size()), root) ||
      directory[root.size()] != '\\') {
    return false;
  }
  // A matching beginning is not enough, as the rest could still climb out again; each part has to
  // be a confined name.
  for (const std::string& part : PathParts(directory.substr(root.size() + 1))) {
    if (!IsConfinedFileName(part)) return false;
  }
  return true;
}

// The rest of a list after its first item: blanks stripped, a leading "," dropped.
std::string RestOfList(const std::string& rest) {
  std::string text = platform::Strip(rest);
  if (!text.empty() && text[0] == ',') text = platform::Strip(text.substr(1));
  return text;
}

std::string WithoutTrailingBackslashes(std::string text) {
  while (!text.empty() && text.back() == '\\') text.pop_back();
  return text;
}

bool Exists(const std::string& path) {
  platform::FileInfo info;
  return platform::QueryPathInfo(path, info) == platform::kNoError;
}

}  // namespace

std::string DriverTargets::TransportDirectory() const { return OnDrive(transportDrive, "\\ZOVCOM"); }
std::string DriverTargets::TransportAdapterDirectory() const { return OnDrive(transportDrive, "\\ZOVCOM\\MACS"); }
std::string DriverTargets::TransportProtocolDirectory() const { return OnDrive(transportDrive, "\\ZOVCOM\\PROTOCOL"); }
std::string DriverTargets::TablesDirectory() const { return OnDrive(configDrive, "\\ZOVINST\\TABLES"); }
std::string DriverTargets::TablesTransportDirectory() const { return OnDrive(configDrive, "\\ZOVINST\\TABLES\\ZOVCOM"); }
std::string DriverTargets::TablesAdapterDirectory() const {
  return OnDrive(configDrive, "\\ZOVINST\\TABLES\\ZOVCOM\\MACS");
}
std::string DriverTargets::TablesProtocolDirectory() const {
  return OnDrive(configDrive, "\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL");
}

// The files a driver copy may not replace. A directory whose drive is not known adds no entry, and
// PROTOCOL.INI counts once the transport is configured.
std::vector<std::string> DriverTargets::RunFiles() const {
  std::vector<std::string> files;
  if (const std::string tables = TablesDirectory(); !tables.empty()) {
    files.push_back(tables + "\\VELMORAD.CFG");
    files.push_back(tables + "\\VQDASD.INI");
  }
  if (const std::string transport = TransportDirectory(); transportConfigured && !transport.empty()) {
    files.push_back(transport + "\\PROTOCOL.INI");
  }
  return files;
}

DriverTargets CurrentDriverTargets() {
  DriverTargets targets;
  targets.transportConfigured = IsTransportInstalledAndConfigured();
  if (ComputerObj* computer = computerObj()) targets.configDrive = computer->GetKZConfigDrive();
  if (ConfigObject* config = configObject()) targets.transportDrive = config->GetKeltDrive();
  return targets;
}

bool IsDeviceName(const std::string& name) {
  // The name is cut at its first dot because a device name keeps its meaning with an extension:
  // "NUL.SYS" is still the device NUL.
  std::string base = platform::ToUpper(platform::Strip(name.substr(0, name.find('.'))));
  if (base.empty()) return false;
  if (base.back() == '$') return true;
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK"};
  for (const char* device : kDevices) {
    if (base == device) return true;
  }
  // COM1 to COM9 and LPT1 to LPT9 match; "COM0" fails on the digit and "COM10" on the length.
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' && base[3] <= '9';
}

bool IsConfinedFileName(const std::string& name) {
  return IsPlainFileName(name) && !platform::IsWhiteSpace(name) && name.find('/') == std::string::npos &&
         !IsDeviceName(name);
}

std::string NifSourceDirectory(const std::string& filePath) {
  std::size_t slash = filePath.rfind('\\');
  // The closing backslash is kept, so a file name can be appended directly. A path without a
  // backslash gives an empty directory.
  return slash == std::string::npos ? std::string() : filePath.substr(0, slash + 1);
}

void DriverCopy::Refuse(const std::string& name, unsigned text) {
  // The first refusal is the one reported. An empty name is stored as two quotation marks, since
  // an empty refusedName_ would look like no refusal and let a later one overwrite it.
  if (!refusedName_.empty()) return;
  refusedName_ = name.empty() ? "\"\"" : name;
  refusedNif_ = currentNif_;
  refusalText_ = text;
}

void DriverCopy::MakeDirectory(const std::string& directory) {
  for (const std::string& made : directories_) {
    // Compared without regard to case, so a directory that several files share is planned once.
    if (platform::EqualsIgnoringCase(made, directory)) return;
  }
  directories_.push_back(directory);
}

bool DriverCopy::IsRunFile(const std::string& target) const {
  for (const std::string& file : runFiles_) {
    if (platform::EqualsIgnoringCase(file, target)) return true;
  }
  return false;
}

// `asked` is the list item as the NIF gives it, so that a refusal shows the whole item and not
// just the name cut from it.
void DriverCopy::CopyInto(const std::string& sourceDirectory, const std::string& name, const std::string& directory,
                          const std::string& asked) {
  if (!IsConfinedFileName(name)) {
    Refuse(asked.empty() ? name : asked);
    return;
  }
  // Without its drive the directory is not known: the copy has no target and fails.
  AddFile(sourceDirectory + name, directory.empty() ? std::string() : directory + "\\" + name,
          asked.empty() ? name : asked);
}

void DriverCopy::AddFile(const std::string& source, const std::string& target, const std::string& asked) {
  // An empty target matches no run file and stays in the plan, where CarryOut fails on it and
  // reports the source.
  if (IsRunFile(target)) {
    Refuse(asked, kDriverReplacesRunFileText);
    return;
  }
  files_.push_back({source, target});
}

void DriverCopy::CopyNif(const DriverSourceEntry& entry, const std::string& directory) {
  std::string path = platform::ToUpper(entry.filePath);
  std::string source = NifSourceDirectory(path);
  // The directory's length is where the name starts: "A:\DRV\X.NIF" has a directory of 7
  // characters, which leaves "X.NIF".
  CopyInto(source, path.substr(source.size()), directory);
}

// Takes the driver names off the front of the NIF's driver file: each ends with the first
// of the given extensions found.
void DriverCopy::CopyDrivers(const DriverSourceEntry& entry, const std::vector<std::string>& kinds,
                             const std::string& directory) {
  std::string source = NifSourceDirectory(platform::ToUpper(entry.filePath));
  std::string rest = platform::ToUpper(entry.driverFile);
  while (true) {
    std::size_t end = std::string::npos;
    for (const std::string& kind : kinds) {
      std::size_t at = rest.find(kind);
      // The nearest ending wins, whatever the order of the kinds. In "A.SYS, B.MUR", .MUR ends at
      // 12 and .SYS at 5, so "A.SYS" is taken first and "B.MUR" is left for the next pass.
      if (at != std::string::npos && (end == std::string::npos || at + kind.size() < end)) end = at + kind.size();
    }
    // Each pass removes at least one extension, so the loop ends; remaining text with no known
    // extension names no driver.
    if (end == std::string::npos) return;
    CopyInto(source, platform::Strip(rest.substr(0, end)), directory);
    rest = RestOfList(rest.substr(end));
  }
}

DriverCopy DriverCopy::ForAdapter(const DriverSourceEntry& entry, const DriverTargets& targets) {
  DriverCopy copy;
  copy.runFiles_ = targets.RunFiles();
  copy.currentNif_ = entry.filePath;
  const std::string tablesTransport = targets.TablesTransportDirectory();
  const std::string tablesAdapter = targets.TablesAdapterDirectory();
  copy.MakeDirectory(tablesTransport);
  copy.MakeDirectory(tablesAdapter);
  // A configured transport gets the NIF in its own directory as well as in the tables; the driver
  // files go to the tables alone.
  if (targets.transportConfigured) copy.CopyNif(entry, targets.TransportAdapterDirectory());
  copy.CopyNif(entry, tablesAdapter);
  copy.CopyDrivers(entry, {kMur}, tablesAdapter);

  // Further files go below the tables directory: a directory part with ".." names the
  // tables directory itself, one with "." or a plain name a directory below the tables
  // transport directory.
  const std::string source = NifSourceDirectory(platform::ToUpper(entry.filePath));
  std::string rest = platform::ToUpper(entry.copyFiles);
  while (!rest.empty()) {
    std::size_t comma = rest.find(',');
    std::string item = rest.substr(0, comma);
    rest = comma == std::string::npos ? std::string() : platform::Strip(rest.substr(comma + 1));
    if (platform::IsWhiteSpace(item)) continue;
    std::string name;
    std::string target;
    std::size_t slash = item.rfind('\\');
    if (slash == std::string::npos) {
      name = platform::Strip(item);
      target = tablesTransport;
    } else {
      name = platform::Strip(item.substr(slash + 1));
      std::string part = platform::Strip(item.substr(0, slash));
      std::size_t dots = part.find("..");
      std::size_t dot = part.find('.');
      // Two dots are tested first, since a search for one dot finds them too. With the tables
      // transport directory C:\ZOVINST\TABLES\ZOVCOM, "..\X" leads to C:\ZOVINST\TABLES\X, and
      // ".\X" to C:\ZOVINST\TABLES\ZOVCOM\X.
      if (dots != std::string::npos) {
        target = tablesTransport.substr(0, tablesTransport.rfind('\\')) + part.substr(dots + 2);
      } else if (dot != std::string::npos) {
        target = tablesTransport + part.substr(dot + 1);
      } else {
        target = tablesTransport + (part.empty() || part[0] != '\\' ? "\\" : "") + part;
      }
    }
    target = WithoutTrailingBackslashes(target);
    // Checked on the finished path, because the text after the dots is taken over as it stands and
    // can hold more of them. An unknown configuration drive is refused here too, as its root is
    // empty.
    if (!IsWithin(target, targets.TablesDirectory())) {
      copy.Refuse(item);
      // The remaining items are still gone through, but the refusal already stops the whole copy.
      continue;
    }
    copy.MakeDirectory(target);
    copy.CopyInto(source, name, target, item);
  }
  return copy;
}

DriverCopy DriverCopy::ForProtocols(DriverSourceEntryList& entries, const DriverTargets& targets) {
  DriverCopy copy;
  copy.runFiles_ = targets.RunFiles();
  std::string base = targets.TablesTransportDirectory();
  std::string protocols = targets.TablesProtocolDirectory();
  // With the transport configured, the files go straight into its directories and none is planned
  // to be made; otherwise they go to the tables, whose directories may still be missing.
  if (targets.transportConfigured) {
    base = targets.TransportDirectory();
    protocols = targets.TransportProtocolDirectory();
  } else {
    copy.MakeDirectory(base);
    copy.MakeDirectory(protocols);
  }
  for (DriverSourceEntry* entry = entries.First(); entry != nullptr; entry = entries.Next()) {
    // Set for each entry, so that a refusal names the NIF it came from.
    copy.currentNif_ = entry->filePath;
    copy.CopyNif(*entry, protocols);
    copy.CopyDrivers(*entry, {kMur, kSys}, protocols);
    // A further file is named by its path below the NIF's directory and lands in the base
    // directory under its own name.
    const std::string source = NifSourceDirectory(platform::ToUpper(entry->filePath));
    std::string rest = platform::ToUpper(entry->copyFiles);
    while (!platform::IsWhiteSpace(rest)) {
      std::size_t comma = rest.find(',');
      std::string item = platform::Strip(rest.substr(0, comma));
      rest = comma == std::string::npos ? std::string() : platform::Strip(rest.substr(comma + 1));
      if (item.empty()) continue;
      std::vector<std::string> parts = PathParts(item);
      bool plain = true;
      for (const std::string& part : parts) plain = plain && IsConfinedFileName(part);
      if (!plain) {
        copy.Refuse(item);
        continue;
      }
      copy.AddFile(source + item, base.empty() ? std::string() : base + "\\" + parts.back(), item);
    }
  }
  return copy;
}

bool DriverCopy::CarryOut(std::string& failedFile) const {
  failedFile.clear();
  // Tested before the disk is touched: one refused name stops all the files. failedFile then stays
  // empty.
  if (!IsConfined()) return false;
  std::vector<std::string> made;
  std::vector<std::string> written;
  std::map<std::string, std::optional<std::string>> before;  // by upper-cased target
  // Works backwards, files before directories, because a directory must be empty to be deleted and
  // a lower level has to go before the one above it.
  auto undo = [&]() {
    for (auto file = written.rbegin(); file != written.rend(); ++file) {
      const std::optional<std::string>& old = before[platform::ToUpper(*file)];
      // A target without saved contents did not exist before and is deleted; one that did gets its
      // old contents back.
      if (old) {
        platform::WriteFile(*file, *old);
      } else {
        platform::DeleteFile(*file);
      }
    }
    for (auto directory = made.rbegin(); directory != made.rend(); ++directory) platform::DeleteDirectory(*directory);
  };

  // The directories share their upper levels: each level is looked at once, as one found or
  // made stands to the end of the copy. Nothing stands in a level this copy made, so the
  // levels below it are made without looking.
  std::set<std::string> standing;  // upper-cased
  std::set<std::string> fresh;     // the levels made, upper-cased
  for (const std::string& directory : directories_) {
    // Each missing level is made, so a configuration drive without its tables tree gets one.
    std::vector<std::string> parts = PathParts(directory);
    std::string level = parts.front();
    for (std::size_t n = 1; n < parts.size(); ++n) {
      // Must be worked out before `level` is extended, as it asks about the parent: a parent made
      // by this copy cannot yet hold the next level.
      const bool inFresh = fresh.count(platform::ToUpper(level)) != 0;
      level += "\\" + parts[n];
      // A level already in `standing` was dealt with for an earlier directory. The drive itself is
      // never tried, as the loop starts at the part after it.
      if (!standing.insert(platform::ToUpper(level)).second || (!inFresh && Exists(level))) continue;
      if (platform::CreateDirectory(level) != platform::kNoError) {
        failedFile = level;
        undo();
        return false;
      }
      made.push_back(level);
      fresh.insert(platform::ToUpper(level));
    }
  }
  for (const File& file : files_) {
    std::string key = platform::ToUpper(file.target);
    // Saved once per target: if two files share one, what stands there the second time is this
    // copy's own file, and saving it would lose the original.
    if (before.find(key) == before.end()) {
      std::optional<std::string> old;
      // Nothing stood in a directory this copy made. A file that is there but cannot be read
      // could not be put back: it is not replaced.
      const bool inFresh = fresh.count(key.substr(0, key.rfind('\\'))) != 0;
      if (!file.target.empty() && !inFresh && Exists(file.target) && !(old = platform::ReadFile(file.target))) {
        failedFile = file.target;
        undo();
        return false;
      }
      before[key] = std::move(old);
      // Noted before the copy is tried, so that a file left half written by a failure is undone
      // too.
      written.push_back(file.target);
    }
    if (file.target.empty() || platform::CopyFile(file.source, file.target) != platform::kNoError) {
      // A failed copy is reported by its source, while the earlier exit for an unreadable old file
      // names the target.
      failedFile = file.source;
      undo();
      return false;
    }
  }
  return true;
}

std::string DriverCopy::RefusalText(const std::string& failedFile) const {
  if (!IsConfined()) return LoadAndSubstitute(refusalText_, {{"%NIF", refusedNif_}, {"%NAME", refusedName_}});
  return LoadAndSubstitute(kDriverCopyFailedText, {{"%FILE", failedFile}});
}
