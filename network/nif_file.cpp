/*
 * Parses NIF text into a NifFile and finds the file of an owned NIF on disk. ParseNifText wraps
 * the lines in one NifLineStream, and ParseNifLine sends each line to the file section, to a new
 * parameter or to the keyword handling. All of them share the stream, so a value that runs over
 * several lines takes those lines before the main loop goes on. Most keywords apply to the
 * parameter added last, which makes the order of lines in the file matter. With an owner, the
 * title, driver name and parameter keywords go into the owning node as well.
 */
#include "network/nif_file.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/launcher.h"
#include "core/texts.h"
#include "network/adapter_node.h"
#include "network/case_insensitive.h"
#include "network/protocol_node.h"
#include "network/keyword_list.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

// An odd count means a quote is still open at the end of the text: "a" followed by a lone opening
// quote makes three.
bool HasOddQuotes(const std::string& text) { return platform::CountChar(text, '"') % 2 == 1; }

std::string BlankQuotes(const std::string& text) { return platform::ReplaceChar(text, '"', ' '); }

bool IsSectionHeader(const std::string& line) { return MatchWildcard(line, "[*]"); }

// The NIF file name of the owner up to its first ".": the driver's own section.
std::string OwnSectionName(const NifFile& nif) {
  // "ABC.NIF" gives "ABC"; a name without a dot is used whole.
  std::string name = nif.OwnerNifName();
  std::size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The file section names the driver file on its "name" line; the lines before it are
// not looked at. The next section header ends it, so a section without a name does not
// swallow the sections after it; the driver file is then left empty.
void ReadFileSection(NifFile& nif, NifLineStream& stream) {
  while (!stream.AtEnd()) {
    // The header is only peeked at, so it stays in the stream and ParseNifLine gets it next as the
    // start of its own section.
    if (IsSectionHeader(stream.PeekLine())) break;
    std::string line = stream.ReadLine();
    if (!ContainsIgnoringCase(line, "name")) continue;
    std::size_t equals = line.find('=');
    std::string keyword = equals == std::string::npos ? line : line.substr(0, equals);
    std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
    // The test above accepts "name" anywhere in the line; here the trimmed keyword has to be
    // exactly that before the value is taken.
    if (platform::ToLower(platform::Strip(keyword)) == "name" && platform::IsPrintable(value))
      nif.driverFile = platform::Strip(value);
    break;
  }
}

// The line must hold a "=", which ParseNifLine has checked. It is split at the first one, so the
// value may contain more. The value is passed on with its quotes, because ReadNifValue and
// ReadSetValue need them to see whether it goes on over the next lines.
void ApplyKeywordLine(const std::string& line, NifFile& nif, NifLineStream& stream) {
  std::size_t equals = line.find('=');
  std::string keyword = platform::ToLower(platform::Strip(std::string_view(line).substr(0, equals)));
  std::string value = platform::Strip(std::string_view(line).substr(equals + 1));
  // Parameter keywords belong to the section read last; the index is -1 while no section has been
  // read.
  int last = nif.parameters.Count() - 1;
  bool haveParameter = last >= 0;

  if (keyword == "drivername") {
    nif.SetDriverName(ReadNifValue(value, stream, &nif));
  } else if (keyword == "nobind") {
    nif.noBind = MatchWildcard(ReadNifValue(value, stream, &nif), "yes") ? 1 : 0;
  } else if (keyword == "title") {
    nif.SetTitle(ReadNifValue(value, stream, &nif));
  } else if (!haveParameter) {
    // The keywords above concern the whole file and may stand before the first section. The ones
    // below are dropped there, and their values are not read on over further lines.
    return;
  } else if (keyword == "display") {
    nif.SetParameterDisplay(ReadNifValue(value, stream, &nif), last);
    // Records that the file had a display line, even if its text is empty.
    nif.parameters.EditAt(last)->displayGiven = 1;
  } else if (keyword == "default") {
    nif.SetParameterDefault(ReadNifValue(value, stream, &nif), last);
  } else if (keyword == "range") {
    nif.SetParameterRange(NormaliseRange(value), last);
  } else if (keyword == "set") {
    nif.SetParameterSet(ReadSetValue(value, stream, &nif), last);
    // A set takes the place of a range: the blanks overwrite a range given earlier in the section.
    nif.SetParameterRange("  ", last);
  } else if (keyword == "step") {
    nif.SetParameterStep(ReadNifValue(value, stream, &nif), last);
  } else if (keyword == "type") {
    nif.SetParameterType(ReadNifValue(value, stream, &nif), last);
  } else if (keyword == "scope") {
    nif.SetParameterScope(ReadNifValue(value, stream, &nif), last);
  } else if (keyword == "strlength") {
    // A length too large for its field is out of range and sets no limit.
    std::optional<std::uint64_t> number = platform::LeadingNumber(ReadNifValue(value, stream, &nif));
    nif.parameters.EditAt(last)->strLength =
        number && *number <= 0x7fffffffULL ? static_cast<std::int32_t>(*number) : 0;
  } else if (keyword == "help") {
    nif.SetParameterHelp(ReadNifValue(value, stream, &nif), last);
  } else if (keyword == "virtual") {
    nif.parameters.EditAt(last)->isVirtual = MatchWildcard(ReadNifValue(value, stream, &nif), "yes") ? 1 : 0;
  } else if (keyword == "copyfile") {
    nif.copyFiles = ReadNifValue(value, stream, &nif);
  }
}

}  // namespace

