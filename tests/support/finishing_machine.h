#pragma once

#include <string>

#include "support/temp_machine.h"
#include "support/transport_machine.h"

// What a whole run needs to go through the install steps to its end: the base system
// installed on C: at a level the installation accepts, with `path` as the PATH of its
// CONFIG.SYS, and stand-in tools of the steps that succeed, the distribution installer on
// the CD drive `cd`.
inline void InstallBaseSystemAndTools(TempMachine& machine, char cd,
                                      const std::string& path = "C:\\MUR;C:\\MUR\\INSTALL;") {
  machine.WriteFile("C:\\CONFIG.SYS", "SET PATH=" + path + "\n");
  machine.WriteFile("C:\\MUR\\INSTALL\\KEPPANIS.BAS", transport_machine::LevelRecord('C', 0x45, 0x00, 0x00));
  for (const std::string& tool : {std::string("D:\\ZOVINST\\TOLPA"), std::string("D:\\ZOVINST\\GIRNDEL.CMD"),
                                  std::string("D:\\ZOVINST\\VONDRIKE.CMD"),
                                  std::string(1, cd) + ":\\HNE\\FARDOMEU\\MEBOLINK.EXE"}) {
    machine.WriteScript(tool, "exit 0\n");
  }
}
