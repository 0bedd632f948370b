/*
 * Finds out what the program needs to know about the computer: its drives, command line, serial
 * ports, network adapters, bus type and CONFIG.SYS statements. The constructor settles the command
 * line and drives, then starts a background job that detects adapters and bus; their getters wait
 * for that job. Serial ports and CONFIG.SYS are looked at on first request and remembered. During
 * an install pass TARGETPATH overrides the drives. One published object serves the process, and
 * the static queries fall back on TARGETPATH or a drive scan while there is none.
 */
#include "core/computer_obj.h"

#include <cctype>
#include <cstdint>
#include <optional>

#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/hard_errors_off.h"
#include "core/launcher.h"
#include "core/trace_log.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "products/kelt_product.h"

namespace {

// A letter A..Z (either case) as a drive; anything else is no drive.
char AsDrive(char c, char noDrive) {
  char letter = AsDriveLetter(c);
  return letter != '\0' ? letter : noDrive;
}

bool IsDriveLetter(char c) { return c >= 'A' && c <= 'Z'; }

// "X:..." or "\...": a path the host itself would have passed as the program's name.
bool IsOnDrive(const std::string& text) {
  if (!text.empty() && text[0] == '\\') return true;
  return text.size() >= 2 && AsDriveLetter(text[0]) != '\0' && text[1] == ':';
}

// The file is actually read, since existing isn't enough: one that can't be read is refused, as is
// a directory.
bool CanOpenForReading(const std::string& drivePath) {
  platform::FileInfo info;
  if (platform::QueryPathInfo(drivePath, info) != platform::kNoError || info.isDirectory) return false;
  return platform::ReadFile(drivePath).has_value();
}

// The full drive path of the first directory of PATH that holds the file; empty when none.
std::string FindOnPath(const std::string& fileName) {
  auto path = platform::GetEnvironment("PATH");
  if (!path) return {};
  HardErrorsOff off;
  std::size_t start = 0;
  // For "C:\A;D:\B", which is 9 characters long, the entries start at 0 and 5; the next start is
  // 10, past the end, and the loop stops. Empty entries are skipped, so they don't stand for the
  // current directory.
  while (start <= path->size()) {
    std::size_t end = path->find(';', start);
    if (end == std::string::npos) end = path->size();
    std::string dir = platform::Strip(path->substr(start, end - start));
    start = end + 1;
    if (dir.empty()) continue;
    if (dir.back() != '\\') dir += '\\';
    std::string candidate = platform::FullDrivePath(dir + fileName);
    if (!candidate.empty() && CanOpenForReading(candidate)) return candidate;
  }
  return {};
}

char ScanForCDDrive() {
  HardErrorsOff off;
  // The search runs downwards, so the highest letter that holds the file wins; A and B are not
  // tried.
  for (char letter = 'Z'; letter >= 'C'; --letter) {
    if (CanOpenForReading(OnDrive(letter, "\\INFO\\VQ"))) return letter;
  }
  return ComputerObj::kNoCDDrive;
}

// TARGETPATH's drive; no drive when it is unset or does not begin with a letter.
char TargetPathDrive() {
  auto target = platform::GetEnvironment("TARGETPATH");
  if (!target || target->empty()) return ComputerObj::kNoConfigDrive;
  return AsDrive((*target)[0], ComputerObj::kNoConfigDrive);
}

bool EnvironmentIsExactly(const char* name, const char* value) {
  auto set = platform::GetEnvironment(name);
  return set && *set == value;
}

std::unique_ptr<ComputerObj>& ComputerObjSlot() {
  static std::unique_ptr<ComputerObj> computer;
  return computer;
}

}  // namespace

