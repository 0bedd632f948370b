#pragma once

#include <string>
#include <vector>

struct DriverSourceEntry;

// Messages of a driver install that a NIF's names or the host's copy refuse.
inline constexpr unsigned kDriverNifRefusedText = 4371;   // "%NIF", "%NAME"
inline constexpr unsigned kDriverCopyFailedText = 4370;   // "%FILE"
inline constexpr unsigned kDriverReplacesRunFileText = 4373;  // "%NIF", "%NAME"

class DriverSourceEntryList;

// The directories a driver install copies into. The transport's are on its drive, the
// tables directories on the configuration drive; a drive that is no letter gives none.
struct DriverTargets {
  bool transportConfigured = false;
  char transportDrive = 0;
  char configDrive = 0;

  std::string TransportDirectory() const;          // "T:\ZOVCOM"
  std::string TransportAdapterDirectory() const;   // "T:\ZOVCOM\MACS"
  std::string TransportProtocolDirectory() const;  // "T:\ZOVCOM\PROTOCOL"
  std::string TablesDirectory() const;             // "K:\ZOVINST\TABLES"
  std::string TablesTransportDirectory() const;    // "K:\ZOVINST\TABLES\ZOVCOM"
  std::string TablesAdapterDirectory() const;      // "...\ZOVCOM\MACS"
  std::string TablesProtocolDirectory() const;     // "...\ZOVCOM\PROTOCOL"
  // The files the run itself reads and writes where a driver is copied: the configuration
  // file and the disk table of the tables directory, and the installed transport's
  // PROTOCOL.INI.
  std::vector<std::string> RunFiles() const;
};

// The targets of this run.
DriverTargets CurrentDriverTargets();

// What one install does: the directories it makes and the files it copies, each file
// named in full on both sides. Every name a NIF gives is confined: a file is read from the
// NIF's own directory and written into its target directory, never through "..", a drive,
// a root or a device name, and never onto a file of the run. A NIF that asks for more is
// refused as a whole. The directories of the targets are made where missing.
class DriverCopy {
 public:
  struct File {
    std::string source;
    std::string target;
  };

  // The adapter NIF, its ".MUR" drivers and its further files.
  static DriverCopy ForAdapter(const DriverSourceEntry& entry, const DriverTargets& targets);
  // Every protocol NIF of the list with its ".MUR" and ".SYS" drivers and further files.
  static DriverCopy ForProtocols(DriverSourceEntryList& entries, const DriverTargets& targets);

  // False when a NIF names a file outside its place or onto a file of the run; nothing may
  // then be copied.
  bool IsConfined() const { return refusedName_.empty(); }
  // The name that was refused and the NIF that gave it.
  const std::string& RefusedName() const { return refusedName_; }
  const std::string& RefusedNif() const { return refusedNif_; }

  const std::vector<std::string>& Directories() const { return directories_; }
  const std::vector<File>& Files() const { return files_; }

  // Makes the directories and copies the files. When a copy fails, every file written is
  // put back as it was and the directories made are removed again; false then, with the
  // source of the failed copy in `failedFile`. A copy that is not confined copies nothing.
  bool CarryOut(std::string& failedFile) const;
  // What the user is told when the copy is refused, or failed on `failedFile`.
  std::string RefusalText(const std::string& failedFile) const;

 private:
  // Once for each directory.
  void MakeDirectory(const std::string& directory);
  bool IsRunFile(const std::string& target) const;
  // Source directory + name into the directory, under the same name; a refusal names
  // `asked`, the NIF's own words for the file, when given.
  void CopyInto(const std::string& sourceDirectory, const std::string& name, const std::string& directory,
                const std::string& asked = {});
  void AddFile(const std::string& source, const std::string& target, const std::string& asked);
  void Refuse(const std::string& name, unsigned text = kDriverNifRefusedText);
  void CopyNif(const DriverSourceEntry& entry, const std::string& directory);
  void CopyDrivers(const DriverSourceEntry& entry, const std::vector<std::string>& kinds, const std::string& directory);

  std::vector<std::string> directories_;
  std::vector<File> files_;
  std::string currentNif_;
  std::string refusedName_;
  std::string refusedNif_;
  unsigned refusalText_ = kDriverNifRefusedText;
  std::vector<std::string> runFiles_;
};

// A name the host takes for a device (CON, NUL, COM1, LPT1, a driver name ending in "$"),
// whatever extension follows.
bool IsDeviceName(const std::string& name);
// A name that stands for one file in a directory: plain, and no device.
bool IsConfinedFileName(const std::string& name);
// The directory part of a NIF path: the text up to and including its last "\".
std::string NifSourceDirectory(const std::string& filePath);
