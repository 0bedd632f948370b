#pragma once

#include <string>

// The jobs that turn a saved configuration into an installation. Kind is "LOCAL" or
// "REMOTE"; the results are the programs' result codes (16 bits), 0 for success.

// The response-file maker (and, in an install pass, the install-pass script).
int GenerateResponseFiles(const std::string& kind);
// The log and response directory tree on the configuration drive.
void BuildLogsStructure();
// The distribution files and the distribution installer; 0 at once in response mode.
int GenerateDistributionFiles(const std::string& kind);
// 1 when the user took the prepared configuration file of drive W: and it was copied.
int AdoptPreparedConfigFile();
// The start-up script that looks for the installation CD at the next start.
void WriteCdCheckScript();