ComputerObj::ComputerObj(int argumentCount, const char* const* arguments) {
  // 2 marks a port not yet probed; IsComAvailable replaces it with 0 or 1.
  ComAvailable.fill(2);

  std::vector<std::string> given;
  for (int i = 0; i < argumentCount && arguments && arguments[i]; ++i) given.emplace_back(arguments[i]);
  // There is at least one entry from here on, so given[0] can be used without a check.
  if (given.empty()) given.emplace_back();
  if (!IsOnDrive(given[0])) {
    std::string program = platform::ProgramPath();
    if (!program.empty()) given[0] = program;
  }

  // A leading backslash is kept as a marker that the drive is still unknown; the PATH search below
  // replaces it with a letter. A name without a letter or backslash gives no drive.
  char first = given[0].empty() ? kNoConfigDrive : given[0][0];
  KZConfigDrive = first == '\\' ? '\\' : AsDrive(first, kNoConfigDrive);
  AdapterSniffComplete = 0;
  KELTInstalled = 0;

  // Arguments beyond kMaxArguments are dropped, so later lookups can't see them.
  CmdLineCount = static_cast<int>(given.size() < kMaxArguments ? given.size() : kMaxArguments);
  traceLog().Write("Command Line Arguments : ", CmdLineCount);
  for (int i = 0; i < CmdLineCount; ++i) {
    CmdLineArgs[i] = platform::ToUpper(given[i]);
    traceLog().Write(i, " : CmdLineArgs: ", CmdLineArgs[i], "  argv: ", given[i]);
  }

  BootDrive = AsDrive(platform::QueryBootDrive(), kNoConfigDrive);

  CDDrive = ScanForCDDrive();
  // From here on an early return means that no detection is started: AdapterSniffComplete stays 0,
  // and the adapter names and bus type stay empty.
  if (CDDrive == kNoCDDrive) return;

  if (first == '\\') {
    std::string found = FindOnPath("VELMORAD.EXE");
    if (found.empty()) return;
    KZConfigDrive = AsDrive(found[0], kNoConfigDrive);
    if (KZConfigDrive == kNoConfigDrive) return;
  } else if (KZConfigDrive == kNoConfigDrive) {
    return;
  }

  // Started last, because the job reads the drives and the command line from another thread.
  sniffJob.Start([this] { SniffAdapters(); });
  traceLog().WriteLine("Leaving ComputerObj::ComputerObj()");
}

// The job works on this object's members, so it has to end before they are destroyed.
ComputerObj::~ComputerObj() { sniffJob.Wait(); }

// Runs on the background job. The scan tool writes its findings to SNIFFER.OUT, which is then read
// back; the bus type is asked of a device driver.
void ComputerObj::SniffAdapters() {
  int closedEntries = 0;
  char config = GetKZConfigDrive();
  if (IsDriveLetter(config)) {
    std::string output = OnDrive(config, "\\ZOVINST\\SNIFFER.OUT");
    platform::SetCurrentDirectory(OnDrive(config, "\\ZOVINST"));
    // An install pass or a "no sniff" switch only skips the tool. A SNIFFER.OUT that is already
    // there is still read.
    if (!IsInstallPass() && IsSniffEnabled()) {
      // The command processor splits this into words: the tool, ">" and the output file.
      RunAndWait("cmd.exe", "", "/C " + OnDrive(config, "\\ZOVINST\\TORKSCAN.EXE") + " > " + output,
                 "\\QUEUES\\VQ\\TORKSCAN.QUE");
    }
    closedEntries = ReadSnifferOut(output);
  }
  // ADAPTER_NIF is used only when the file gave no complete adapter.
  if (closedEntries == 0 && IsRedirectedInstall()) {
    if (auto nif = platform::GetEnvironment("ADAPTER_NIF")) adapterNif[0] = *nif;
  }
  DetectBusType();
  if (BusType.empty()) BusType = "ISA";
  // Set after all the results are stored: a getter that sees it set reads them without waiting for
  // the job.
  AdapterSniffComplete = 1;
}

// Returns the number of adapters completed. A file name line fills the current entry and the
// adapter type line closes it, so name, type, name gives 1, although the second name is stored
// too. A missing file gives 0.
int ComputerObj::ReadSnifferOut(const std::string& path) {
  auto lines = platform::ReadLines(path);
  if (!lines) return 0;
  int entry = 0;
  for (const std::string& raw : *lines) {
    if (entry >= kMaxAdapters) break;
    std::string line = platform::ToUpper(raw);
    if (line.find("NIF FILENAME") != std::string::npos) {
      adapterNif[entry] = platform::Word(line, 4);
    } else if (line.find("ADAPTER TYPE") != std::string::npos) {
      adapterType[entry] = platform::Word(line, 4);
      ++entry;
    }
  }
  return entry;
}

