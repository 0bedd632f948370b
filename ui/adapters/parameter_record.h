#pragma once

#include <cstdint>
#include <string>

#include "network/cursor_list.h"
#include "platform/container.h"
#include "platform/event_handler.h"

class NifFile;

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

// Opens a row of the parameter container `containerId` when it is opened (Enter or a double
// click).
class TParameterRowOpener : public platform::ControlHandler {
 public:
  explicit TParameterRowOpener(int containerId) : containerId_(containerId) {}

 protected:
  bool Control(platform::Event& event) override;

 private:
  int containerId_;
};

// Shows `container` in details view with the parameter name and value columns.
void ShowParameterColumns(platform::Container& container);

// Every row whose value, stripped, differs from its parameter's current one stores it
// into the NIF; the number of values stored.
int StoreChangedParameters(ParameterRecordList& records, NifFile& nifFile);
