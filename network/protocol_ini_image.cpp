#include "network/protocol_ini_image.h"

#include "platform/text.h"

bool ProtocolIniSection::FirstKeyword(std::string& key, std::string& value) {
  return CopyKeyword(keywords_.First(), key, value);
}

bool ProtocolIniSection::NextKeyword(std::string& key, std::string& value) {
  return CopyKeyword(keywords_.Next(), key, value);
}

bool ProtocolIniSection::GetKeyword(std::string_view key, std::string& value) const {
  return keywords_.ReadValue(key, value);
}

bool ProtocolIniSection::SetKeyword(std::string_view key, std::string value) {
  return keywords_.ReplaceValue(key, std::move(value));
}

bool ProtocolIniSection::AddKeyword(std::string key, std::string value) {
  return keywords_.Append(std::move(key), std::move(value));
}

void ProtocolIniImage::SetCursor(Iterator it) {
  cursor_ = it;
  cursorValid_ = it != sections_.end();
}

void ProtocolIniImage::ClearCursor() {
  cursor_ = sections_.end();
  cursorValid_ = false;
}

bool ProtocolIniImage::AddSection(std::string name) {
  AppendSection(std::move(name));
  return true;
}

ProtocolIniSection* ProtocolIniImage::AppendSection(std::string name) {
  sections_.emplace_back(std::move(name));
  auto added = std::prev(sections_.end());
  return &*firstByName_.try_emplace(std::string_view(added->name()), added).first->second;
}

ProtocolIniSection* ProtocolIniImage::FindSection(std::string_view name) {
  auto found = firstByName_.find(name);
  if (found == firstByName_.end()) {
    ClearCursor();
    return nullptr;
  }
  SetCursor(found->second);
  return &*found->second;
}

const ProtocolIniSection* ProtocolIniImage::FindSection(std::string_view name) const {
  auto found = firstByName_.find(name);
  return found == firstByName_.end() ? nullptr : &*found->second;
}

void ProtocolIniImage::ReserveSections(std::size_t count) { firstByName_.reserve(firstByName_.size() + count); }

bool ProtocolIniImage::RemoveSection(std::string_view name) {
  if (FindSection(name) == nullptr) return false;
  for (auto it = sections_.begin(); it != sections_.end(); ++it) {
    if (it->name() != name) continue;
    auto indexed = firstByName_.find(name);
    if (indexed != firstByName_.end() && indexed->second == it) {
      firstByName_.erase(indexed);
      for (auto later = std::next(it); later != sections_.end(); ++later) {
        if (CaseInsensitiveEqual()(later->name(), name)) {
          firstByName_.emplace(std::string_view(later->name()), later);
          break;
        }
      }
    }
    if (cursorValid_ && cursor_ == it) ClearCursor();
    sections_.erase(it);
    return true;
  }
  return false;
}

bool ProtocolIniImage::GetSection(std::string_view name, ProtocolIniSection*& section) {
  section = FindSection(name);
  return section != nullptr;
}

ProtocolIniSection* ProtocolIniImage::FirstSection() {
  SetCursor(sections_.begin());
  return cursorValid_ ? &*cursor_ : nullptr;
}

ProtocolIniSection* ProtocolIniImage::NextSection() {
  if (!cursorValid_) return nullptr;
  SetCursor(std::next(cursor_));
  return cursorValid_ ? &*cursor_ : nullptr;
}

bool ProtocolIniImage::FirstSection(std::string& name) {
  const ProtocolIniSection* section = FirstSection();
  if (section == nullptr) return false;
  name = section->name();
  return true;
}

bool ProtocolIniImage::NextSection(std::string& name) {
  const ProtocolIniSection* section = NextSection();
  if (section == nullptr) return false;
  name = section->name();
  return true;
}

bool ProtocolIniImage::AddKeyword(std::string_view section, std::string key, std::string value) {
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->AddKeyword(std::move(key), std::move(value));
}