void ComputerObj::DetectBusType() {
  HardErrorsOff off;
  platform::DeviceHandle device = 0;
  if (platform::OpenDevice("TESTCFG$", device) != platform::kNoError) return;
  std::vector<std::uint8_t> parameters(4, 0);
  std::vector<std::uint8_t> data(4, 0);
  if (platform::DeviceControl(device, 0x80, 0x60, parameters, data) == platform::kNoError) {
    std::uint32_t value = 0;
    // The four bytes are joined lowest first: 01 00 00 00 is 1 and means VRX, while 00 01 00 00 is
    // 256 and means ISA. If the device can't be opened or the request fails, BusType is left alone
    // and the caller fills in ISA.
    for (std::size_t i = 0; i < data.size() && i < 4; ++i) value |= std::uint32_t(data[i]) << (8 * i);
    BusType = value == 1 ? "VRX" : "ISA";
  }
  platform::CloseDevice(device);
}

int ComputerObj::ProbeComPort(int n) const {
  HardErrorsOff off;
  // An install pass goes by the number of ports: a count of 2 makes ports 1 and 2 available and 3
  // not.
  if (IsInstallPass()) return platform::SerialPortCount() >= n ? 1 : 0;
  // The stand-in's COMn devices open exactly when it reports them present.
  return platform::SerialPortPresent(n) ? 1 : 0;
}

void ComputerObj::DumpData() {
  TraceLog& log = traceLog();
  log.WriteLine("");
  log.WriteLine("");
  log.WriteLine("DumpData of ComputerObj");
  log.WriteLine("BEGIN: ");
  for (int n = 1; n <= kComPorts; ++n) log.Write("Com", n, "Available: ", IsComAvailable(n));
  log.Write("BootDrive: ", BootDrive.load());
  log.Write("KZConfigDrive: ", KZConfigDrive.load());
  log.Write("CDDrive: ", CDDrive);
  log.Write("KELTInstalled: ", KELTInstalled);
  // The detection thread may still be writing it; until it has finished it is empty.
  log.Write("BusType: ", AdapterSniffComplete ? BusType : std::string());
  log.Write("AdapterSniffComplete: ", AdapterSniffComplete.load());
  log.Write("CmdLineCount: ", CmdLineCount);
  for (int i = 0; i < CmdLineCount; ++i) log.Write("CmdLineArgs[", i, "]: ", CmdLineArgs[i]);
  log.WriteLine("END: ");
}

bool ComputerObj::HasInstallDrives() const { return CDDrive != kNoCDDrive && KZConfigDrive != kNoConfigDrive; }

char ComputerObj::GetCDDrive() const { return CDDrive; }

// During an install pass the drive in TARGETPATH is stored in the field as well as returned, so it
// remains afterwards. Without a usable TARGETPATH the field keeps its value. Both the detection
// job and other callers come through here, and the field is atomic for that.
char ComputerObj::InstallPassTargetDrive(std::atomic<char>& field) {
  if (IsInstallPass()) {
    char target = TargetPathDrive();
    if (target != kNoConfigDrive) field = target;
  }
  return field;
}

char ComputerObj::GetBootDrive() { return InstallPassTargetDrive(BootDrive); }

char ComputerObj::GetKZConfigDrive() { return InstallPassTargetDrive(KZConfigDrive); }

char ComputerObj::SetKZConfigDrive(char letter) {
  KZConfigDrive = letter == '\\' ? '\\' : AsDrive(letter, kNoConfigDrive);
  return KZConfigDrive;
}

int ComputerObj::IsComAvailable(int n) {
  if (n < 1 || n > kComPorts) return 0;
  int& state = ComAvailable[n - 1];
  // Each port is probed at most once; a value given by SetComAvailable also prevents the probe.
  if (state == 2) state = ProbeComPort(n);
  return state;
}

void ComputerObj::SetComAvailable(int n, bool available) {
  if (n < 1 || n > kComPorts) return;
  ComAvailable[n - 1] = available ? 1 : 0;
}

// The flag spares callers the wait once detection is complete.
void ComputerObj::WaitForSniff() {
  if (AdapterSniffComplete) return;
  sniffJob.Wait();
}

std::string ComputerObj::GetAdapterNif(int i) {
  WaitForSniff();
  if (i < 0 || i >= kMaxAdapters) return {};
  return adapterNif[i];
}

std::string ComputerObj::GetAdapterType(int i) {
  WaitForSniff();
  if (i < 0 || i >= kMaxAdapters) return {};
  return adapterType[i];
}

