#include "fuzz_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/background_message.h"
#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "core/modem_table.h"
#include "core/trace_log.h"
#include "core/transport_section.h"
#include "core/transport_source.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "platform/window_driver.h"
#include "platform/window_system.h"
#include "products/product_base.h"
#include "products/product_list.h"
#include "support/system_environment.h"
#include "ui/background_window.h"
#include "ui/help_instance.h"

namespace fs = std::filesystem;

namespace {

// The library's text with every include replaced by the included file's text.
std::string Flattened(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("include ", 0) == 0) {
      text += Flattened(file.parent_path() / line.substr(8));
    } else {
      text += line + "\n";
    }
  }
  return text;
}

struct Machine {
  Machine() {
    // Many thousand inputs are laid down: a memory file system when there is one.
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
    SystemEnvironment::Clear();
    machine = std::make_unique<TempMachine>();
    // The same library in one file: the system opens it for every text, and each of its
    // files is looked at each time.
    const fs::path library = machine->Folder() / "vqres.txt";
    std::ofstream(library, std::ios::binary) << Flattened(TestResourceFile());
    machine->Set("host", "resources", library.string());
    machine->AddDrive('C', "QAPL", true, 2000000000, 900000000);
    machine->AddDrive('D', "QAPL", true, 2000000000, 500000000);
    machine->AddDrive('E', "CDFS");
    machine->WriteFile("E:\\INFO\\VQ", "");
    machine->MakeDirectory("D:\\ZOVINST\\TABLES");
    machine->Set("host", "program", "D:\\ZOVINST\\VELMORAD.EXE");
    machine->Set("programs", "waldrom.exe", "");
    machine->Set("programs", "shutdown.exe", "");
  }
  std::unique_ptr<TempMachine> machine;
};

Machine& TheMachine() {
  // Lives to the end, as the fuzzer may exit from anywhere; only its folders go then.
  static Machine* machine = [] {
    Machine* made = new Machine();
    static fs::path folder = made->machine->Folder();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(folder, ec);
    });
    return made;
  }();
  return *machine;
}

// The kept machine object, once it is made.
ComputerObj*& Kept() {
  static ComputerObj* kept = nullptr;
  return kept;
}

void ResetRunState() {
  DeleteConfigObject();
  if (computerObj() != Kept()) DeleteComputerObj();
  ResetDrives();
  ResetDriveNotifications();
  ignoreSpaceChecks() = false;
  ResetProductRegistries();
  ResetTraceLog();
  ResetTransportSource();
  ResetModemTable();
  DeleteHelpInstance();
  ResetBackgroundWindow();
  platform::ResetWindows();
}

// The user of a fuzzed run: every message box answered with the answer that goes on
// without asking again, and no step taken in a dialog (a dialog that waits ends the run
// with DriverExhausted, which the targets take as a run that stopped).
class AnsweringDriver : public platform::WindowDriver {
 public:
  void ModalStarted(platform::FrameWindow&) override {}
  bool Step(platform::FrameWindow&) override { return false; }
  int AnswerMessageBox(const platform::MessageBoxRecord& box) override {
    switch (box.buttons) {
      case platform::MessageBoxButtons::kOk:
      case platform::MessageBoxButtons::kOkCancel:
        return platform::kAnswerOk;
      case platform::MessageBoxButtons::kRetryCancel:
        return platform::kAnswerCancel;
      case platform::MessageBoxButtons::kYesNo:
        return platform::kAnswerYes;
      case platform::MessageBoxButtons::kAbortRetryIgnore:
        return platform::kAnswerAbort;
    }
    return platform::kAnswerOk;
  }
};

std::unique_ptr<AnsweringDriver>& Driver() {
  static std::unique_ptr<AnsweringDriver> driver;
  return driver;
}

}  // namespace

TempMachine& FuzzMachine() { return *TheMachine().machine; }

namespace {

// Where each input file was laid, found once: the next input at that path goes there as
// long as the file stands, as a lookup by name would find it first.
std::map<std::string, fs::path>& LaidFiles() {
  static std::map<std::string, fs::path> laid;
  return laid;
}

// The bytes over the host file, without a stream and its buffer made for every input.
bool WriteWhole(const fs::path& host, std::string_view bytes) {
  const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return ::close(fd) == 0 && done == bytes.size();
}

}  // namespace

