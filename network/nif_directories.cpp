/*
 * Works out the directories that NIF files are read from. CurrentNifDirectories collects the
 * drives and the state of the transport into one NifDirectories value, and the path methods then
 * work from that value alone, so a caller gets consistent paths even if the run's settings change
 * meanwhile.
 */
#include "network/nif_directories.h"

#include "core/computer_obj.h"
#include "core/config_object.h"
#include "core/drive_letter.h"
#include "core/transport_source.h"

namespace {

// For drive D and kind "MACS" the result is "D:\ZOVCOM\MACS\" with the transport configured and
// "D:\HNE\NIFS\MACS\" without. The final backslash lets callers append a file name or a pattern.
std::string NifDirectory(const NifDirectories& d, char letter, const std::string& kind) {
  return OnDrive(letter, d.transportConfigured ? "\\ZOVCOM\\" + kind + "\\" : "\\HNE\\NIFS\\" + kind + "\\");
}

}  // namespace

std::string NifDirectories::AdapterDirectory() const { return NifDirectory(*this, NifDrive(), "MACS"); }

std::string NifDirectories::ProtocolDirectory() const { return NifDirectory(*this, NifDrive(), "PROTOCOL"); }

std::string NifDirectories::SourceProtocolDirectory() const {
  return NifDirectory(*this, sourceDrive, "PROTOCOL");
}

std::string NifDirectories::TablesAdapterDirectory() const {
  return OnDrive(configDrive, "\\ZOVINST\\TABLES\\ZOVCOM\\MACS");
}

std::string NifDirectories::TablesProtocolDirectory() const {
  return OnDrive(configDrive, "\\ZOVINST\\TABLES\\ZOVCOM\\PROTOCOL");
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast keeps bytes from 128 up from turning negative, and so counting as control characters,
  // where char is signed.
  for (char c : name)
    if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  return true;
}

NifDirectories CurrentNifDirectories() {
  NifDirectories directories;
  if (ComputerObj* computer = computerObj()) {
    directories.cdDrive = computer->GetCDDrive();
    directories.configDrive = computer->GetKZConfigDrive();
  }
  directories.transportConfigured = IsTransportInstalledAndConfigured();
  // The loading job asks this on its own thread while the window thread may be placing the
  // transport: an installed transport's NIF files are where the run set its source drive
  // before the job started.
  const char source = AsDriveLetter(sourceDrive());
  if (directories.transportConfigured && source != '\0') {
    directories.transportDrive = source;
  } else if (ConfigObject* config = configObject()) {
    directories.transportDrive = config->GetKeltDrive();
  }
  // This comes last because NifDrive chooses between the transport and CD drives filled in above.
  directories.sourceDrive = directories.NifDrive();
  return directories;
}