std::string ComputerObj::GetBusType() {
  WaitForSniff();
  return BusType;
}

// Compares whole arguments in upper case, so "/RSP" matches "/rsp" but "/RSP:FILE" doesn't. The
// program's name, argument 0, is compared too.
bool ComputerObj::HasSwitch(const std::string& text) const {
  std::string wanted = platform::ToUpper(text);
  for (int i = 0; i < CmdLineCount; ++i) {
    if (CmdLineArgs[i] == wanted) return true;
  }
  return false;
}

bool ComputerObj::IsResponseFileMode() const {
  return HasSwitch("/rsp") || HasSwitch("-rsp") || HasSwitch("/response") || HasSwitch("-response");
}

bool ComputerObj::IsPass1() const { return HasSwitch("/PASS1"); }
bool ComputerObj::IsPass2() const { return HasSwitch("/PASS2"); }
bool ComputerObj::IsInstallPass() const { return IsPass1() || IsPass2(); }

bool ComputerObj::IsEasyInstall() const {
  if (!IsInstallPass()) return false;
  auto type = platform::GetEnvironment("INSTALLTYPE");
  return type && platform::EqualsIgnoringCase(*type, "EASY");
}

// The feature is on unless one of the four switches is given, the variable is exactly NO, or a
// response file drives the run. The value is compared with its case, so "no" leaves the feature
// on.
bool ComputerObj::OffSwitchRule(const char* const switches[4], const char* variable) const {
  for (int i = 0; i < 4; ++i) {
    if (HasSwitch(switches[i])) return false;
  }
  if (EnvironmentIsExactly(variable, "NO")) return false;
  if (IsResponseFileMode()) return false;
  return true;
}

bool ComputerObj::IsDasdEnabled() const {
  static const char* const switches[4] = {"-NoDASD", "-ND", "/NoDASD", "/ND"};
  return OffSwitchRule(switches, "CONNECT_DASD");
}

bool ComputerObj::IsPrereqCheckEnabled() const {
  static const char* const switches[4] = {"-NoPrereq", "-NP", "/NoPrereq", "/NP"};
  return OffSwitchRule(switches, "CONNECT_PREREQ");
}

bool ComputerObj::IsSniffEnabled() const {
  static const char* const switches[4] = {"-NoSniff", "-NS", "/NoSniff", "/NS"};
  return OffSwitchRule(switches, "CONNECT_SNIFF");
}

// Unlike the rules above, response file mode doesn't turn this one off.
bool ComputerObj::IsWaitMessageEnabled() const {
  if (HasSwitch("-NoWaitMessage") || HasSwitch("-NW") || HasSwitch("/NoWaitMessage") || HasSwitch("/NW")) {
    return false;
  }
  return !EnvironmentIsExactly("CONNECT_WAITMESSAGE", "NO");
}

std::string ComputerObj::GetConfigSysPath() {
  char boot = GetBootDrive();
  if (!IsDriveLetter(boot)) return {};
  return OnDrive(boot, IsInstallPass() ? "\\MUR\\INSTALL\\CONFIG.__$" : "\\CONFIG.SYS");
}

