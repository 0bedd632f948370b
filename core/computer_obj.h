#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/job_thread.h"
#include "platform/files.h"

// The one machine object: the boot, configuration and CD drives, the serial ports, the
// bus type, the adapters the detection tool found, and the command line with the switches
// read from it. The detection thread starts at the end of construction when both install
// drives were found; every reader of its results waits for it.
class ComputerObj {
 public:
  static constexpr int kMaxArguments = 10;
  static constexpr int kMaxAdapters = 16;
  static constexpr int kComPorts = 8;
  // The configuration drive could not be determined.
  static constexpr char kNoConfigDrive = '\\';
  // No CD drive was found.
  static constexpr char kNoCDDrive = ' ';

  // Argument 0 is the program as the system sees it: when the real one is not a drive
  // path, the machine description's program path stands for it.
  ComputerObj(int argumentCount, const char* const* arguments);
  // Waits for the detection thread, so it never outlives the object it fills.
  ~ComputerObj();
  ComputerObj(const ComputerObj&) = delete;
  ComputerObj& operator=(const ComputerObj&) = delete;

  void DumpData();

  bool HasInstallDrives() const;
  char GetCDDrive() const;
  char GetBootDrive();
  char GetKZConfigDrive();
  char SetKZConfigDrive(char letter);

  // n from 1 to 8; 1 present, 0 absent. Any other n is absent.
  int IsComAvailable(int n);
  void SetComAvailable(int n, bool available);

  void WaitForSniff();
  std::string GetAdapterNif(int i);    // i from 0 to 15; empty outside
  std::string GetAdapterType(int i);
  std::string GetBusType();

  bool HasSwitch(const std::string& text) const;
  bool IsResponseFileMode() const;
  bool IsPass1() const;
  bool IsPass2() const;
  bool IsInstallPass() const;
  bool IsEasyInstall() const;
  bool IsDasdEnabled() const;
  bool IsPrereqCheckEnabled() const;
  bool IsSniffEnabled() const;
  bool IsWaitMessageEnabled() const;

  // Empty when the boot drive is no drive.
  std::string GetConfigSysPath();
  int FindConfigSysLine(const std::string& text, std::string& out);
  int GetConfigSysValue(const std::string& keyword, std::string& out);
  bool IsInfoPanelEnabled();
  bool IsRedirectedInstall() const;

  int GetCmdLineCount() const { return CmdLineCount; }
  std::string GetCmdLineArg(int i) const;   // empty outside the kept arguments

  // Usable without a ComputerObj (the second pass): then TARGETPATH names the drives.
  static char QueryKZConfigDrive();
  static char QueryBootDrive();
  static char QueryCDDrive();

 private:
  void SniffAdapters();
  void DetectBusType();
  int ProbeComPort(int n) const;
  bool OffSwitchRule(const char* const switches[4], const char* variable) const;
  int ReadSnifferOut(const std::string& path);   // the number of entries closed
  int ReadConfigSys(const std::string& text, bool inValue, std::string& out);
  char InstallPassTargetDrive(std::atomic<char>& field);

  std::array<int, kComPorts> ComAvailable{};
  std::atomic<char> BootDrive{kNoConfigDrive};
  std::atomic<char> KZConfigDrive{kNoConfigDrive};
  char CDDrive = kNoCDDrive;
  int KELTInstalled = 0;
  std::array<std::string, kMaxAdapters> adapterNif;
  std::array<std::string, kMaxAdapters> adapterType;
  std::string BusType;
  std::atomic<int> AdapterSniffComplete{0};
  std::array<std::string, kMaxArguments> CmdLineArgs;
  int CmdLineCount = 0;
  // The statements of CONFIG.SYS as the lookups search them, kept while the file stays the
  // one they were read from: every drive notification asks for some.
  struct ConfigSysStatements {
    std::string path;
    platform::FileStamp stamp;
    std::string content;              // the bytes the lines were taken from
    std::vector<std::string> lines;   // upper-cased; none that holds "REM" or lacks "="
  };
  std::mutex configSysMutex;
  ConfigSysStatements configSys;
  // The detection thread; last, so that it has ended before any field it fills goes.
  JobThread sniffJob;
};

// The transport product reports itself installed and has an adapter section.
bool IsTransportInstalledAndConfigured();

// The one machine object of the run; none before main creates it and after it is deleted.
ComputerObj* computerObj();
// Makes `computer` the machine object, deleting the one before.
void PublishComputerObj(std::unique_ptr<ComputerObj> computer);
// Deletes the machine object (waiting for its detection thread).
void DeleteComputerObj();
