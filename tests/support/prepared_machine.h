#pragma once

#include "support/temp_machine.h"

// A prepared installation: the install CD moved from E: to Z:, and on W: the marker that
// the installation was prepared.
inline void MakePreparedInstallation(TempMachine& machine) {
  machine.RemoveDrive('E');
  machine.AddDrive('Z', "CDFS");
  machine.WriteFile("Z:\\INFO\\VQ", "");
  machine.AddDrive('W', "FAT");
  machine.WriteFile("W:\\READY.MSG", "ready\n");
}
