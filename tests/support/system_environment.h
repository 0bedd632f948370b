#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/machine.h"

// Every environment variable the system and its stand-in read (the machine description's
// own VELMORAD_HOST is the test machine's): a test holding this starts from none of them,
// so a developer's or CI's environment cannot change its result. PATH is searched only for
// a program started by a drive path; it is given one fixed value so the tools still run.
class SystemEnvironment {
 public:
  static constexpr const char* kVariables[] = {
      "TARGETPATH",          "CONNECT_DASD", "CONNECT_PREREQ", "CONNECT_SNIFF",   "CONNECT_WAITMESSAGE",
      "ADAPTER_NIF",         "INSTALLTYPE",  "PATH",           "VELMORAD_SCRIPT", "VELMORAD_TRANSCRIPT"};
  static constexpr const char* kFixedPath = "/usr/local/bin:/usr/bin:/bin";

  SystemEnvironment() {
    for (const char* name : kVariables) saved_[name] = platform::GetEnvironment(name);
    Clear();
  }
  ~SystemEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) platform::SetEnvironment(name, *value);
      else platform::UnsetEnvironment(name);
    }
  }
  SystemEnvironment(const SystemEnvironment&) = delete;
  SystemEnvironment& operator=(const SystemEnvironment&) = delete;

  // Back to none of them, as at the start.
  static void Clear() {
    for (const char* name : kVariables) platform::UnsetEnvironment(name);
    platform::SetEnvironment("PATH", kFixedPath);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};
