#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ini_sections.h"

// A machine for one test: drives as temporary folders and a machine description that the
// stand-in reads. Every change is written out at once and the stand-in's state reset, so a
// test can change the machine between steps. Everything is removed afterwards.
class TempMachine {
 public:
  // Boot and current drive C: (local, QAPL, 2000000000 total, 900000000 free), the test
  // resource file, a fixed clock (2026-12-27 10:00:00.00) and random seed 1.
  TempMachine();
  ~TempMachine();
  TempMachine(const TempMachine&) = delete;
  TempMachine& operator=(const TempMachine&) = delete;

  // Adds or replaces a drive; returns its root folder.
  std::filesystem::path AddDrive(char letter, const std::string& fileSystem = "QAPL", bool local = true,
                                 std::optional<std::uint64_t> totalBytes = std::nullopt,
                                 std::optional<std::uint64_t> freeBytes = std::nullopt);
  void RemoveDrive(char letter);
  // A drive that is listed but has no medium (queries fail "not ready").
  void SetNoMedium(char letter);

  // Any key of the description, e.g. Set("host", "program", "E:\\ZOVINST\\VELMORAD.EXE").
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void Unset(const std::string& section, const std::string& key);

  // Files on the drives, by drive path ("C:\\CONFIG.SYS"); parent folders are created.
  void WriteFile(const std::string& drivePath, const std::string& content);
  // Many files in one go (drive path, content): each folder is listed once for the case-blind
  // match of the names, however many files go into it.
  void WriteFiles(const std::vector<std::pair<std::string, std::string>>& files);
  void MakeDirectory(const std::string& drivePath);
  std::string ReadFile(const std::string& drivePath) const;  // empty when missing
  bool Exists(const std::string& drivePath) const;
  std::filesystem::path HostPathOf(const std::string& drivePath) const;
  std::filesystem::path Root(char letter) const;
  std::filesystem::path Folder() const { return folder_; }
  std::filesystem::path DescriptionFile() const { return folder_ / "host.ini"; }

  // A host program for [programs] or a drive: a shell script with the given body, made
  // executable. Returns its host path.
  std::filesystem::path WriteScript(const std::string& drivePathOrName, const std::string& body);

 private:
  // Stored names of the folders listed so far, by upper-cased name (the first in ascending
  // order where several match), for WriteFiles.
  using FolderNames = std::map<std::filesystem::path, std::map<std::string, std::string>>;
  std::filesystem::path HostPathOf(const std::string& drivePath, FolderNames* listed) const;
  void Flush();
  std::filesystem::path folder_;
  platform::IniSections sections_;
  std::optional<std::string> previousHost_;
};

// The project's source tree and the built program, for tests that run it whole.
std::filesystem::path SourceDir();
std::filesystem::path ProgramBinary();
// The resource file of the tests (texts with the ids the system uses).
std::filesystem::path TestResourceFile();
