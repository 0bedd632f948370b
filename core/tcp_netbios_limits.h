#pragma once

#include <cstdint>

// The limits that the TCP/IP NetBIOS driver is loaded with in CONFIG.SYS.
struct TcpNetBiosLimits {
  int found = 0;
  std::int32_t sessions = 0;
  std::int32_t commands = 0;
  std::int32_t names = 0;
};

// Reads the boot drive's CONFIG.SYS for the driver's statement and its /S:, /C: and /N:
// switches. Without such a statement, or without the file, `out` is left as it is; a switch
// that is missing or out of range leaves its field as it is.
void ReadTcpNetBiosDriverLimits(TcpNetBiosLimits& out);
