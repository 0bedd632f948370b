#include "network/protocol_ini_reader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "network/binding_model.h"
#include "network/protocol_ini_image.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// Blank, tab, line ends, vertical tab and form feed part words and are trimmed from values.
// Tested for every byte of the file, so compared rather than searched for in a set.
bool IsWhiteSpaceChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The steps over the text shared by the stream and the reader, which works on the text
// in place. A CR before an LF belongs to the line end.

// The next word; `plain` tells whether all its bytes are printable ASCII, as nearly all
// words are: printable everywhere, so that only a word with another byte asks the locale.
bool NextWord(std::string_view text, std::size_t& position, std::string_view& word, bool& plain) {
  while (position < text.size() && IsWhiteSpaceChar(text[position])) ++position;
  if (position >= text.size()) return false;
  std::size_t start = position;
  plain = true;
  for (; position < text.size(); ++position) {
    char c = text[position];
    if (c > ' ' && c <= '~') continue;
    if (IsWhiteSpaceChar(c)) break;
    plain = false;
  }
  word = text.substr(start, position - start);
  return true;
}

bool NextWord(std::string_view text, std::size_t& position, std::string_view& word) {
  bool plain = true;
  return NextWord(text, position, word, plain);
}

std::string_view RestOfLine(std::string_view text, std::size_t& position) {
  std::size_t end = text.find('\n', position);
  if (end == std::string_view::npos) end = text.size();
  std::size_t start = position;
  position = end;
  std::size_t length = end - start;
  if (end < text.size() && length > 0 && text[end - 1] == '\r') --length;
  return text.substr(start, length);
}

void SkipLine(std::string_view text, std::size_t& position) {
  std::size_t end = text.find('\n', position);
  position = end == std::string_view::npos ? text.size() : end + 1;
}

enum class WordKind { kNothing, kHeader, kSkipsItsLine, kKeyword };

// `plain`: the word is known to be printable ASCII; else the locale is asked.
WordKind KindOf(std::string_view word, bool plain) {
  if (word.empty()) return WordKind::kNothing;
  if (word.size() >= 2 && word.front() == '[' && word.back() == ']') return WordKind::kHeader;
  // A comment ends with its line, however long it is. A word with a control character is
  // no key, and the rest of its line goes with it: read on, its "=" would become a key of
  // its own.
  if (word.front() == ';' || !(plain || platform::IsPrintable(word))) return WordKind::kSkipsItsLine;
  return WordKind::kKeyword;
}

std::string_view HeaderName(std::string_view header) {
  std::size_t begin = header.find_first_not_of('[');
  std::size_t end = header.find_last_not_of(']');
  if (begin == std::string_view::npos || end == std::string_view::npos || end < begin) return {};
  return header.substr(begin, end - begin + 1);
}

std::string_view TrimWhiteSpace(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsWhiteSpaceChar(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsWhiteSpaceChar(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// The value of a keyword whose line goes on with `rest`: what follows the first "=", or
// the whole rest when there is none, trimmed.
std::string_view KeywordValue(std::string_view rest) {
  std::size_t equals = rest.find('=');
  return TrimWhiteSpace(equals == std::string_view::npos ? rest : rest.substr(equals + 1));
}

}  // namespace

ProtocolIniStream::ProtocolIniStream(std::string_view text) : text_(text) {}

bool ProtocolIniStream::ReadWord(std::string& word) {
  std::string_view found;
  if (!NextWord(text_, position_, found)) return false;
  word.assign(found);
  return true;
}

std::string ProtocolIniStream::ReadRestOfLine() { return std::string(RestOfLine(text_, position_)); }

void ProtocolIniStream::SkipLine() { ::SkipLine(text_, position_); }

bool ParseProtocolIniWord(const std::string& word, ProtocolIniImage& image, ProtocolIniStream& stream,
                          std::string& currentSection) {
  switch (KindOf(word, false)) {
    case WordKind::kNothing:
      return true;
    case WordKind::kHeader: {
      std::string name(HeaderName(word));
      image.AddSection(name);
      currentSection = std::move(name);
      return true;
    }
    case WordKind::kSkipsItsLine:
      stream.SkipLine();
      return true;
    case WordKind::kKeyword:
      break;
  }
  std::string rest = stream.ReadRestOfLine();
  return image.AddKeyword(currentSection, word, KeywordValue(rest));
}

namespace {

// The same steps as ParseProtocolIniWord, on a text the image keeps (so that its names,
// keys and values are not copied) and with the section being filled at hand rather than
// looked up by name for every keyword.
int ParseKeptText(std::string_view text, ProtocolIniImage& image) {
  std::size_t position = 0;
  std::string_view word;
  std::string_view currentName;
  ProtocolIniSection* current = nullptr;
  bool currentKnown = false;
  // The name a lookup for the last keyword was made by, once there was one.
  std::optional<std::string_view> lastKeywordName;
  bool rejected = false;
  bool plain = true;
  while (!rejected && NextWord(text, position, word, plain)) {
    switch (KindOf(word, plain)) {
      case WordKind::kNothing:
        break;
      case WordKind::kHeader:
        currentName = HeaderName(word);
        current = image.AppendSection(currentName);
        currentKnown = true;
        break;
      case WordKind::kSkipsItsLine:
        SkipLine(text, position);
        break;
      case WordKind::kKeyword: {
        // Before any header the keywords go to a section without a name, when the image
        // holds one already.
        if (!currentKnown) {
          current = image.FindSection(currentName);
          currentKnown = true;
        }
        lastKeywordName = currentName;
        std::string_view value = KeywordValue(RestOfLine(text, position));
        rejected = current == nullptr || !current->AddKeyword(word, value);
        break;
      }
    }
  }
  // The cursor ends where a lookup for the last keyword leaves it.
  if (lastKeywordName) image.FindSection(*lastKeywordName);
  return rejected ? kProtocolIniKeywordRejected : kProtocolIniReadComplete;
}

}  // namespace

int ParseProtocolIniText(std::string_view text, ProtocolIniImage& image) {
  return ParseKeptText(image.KeepText(std::string(text)), image);
}

int ReadProtocolIni(const std::string& path, ProtocolIniImage& image) {
  std::optional<std::string> text = platform::ReadFile(path);
  if (!text) return kProtocolIniCannotOpen;
  return ParseKeptText(image.KeepText(std::move(*text)), image);
}

int ReadProtocolIni(const std::string& path, ProtocolIniImage& image, BindingModel& model) {
  int status = ReadProtocolIni(path, image);
  model.SetProtocolIniStatus(status);
  return status;
}
