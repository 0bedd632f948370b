#include "ui/adapters/parameter_record.h"

#include <utility>

#include "ui/adapters/nif_parameters_dialog.h"

TParameterRecord::TParameterRecord(std::int32_t index, std::string display, std::string value)
    : platform::ContainerRecord(display), parameterIndex(index), displayName(std::move(display)), value(std::move(value)) {}

void TParameterRecord::Open() {
  if (ownerDialog != nullptr) ownerDialog->EditParameter(*this);
}