// Looks for the text in the kept CONFIG.SYS statements and returns 1 for the first match,
// otherwise 0 with out empty. With DEVICE=C:\X.SYS, a search in values for "x.sys" gives the whole
// line, and a search for the keyword "device" gives C:\X.SYS. Results are in upper case, and the
// text may be any part of the value or keyword.
int ComputerObj::ReadConfigSys(const std::string& text, bool inValue, std::string& out) {
  out.clear();
  std::string wanted = platform::ToUpper(text);
  std::string path = GetConfigSysPath();
  if (path.empty()) return 0;
  // Held until the search has ended, since another lookup could replace the statements meanwhile.
  std::lock_guard<std::mutex> lock(configSysMutex);
  {
    HardErrorsOff off;
    // A settled stamp vouches for the kept statements while the file shows no change; a
    // stamp taken soon after the file's last change vouches for nothing, so the file is read
    // again, and only changed bytes are taken apart again (a CONFIG.SYS written just before a
    // run was split on every lookup).
    platform::FileStamp stamp;
    bool kept = false;
    if (path == configSys.path && configSys.stamp.settled) {
      const int found = platform::QueryFileStamp(path, stamp);
      // A file that has gone takes its kept statements with it. Any other failed query leaves kept
      // false, and the read below decides.
      if (found == platform::kFileNotFound || found == platform::kPathNotFound) {
        configSys = ConfigSysStatements{};
        return 0;
      }
      kept = found == platform::kNoError && platform::Unchanged(configSys.stamp, stamp);
    }
    if (!kept) {
      std::optional<std::string> content = platform::ReadFile(path, stamp);
      if (!content) {
        configSys = ConfigSysStatements{};
        return 0;
      }
      if (path != configSys.path || *content != configSys.content) {
        configSys.lines.clear();
        for (const std::string& raw : platform::SplitLines(*content)) {
          std::string line = platform::ToUpper(raw);
          if (line.find("REM") == std::string::npos && line.find('=') != std::string::npos)
            configSys.lines.push_back(std::move(line));
        }
        configSys.content = std::move(*content);
      }
      // The stamp is renewed even when the content was the same, so that a settled one can spare
      // the next lookup the read.
      configSys.path = path;
      configSys.stamp = stamp;
    }
  }
  for (const std::string& line : configSys.lines) {
    std::size_t equals = line.find('=');
    if (inValue) {
      if (line.find(wanted, equals + 1) != std::string::npos) {
        out = line;
        return 1;
      }
    } else if (line.substr(0, equals).find(wanted) != std::string::npos) {
      out = line.substr(equals + 1);
      return 1;
    }
  }
  return 0;
}

int ComputerObj::FindConfigSysLine(const std::string& text, std::string& out) { return ReadConfigSys(text, true, out); }

int ComputerObj::GetConfigSysValue(const std::string& keyword, std::string& out) {
  return ReadConfigSys(keyword, false, out);
}

// The panel is on unless xolvadir.lst lists the country: with country code 49, a line beginning
// with 49 turns it off. Lines that don't start with a digit are passed over. Without a
// configuration drive or a readable list the answer is true.
bool ComputerObj::IsInfoPanelEnabled() {
  int country = platform::CountryCode();
  char config = GetKZConfigDrive();
  if (!IsDriveLetter(config)) return true;
  std::optional<std::vector<std::string>> lines;
  {
    HardErrorsOff off;
    lines = platform::ReadLines(OnDrive(config, "\\ZOVINST\\xolvadir.lst"));
  }
  if (!lines) return true;
  for (const std::string& raw : *lines) {
    std::string line = platform::StripLeading(raw);
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    auto number = platform::LeadingNumber(line);
    if (number && country >= 0 && *number == static_cast<std::uint64_t>(country)) return false;
  }
  return true;
}

// Holds only with the CD drive at Z, no response file and a readable READY.MSG on W; the file is
// tried last, after the cheaper checks.
bool ComputerObj::IsRedirectedInstall() const {
  if (CDDrive != 'Z' && CDDrive != 'z') return false;
  if (IsResponseFileMode()) return false;
  HardErrorsOff off;
  return CanOpenForReading("W:\\READY.MSG");
}

std::string ComputerObj::GetCmdLineArg(int i) const {
  if (i < 0 || i >= CmdLineCount) return {};
  return CmdLineArgs[i];
}

char ComputerObj::QueryKZConfigDrive() {
  if (ComputerObj* computer = computerObj()) return computer->GetKZConfigDrive();
  return TargetPathDrive();
}

char ComputerObj::QueryBootDrive() {
  if (ComputerObj* computer = computerObj()) return computer->GetBootDrive();
  return TargetPathDrive();
}

char ComputerObj::QueryCDDrive() {
  if (ComputerObj* computer = computerObj()) return computer->GetCDDrive();
  return ScanForCDDrive();
}

ComputerObj* computerObj() { return ComputerObjSlot().get(); }

void PublishComputerObj(std::unique_ptr<ComputerObj> computer) {
  // The old object is destroyed before the new one takes its place, and its destructor waits for
  // its detection job. Until then computerObj() returns null.
  ComputerObjSlot().reset();
  ComputerObjSlot() = std::move(computer);
}

void DeleteComputerObj() { ComputerObjSlot().reset(); }

// False as well when there is no configuration object or product yet, so it can be asked at any
// stage.
bool IsTransportInstalledAndConfigured() {
  ConfigObject* config = configObject();
  if (!config || !config->keltProduct) return false;
  return config->keltProduct->IsInstalled() && config->keltProduct->noAdapterSection == 0;
}
