/*
 * Writes lines to a host file, emptied on opening, and separately folds texts onto one line.
 */
#include "platform/transcript.h"

namespace platform {

Transcript::Transcript(const std::string& hostFile) : out_(hostFile, std::ios::binary | std::ios::trunc) {}

void Transcript::Line(const std::string& line) {
  if (!out_.is_open()) return;
  out_ << line << '\n';
  out_.flush();
}

std::string Transcript::Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      // A CR is dropped, so a CR LF pair comes out as one \n.
      case '\r': break;
      case '"': out += "\\\""; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace platform
