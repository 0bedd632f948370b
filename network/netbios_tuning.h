#pragma once

class BindingModel;

// Fits the NetBIOS resources (sessions, commands, names, packets) of the NetBIOS protocol
// drivers to their bindings; sets the model's tuning flag when a value changed.
void TuneNetbiosResources(BindingModel& model);
