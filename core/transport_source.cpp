/*
 * Hands out references to two function-local statics, so all callers share one path and one drive.
 */
#include "core/transport_source.h"

std::string& protocolIniPath() {
  static std::string path;
  return path;
}

std::atomic<char>& sourceDrive() {
  static std::atomic<char> drive{0};
  return drive;
}

void ResetTransportSource() {
  protocolIniPath().clear();
  sourceDrive() = 0;
}
