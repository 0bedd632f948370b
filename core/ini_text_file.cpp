/*
 * Edits a configuration file as one string, so that untouched lines survive. Load fills the text,
 * the Find methods record where a section or value lies, and the editing methods cut the text at
 * those recorded positions, so a search has to come before an edit. Positions are 1-based while
 * string indexes are 0-based, which explains the many steps of one. Edits set the modified flag,
 * and Save writes only when it is set. The NET.CFG variant overrides the searches and the
 * insertion but shares the rest, including GetValue and SetValue, which call those overrides.
 */
#include "core/ini_text_file.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/drive_letter.h"
#include "core/trace_log.h"
#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A word ends at a character of code 47 ("/") or below.
bool IsWordBoundary(char c) { return static_cast<unsigned char>(c) <= 47; }

// The host reads text files in text mode: a CR before a line end is not part of the text.
std::string WithoutCarriageReturns(const std::string& raw) {
  std::string result;
  result.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Only a CR directly before a line feed is dropped; a lone CR, or one at the very end, stays
    // in the text.
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    result.push_back(raw[i]);
  }
  return result;
}

// A line end in a name or value would add lines of its own: it becomes a blank.
std::string OneLine(const std::string& text) {
  return platform::ReplaceChar(platform::ReplaceChar(text, '\n', ' '), '\r', ' ');
}

const char kBackupFolder[] = "\\MUR\\INSTALL\\ZOVINST.BAK";

