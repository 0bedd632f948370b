#pragma once

#include <map>
#include <optional>
#include <string>

#include "network/binding_model_environment.h"
#include "network/nif_directories.h"
#include "network/nif_file.h"
#include "platform/text.h"
#include "support/transport_section_text.h"

// The NIF directories of a transport installed and configured on the drive, which is the
// CD, configuration and source drive too.
inline NifDirectories TransportDriveDirectories(char drive) {
  NifDirectories directories;
  directories.transportConfigured = true;
  directories.transportDrive = drive;
  directories.cdDrive = drive;
  directories.configDrive = drive;
  directories.sourceDrive = drive;
  return directories;
}

// The configuration as the binding model's tests want it: NIF files given as texts by
// name, or found on a test machine's drives through the given directories.
class TestBindingEnvironment : public BindingModelEnvironment {
 public:
  bool transportConfigured = true;
  bool redirectedInstall = false;
  int noAdapterSectionFound = 0;
  int noAdapterSectionCleared = 0;
  std::map<std::string, int> sniffedTypes;          // by upper-cased NIF name
  std::map<std::string, std::string> nifTexts;      // by upper-cased NIF name
  std::optional<NifDirectories> directories;
  std::map<std::string, int> sniffCalls;

  bool IsTransportInstalledAndConfigured() const override { return transportConfigured; }
  bool IsRedirectedInstall() const override { return redirectedInstall; }
  void NoAdapterSectionFound() override { ++noAdapterSectionFound; }
  void ClearNoAdapterSection() override { ++noAdapterSectionCleared; }
  int SniffAdapterType(const std::string& nifName) override {
    ++sniffCalls[nifName];
    auto found = sniffedTypes.find(platform::ToUpper(nifName));
    return found == sniffedTypes.end() ? 0 : found->second;
  }
  void LoadNif(const std::string& nifName, NifFile& nif) override {
    if (directories) {
      ::LoadNif(nifName, nif, *directories);
      return;
    }
    auto found = nifTexts.find(platform::ToUpper(nifName));
    if (found != nifTexts.end()) ParseNifText(platform::SplitLines(found->second), nif);
  }
};

// NIF texts the tests share.
inline const char kAbcNif[] =
    "[ABC]\n"
    "Title = \"ABC Ethernet Adapter\"\n"
    "DriverName = ABC$\n"
    "[FILE]\n"
    "Name = ABC.MUR\n"
    "[INTERRUPT]\n"
    "display = \"Interrupt\"\n"
    "type = decimal\n"
    "default = 3\n"
    "[IOBASE]\n"
    "type = hexadecimal\n"
    "default = 300\n";

inline const char kNetbeuiNif[] =
    "[NETBEUI]\n"
    "Title = \"NetBEUI Protocol\"\n"
    "DriverName = NETBEUI$\n"
    "[FILE]\n"
    "Name = NETBIOS.MUR\n"
    "[SESSIONS]\n"
    "type = decimal\n"
    "scope = global\n"
    "default = 32\n"
    "[NAMES]\n"
    "type = decimal\n"
    "default = 17\n";

inline const char kTcpipNif[] =
    "[TCPIP]\n"
    "Title = \"TCP/IP Protocol\"\n"
    "DriverName = TCPIP$\n"
    "[FILE]\n"
    "Name = TCPIP.MUR\n";

// An installed transport's PROTOCOL.INI: adapter ABC with NetBEUI bound to it.
inline const char kAbcNetbeuiProtocolIni[] =
    "[PROT_MAN]\n"
    "   DriverName = PROTMAN$\n"
    "[NETBEUI_nif]\n"
    "   DriverName = NETBEUI$\n"
    "   SESSIONS = 40\n"
    "   NAMES = 21\n"
    "   Bindings = ABC_nif\n"
    "[ABC_nif]\n"
    "   DriverName = ABC$\n"
    "   INTERRUPT = 5\n"
    "   IOBASE = 320\n";

// The transport section written for it when it was read whole and the tuning changed nothing.
inline std::string AbcNetbeuiTransportSection() {
  using namespace transport_text;
  return Section(0, 0,
                 {ProtocolBlock("NETBEUI.NIF", "NETBEUI_nif",
                                {"DriverName=NETBEUI$", "SESSIONS=40", "NAMES=21", "Bindings=ABC_nif"}),
                  NetbiosBlock({"ADAPTER0 = NETBEUI$,0"}),
                  AdapterBlock("ABC.NIF", "ABC_nif", "Ethernet", {"DriverName=ABC$", "INTERRUPT=5", "IOBASE=0x320"})});
}