NifLineStream::NifLineStream(std::vector<std::string> lines) : lines_(std::move(lines)) {}

std::string NifLineStream::ReadLine() {
  if (AtEnd()) return std::string();
  return lines_[next_++];
}

// The number of the line read last is also the index of the line after it. After five lines,
// Rewind(3) makes the fourth line the next one. A number that is not behind the current position
// is ignored, so this cannot skip lines.
void NifLineStream::Rewind(int lineNumber) {
  if (lineNumber >= 0 && static_cast<std::size_t>(lineNumber) < next_) next_ = static_cast<std::size_t>(lineNumber);
}

const std::string& NifLineStream::PeekLine() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string kNone;
  return AtEnd() ? kNone : lines_[next_];
}

NifFile::NifFile() = default;
NifFile::NifFile(AdapterNode* owner) : ownerAdapter(owner) {}
NifFile::NifFile(ProtocolNode* owner) : ownerProtocol(owner) {}
NifFile::~NifFile() { parameters.RemoveAll(); }

std::string NifFile::OwnerNifName() const {
  if (ownerAdapter) return ownerAdapter->nifName;
  if (ownerProtocol) return ownerProtocol->nifName;
  return std::string();
}

KeywordList* NifFile::OwnerKeywords() const {
  if (ownerAdapter) return &ownerAdapter->keywords;
  if (ownerProtocol) return &ownerProtocol->keywords;
  return nullptr;
}

void NifFile::NoteDamage(int messageId, int lineNumber) {
  if (parseErrorId != 0) return;
  parseErrorId = messageId;
  parseErrorLine = lineNumber;
}

std::string NifFile::DescribeDamage(const std::string& fileName) const {
  if (!IsDamaged()) return std::string();
  return LoadAndSubstitute(static_cast<unsigned>(parseErrorId),
                           {{"%FILE", fileName}, {"%LINE", std::to_string(parseErrorLine)}});
}

// All brackets at both ends are dropped, so "[IRQ]" gives "IRQ" and "[]" gives an empty name. The
// parameter is added in either case, and the keyword lines that follow apply to it.
void NifFile::AddParameterFromSection(const std::string& headerLine) {
  std::size_t begin = headerLine.find_first_not_of('[');
  std::string name = begin == std::string::npos ? std::string() : headerLine.substr(begin);
  std::size_t end = name.find_last_not_of(']');
  name = end == std::string::npos ? std::string() : name.substr(0, end + 1);

  auto parameter = std::make_unique<NifParameter>();
  parameter->keyword = name;
  parameters.Append(std::move(parameter));
  sectionSeen = 1;

  KeywordList* keywords = OwnerKeywords();
  if (keywords == nullptr) return;
  if (MatchWildcard(name, "FILE") || MatchWildcard(name, OwnSectionName(*this))) return;
  // The empty keyword gives SetParameterDefault an entry to write into; for an owned NIF it does
  // nothing when there is none. The file section and the driver's own section get no keyword.
  keywords->Append(name, "");
}

void NifFile::SetTitle(const std::string& text) {
  title = text;
  if (ownerAdapter) ownerAdapter->title = text;
  if (ownerProtocol) ownerProtocol->title = text;
}

void NifFile::SetDriverName(const std::string& text) {
  driverName = text;
  if (ownerProtocol) {
    // A driver name the protocol already has is kept.
    ownerProtocol->keywords.Append("DriverName", text);
  } else if (ownerAdapter) {
    // Unlike a protocol, an adapter takes the file's driver name in place of the one it has.
    if (KeywordEntry* entry = ownerAdapter->keywords.Find("DriverName"))
      entry->SetValue(text);
    else
      ownerAdapter->keywords.Append("DriverName", text);
  }
}

bool ParseNifFile(const std::string& path, NifFile& nif) {
  std::optional<std::vector<std::string>> lines = platform::ReadLines(path);
  if (!lines) return false;
  ParseNifText(std::move(*lines), nif);
  return true;
}

void ParseNifText(std::vector<std::string> lines, NifFile& nif) {
  NifLineStream stream(std::move(lines));
  // ParseNifLine may take further lines or give them back, so the loop asks the stream instead of
  // counting. Lines are given back no further than the one after the line being parsed, so each
  // pass moves on and the loop ends.
  while (!stream.AtEnd()) {
    std::string line = stream.ReadLine();
    ParseNifLine(line, nif, stream);
  }
}