// Pads to at least three digits: 7 becomes "007", while 1000 stays "1000".
std::string BackupNumber(std::uint64_t number) {
  std::string digits = std::to_string(number);
  while (digits.size() < 3) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

IniTextFile::IniTextFile(std::string fileName) : fileName(std::move(fileName)) {}

IniTextFile::~IniTextFile() {
  if (loaded) text.clear();
}

bool IniTextFile::Load() {
  if (fileName.empty()) return false;
  std::optional<std::string> content = platform::ReadTextUpToEof(fileName);
  if (!content) return false;
  text = WithoutCarriageReturns(*content);
  loaded = true;
  return true;
}

// For the key PATH, "LIBPATH=" is passed over because a letter stands before the match, and
// "PATH2" because '2' is code 50, above the boundary limit. '=' is code 61 and so needs its own
// test, at the end of the word only. The result is used as a position in the original text, which
// relies on upper-casing keeping the length.
int IniTextFile::FindWholeWord(const std::string& key, int from) const {
  if (key.empty()) return 0;
  const std::string upperText = platform::ToUpper(text);
  const std::string upperKey = platform::ToUpper(key);
  std::size_t index = from > 1 ? static_cast<std::size_t>(from - 1) : 0;
  while (true) {
    index = upperText.find(upperKey, index);
    if (index == std::string::npos) return 0;
    std::size_t after = index + upperKey.size();
    bool startsWord = index == 0 || IsWordBoundary(upperText[index - 1]);
    bool endsWord = after >= upperText.size() || IsWordBoundary(upperText[after]) || upperText[after] == '=';
    if (startsWord && endsWord) return static_cast<int>(index) + 1;
    // Moves on by one character only, so that an overlapping later match is not missed.
    ++index;
  }
}

int IniTextFile::ComputeSectionEnd() const {
  std::size_t from = sectionStart > 0 ? static_cast<std::size_t>(sectionStart - 1) : 0;
  std::size_t next = text.find('[', from);
  if (next == std::string::npos) return Length();
  // The +1 turns the index into a position and the -2 steps back over the bracket and the line
  // end. In "[A]\nX=1\n[B]" the second bracket has index 8, so the result is 7, the position of
  // the "1". For "[A]\n[B]" it is 3, below the section start of 4, and that is how InsertKey
  // recognizes an empty body.
  return static_cast<int>(next) + 1 - 2;
}

std::size_t IniTextFile::AfterLineEnd(std::size_t index) const {
  std::size_t newline = text.find('\n', index);
  return newline == std::string::npos ? text.size() : newline + 1;
}

bool IniTextFile::FindSection(const std::string& name) {
  const std::string header = "[" + platform::ToUpper(name) + "]";
  std::size_t found = platform::ToUpper(text).find(header);
  if (found == std::string::npos) {
    sectionStart = sectionEnd = 0;
    return false;
  }
  // This is the position just after the closing bracket: 4 for a "[A]" at the start of the text.
  sectionStart = static_cast<int>(found + header.size()) + 1;
  sectionEnd = ComputeSectionEnd();
  return true;
}

// Needs the section bounds set beforehand, by FindSection or by GetValue. It returns true for a
// key without "=" too, but then both value positions stay 0.
bool IniTextFile::FindKey(const std::string& key) {
  valueStart = valueEnd = 0;
  int match = FindWholeWord(key, sectionStart);
  // Only the first whole-word match counts: one beyond the section or in a comment means
  // the key is missing here.
  if (match == 0 || match >= sectionEnd || IsInComment(match)) return false;

  std::size_t keyEnd = static_cast<std::size_t>(match - 1) + key.size();
  std::size_t newline = text.find('\n', keyEnd);
  std::size_t lineEnd = newline == std::string::npos ? text.size() : newline;
  std::size_t equals = text.find('=', keyEnd);
  // An "=" beyond the line end belongs to another line and must not supply the value.
  if (equals != std::string::npos && equals < lineEnd) {
    // In "[A]\nX=1\n" the "=" has index 5 and the line end index 7, so the value runs from
    // position 7 to 7. With "X=" and nothing after it, the start is 7 and the end 6, which marks
    // an empty value whose place is known.
    valueStart = static_cast<int>(equals) + 2;
    valueEnd = static_cast<int>(lineEnd);
  }
  return true;
}

// Only a line whose first character other than a blank or tab is ";" is a comment; in "X=1 ; note"
// the key still counts.
bool IniTextFile::IsInComment(int position) const {
  if (position < 1 || position > Length()) return false;
  std::size_t index = static_cast<std::size_t>(position - 1);
  std::size_t lineStart = 0;
  if (index > 0) {
    // Starting one character back makes a position on a line end belong to the line which that
    // character closes.
    std::size_t previous = text.rfind('\n', index - 1);
    if (previous != std::string::npos) lineStart = previous + 1;
  }
  std::size_t newline = text.find('\n', lineStart);
  // The last line ends at the end of the text: a comment there is a comment too.
  std::size_t lineEnd = newline == std::string::npos ? text.size() : newline;
  std::size_t semicolon = text.find(';', lineStart);
  if (semicolon == std::string::npos || semicolon >= lineEnd) return false;
  for (std::size_t i = lineStart; i < semicolon; ++i) {
    if (!IsBlank(text[i])) return false;
  }
  return true;
}

void IniTextFile::GetValue(std::string& out, const std::string& section, const std::string& key,
                           const std::string& defaultValue) {
  bool found;
  if (!section.empty()) {
    // The order matters: FindKey searches within the bounds that FindSection has just set.
    found = FindSection(section) && FindKey(key);
  } else {
    // These bounds span the whole text, so a key in front of the first section is found as well.
    sectionStart = 0;
    sectionEnd = Length();
    found = FindKey(key);
  }
  if (!found) {
    out = defaultValue;
    return;
  }
  if (valueStart == 0 || valueEnd < valueStart) {
    out.clear();
    return;
  }
  std::string value = text.substr(static_cast<std::size_t>(valueStart - 1),
                                  static_cast<std::size_t>(valueEnd - valueStart + 1));
  // The first Strip brings the quotes to the ends, and the last one removes blanks that stood
  // inside them: `" ab "` gives `ab`.
  out = platform::Strip(platform::StripChars(platform::Strip(value), "\""));
}

std::string IniTextFile::GetValue(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) {
  std::string value;
  GetValue(value, section, key, defaultValue);
  return value;
}

void IniTextFile::SetValue(const std::string& givenSection, const std::string& givenKey,
                           const std::string& givenValue) {
  // Flattened before the search, so that the name looked up is the same one that would be written.
  const std::string section = OneLine(givenSection);
  const std::string key = OneLine(givenKey);
  const std::string value = OneLine(givenValue);
  if (FindSection(section)) {
    if (FindKey(key)) {
      ReplaceValue(value);
    } else {
      InsertKey(key, value);
    }
  } else {
    AddSection(section);
    InsertKey(key, value);
  }
}

// Works on the value positions left by the last FindKey and changes nothing when there are none.
// The section and value ends are not recomputed afterwards, so search again before using them.
void IniTextFile::ReplaceValue(const std::string& givenValue) {
  const std::string value = OneLine(givenValue);
  if (value.empty() || valueStart <= 0) return;
  std::size_t before = static_cast<std::size_t>(valueStart - 1);
  // The 1-based end is also the 0-based index just after the value. For "X=" with nothing after
  // it, both cut points fall right behind the "=", and the new value is inserted there.
  std::size_t after = valueEnd > 0 ? static_cast<std::size_t>(valueEnd) : before;
  if (after < before) after = before;
  text = text.substr(0, before) + " " + value + text.substr(after);
  modified = true;
}

void IniTextFile::InsertKey(const std::string& givenKey, const std::string& givenValue) {
  const std::string key = OneLine(givenKey);
  const std::string value = OneLine(givenValue);
  // Repeating the search keeps a direct call from adding a key that the section already has.
  if (FindKey(key)) return;

  // The head ends with the section's last line and its line end. A section whose body is
  // empty takes the new line right after its header line.
  std::size_t headEnd;
  // With no section selected, the new line goes to the end of the text.
  if (sectionStart <= 0) {
    headEnd = text.size();
  } else if (sectionStart <= sectionEnd) {
    headEnd = static_cast<std::size_t>(sectionEnd);
  } else {
    headEnd = static_cast<std::size_t>(sectionStart - 1);
  }
  if (headEnd > text.size()) headEnd = text.size();
  std::string head = text.substr(0, headEnd);
  // In "[A]\nX=1\n[B]" the head is cut after the "1", so the line end is taken over from the rest
  // and the key lands just before "[B]". When a blank line separates the sections, the head
  // already ends with a line end and the key goes above that blank line.
  if (head.empty() || head.back() != '\n') {
    // The line end that closed the section's last line stays with it.
    if (headEnd < text.size() && text[headEnd] == '\n') ++headEnd;
    head.push_back('\n');
  }
  std::string line = "   " + key;
  if (!value.empty()) line += " = " + value;
  line += "\n";
  text = head + line + text.substr(headEnd);
  // The text has grown, so the end is computed again; the start still holds because the insertion
  // lies behind it.
  sectionEnd = sectionStart > 0 ? ComputeSectionEnd() : Length();
  modified = true;
}

void IniTextFile::AddSection(const std::string& givenName) {
  const std::string name = OneLine(givenName);
  if (FindSection(name)) return;
  text += "\n[" + name + "]\n";
  // Selects the new section, so that the InsertKey which follows in SetValue puts its line there
  // and not in an earlier section.
  FindSection(name);
  modified = true;
}

bool IniTextFile::Backup() {
  platform::FileInfo info;
  int exists = platform::QueryPathInfo(fileName, info);
  // Any other error does not end the backup here; the copy below then decides the result.
  if (exists == platform::kFileNotFound || exists == platform::kPathNotFound) return true;

  std::size_t slash = fileName.rfind('\\');
  std::string baseName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  // The extension is cut at the first dot, so files that differ only in extension share one series
  // of numbers.
  std::size_t dot = baseName.find('.');
  if (dot != std::string::npos) baseName.erase(dot);

  // Without a boot drive there is no place for the backup.
  const std::string folder = OnDrive(platform::QueryBootDrive(), kBackupFolder);
  if (folder.empty()) return false;

  std::vector<platform::FoundEntry> found;
  int rc = platform::FindFiles(folder + "\\" + baseName + ".*", platform::FindFilter::kFiles, found);
  std::uint64_t next = 1;
  if (rc == platform::kNoError) {
    for (const platform::FoundEntry& entry : found) {
      std::size_t entryDot = entry.name.find('.');
      if (entryDot == std::string::npos) continue;
      std::string number = entry.name.substr(entryDot + 1);
      // Only extensions made up of digits take part in the numbering.
      if (number.empty() || !platform::IsDigits(number)) continue;
      std::optional<std::uint64_t> value = platform::LeadingNumber(number);
      if (!value) continue;  // too large to count on
      std::optional<std::uint64_t> following = platform::CheckedAdd(*value, 1);
      // Continues after the highest number and does not fill gaps: with .001 and .007 present the
      // next is .008. A number that cannot be raised without overflow is passed over.
      if (following && *following > next) next = *following;
    }
  } else if (rc == platform::kPathNotFound) {
    // The result is not checked here, because a folder that is still missing shows up as a failed
    // copy below.
    platform::CreateDirectory(folder);
  }

  const std::string target = folder + "\\" + baseName + "." + BackupNumber(next);
  return platform::CopyFile(fileName, target) == platform::kNoError;
}

bool IniTextFile::Save() {
  if (!modified) return true;
  // The editor keeps every byte of the file it did not change, so a missing backup loses
  // nothing and does not hold the save back.
  if (!Backup()) traceLog().Write("No numbered backup of ", fileName, " could be made; it is saved without one");
  int rc = platform::WriteFile(fileName, text);
  if (rc != platform::kNoError) {
    traceLog().Write(fileName, " could not be written, rc = ", rc, "; it is left as it was");
    return false;
  }
  loaded = false;
  return true;
}

void IniTextFile::Clear() { text.clear(); }

// The text is emptied even when the save fails, so a caller that wants to try again has to use
// Save instead.
bool IniTextFile::Flush() {
  bool saved = Save();
  Clear();
  return saved;
}

// For a character that is no drive letter the name is empty, and Load then returns false at once.
NetCfgFile::NetCfgFile(char driveLetter) : IniTextFile(OnDrive(driveLetter, "\\NET.CFG")) {}

// Matches the bare name without brackets, and the section found runs to the end of the text.
bool NetCfgFile::FindSection(const std::string& name) {
  std::size_t found = name.empty() ? std::string::npos : platform::ToUpper(text).find(platform::ToUpper(name));
  if (found == std::string::npos) {
    sectionStart = sectionEnd = 0;
    return false;
  }
  sectionStart = static_cast<int>(found + name.size()) + 1;
  sectionEnd = Length();
  return true;
}

// Searches from the section start to the end of the text. In "   BUFFERS 10\n" the key ends before
// index 10, the blank there is skipped, and the value runs from position 12 to 13. With only
// blanks after the key, the value positions stay 0 and GetValue gives an empty string.
bool NetCfgFile::FindKey(const std::string& key) {
  valueStart = valueEnd = 0;
  int match = FindWholeWord(key, sectionStart);
  if (match == 0) return false;
  std::size_t index = static_cast<std::size_t>(match - 1) + key.size();
  std::size_t newline = text.find('\n', index);
  std::size_t lineEnd = newline == std::string::npos ? text.size() : newline;
  while (index < lineEnd && IsBlank(text[index])) ++index;
  if (index < lineEnd) {
    valueStart = static_cast<int>(index) + 1;
    valueEnd = static_cast<int>(lineEnd);
  }
  return true;
}

void NetCfgFile::InsertKey(const std::string& givenKey, const std::string& givenValue) {
  const std::string key = OneLine(givenKey);
  const std::string value = OneLine(givenValue);
  if (FindKey(key)) return;

  // Without a selected section the line is appended at the end of the text.
  std::size_t point = text.size();
  if (sectionStart > 0) {
    // After the section name's line, then after every indented line that follows it.
    point = AfterLineEnd(static_cast<std::size_t>(sectionStart - 1));
    while (point < text.size() && IsBlank(text[point])) point = AfterLineEnd(point);
  }
  std::string head = text.substr(0, point);
  // A last line that lacks its line end gets one, or the new key would be joined to it.
  if (!head.empty() && head.back() != '\n') head.push_back('\n');
  std::string line = "   " + key;
  if (!value.empty()) line += " " + value;
  line += "\n";
  text = head + line + text.substr(point);
  sectionEnd = Length();
  modified = true;
}
