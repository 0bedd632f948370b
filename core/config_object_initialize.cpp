#include "core/config_object.h"
#include "core/trace_log.h"

// Until the initialisation is built, the configuration starts from the constructor's
// state: the drive notifications are let through and nothing is read.
int ConfigObject::Initialize() {
  traceLog().WriteLine("Entering ConfigObject::Initialize()");
  ResumeConstructionDeferral();
  MarkInitialised();
  traceLog().WriteLine("Leaving ConfigObject::Initialize()");
  return 0;
}