void ParseNifLine(const std::string& line, NifFile& nif, NifLineStream& stream) {
  // This test has to come before the general one: a file section header also matches "[*]" and
  // would become a parameter.
  if (MatchWildcard(line, "[file*]")) {
    ReadFileSection(nif, stream);
  } else if (IsSectionHeader(line)) {
    nif.AddParameterFromSection(line);
  } else if (line.find('=') != std::string::npos) {
    ApplyKeywordLine(line, nif, stream);
  }
}

std::string ReadNifValue(const std::string& value, NifLineStream& stream, NifFile* nif) {
  // The line with the value was read last, so this is its number for the damage report and also
  // the position just after it for Rewind.
  int firstLine = stream.LineNumber();
  std::string result = BlankQuotes(value);
  if (HasOddQuotes(value)) {
    std::string joined = result;
    bool closed = false;
    while (!stream.AtEnd()) {
      joined += '\n';
      std::string line = stream.ReadLine();
      // Exactly one quote closes the value; a line with none or several is joined as it stands. An
      // opening quote with one on the first line and two with a closing quote on the second give
      // "one", a line feed and "two".
      if (platform::CountChar(line, '"') == 1) {
        joined += BlankQuotes(line);
        closed = true;
        break;
      }
      joined += line;
    }
    if (closed) {
      result = joined;
    } else {
      if (nif) nif->NoteDamage(kNifUnclosedQuoteText, firstLine);
      // The search has run to the end of the text, so without going back all the sections after
      // this line would be lost.
      stream.Rewind(firstLine);
    }
  }
  return platform::Strip(result);
}

// Collects the list part by part, going on as long as it ends with a comma. With "1,2," on the
// first line, then a blank line and "3", the parts join to "1,2,3" and the result is "1, 2, 3".
std::string ReadSetValue(const std::string& value, NifLineStream& stream, NifFile* nif) {
  std::string list;
  std::string part = value;
  for (;;) {
    // Taken anew for each part, so that an unclosed quote is reported at the line that opened it
    // and reading resumes right after that line.
    int firstLine = stream.LineNumber();
    bool quoted = HasOddQuotes(part);
    // Quotes are removed here, not blanked, so quoted items around a comma join without stray
    // blanks.
    list += platform::Strip(platform::ReplaceAll(part, "\"", ""));
    if (quoted) {
      std::string joined = list;
      bool closed = false;
      while (!stream.AtEnd()) {
        std::string line = platform::Strip(stream.ReadLine());
        if (HasOddQuotes(line)) {
          joined += ' ' + BlankQuotes(line);
          closed = true;
          break;
        }
        joined += ' ' + line;
      }
      if (!closed) {
        // The list ends with this line; what follows is read as lines of their own.
        if (nif) nif->NoteDamage(kNifUnclosedQuoteText, firstLine);
        stream.Rewind(firstLine);
        break;
      }
      list = joined;
    }
    // The test for an empty list comes first because back() must not be called on an empty string.
    if (list.empty() || list.back() != ',') break;
    // The list goes on after the next line that holds something.
    bool more = false;
    while (!stream.AtEnd()) {
      part = stream.ReadLine();
      if (platform::IsPrintable(part)) {
        more = true;
        break;
      }
    }
    // Nothing follows the comma, so the list ends with what has been collected.
    if (!more) break;
  }
  return platform::Strip(platform::ReplaceAll(list, ",", ", "));
}

// Splits at the first dash: "1 - 10" becomes "1-10". A value without one gets an open end, so "5"
// becomes "5-" and the result always holds a dash.
std::string NormaliseRange(const std::string& value) {
  std::size_t dash = value.find('-');
  if (dash == std::string::npos) return platform::Strip(value) + "-";
  return platform::Strip(value.substr(0, dash)) + "-" + platform::Strip(value.substr(dash + 1));
}

bool LoadNif(const std::string& fileName, NifFile& nif) {
  return LoadNif(fileName, nif, CurrentNifDirectories());
}

bool LoadNif(const std::string& fileName, NifFile& nif, const NifDirectories& directories) {
  // The name comes from PROTOCOL.INI or the detection tool: it may name a file of the NIF
  // directories only.
  if (!IsPlainFileName(fileName)) return false;
  // A NIF without an adapter, even one with no owner at all, is looked for among the protocols.
  bool adapter = nif.ownerAdapter != nullptr;
  std::string directory = adapter ? directories.AdapterDirectory() : directories.ProtocolDirectory();
  // The first directory wins, and a damaged file there still counts as read. The tables directory
  // is tried after it whether or not the transport is configured, unlike in the catalogues.
  if (!directory.empty() && ParseNifFile(directory + fileName, nif)) return true;
  std::string tables = adapter ? directories.TablesAdapterDirectory() : directories.TablesProtocolDirectory();
  return !tables.empty() && ParseNifFile(tables + "\\" + fileName, nif);
}
