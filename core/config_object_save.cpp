#include "core/config_object.h"

// Until the configuration file is built, saving writes nothing.
void ConfigObject::Save() {}
