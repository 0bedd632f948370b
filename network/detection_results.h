#pragma once

#include <memory>
#include <string>
#include <vector>

#include "network/cursor_list.h"
#include "network/nif_directories.h"

class BindingModel;

// What the adapter-detection tool writes: for each adapter it found, the NIF file name and
// the driver parameters it measured (SNIFFER.OUT), and for one NIF the network type
// (SNIFNIF.OUT).

struct SniffedSetting {
  std::string key;
  std::string value;   // one blank when the tool wrote none
};

class SniffedSettingList : public CursorList<SniffedSetting> {
 public:
  // The first setting whose key equals the text exactly.
  SniffedSetting* FindByKey(const std::string& key);
};

struct SniffedAdapter {
  SniffedSettingList settings;
  std::string nifName;
};

class SniffedAdapterList : public CursorList<SniffedAdapter> {
 public:
  // The first adapter whose NIF file name equals the text ignoring case.
  SniffedAdapter* FindByNifName(const std::string& nifName);
};

// Reads SNIFFER.OUT's adapter entries and their parameter lines; false when the tool
// says it examined nothing ("I did not sniff"), with the entries read before that line.
bool ReadSnifferOut(const std::vector<std::string>& lines, SniffedAdapterList& adapters);

// When the transport is not being configured: the parameters SNIFFER.OUT lists for
// detected adapter j become the values of configured adapter j's keywords, for keywords
// the adapter has, when both name the same NIF.
void ApplySniffedAdapterSettings();
void ApplySniffedAdapterSettings(BindingModel& model, char configDrive, bool transportConfigured);

// The network type SNIFNIF.OUT gives: 1 Ethernet, 2 token ring, 3 other, 0 none.
int ReadSnifNifOut(const std::vector<std::string>& lines);
// Runs the detection tool for one NIF into the configuration drive's SNIFNIF.OUT and
// returns that file's path; empty, running nothing, when the name is neither a plain file
// name nor a drive path of plain names that the tool could take as one argument, or there
// is no configuration drive.
std::string SniffNif(const std::string& nifName, char configDrive);
// Runs the detection tool for one NIF into SNIFNIF.OUT and reads its type; 0 when it
// names none. The NIF name reaches the tool as one argument of its own.
int SniffAdapterType(const std::string& nifName);
int SniffAdapterType(const std::string& nifName, char configDrive);

// A file of that name is in the adapter NIF directory of the run or in the tables
// directory of the configuration drive.
bool AdapterNifExists(const std::string& nifName);
bool AdapterNifExists(const std::string& nifName, const NifDirectories& directories);
