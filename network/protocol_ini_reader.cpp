#include "network/protocol_ini_reader.h"

#include <optional>

#include "network/binding_model.h"
#include "network/protocol_ini_image.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// Blank, tab, line ends, vertical tab and form feed part words and are trimmed from values.
const char kWhiteSpace[] = " \t\n\r\v\f";

bool IsWhiteSpaceChar(char c) { return std::string_view(kWhiteSpace).find(c) != std::string_view::npos; }

}  // namespace

ProtocolIniStream::ProtocolIniStream(std::string_view text) : text_(platform::ReplaceAll(text, "\r\n", "\n")) {}

bool ProtocolIniStream::ReadWord(std::string& word) {
  while (position_ < text_.size() && IsWhiteSpaceChar(text_[position_])) ++position_;
  if (position_ >= text_.size()) return false;
  std::size_t start = position_;
  while (position_ < text_.size() && !IsWhiteSpaceChar(text_[position_])) ++position_;
  word.assign(text_, start, position_ - start);
  return true;
}

std::string ProtocolIniStream::ReadRestOfLine() {
  std::size_t end = text_.find('\n', position_);
  if (end == std::string::npos) end = text_.size();
  std::string rest = text_.substr(position_, end - position_);
  position_ = end;
  return rest;
}

void ProtocolIniStream::SkipLine() {
  std::size_t end = text_.find('\n', position_);
  position_ = end == std::string::npos ? text_.size() : end + 1;
}

bool ParseProtocolIniWord(const std::string& word, ProtocolIniImage& image, ProtocolIniStream& stream,
                          std::string& currentSection) {
  if (word.empty()) return true;
  if (word.size() >= 2 && word.front() == '[' && word.back() == ']') {
    std::size_t begin = word.find_first_not_of('[');
    std::size_t end = word.find_last_not_of(']');
    std::string name = begin == std::string::npos || end == std::string::npos || end < begin
                           ? std::string()
                           : word.substr(begin, end - begin + 1);
    image.AddSection(name);
    currentSection = name;
    return true;
  }
  if (word.front() == ';') {
    // A comment ends with its line, however long it is.
    stream.SkipLine();
    return true;
  }
  if (!platform::IsPrintable(word)) {
    // A word with a control character is no key, and the rest of its line goes with it:
    // read on, its "=" would become a key of its own.
    stream.SkipLine();
    return true;
  }

  std::string rest = stream.ReadRestOfLine();
  std::size_t equals = rest.find('=');
  std::string value = platform::StripChars(
      equals == std::string::npos ? std::string_view(rest) : std::string_view(rest).substr(equals + 1), kWhiteSpace);
  return image.AddKeyword(currentSection, word, value);
}

int ParseProtocolIniText(std::string_view text, ProtocolIniImage& image) {
  ProtocolIniStream stream(text);
  std::string currentSection;
  std::string word;
  while (stream.ReadWord(word)) {
    if (!ParseProtocolIniWord(word, image, stream, currentSection)) return kProtocolIniKeywordRejected;
  }
  return kProtocolIniReadComplete;
}

int ReadProtocolIni(const std::string& path, ProtocolIniImage& image) {
  std::optional<std::string> text = platform::ReadFile(path);
  if (!text) return kProtocolIniCannotOpen;
  return ParseProtocolIniText(*text, image);
}

int ReadProtocolIni(const std::string& path, ProtocolIniImage& image, BindingModel& model) {
  int status = ReadProtocolIni(path, image);
  model.SetProtocolIniStatus(status);
  return status;
}
