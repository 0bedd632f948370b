#include "platform/profile.h"

#include <limits>

#include "platform/files.h"
#include "platform/host_errors.h"
#include "platform/text.h"

namespace platform {

struct Profile::Impl {
  std::string drivePath;
  bool open = true;
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> applications;

  auto FindApplication(const std::string& name) {
    for (auto it = applications.begin(); it != applications.end(); ++it) {
      if (EqualsIgnoringCase(it->first, name)) return it;
    }
    return applications.end();
  }

  const std::string* Find(const std::string& application, const std::string& key) const {
    for (const auto& [name, keys] : applications) {
      if (!EqualsIgnoringCase(name, application)) continue;
      for (const auto& [k, value] : keys) {
        if (EqualsIgnoringCase(k, key)) return &value;
      }
    }
    return nullptr;
  }

  void Parse(const std::string& text) {
    int current = -1;
    for (const std::string& raw : SplitLines(text)) {
      std::string line = Strip(raw);
      if (line.empty() || line[0] == ';') continue;
      if (line.front() == '[' && line.back() == ']') {
        std::string name = Strip(line.substr(1, line.size() - 2));
        auto it = FindApplication(name);
        if (it == applications.end()) {
          applications.push_back({name, {}});
          current = static_cast<int>(applications.size() - 1);
        } else {
          current = static_cast<int>(it - applications.begin());
        }
        continue;
      }
      std::size_t eq = line.find('=');
      if (eq == std::string::npos || current < 0) continue;  // not a profile line: skipped
      std::string key = Strip(line.substr(0, eq));
      if (key.empty()) continue;
      std::string value = Strip(line.substr(eq + 1));
      auto& keys = applications[static_cast<std::size_t>(current)].second;
      bool replaced = false;
      for (auto& entry : keys) {
        if (EqualsIgnoringCase(entry.first, key)) {
          entry.second = value;
          replaced = true;
        }
      }
      if (!replaced) keys.emplace_back(key, value);
    }
  }

  std::string Text() const {
    std::string text;
    for (const auto& [name, keys] : applications) {
      text += "[" + name + "]\n";
      for (const auto& [key, value] : keys) text += key + " = " + value + "\n";
    }
    return text;
  }
};

std::unique_ptr<Profile> Profile::Open(const std::string& drivePath) {
  if (!HostPath(drivePath)) return nullptr;
  std::optional<std::string> text = ReadFile(drivePath);
  if (!text) {
    FileInfo info;
    if (QueryPathInfo(drivePath, info) == kNoError) return nullptr;  // there, but not readable
    if (WriteFile(drivePath, "") != kNoError) return nullptr;
    text = std::string();
  }
  std::unique_ptr<Profile> profile(new Profile());
  profile->impl_ = std::make_unique<Impl>();
  profile->impl_->drivePath = drivePath;
  profile->impl_->Parse(*text);
  return profile;
}

Profile::~Profile() = default;

std::optional<std::string> Profile::QueryString(const std::string& application, const std::string& key) const {
  if (!impl_->open) return std::nullopt;
  const std::string* value = impl_->Find(application, key);
  if (value == nullptr) return std::nullopt;
  return *value;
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
  std::vector<std::string> names;
  if (!impl_->open) return names;
  for (const auto& application : impl_->applications) names.push_back(application.first);
  return names;
}

std::vector<std::string> Profile::Keys(const std::string& application) const {
  std::vector<std::string> keys;
  if (!impl_->open) return keys;
  for (const auto& [name, entries] : impl_->applications) {
    if (!EqualsIgnoringCase(name, application)) continue;
    for (const auto& entry : entries) keys.push_back(entry.first);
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
  auto before = impl_->applications;
  auto it = impl_->FindApplication(app);
  if (it == impl_->applications.end()) {
    impl_->applications.push_back({app, {}});
    it = impl_->applications.end() - 1;
  }
  bool replaced = false;
  for (auto& entry : it->second) {
    if (EqualsIgnoringCase(entry.first, k)) {
      entry.second = v;
      replaced = true;
    }
  }
  if (!replaced) it->second.emplace_back(k, v);
  if (WriteFile(impl_->drivePath, impl_->Text()) != kNoError) {
    impl_->applications = std::move(before);
    return false;
  }
  return true;
}

void Profile::Close() { impl_->open = false; }

std::optional<std::string> ReadLevelRecord(const std::string& drivePath) {
  std::optional<std::string> content = ReadFile(drivePath);
  if (!content) return std::nullopt;
  if (content->size() > kLevelRecordSize) content->resize(kLevelRecordSize);
  return content;
}

}  // namespace platform
