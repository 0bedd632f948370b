#include "core/install_steps.h"

#include <optional>
#include <vector>

#include "core/computer_obj.h"
#include "core/drive_letter.h"
#include "core/launcher.h"
#include "core/texts.h"
#include "core/trace_log.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "ui/background_window.h"

namespace {

constexpr unsigned kTextTakePreparedConfig = 668;

// The letter of a drive, or nothing when it is none: no path or command is built then.
std::optional<std::string> DriveOf(char letter) {
  const char drive = AsDriveLetter(letter);
  if (drive == '\0') return std::nullopt;
  return std::string(1, drive);
}

int Low16(int code) { return code & 0xFFFF; }

void WriteCommandLine(const std::string& program, const std::string& arguments, const std::string& title) {
  traceLog().WriteLine("Command: " + program + " Args: " + arguments + " Title: " + title);
}

// One level of the tree; one that is there already is passed over, one that cannot be
// made is named in the trace log and passed over too.
void MakeDirectory(const std::string& path) {
  platform::FileInfo info;
  if (platform::QueryPathInfo(path, info) == platform::kNoError && info.isDirectory) return;
  int rc = platform::CreateDirectory(path);
  if (rc != platform::kNoError) traceLog().Write("Could not create ", path, " RC=", rc);
}

// Every file of the CD's folder to the same name in the target folder, replacing what is
// there; a file that cannot be copied is named in the trace log and the next one taken.
void CopyFolderFiles(const std::string& sourceFolder, const std::string& targetFolder) {
  std::vector<platform::FoundEntry> found;
  int rc = platform::FindFiles(sourceFolder + "\\*.*", platform::FindFilter::kFiles, found);
  if (rc != platform::kNoError) {
    traceLog().Write("No files copied from ", sourceFolder, " RC=", rc);
    return;
  }
  for (const platform::FoundEntry& entry : found) {
    std::string source = sourceFolder + "\\" + entry.name;
    std::string target = targetFolder + "\\" + entry.name;
    rc = platform::CopyFile(source, target);
    if (rc != platform::kNoError) traceLog().Write("Copy ", source, " to ", target, " RC=", rc);
  }
}

}  // namespace

int GenerateResponseFiles(const std::string& kind) {
  traceLog().WriteLine("In GenerateResponseFiles");
  ComputerObj* computer = computerObj();
  std::optional<std::string> config = computer ? DriveOf(computer->GetKZConfigDrive()) : std::nullopt;
  if (!config) {
    traceLog().WriteLine("No configuration drive: the response files are not made");
    traceLog().WriteLine("Leaving GenerateResponseFiles");
    return platform::kInvalidDrive;
  }
  const std::string& c = *config;
  // The file the maker reads follows the response mode, whatever the kind.
  std::string arguments = "/C " + c + ":\\ZOVINST\\TOLPA" + " " + kind + " " + c +
                          (computer->IsResponseFileMode() ? ":\\ZOVINST\\RSP\\REMOTE\\VELMORAD.CFG /RSP"
                                                          : ":\\ZOVINST\\TABLES\\VELMORAD.CFG");
  WriteCommandLine("cmd.exe", arguments, "");
  int rc = Low16(RunAndWait("cmd.exe", "", arguments, kResponseFileQueue));

  if (computer->IsInstallPass() && rc == 0) {
    arguments = "/C " + c + ":\\ZOVINST\\GIRNDEL.CMD " + c;
    WriteCommandLine("cmd.exe", arguments, "");
    rc = Low16(RunAndWait("cmd.exe", "", arguments, kInstallPassScriptQueue));
  }
  traceLog().WriteLine("Leaving GenerateResponseFiles");
  return rc;
}

void BuildLogsStructure() {
  traceLog().WriteLine("In BuildLogsStructure");
  ComputerObj* computer = computerObj();
  std::optional<std::string> config = computer ? DriveOf(computer->GetKZConfigDrive()) : std::nullopt;
  if (config) {
    const std::string root = *config + ":\\ZOVINST";
    MakeDirectory(root + "\\RSP");
    MakeDirectory(root + (computer->IsResponseFileMode() ? "\\RSP\\REMOTE" : "\\RSP\\LOCAL"));
    MakeDirectory(root + "\\LOGS");
    // The same folders whatever is selected: the installation writes into all of them.
    for (const char* folder : {"\\FARDOMEU", "\\TCPAPPS", "\\QD", "\\KELT", "\\ZOVINST", "\\LDR", "\\BOWK", "\\LDAP",
                               "\\PPPSRV", "\\NWREQ", "\\HOBRIN", "\\HOQGENT", "\\NETSCAPE", "\\YARB", "\\QAPL386"}) {
      MakeDirectory(root + "\\LOGS" + folder);
    }
  } else {
    traceLog().WriteLine("No configuration drive: the log directories are not made");
  }
  traceLog().WriteLine("Leaving BuildLogsStructure");
}