bool ProtocolIniImage::GetKeyword(std::string_view section, std::string_view key, std::string& value) {
  const ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->GetKeyword(key, value);
}

bool ProtocolIniImage::SetKeyword(std::string_view section, std::string_view key, std::string value) {
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->SetKeyword(key, std::move(value));
}

bool ProtocolIniImage::FirstKeyword(std::string_view section, std::string& key, std::string& value) {
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->FirstKeyword(key, value);
}

bool ProtocolIniImage::NextKeyword(std::string_view section, std::string& key, std::string& value) {
  ProtocolIniSection* found = FindSection(section);
  return found != nullptr && found->NextKeyword(key, value);
}

int ProtocolIniImage::GetKeywordCount(std::string_view section) {
  const ProtocolIniSection* found = FindSection(section);
  return found == nullptr ? -1 : found->keywords().Count();
}

bool ProtocolIniImage::IsManagerSectionName(std::string_view name) {
  return platform::EqualsIgnoringCase(name, "PROT_MAN") || platform::EqualsIgnoringCase(name, "ZOVLXCFG") ||
         platform::EqualsIgnoringCase(name, "NETBIOS");
}

bool ProtocolIniImage::IsFirstOfItsName(const ProtocolIniSection& section) const {
  return FindSection(section.name()) == &section;
}

bool ProtocolIniImage::IsOfKind(const ProtocolIniSection& section, Kind kind) const {
  if (IsManagerSectionName(section.name()) || !IsFirstOfItsName(section)) return false;
  bool hasBindings = section.keywords().Find("Bindings") != nullptr;
  return hasBindings == (kind == Kind::kProtocol);
}

bool ProtocolIniImage::IsProtocolSection(const ProtocolIniSection& section) const {
  return IsOfKind(section, Kind::kProtocol);
}

bool ProtocolIniImage::IsAdapterSection(const ProtocolIniSection& section) const {
  return IsOfKind(section, Kind::kAdapter);
}

bool ProtocolIniImage::StepToKind(Iterator from, Kind kind, std::string& name, ProtocolIniSection*& section) {
  for (auto it = from; it != sections_.end(); ++it) {
    name = it->name();
    if (IsOfKind(*it, kind)) {
      SetCursor(it);
      section = &*it;
      return true;
    }
  }
  ClearCursor();
  section = nullptr;
  return false;
}

bool ProtocolIniImage::StepOnToKind(Kind kind, std::string& name, ProtocolIniSection*& section) {
  if (!cursorValid_) {
    section = nullptr;
    return false;
  }
  return StepToKind(std::next(cursor_), kind, name, section);
}

bool ProtocolIniImage::FirstProtocolSection(std::string& name, ProtocolIniSection*& section) {
  return StepToKind(sections_.begin(), Kind::kProtocol, name, section);
}

bool ProtocolIniImage::NextProtocolSection(std::string& name, ProtocolIniSection*& section) {
  return StepOnToKind(Kind::kProtocol, name, section);
}

bool ProtocolIniImage::FirstAdapterSection(std::string& name, ProtocolIniSection*& section) {
  return StepToKind(sections_.begin(), Kind::kAdapter, name, section);
}

bool ProtocolIniImage::NextAdapterSection(std::string& name, ProtocolIniSection*& section) {
  return StepOnToKind(Kind::kAdapter, name, section);
}

bool ProtocolIniImage::FirstProtocolSection(std::string& name) {
  ProtocolIniSection* section = nullptr;
  return FirstProtocolSection(name, section);
}

bool ProtocolIniImage::NextProtocolSection(std::string& name) {
  ProtocolIniSection* section = nullptr;
  return NextProtocolSection(name, section);
}

bool ProtocolIniImage::FirstAdapterSection(std::string& name) {
  ProtocolIniSection* section = nullptr;
  return FirstAdapterSection(name, section);
}

bool ProtocolIniImage::NextAdapterSection(std::string& name) {
  ProtocolIniSection* section = nullptr;
  return NextAdapterSection(name, section);
}
