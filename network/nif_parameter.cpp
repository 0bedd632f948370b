/*
 * Keeps the parameters of a NIF in file order and gives the NIF access to them by index. Lists
 * joined by ShareFrom point at the same records; lookups hand out const pointers, and the writes
 * here go through EditAt, which first gives the list its own copy of a shared record. Each list
 * also has a cursor, moved by lookups as well as by First and Next. The current value of an owned
 * NIF's parameter lies in the owner's keyword list, while a free-standing NIF keeps it in the
 * record.
 */
#include "network/nif_parameter.h"

#include "network/binding_model.h"
#include "network/keyword_list.h"
#include "network/nif_file.h"
#include "network/protocol_node.h"
#include "platform/text.h"

// Blanks and case do not count, so " Global " is global; an empty scope is not.
bool HasGlobalScope(const NifParameter& parameter) {
  return platform::EqualsIgnoringCase(platform::Strip(parameter.scope), "global");
}

bool NifParameterList::Append(std::unique_ptr<NifParameter> parameter) {
  if (!parameter) return false;
  items_.push_back(std::move(parameter));
  cursor_ = Count() - 1;
  return true;
}

// Copies the pointers, not the records. The raised use counts are what tells EditAt to copy before
// a change.
void NifParameterList::ShareFrom(const NifParameterList& other) {
  if (this == &other) return;
  items_ = other.items_;
  cursor_ = other.cursor_;
}

bool NifParameterList::RemoveAt(int index) {
  // The cursor is cleared even when the index is refused. After a removal it could otherwise stand
  // on a different record or past the end.
  cursor_ = -1;
  if (index < 0 || index >= Count()) return false;
  items_.erase(items_.begin() + index);
  return true;
}

void NifParameterList::RemoveAll() {
  items_.clear();
  cursor_ = -1;
}

// A negative index means the first record. An index past the end gives null and leaves the cursor
// where it was.
const NifParameter* NifParameterList::GetAt(int index) {
  if (items_.empty() || index >= Count()) return nullptr;
  cursor_ = index < 0 ? 0 : index;
  return items_[static_cast<std::size_t>(cursor_)].get();
}

// Same index rules, but the cursor does not move.
const NifParameter* NifParameterList::GetAt(int index) const {
  if (items_.empty() || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index < 0 ? 0 : index)].get();
}

NifParameter* NifParameterList::EditAt(int index) {
  // GetAt also turns a negative index into 0 and leaves the checked position in cursor_, which the
  // next line relies on.
  if (GetAt(index) == nullptr) return nullptr;
  std::shared_ptr<NifParameter>& item = items_[static_cast<std::size_t>(cursor_)];
  // With two lists sharing a record the count is 2: this list gets a copy to change and the other
  // keeps the old one. A pointer fetched from this list before the copy does not show the change.
  if (item.use_count() > 1) item = std::make_shared<NifParameter>(*item);
  return item.get();
}

const NifParameter* NifParameterList::Last() const { return items_.empty() ? nullptr : items_.back().get(); }

const NifParameter* NifParameterList::First() {
  if (items_.empty()) {
    cursor_ = -1;
    return nullptr;
  }
  cursor_ = 0;
  return items_.front().get();
}

const NifParameter* NifParameterList::Next() {
  // Running off the end clears the cursor, so further calls keep giving null until First or a
  // lookup sets it again.
  if (cursor_ < 0 || cursor_ + 1 >= Count()) {
    cursor_ = -1;
    return nullptr;
  }
  ++cursor_;
  return items_[static_cast<std::size_t>(cursor_)].get();
}

const NifParameter* NifParameterList::Current() const {
  return cursor_ < 0 ? nullptr : items_[static_cast<std::size_t>(cursor_)].get();
}

// The parameter operations of a NIF file: the records by index, and the current value,
// which lives in the owner's keyword list.

namespace {

KeywordEntry* OwnerKeyword(const NifFile& nif, const NifParameter& parameter) {
  KeywordList* keywords = nif.OwnerKeywords();
  return keywords ? keywords->Find(parameter.keyword) : nullptr;
}

// The pointer to member lets one function serve the text setters below. An index past the end
// changes nothing.
void SetField(NifParameterList& parameters, int index, std::string NifParameter::*field, const std::string& text) {
  if (NifParameter* parameter = parameters.EditAt(index)) parameter->*field = text;
}

}  // namespace

// Fetching a record this way counts as an edit, so a shared one is copied even if the caller just
// reads it.
NifParameter* NifFile::GetParameter(int index) { return parameters.EditAt(index); }

void NifFile::SetParameterDisplay(const std::string& text, int index) {
  SetField(parameters, index, &NifParameter::display, text);
}
void NifFile::SetParameterType(const std::string& text, int index) {
  SetField(parameters, index, &NifParameter::type, text);
}
void NifFile::SetParameterRange(const std::string& text, int index) {
  SetField(parameters, index, &NifParameter::range, text);
}
void NifFile::SetParameterSet(const std::string& text, int index) {
  SetField(parameters, index, &NifParameter::set, text);
}
void NifFile::SetParameterStep(const std::string& text, int index) {
  SetField(parameters, index, &NifParameter::step, text);
}
void NifFile::SetParameterScope(const std::string& text, int index) {
  SetField(parameters, index, &NifParameter::scope, text);
}
void NifFile::SetParameterHelp(const std::string& text, int index) {
  SetField(parameters, index, &NifParameter::help, text);
}

// For an owned NIF the text goes to the owner's keyword and the record's own default stays as it
// was. If the owner has no keyword of that name, the text is dropped.
void NifFile::SetParameterDefault(const std::string& text, int index) {
  const NifParameter* parameter = parameters.GetAt(index);
  if (parameter == nullptr) return;
  if (IsFreeStanding()) {
    parameters.EditAt(index)->defaultValue = text;
  } else if (KeywordEntry* entry = OwnerKeyword(*this, *parameter)) {
    entry->SetValue(text);
  }
}

std::string NifFile::GetParameterValue(int index) const {
  const NifParameter* parameter = parameters.GetAt(index);
  if (parameter == nullptr) return std::string();
  if (IsFreeStanding()) return parameter->defaultValue;
  std::string value;
  // The NIF has an owner at this point, so the keyword list is not null.
  OwnerKeywords()->ReadValue(parameter->keyword, value);
  return value;
}

void NifFile::SetParameterValue(const std::string& text, int index) {
  // The NIF's own value is set first; the call below covers the other bindings.
  SetParameterDefault(text, index);
  const NifParameter* parameter = parameters.GetAt(index);
  if (parameter == nullptr || ownerProtocol == nullptr || ownerProtocol->model == nullptr) return;
  // A global parameter holds one value for every binding of the protocol's section.
  if (HasGlobalScope(*parameter)) {
    ownerProtocol->model->SetKeywordInOtherBindings(*ownerProtocol, parameter->keyword, text);
  }
}
