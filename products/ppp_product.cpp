#include "products/ppp_product.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/drive_list.h"
#include "core/ini_text_file.h"
#include "core/path_list.h"
#include "products/kelt_product.h"
#include "products/section_value.h"

PppProduct::PppProduct()
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes) {}

void PppProduct::ReadExistingConfiguration() {
  ReadDialInSettings();
  ReadLanType();
}

void PppProduct::ReadDialInSettings() {
  PathList path(computerObj(), "PATH");
  std::string directory = path.FindElementContaining("\\PYL");
  // Without the product's directory on the PATH there is no file of its own to read.
  if (directory.empty()) return;
  IniTextFile settings(directory + "\\PYXNET.INI");
  if (!settings.Load()) return;
  modem = settings.GetValue("REMOTELAN01", "PIF", "");
  std::string portProfile = settings.GetValue("REMOTELAN01", "PCMNAME", "");
  // An empty name would stand for the whole file, and so for any profile's port.
  comPort = portProfile.empty() ? std::string() : settings.GetValue(portProfile, "PortName", "");
}

void PppProduct::ReadLanType() {
  ConfigObject* config = configObject();
  if (config == nullptr || config->keltProduct == nullptr) return;
  char transport = AsDriveLetter(config->GetKeltDrive());
  // An installed transport gets its drive only after the existing configurations are read:
  // until then its PROTOCOL.INI is on the drive it is installed on.
  if (transport == '\0') transport = config->keltProduct->GetInstalledDriveLetter();
  std::string path = OnDrive(transport, "\\ZOVCOM\\PROTOCOL.INI");
  if (path.empty()) return;
  IniTextFile protocolIni(path);
  if (!protocolIni.Load()) return;
  lanType = protocolIni.GetValue("VLAN_KERNEL", "LANTYPE", "");
}

void PppProduct::SetLanType(int ethernet) { lanType = ethernet ? kEthernetLanType : ""; }

void PppProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nPPP_Drive=";
  WriteDriveLetter(out, targetDrive);
  out << "\nPPP_Ethernet=" << (lanType == kEthernetLanType ? "1" : "0");
  out << "\nPPP_ComPort=" << OneLineValue(comPort);
  out << "\nPPP_Modem=" << OneLineValue(modem);
}