void PutFile(const std::string& drivePath, std::string_view bytes) {
  // Mostly the file an earlier input laid stands there, and is written over.
  std::map<std::string, fs::path>& laid = LaidFiles();
  if (auto known = laid.find(drivePath); known != laid.end() && WriteWhole(known->second, bytes)) return;
  // Else whatever stands where the input goes, a folder an earlier run made too, goes first.
  RemoveFile(drivePath);
  try {
    FuzzMachine().WriteFile(drivePath, std::string(bytes));
  } catch (const std::runtime_error&) {
    Fault("the input could not be laid on the machine");
  }
  laid.emplace(drivePath, FuzzMachine().HostPathOf(drivePath));
}

void RemoveFile(const std::string& drivePath) {
  // What was laid in it goes with it: laid again, it is found afresh.
  std::map<std::string, fs::path>& laid = LaidFiles();
  for (auto it = laid.begin(); it != laid.end();) {
    const std::string& path = it->first;
    const bool below = path.size() >= drivePath.size() &&
                       platform::EqualsIgnoringCase(path.substr(0, drivePath.size()), drivePath) &&
                       (path.size() == drivePath.size() || path[drivePath.size()] == '\\');
    it = below ? laid.erase(it) : std::next(it);
  }
  std::error_code ec;
  fs::remove_all(FuzzMachine().HostPathOf(drivePath), ec);
}

namespace {

// A run's state afresh, with the user who answers its message boxes.
void StartRun() {
  FuzzMachine();
  ResetRunState();
  SetBackgroundMessageHandler([](const std::string&) {});
  Driver() = std::make_unique<AnsweringDriver>();
  platform::Windows().SetDriver(Driver().get());
}

std::unique_ptr<ComputerObj> MakeMachineObject() {
  const char* argv[] = {"D:\\ZOVINST\\VELMORAD.EXE", "-NS", nullptr};
  return std::make_unique<ComputerObj>(2, argv);
}

}  // namespace

ComputerObj& KeptMachineObject() {
  StartRun();
  // Only compared: an object the system replaced would be gone.
  if (Kept() != nullptr && computerObj() != Kept()) Fault("the kept machine object was replaced");
  if (Kept() == nullptr) {
    PublishComputerObj(MakeMachineObject());
    Kept() = computerObj();
  }
  return *Kept();
}

ComputerObj& NewMachineObject() {
  StartRun();
  if (Kept() != nullptr) Fault("a target takes both kept and new machine objects");
  PublishComputerObj(MakeMachineObject());
  return *computerObj();
}

ConfigObject& NewRun() {
  ComputerObj& computer = KeptMachineObject();
  PublishConfigObject(std::make_unique<ConfigObject>(&computer));
  return *configObject();
}

void ForgetRun() {
  if (ConfigObject* config = configObject()) {
    config->configLoadThread.Wait();
    config->nifCopyThread.Wait();
  }
  platform::Windows().SetDriver(nullptr);
  ResetRunState();
  Driver().reset();
}

namespace {

void CheckConfigurationText(const std::string& text) {
  if (text.find('\0') != std::string::npos) Fault("a NUL in the configuration file");
  if (text.find('\r') != std::string::npos) Fault("a CR in the configuration file");
}

}  // namespace

void WriteEverySection(ConfigObject&) {
  std::ostringstream out;
  for (ProductBase* product : productRegistry()) product->WriteSection(out);
  CheckConfigurationText(out.str());
}

void WriteSectionOf(ProductBase& product) {
  std::ostringstream out;
  product.WriteSection(out);
  CheckConfigurationText(out.str());
}

void WriteTransportSectionOf(BindingModel& model) {
  std::ostringstream out;
  WriteTransportSection(out, model);
  const std::string text = out.str();
  CheckConfigurationText(text);
  const std::vector<std::string> lines = platform::SplitLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if ((lines[i] == "}") != (i + 1 == lines.size())) Fault("the transport section does not end at its one closing brace");
  }
}

void Fault(const char* what) {
  std::fprintf(stderr, "fuzz fault: %s\n", what);
  std::abort();
}
