/*
 * Scans the boot drive's CONFIG.SYS line by line, in capitals, and takes three limits from the
 * first statement that loads the driver. That first match ends the search, so a later statement
 * for the same driver is not read.
 */
#include "core/tcp_netbios_limits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/drive_letter.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// The value runs from just after the name to the next space or the line's end: "/S:130 /C:225"
// gives 130 for "/S:". The bound check comes before the cast, so a number above INT32_MAX never
// wraps into the field.
void ReadSwitch(const std::string& line, const std::string& name, std::int32_t& field) {
  std::size_t at = line.find(name);
  if (at == std::string::npos) return;
  std::size_t begin = at + name.size();
  std::size_t end = line.find(' ', begin);
  std::string value = platform::Strip(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
  std::optional<std::uint64_t> number = platform::LeadingNumber(value);
  if (!number || *number > static_cast<std::uint64_t>(INT32_MAX)) return;
  field = static_cast<std::int32_t>(*number);
}

}  // namespace

void ReadTcpNetBiosDriverLimits(TcpNetBiosLimits& out) {
  const char boot = AsDriveLetter(platform::QueryBootDrive());
  if (boot == '\0') return;
  std::optional<std::vector<std::string>> lines = platform::ReadLines(OnDrive(boot, "\\CONFIG.SYS"));
  if (!lines) return;
  const std::string statement = "DEVICE=" + OnDrive(boot, "\\ROLV\\PROTOCOL\\AFNB.SYS");
  for (const std::string& raw : *lines) {
    std::string line = platform::ToUpper(raw);
    if (line.find("REM") != std::string::npos) continue;
    if (line.find(statement) == std::string::npos) continue;
    ReadSwitch(line, "/S:", out.sessions);
    ReadSwitch(line, "/C:", out.commands);
    ReadSwitch(line, "/N:", out.names);
    // Set even when the statement carries none of the switches.
    out.found = 1;
    return;
  }
}
