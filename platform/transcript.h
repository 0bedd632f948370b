#pragma once

#include <fstream>
#include <string>

// The transcript file (VELMORAD_TRANSCRIPT): one line at a time, flushed as it is written,
// so that it is whole however the run ends.
namespace platform {

class Transcript {
 public:
  explicit Transcript(const std::string& hostFile);
  bool IsOpen() const { return out_.is_open(); }
  void Line(const std::string& line);
  // A text on one line: "\" as "\\", line ends as "\n", quotes as "\"".
  static std::string Escape(const std::string& text);
 private:
  std::ofstream out_;
};

}  // namespace platform
