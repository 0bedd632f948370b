/*
 * Connects the rows of a parameter container with their owner and with the NIF.
 * TParameterRowOpener turns an enter notification into Open, which hands the row to its dialog or
 * page for editing; StoreChangedParameters later carries the edited values into the NifFile. Until
 * then an edit lives only in the row.
 */
#include "ui/adapters/parameter_record.h"

#include <utility>

#include "core/texts.h"
#include "network/nif_file.h"
#include "platform/text.h"
#include "ui/adapters/adapter_parameters_page.h"
#include "ui/adapters/nif_parameters_dialog.h"

namespace {

constexpr unsigned kNameHeading = 9708;
constexpr unsigned kValueHeading = 9709;

// The cast is unchecked, so these columns suit only containers whose rows are all
// TParameterRecord.
const TParameterRecord& Row(const platform::ContainerRecord& record) {
  return static_cast<const TParameterRecord&>(record);
}

}  // namespace

// The base is initialised before the members, so it gets `display` while the text is still whole;
// only then is it moved into displayName.
TParameterRecord::TParameterRecord(std::int32_t index, std::string display, std::string value)
    : platform::ContainerRecord(display), parameterIndex(index), displayName(std::move(display)), value(std::move(value)) {}

void TParameterRecord::Open() {
  if (ownerDialog != nullptr) ownerDialog->EditParameter(*this);
  if (ownerPage != nullptr) ownerPage->EditRecord(*this);
}

void ShowParameterColumns(platform::Container& container) {
  container.SetView(platform::Container::View::kDetails);
  // The columns hold functions, not texts: each call reads the record's present fields, so an edit
  // needs no copying into the container.
  container.AddColumn({LoadResString(kNameHeading), [](const platform::ContainerRecord& r) { return Row(r).displayName; }, true});
  container.AddColumn({LoadResString(kValueHeading), [](const platform::ContainerRecord& r) { return Row(r).value; }, false});
}

bool TParameterRowOpener::Control(platform::Event& event) {
  if (event.notification != platform::Notification::kEnter || event.id != containerId_ || event.record == nullptr) {
    return false;
  }
  static_cast<TParameterRecord*>(event.record)->Open();
  return true;
}

int StoreChangedParameters(ParameterRecordList& records, NifFile& nifFile) {
  int stored = 0;
  for (TParameterRecord* record = records.First(); record != nullptr; record = records.Next()) {
    const NifParameter* parameter = nifFile.GetParameter(record->parameterIndex);
    // The same condition decides which parameters get a row in the dialog.
    if (parameter == nullptr || parameter->displayGiven == 0) continue;
    // Blanks around the value do not count as a change: " 5 " against a current "5" stores
    // nothing.
    std::string value = platform::Strip(record->value);
    if (nifFile.GetParameterValue(record->parameterIndex) == value) continue;
    nifFile.SetParameterValue(value, record->parameterIndex);
    ++stored;
  }
  return stored;
}
