#include "network/netbios_tuning.h"

// Until the tuning records are built, the protocols keep their values.
void TuneNetbiosResources(BindingModel&) {}
