#pragma once

#include <string>

// The jobs that turn a saved configuration into an installation. Kind is "LOCAL" or
// "REMOTE"; the results are the programs' result codes (16 bits), 0 for success.

// Termination queues of the programs the steps wait for.
inline constexpr const char* kResponseFileQueue = "\\QUEUES\\VQ\\MAKERESP.QUE";
inline constexpr const char* kInstallPassScriptQueue = "\\QUEUES\\VQ\\GIRNDEL.QUE";
inline constexpr const char* kDistributionQueue = "\\QUEUES\\VQ\\MEBOAGNT.QUE";

// The response-file maker (and, in an install pass, the install-pass script).
int GenerateResponseFiles(const std::string& kind);
// The log and response directory tree on the configuration drive.
void BuildLogsStructure();
// The distribution files and the distribution installer; 0 at once in response mode.
int GenerateDistributionFiles(const std::string& kind);
// 1 when the user took the prepared configuration file of drive W: and it was copied.
int AdoptPreparedConfigFile();
// The start-up script that looks for the installation CD at the next start, and the
// chain from STARTUP.CMD to it.
void WriteCdCheckScript();
// ini.rc of the boot drive's "\MUR" without its PALUMIN.EXE lines, the old text kept as
// oldini.rc; the host's code of the first step that failed, else 0. No step calls it.
int StripPaluminFromIniRc();
