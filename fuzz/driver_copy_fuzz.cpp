// Any bytes as the NIF file of a driver installed from a directory tree: found by the
// install dialogs' walk, its copy lists made for an adapter and for a protocol, with the
// transport being configured and not, and carried out. What a NIF names is read from its
// own directory and written below the tables or transport directories only; a copy that
// fails leaves both trees as they were, one that succeeds copies each file whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz_run.h"
#include "platform/files.h"
#include "platform/text.h"
#include "ui/adapters/driver_copy.h"
#include "ui/adapters/driver_source_entry.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = "C:\\DRIVERS\\NET\\";

// `path` is `root`, or `root` followed by plain names only.
bool IsBelow(const std::string& path, const std::string& root) {
  if (path.size() < root.size() || !platform::EqualsIgnoringCase(path.substr(0, root.size()), root)) return false;
  if (path.size() == root.size()) return true;
  if (path[root.size()] != '\\' && root.back() != '\\') return false;
  std::string rest = path.substr(root.back() == '\\' ? root.size() : root.size() + 1);
  for (std::size_t start = 0;;) {
    std::size_t end = rest.find('\\', start);
    if (!IsConfinedFileName(rest.substr(start, end == std::string::npos ? std::string::npos : end - start))) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool IsTarget(const std::string& path, const DriverTargets& targets) {
  return IsBelow(path, targets.TablesDirectory()) || (targets.transportConfigured && IsBelow(path, targets.TransportDirectory()));
}

// Every file and folder below the two trees, with the files' bytes.
std::map<fs::path, std::string> Trees() {
  std::map<fs::path, std::string> found;
  for (const char* tree : {"D:\\ZOVINST\\TABLES", "C:\\ZOVCOM"}) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(FuzzMachine().HostPathOf(tree), ec), end; !ec && it != end; it.increment(ec)) {
      std::string& content = found[it->path()];
      if (it->is_directory(ec)) {
        content = "(folder)";
      } else {
        std::ifstream in(it->path(), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
  }
  return found;
}

void Check(const DriverCopy& copy, const DriverTargets& targets) {
  if (!copy.IsConfined()) {
    if (copy.RefusedName().empty() || copy.RefusalText("").empty()) Fault("a refused copy does not say what it refused");
    std::string failed;
    if (copy.CarryOut(failed)) Fault("a refused copy was carried out");
    return;
  }
  for (const std::string& directory : copy.Directories()) {
    if (!IsTarget(directory, targets)) Fault("a copy makes a directory outside its targets");
  }
  for (const DriverCopy::File& file : copy.Files()) {
    if (!IsBelow(file.source, kSource)) Fault("a copy reads a file outside the NIF's directory");
    if (!IsTarget(file.target, targets)) Fault("a copy writes a file outside its targets");
  }
  const std::map<fs::path, std::string> before = Trees();
  std::string failed;
  if (!copy.CarryOut(failed)) {
    if (Trees() != before) Fault("a failed copy did not leave the trees as they were");
  } else {
    for (const DriverCopy::File& file : copy.Files()) {
      if (platform::ReadFile(file.target) != platform::ReadFile(file.source)) Fault("a copied file is not its source");
    }
  }
  RemoveFile("C:\\ZOVCOM");
  RemoveFile("D:\\ZOVINST\\TABLES");
  FuzzMachine().MakeDirectory("D:\\ZOVINST\\TABLES");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The driver files a NIF may name, beside it and below it.
  static const bool drivers = [] {
    FuzzMachine().WriteFile("C:\\DRIVERS\\NET\\ABC.MUR", "adapter driver");
    FuzzMachine().WriteFile("C:\\DRIVERS\\NET\\ABC.SYS", "device driver");
    FuzzMachine().WriteFile("C:\\DRIVERS\\NET\\SUB\\ABC.TXT", "further file");
    FuzzMachine().WriteFile("C:\\DRIVERS\\.HIDDEN\\SKIPPED.NIF", "[SKIPPED]\n");
    return true;
  }();
  (void)drivers;
  PutFile(kSource + "DRIVER.NIF", AsText(data, size));

  DriverSourceEntryList entries;
  entries.ScanDirectory("C:\\DRIVERS");
  entries.WalkDirectories("C:\\DRIVERS", 0);
  if (entries.Count() != 1) Fault("the walk did not find the one NIF of the tree");
  for (bool configured : {false, true}) {
    DriverTargets targets;
    targets.transportConfigured = configured;
    targets.transportDrive = 'C';
    targets.configDrive = 'D';
    Check(DriverCopy::ForAdapter(*entries.First(), targets), targets);
    Check(DriverCopy::ForProtocols(entries, targets), targets);
  }
  return 0;
}
