/*
 * Reads an existing stack's settings into the product's fields and writes them out as its section.
 * Reading goes from CONFIG.SYS to SETUP.CMD to the resolv file; when one of the two files is not
 * found, its fields stay as they were. Writing picks among the same fields by the migrate and dhcp
 * flags, so found values show only if reading came first.
 */
#include "products/tcpip_product.h"

#include <optional>
#include <vector>

#include "core/computer_obj.h"
#include "core/drive_list.h"
#include "core/path_list.h"
#include "core/texts.h"
#include "platform/files.h"
#include "platform/text.h"
#include "products/section_value.h"

namespace {

// The lines of SETUP.CMD in a directory of the PATH; none when the PATH has no such
// directory, so that no SETUP.CMD of some other place is taken for the stack's.
std::optional<std::vector<std::string>> SetupCommandsIn(const PathList& path, const std::string& directory) {
  std::string element = path.FindElementContaining(directory);
  if (element.empty()) return std::nullopt;
  return platform::ReadLines(element + "\\SETUP.CMD");
}

}  // namespace

TcpipProduct::TcpipProduct(ComputerObj* computer)
    : NotifyingProduct(kTextDisplayName, kTextTag, kTextTitle, kTextCdLevel, kTextLevelIds, kTextDirectories,
                       kRequiredBytes),
      computer(computer) {}

void TcpipProduct::ReadExistingConfiguration() {
  // The two readers below use the pointer unchecked and rely on this test.
  if (computer == nullptr) return;
  computer->GetConfigSysValue("HOSTNAME", hostName);
  ReadSetupCommands();
  ReadResolver();
}

void TcpipProduct::ReadSetupCommands() {
  PathList path(computer, "PATH");
  std::optional<std::vector<std::string>> lines = SetupCommandsIn(path, "\\TCPIP\\BIN");
  // Tried only when the first directory gave no lines; the two are never merged.
  if (!lines) lines = SetupCommandsIn(path, "\\ROLV\\BIN");
  if (!lines) return;
  // A word the line does not have reads as empty.
  for (const std::string& line : *lines) {
    // In "x lan0 A y M" the address is A and the mask M; in "x y default R" the router is R. A
    // later matching line replaces the earlier value.
    if (platform::Word(line, 2) == "lan0") {
      ipAddress = platform::Word(line, 3);
      subnetMask = platform::Word(line, 5);
    } else if (platform::Word(line, 3) == "default") {
      router = platform::Word(line, 4);
    }
    if (platform::Word(line, 1) == "dhcpstrt") dhcp = 1;
  }
}

void TcpipProduct::ReadResolver() {
  std::string etc;
  // Without the statement there is no ETC directory to look in, only the current one.
  if (computer->GetConfigSysValue("ETC", etc) == 0 || etc.empty()) return;
  std::vector<platform::FoundEntry> found;
  if (platform::FindFiles(etc + "\\resolv*", platform::FindFilter::kFiles, found) != platform::kNoError ||
      found.empty()) {
    return;
  }
  std::optional<std::vector<std::string>> lines = platform::ReadLines(etc + "\\" + found.front().name);
  if (!lines) return;
  for (const std::string& line : *lines) {
    std::string first = platform::Word(line, 1);
    if (first == "domain") {
      domainName = platform::Word(line, 2);
    } else if (first == "nameserver") {
      nameServer = platform::Word(line, 2);
    }
  }
}

void TcpipProduct::WriteSection(std::ostream& out) {
  NotifyingProduct::WriteSection(out);
  out << "\nTCPIP_Drive=";
  WriteDriveLetter(out, targetDrive);
  FormatFlag(out << "\nTCP_DHCP_DDNS_Server=", dhcpDdnsServer);
  FormatFlag(out << "\nTCP_NFS=", nfs);
  FormatFlag(out << "\nTCP_VPN=", vpn);
  // Migrating wins over DHCP, and the addresses are written only when both flags are 0. With
  // migrate 0 and dhcp 1 the section gets the DDNS and DHCP lines and no address.
  if (migrate) {
    FormatFlag(out << "\nTCPIP_Migrate=", migrate);
    FormatFlag(out << "\nTCPIP_DHCP=", dhcp);
  } else if (dhcp) {
    FormatFlag(out << "\nTCPIP_DDNS=", ddns);
    FormatFlag(out << "\nTCPIP_DHCP=", dhcp);
  } else {
    out << "\nTCPIP_IPAddress=" << OneLineValue(ipAddress);
    out << "\nTCPIP_SubNetMask=" << OneLineValue(subnetMask);
    out << "\nTCPIP_Router=" << OneLineValue(router);
    out << "\nTCPIP_Hostname=" << OneLineValue(hostName);
    out << "\nTCPIP_DomName=" << OneLineValue(domainName);
    out << "\nTCPIP_NameServer=" << OneLineValue(nameServer);
  }
}