int GenerateDistributionFiles(const std::string& kind) {
  ComputerObj* computer = computerObj();
  if (computer && computer->IsResponseFileMode()) return 0;

  traceLog().WriteLine("In GenerateDistributionFiles");
  std::optional<std::string> config = DriveOf(ComputerObj::QueryKZConfigDrive());
  std::optional<std::string> boot = DriveOf(ComputerObj::QueryBootDrive());
  if (!config || !boot) {
    traceLog().WriteLine("No configuration or boot drive: the distribution files are not installed");
    traceLog().WriteLine("Leaving GenerateDistributionFiles");
    return platform::kInvalidDrive;
  }
  const std::string& c = *config;
  const std::string& b = *boot;
  MakeDirectory(c + ":\\HNE");
  MakeDirectory(c + ":\\HNE\\FARDOMEU");
  if (std::optional<std::string> cd = DriveOf(ComputerObj::QueryCDDrive())) {
    CopyFolderFiles(*cd + ":\\HNE\\FARDOMEU", c + ":\\HNE\\FARDOMEU");
  } else {
    traceLog().WriteLine("No CD drive: the distribution files are not copied");
  }

  std::string arguments = "/C " + c + ":\\HNE\\FARDOMEU\\MEBOLINK.EXE" + " /REQ:" + kind + " /TU:" + b +
                          ": /CMD:" + c + ":\\ZOVINST\\RSP" + "\\" + kind + " /L1:" + c + ":\\ZOVINST\\LOGS" +
                          "\\FARDOMEU" + "\\" + kind + ".L2 /PL:" + c + ":\\ZOVINST" + " /D /PA:" + c +
                          ":\\HNE\\FARDOMEU" + " /0";
  WriteCommandLine("cmd.exe", arguments, "");
  int rc = Low16(RunAndWait("cmd.exe", "", arguments, kDistributionQueue));
  traceLog().WriteLine("Leaving GenerateDistributionFiles");
  return rc;
}

int AdoptPreparedConfigFile() {
  const std::string prepared = std::string("W:\\") + "VELMORAD.CFG";
  std::optional<std::string> text = platform::ReadTextUpToEof(prepared);
  if (!text) return 0;

  int answer = platform::ShowMessageBox(&backgroundWindow(), LoadResString(kTextTakePreparedConfig), "",
                                        platform::MessageBoxStyle::kQuestion, platform::MessageBoxButtons::kYesNo);
  if (answer != platform::kAnswerYes) return 0;
  if (text->empty()) return 0;

  ComputerObj* computer = computerObj();
  std::optional<std::string> config = computer ? DriveOf(computer->GetKZConfigDrive()) : std::nullopt;
  if (!config) {
    traceLog().WriteLine("No configuration drive: the prepared configuration file is not taken");
    return 0;
  }

  // The prepared file names the CD drive of the machine it was made on; here it is Z. A key
  // without a value keeps its line end, so the next key stays on a line of its own.
  const std::string cdKey = "CD_Drive=";
  std::size_t at = text->find(cdKey);
  if (at != std::string::npos) {
    std::size_t letter = at + cdKey.size();
    if (letter < text->size() && (*text)[letter] != '\n' && (*text)[letter] != '\r') (*text)[letter] = 'Z';
  }

  const std::string tables = *config + ":\\ZOVINST\\TABLES\\VELMORAD.CFG";
  int rc = platform::WriteFile(tables, *text);
  if (rc != platform::kNoError) {
    // Copying what stood there before would install another configuration than the one taken.
    traceLog().Write("Could not write ", tables, " RC=", rc);
    return 0;
  }
  const std::string install = *config + ":\\MUR\\INSTALL\\VELMORAD.CFG";
  rc = platform::CopyFile(tables, install);
  traceLog().Write("Copy ", tables, " to ", install, " RC=", rc);
  return rc == platform::kNoError ? 1 : 0;
}

int StripPaluminFromIniRc() {
  std::optional<std::string> boot = DriveOf(ComputerObj::QueryBootDrive());
  if (!boot) return platform::kInvalidDrive;
  const std::string folder = *boot + ":\\MUR\\";
  const std::string current = folder + "ini.rc";
  const std::string old = folder + "oldini.rc";
  int rc = platform::CopyFile(current, old);
  if (rc != platform::kNoError) return rc;
  std::optional<std::string> text = platform::ReadFile(old);
  if (!text) return platform::kReadFault;
  std::string kept;
  for (const std::string& line : platform::SplitLines(*text)) {
    if (platform::ToUpper(line).find("PALUMIN.EXE") == std::string::npos) kept += line + "\n";
  }
  // Written over the old file in one step, so there is no moment without an ini.rc.
  return platform::WriteFile(current, kept);
}
