#include "platform/profile.h"

#include <limits>

#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/ini_sections.h"
#include "platform/text.h"

namespace platform {

namespace {

// Carriage returns left at a line's end belong to its line end, as the one before its line
// feed does: written back, the value would lose one of them with every write.
std::string ValueOf(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
  return Strip(text.substr(0, end));
}

}  // namespace

struct Profile::Impl {
  std::string drivePath;
  bool open = true;
  IniSections applications;

  void Parse(const std::string& text) {
    IniSections::Entries* current = nullptr;
    for (const std::string& raw : SplitLines(text)) {
      std::string line = Strip(raw);
      if (line.empty() || line[0] == ';') continue;
      if (line.front() == '[' && line.back() == ']') {
        current = &applications.Section(Strip(line.substr(1, line.size() - 2)));
        continue;
      }
      std::size_t eq = line.find('=');
      if (eq == std::string::npos || current == nullptr) continue;  // not a profile line: skipped
      std::string key = Strip(line.substr(0, eq));
      if (key.empty()) continue;
      IniSections::Set(*current, key, ValueOf(line.substr(eq + 1)));
    }
  }
};

std::unique_ptr<Profile> Profile::Open(const std::string& drivePath) {
  // A file that reads is on a drive and within it; only one that does not is looked up.
  std::optional<std::string> text = ReadFile(drivePath);
  if (!text) {
    if (!HostPath(drivePath)) return nullptr;
    FileInfo info;
    if (QueryPathInfo(drivePath, info) == kNoError) return nullptr;  // there, but not readable
    if (WriteFile(drivePath, "") != kNoError) return nullptr;
    text = std::string();
  }
  return Parsed(drivePath, *text);
}

std::unique_ptr<Profile> Profile::OpenExisting(const std::string& drivePath) {
  std::optional<std::string> text = ReadFile(drivePath);
  if (!text) return nullptr;
  return Parsed(drivePath, *text);
}

std::unique_ptr<Profile> Profile::Parsed(const std::string& drivePath, const std::string& text) {
  std::unique_ptr<Profile> profile(new Profile());
  profile->impl_ = std::make_unique<Impl>();
  profile->impl_->drivePath = drivePath;
  profile->impl_->Parse(text);
  return profile;
}

Profile::~Profile() = default;

std::optional<std::string> Profile::QueryString(const std::string& application, const std::string& key) const {
  if (!impl_->open) return std::nullopt;
  return impl_->applications.Value(application, key);
}

long Profile::QueryInt(const std::string& application, const std::string& key, long fallback) const {
  std::optional<std::string> value = QueryString(application, key);
  if (!value) return fallback;
  std::optional<std::uint64_t> number = LeadingNumber(*value);
  // A figure too large for the answer is out of range: the caller's default stands.
  if (!number || *number > static_cast<std::uint64_t>(std::numeric_limits<long>::max())) return fallback;
  return static_cast<long>(*number);
}

std::vector<std::string> Profile::Applications() const {
  if (!impl_->open) return {};
  return impl_->applications.Names();
}

std::vector<std::string> Profile::Keys(const std::string& application) const {
  std::vector<std::string> keys;
  if (!impl_->open) return keys;
  if (const IniSections::Entries* entries = impl_->applications.Find(application)) {
    for (const auto& entry : *entries) keys.push_back(entry.first);
  }
  return keys;
}

bool Profile::WriteString(const std::string& application, const std::string& key, const std::string& value) {
  if (!impl_->open) return false;
  // A name or value cannot carry a line end, so no write can add keys or applications.
  auto clean = [](const std::string& text) { return Strip(ReplaceChar(ReplaceChar(text, '\r', ' '), '\n', ' ')); };
  std::string app = clean(application), k = clean(key), v = clean(value);
  if (app.empty() || k.empty() || app.find(']') != std::string::npos || k.find('=') != std::string::npos ||
      k[0] == '[' || k[0] == ';') {
    return false;
  }
  IniSections before = impl_->applications;
  impl_->applications.Set(app, k, v);
  if (WriteFile(impl_->drivePath, impl_->applications.Text()) != kNoError) {
    impl_->applications = std::move(before);
    return false;
  }
  return true;
}

void Profile::Close() { impl_->open = false; }

namespace {

std::optional<std::string> RecordOf(std::optional<std::string> content) {
  if (content && content->size() > kLevelRecordSize) content->resize(kLevelRecordSize);
  return content;
}

}  // namespace

std::optional<std::string> ReadLevelRecord(const std::string& drivePath) { return RecordOf(ReadFile(drivePath)); }

std::optional<std::string> ReadLevelRecord(const FoundEntry& found) { return RecordOf(ReadFoundFile(found)); }

}  // namespace platform
