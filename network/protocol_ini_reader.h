#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class BindingModel;
class ProtocolIniImage;

// Statuses of a PROTOCOL.INI read; the two failures are also the numbers of the messages
// that explain them.
inline constexpr int kProtocolIniReadComplete = 0;
inline constexpr int kProtocolIniCannotOpen = 536;
inline constexpr int kProtocolIniKeywordRejected = 537;

// The text of PROTOCOL.INI taken word by word, as the reader sees it: CR LF line ends
// count as LF, and a word or line that ends at the end of the text counts like any other.
class ProtocolIniStream {
 public:
  explicit ProtocolIniStream(std::string_view text);

  // The next word (white space skipped first); false at the end of the text.
  bool ReadWord(std::string& word);
  // The rest of the current line, without its line end, which is left to be skipped.
  std::string ReadRestOfLine();
  // The rest of the current line with its line end.
  void SkipLine();

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// Reads the file into the image (which is not emptied first) and records the status in
// the model: 0 read completely, 536 the file cannot be opened, 537 a keyword was
// rejected (what was read before it stays in the image).
int ReadProtocolIni(const std::string& path, ProtocolIniImage& image, BindingModel& model);
// The same without a model to tell.
int ReadProtocolIni(const std::string& path, ProtocolIniImage& image);
// The same over a text in memory: 0 or 537.
int ParseProtocolIniText(std::string_view text, ProtocolIniImage& image);

// Handles one word: a section header, a comment or a word with control characters (each
// skipped with the rest of its line), or a keyword with the rest of its line. False only when a keyword is rejected: there is
// no current section, or it holds the key already.
bool ParseProtocolIniWord(const std::string& word, ProtocolIniImage& image, ProtocolIniStream& stream,
                          std::string& currentSection);
