/*
 * Forwards the binding model's questions to the program's free functions; the leading :: selects
 * those functions, since the bare name would call the member itself without end, and a missing
 * machine object counts as not redirected.
 */
#include "network/binding_model_environment.h"

#include "core/computer_obj.h"
#include "network/detection_results.h"
#include "network/nif_file.h"

bool HostBindingModelEnvironment::IsTransportInstalledAndConfigured() const {
  return ::IsTransportInstalledAndConfigured();
}

bool HostBindingModelEnvironment::IsRedirectedInstall() const {
  const ComputerObj* computer = computerObj();
  return computer != nullptr && computer->IsRedirectedInstall();
}

int HostBindingModelEnvironment::SniffAdapterType(const std::string& nifName) {
  return ::SniffAdapterType(nifName);
}

void HostBindingModelEnvironment::LoadNif(const std::string& nifName, NifFile& nif) { ::LoadNif(nifName, nif); }
