/*
 * Keeps one text and one list of file names for the whole process and fills them from disk. The
 * title search works on whatever text was read last and changes it in place, so a file has to be
 * read before its title is taken, and code that needs the text as it stood in the file has to use
 * it before that.
 */
#include "network/nif_text_buffer.h"

#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/text.h"

std::string& sharedTextBuffer() {
  static std::string text;
  return text;
}

std::vector<std::string>& matchingFileNames() {
  static std::vector<std::string> names;
  return names;
}

void ResetNifTextBuffers() {
  sharedTextBuffer().clear();
  matchingFileNames().clear();
}

int ReadFileIntoBuffer(const std::string& path) {
  platform::FileInfo info;
  int status = platform::QueryPathInfo(path, info);
  if (status != platform::kNoError) return status;
  // A folder is turned away before any read, so the shared text is left alone in this case too.
  if (info.isDirectory) return platform::kAccessDenied;
  std::optional<std::string> content = platform::ReadFile(path);
  if (!content) return platform::kReadFault;
  sharedTextBuffer() = std::move(*content);
  return platform::kNoError;
}

int CacheProtocolIniText(const std::string& path) { return ReadFileIntoBuffer(path); }

std::optional<std::string> ExtractTitleFromBuffer() {
  std::string& text = sharedTextBuffer();
  // The text ends at its first NUL, as a title taken earlier leaves one behind it.
  std::size_t length = text.find('\0');
  if (length == std::string::npos) length = text.size();
  text.replace(0, length, platform::ToUpper(std::string_view(text).substr(0, length)));

  std::size_t found = std::string_view(text).substr(0, length).find("TITLE");
  if (found == std::string::npos) return std::nullopt;
  // The title stands where "TITLE = " ends.
  std::size_t start = found + 8;
  // The word was found but the text ends within eight characters of its start: an empty title,
  // unlike the nullopt for a missing word.
  if (start >= length) return std::string();
  auto isLead = [](char c) { return c == ' ' || c == '=' || c == '"'; };
  while (start < length && isLead(text[start])) ++start;
  std::size_t end = start;
  while (end < length && text[end] != '\r' && text[end] != '\n' && text[end] != '"') ++end;
  std::string title = text.substr(start, end - start);
  // For TITLE = "Foo" at the start, the scan begins at 8, skips the quote, stops at 12 and gives
  // FOO; the NUL then goes to 12. A second call sees only the twelve characters before it and
  // gives FOO again.
  if (end < length) text[end] = '\0';
  return title;
}

int FindMatchingFiles(const std::string& pattern) {
  std::vector<platform::FoundEntry> found;
  // A failed search and one without matches both give 0 and leave the earlier names in place, so
  // the list belongs to this pattern only when the count is above 0.
  if (platform::FindFiles(pattern, platform::FindFilter::kFiles, found) != platform::kNoError || found.empty())
    return 0;
  std::vector<std::string>& names = matchingFileNames();
  names.clear();
  for (const platform::FoundEntry& entry : found) names.push_back(entry.name);
  return static_cast<int>(names.size());
}
