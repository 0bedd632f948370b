// Any bytes as the NIF file of a driver installed from a directory tree: read as the
// install dialogs' walk reads each NIF it finds, and one of its four copy lists made (for an
// adapter or for a protocol, with the transport being configured or not), picked by the
// input's size modulo four so that the corpus reaches each. What a NIF names is read from
// its own directory and written below the tables or transport directories only; the copy
// is carried out: one that fails leaves both trees as they were, one that succeeds copies
// each file whole. The walk itself goes once: no input changes a name in the tree it walks,
// so each input scans only the NIF's own directory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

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

const char kTransportTree[] = "C:\\ZOVCOM";

// The tables directory of the machine, which stands from the start: a copy removes only
// what it made.
const fs::path& TablesTree() {
  static const fs::path tables = FuzzMachine().HostPathOf("D:\\ZOVINST\\TABLES");
  return tables;
}

// Each input starts on empty trees: the tables directory standing with nothing in it, no
// transport directory. So a failed copy must leave exactly that, which needs no file read.
bool TreesAreEmpty() {
  std::error_code ec;
  if (!fs::is_directory(TablesTree(), ec)) return false;
  for (const fs::path& tree : {TablesTree(), FuzzMachine().HostPathOf(kTransportTree)}) {
    if (fs::directory_iterator(tree, ec) != fs::directory_iterator()) return false;
  }
  return true;
}

// What a successful copy wrote, gone: the empty trees again.
void EmptyTrees() {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(TablesTree(), ec)) fs::remove_all(entry.path(), ec);
  RemoveFile(kTransportTree);
}

// Where every file of the copy comes from and goes to.
void CheckPlaces(const DriverCopy& copy, const DriverTargets& targets) {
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
}

void CheckCarriedOut(const DriverCopy& copy) {
  if (!copy.IsConfined()) return;
  std::string failed;
  if (!copy.CarryOut(failed)) {
    if (!TreesAreEmpty()) Fault("a failed copy did not leave the trees as they were");
    return;
  }
  for (const DriverCopy::File& file : copy.Files()) {
    if (platform::ReadFile(file.target) != platform::ReadFile(file.source)) Fault("a copied file is not its source");
  }
  EmptyTrees();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The driver files a NIF may name, beside it and below it.
  static const bool drivers = [] {
    FuzzMachine().WriteFile("C:\\DRIVERS\\NET\\ABC.MUR", "adapter driver");
    FuzzMachine().WriteFile("C:\\DRIVERS\\NET\\ABC.SYS", "device driver");
    FuzzMachine().WriteFile("C:\\DRIVERS\\NET\\SUB\\ABC.TXT", "further file");
    FuzzMachine().WriteFile("C:\\DRIVERS\\.HIDDEN\\SKIPPED.NIF", "[SKIPPED]\n");
    PutFile(kSource + "DRIVER.NIF", "");
    DriverSourceEntryList walked;
    walked.ScanDirectory("C:\\DRIVERS");
    walked.WalkDirectories("C:\\DRIVERS", 0);
    if (walked.Count() != 1 || walked.First()->filePath != kSource + "DRIVER.NIF") {
      Fault("the walk did not find the one NIF of the tree");
    }
    return true;
  }();
  (void)drivers;
  PutFile(kSource + "DRIVER.NIF", AsText(data, size));

  DriverSourceEntryList entries;
  entries.ScanDirectory(kSource);
  if (entries.Count() != 1) Fault("the scan did not find the one NIF of its directory");
  DriverTargets targets;
  targets.transportConfigured = size % 4 >= 2;
  targets.transportDrive = 'C';
  targets.configDrive = 'D';
  const DriverCopy copy =
      size % 2 == 0 ? DriverCopy::ForAdapter(*entries.First(), targets) : DriverCopy::ForProtocols(entries, targets);
  CheckPlaces(copy, targets);
  CheckCarriedOut(copy);
  return 0;
}
