#pragma once

#include <string>

#include "platform/profile.h"
#include "support/temp_machine.h"

// A small installed transport for tests: one adapter driver ABC with NetBEUI bound to it,
// the NIF files of both, and the level record that marks a product installed.
namespace transport_machine {

inline const char kAbcNif[] =
    "[ABC]\n"
    "Title = \"ABC Ethernet Adapter\"\n"
    "DriverName = ABC$\n"
    "[INTERRUPT]\n"
    "type = decimal\n"
    "default = 3\n";

// The same driver as the CD carries it, newer: another title.
inline const char kNewerAbcNif[] =
    "[ABC]\n"
    "Title = \"ABC Ethernet Adapter II\"\n"
    "DriverName = ABC$\n"
    "[INTERRUPT]\n"
    "type = decimal\n"
    "default = 3\n";

inline const char kNetbeuiNif[] =
    "[NETBEUI]\n"
    "Title = \"NetBEUI\"\n"
    "DriverName = NETBEUI$\n"
    "[FILE]\n"
    "Name = NETBIOS.MUR\n"
    "[SESSIONS]\n"
    "type = decimal\n"
    "default = 32\n";

inline const char kOneAdapterProtocolIni[] =
    "[PROT_MAN]\r\n"
    "   DriverName = PROTMAN$\r\n"
    "[ABC_nif]\r\n"
    "   DriverName = ABC$\r\n"
    "   INTERRUPT = 5\r\n"
    "[NETBEUI_nif]\r\n"
    "   DriverName = NETBEUI$\r\n"
    "   Bindings = ABC_nif\r\n";

inline const char kNoAdapterProtocolIni[] =
    "[PROT_MAN]\r\n"
    "   DriverName = PROTMAN$\r\n"
    "[NETBIOS]\r\n"
    "   DriverName = netbios$\r\n";

// A level record of a product installed on `drive` at the level the three bytes carry
// (0x51, 0x00, 0x00: "5.10.0").
inline std::string LevelRecord(char drive, unsigned char b300, unsigned char b301, unsigned char b409) {
  std::string record(platform::kLevelRecordSize, '\0');
  record[0] = drive;
  record[300] = static_cast<char>(b300);
  record[301] = static_cast<char>(b301);
  record[409] = static_cast<char>(b409);
  return record;
}

// The transport's PROTOCOL.INI and the NIF files of its drivers on the drive.
inline void WriteInstalledTransport(TempMachine& machine, char drive, const std::string& protocolIni) {
  std::string root = std::string(1, drive) + ":\\ZOVCOM\\";
  machine.WriteFile(root + "PROTOCOL.INI", protocolIni);
  machine.WriteFile(root + "MACS\\ABC.NIF", kAbcNif);
  machine.WriteFile(root + "PROTOCOL\\NETBEUI.NIF", kNetbeuiNif);
}

// The CD's NIF directories with the given adapter NIF text.
inline void WriteCdNifFiles(TempMachine& machine, char cd, const std::string& abcNif) {
  std::string root = std::string(1, cd) + ":\\HNE\\NIFS\\";
  machine.WriteFile(root + "MACS\\ABC.NIF", abcNif);
  machine.WriteFile(root + "PROTOCOL\\NETBEUI.NIF", kNetbeuiNif);
}

}  // namespace transport_machine
