#pragma once

#include <cstdint>
#include <string>

#include "network/cursor_list.h"
#include "platform/container.h"

class TAdapterParametersPage;
class TNifParametersDialog;

// One row of a parameter container: a NIF parameter with the value shown for it, which
// the parameter editor changes and the row's owner stores when it is accepted.
class TParameterRecord : public platform::ContainerRecord {
 public:
  TParameterRecord(std::int32_t index, std::string display, std::string value);

  std::int32_t parameterIndex = 0;   // in its NifFile
  std::string displayName;           // first column
  std::string value;                 // second column
  TAdapterParametersPage* ownerPage = nullptr;
  TNifParametersDialog* ownerDialog = nullptr;

  // The row was opened (Enter or a double click): its owner edits it.
  void Open();
};

// The rows of one parameter container in the order they were made.
class ParameterRecordList : public CursorList<TParameterRecord> {};
