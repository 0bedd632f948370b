/*
 * Runs the adapter-detection tool, reads the listings it leaves and carries the measured values
 * into the binding model. One path parses SNIFFER.OUT into a list of adapters with their settings,
 * then copies the settings to the configured adapter at the same position. The other starts the
 * tool for a single NIF, waits for its end and turns SNIFNIF.OUT into a type number. The parsers
 * take lines already read, so they touch no files themselves. Drive and directories come from the
 * current NIF directories unless the caller passes them.
 */
#include "network/detection_results.h"

#include <optional>

#include "core/config_object.h"
#include "core/drive_letter.h"
#include "network/binding_model.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/sessions.h"
#include "platform/text.h"

namespace {

bool Contains(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// One name of a path: plain, not only blanks, and nothing the command processor acts on.
bool IsToolName(const std::string& name) {
  // The command line goes through cmd.exe, where these characters would redirect, pipe or chain
  // commands; blanks inside a name are let through.
  return IsPlainFileName(name) && !platform::IsWhiteSpace(name) && name.find_first_of("<>|&\"") == std::string::npos;
}

// The NIF is handed to the tool as an argument of its own, by its file name or by a drive
// path of such names ("A:\NET\X.NIF"); a name that the command processor or the tool could
// take for something else is not handed over at all.
bool IsToolArgument(const std::string& nifName) {
  // The empty test has to come first, as front() needs a character; a leading dash could be read
  // as an option such as -l.
  if (nifName.empty() || nifName.front() == '-') return false;
  // Anything that does not start like "A:\" plus at least one more character has to pass as a
  // single plain name.
  if (nifName.size() < 4 || AsDriveLetter(nifName[0]) == '\0' || nifName[1] != ':' || nifName[2] != '\\') {
    return IsToolName(nifName);
  }
  std::size_t start = 3;
  while (true) {
    const std::size_t end = nifName.find('\\', start);
    // For "A:\NET\X.NIF" the pieces are "NET" from position 3 and "X.NIF" from position 7; one bad
    // piece rejects the whole path.
    if (!IsToolName(nifName.substr(start, end == std::string::npos ? std::string::npos : end - start))) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// The tool runs as a child session whose end is reported on a termination queue.
void RunDetectionTool(const std::vector<std::string>& arguments) {
  const std::string queueName = "\\QUEUES\\VQ\\TORKSCAN.QUE";
  platform::QueueHandle queue = -1;
  // Without the queue nothing is started, since the end of the session could not be awaited.
  if (platform::CreateQueue(queueName, queue) != platform::kNoError) return;
  platform::SessionRequest request;
  request.program = "cmd.exe";
  request.title = "";
  request.arguments = arguments;
  request.queueName = queueName;
  request.kind = platform::SessionKind::kChild;
  request.minimised = true;
  // The queue is read only after a successful start; otherwise no session would exist to report
  // its end. The result code is dropped, so callers learn nothing of a failure here.
  if (platform::StartSessionOnHost(request, queue) == platform::kNoError) {
    int resultCode = 0;
    platform::ReadQueue(queue, resultCode);
  }
  platform::CloseQueue(queue);
}

bool IsFile(const std::string& path) {
  platform::FileInfo info;
  return platform::QueryPathInfo(path, info) == platform::kNoError && !info.isDirectory;
}

}  // namespace

SniffedSetting* SniffedSettingList::FindByKey(const std::string& key) {
  // The search leaves the list's cursor on the setting found, or clears it when there is none.
  return FindFirst([&key](const SniffedSetting& setting) { return setting.key == key; });
}

SniffedAdapter* SniffedAdapterList::FindByNifName(const std::string& nifName) {
  return FindFirst(
      [&nifName](const SniffedAdapter& adapter) { return platform::EqualsIgnoringCase(adapter.nifName, nifName); });
}

bool ReadSnifferOut(const std::vector<std::string>& lines, SniffedAdapterList& adapters) {
  bool inParameters = false;
  for (const std::string& line : lines) {
    if (inParameters) {
      if (Contains(line, "NCD Defined Constant") || Contains(line, "NCDListAllCards rc")) {
        inParameters = false;  // and the line is looked at like any other
      } else {
        if (platform::IsWhiteSpace(line)) continue;
        std::size_t equals = line.find('=');
        auto setting = std::make_unique<SniffedSetting>();
        // A line "IRQ = 5" gives key "IRQ" and value "5"; without an equals sign the whole line
        // becomes the key.
        setting->key = platform::Strip(line.substr(0, equals));
        setting->value = equals == std::string::npos ? std::string() : platform::Strip(line.substr(equals + 1));
        if (platform::IsWhiteSpace(setting->value)) setting->value = " ";
        // Last() leaves the cursor alone and gives the adapter most recently announced; parameters
        // listed before the first adapter are dropped.
        if (SniffedAdapter* adapter = adapters.Last()) adapter->settings.Append(std::move(setting));
        continue;
      }
    }
    if (Contains(line, "NIF Filename")) {
      std::size_t colon = line.find(':');
      auto adapter = std::make_unique<SniffedAdapter>();
      adapter->nifName = colon == std::string::npos ? std::string() : platform::Strip(line.substr(colon + 1));
      adapters.Append(std::move(adapter));
    } else if (Contains(line, "[PROTOCOL]")) {
      inParameters = true;
    } else if (Contains(line, "I did not sniff")) {
      return false;
    }
  }
  return true;
}

void ApplySniffedAdapterSettings(BindingModel& model, char configDrive, bool transportConfigured) {
  // An installed configuration keeps its own values.
  const std::string listing = OnDrive(configDrive, "\\ZOVINST\\SNIFFER.OUT");
  // An empty path means there is no drive to read from.
  if (transportConfigured || listing.empty()) return;
  std::optional<std::vector<std::string>> lines = platform::ReadLines(listing);
  if (!lines) return;
  SniffedAdapterList adapters;
  if (!ReadSnifferOut(*lines, adapters)) return;
  // Detected adapter j belongs to configured adapter j only.
  for (int j = 0; j < adapters.Count(); ++j) {
    SniffedAdapter* adapter = adapters.GetAt(j);
    // Position and name must both agree: a NIF detected as adapter 0 but configured as adapter 1
    // changes nothing.
    if (platform::ToUpper(adapter->nifName) != platform::ToUpper(model.GetAdapterNifName(j))) continue;
    for (int s = 0; s < adapter->settings.Count(); ++s) {
      const SniffedSetting* setting = adapter->settings.GetAt(s);
      // The blank stored for a missing value is skipped here, so the configured value stays.
      if (platform::IsWhiteSpace(setting->value)) continue;
      model.SetAdapterKeyword(j, setting->key, setting->value);
    }
  }
}

void ApplySniffedAdapterSettings() {
  ConfigObject* config = configObject();
  if (config == nullptr || config->bindingModel == nullptr) return;
  NifDirectories directories = CurrentNifDirectories();
  ApplySniffedAdapterSettings(*config->bindingModel, directories.configDrive, directories.transportConfigured);
}

int ReadSnifNifOut(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = i == 0 ? platform::ToUpper(lines[i]) : lines[i];
    // The first line naming an adapter type decides: "ADAPTER TYPE: TOKEN RING" gives 2, and a
    // type that is neither Ethernet nor token ring gives 3.
    if (Contains(line, "ADAPTER TYPE")) {
      if (Contains(line, "ETHERNET")) return 1;
      if (Contains(line, "TOKEN")) return 2;
      return 3;
    }
    if (Contains(line, "Did not find the lan type")) return 0;
  }
  return 0;
}

std::string SniffNif(const std::string& nifName, char configDrive) {
  const std::string folder = OnDrive(configDrive, "\\ZOVINST");
  // Both refusals come before the current directory is changed or a session started.
  if (folder.empty() || !IsToolArgument(nifName)) return "";
  std::string output = folder + "\\" + "SNIFNIF.OUT";
  platform::SetCurrentDirectory(folder);
  // The ">" and the output path are meant for cmd.exe, which sends the tool's output into the
  // file.
  RunDetectionTool({"/C", folder + "\\TORKSCAN.EXE", "-l", nifName, ">", output});
  return output;
}

int SniffAdapterType(const std::string& nifName, char configDrive) {
  std::string output = SniffNif(nifName, configDrive);
  if (output.empty()) return 0;
  // A tool that failed leaves the listing of an earlier run, which is read all the same.
  std::optional<std::vector<std::string>> lines = platform::ReadLines(output);
  return lines ? ReadSnifNifOut(*lines) : 0;
}

bool AdapterNifExists(const std::string& nifName, const NifDirectories& directories) {
  // The name is appended to directory paths below, so only a plain file name is accepted.
  if (!IsPlainFileName(nifName)) return false;
  std::string directory = directories.AdapterDirectory();
  if (!directory.empty() && IsFile(directory + nifName)) return true;
  std::string tables = directories.TablesAdapterDirectory();
  // A separator is added here, while the adapter directory above is joined as it stands and so has
  // to end with its own.
  return !tables.empty() && IsFile(tables + "\\" + nifName);
}

bool AdapterNifExists(const std::string& nifName) { return AdapterNifExists(nifName, CurrentNifDirectories()); }

int SniffAdapterType(const std::string& nifName) { return SniffAdapterType(nifName, CurrentNifDirectories().configDrive); }
