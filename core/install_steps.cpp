#include "core/install_steps.h"

// Until the install steps are built, each one does nothing and succeeds.

int GenerateResponseFiles(const std::string&) { return 0; }

void BuildLogsStructure() {}

int GenerateDistributionFiles(const std::string&) { return 0; }

int AdoptPreparedConfigFile() { return 0; }

void WriteCdCheckScript() {}
