/*
 * Function-local statics hold the three shared values, so each is built on its first use,
 * whichever caller comes first.
 */
#include "ui/adapters/adapter_dialog_globals.h"

int& selectedLine() {
  static int line = 0;
  return line;
}

int& adapterDialogAddMode() {
  static int addMode = 0;
  return addMode;
}

std::string& pendingAdapterType() {
  static std::string type;
  return type;
}

void ResetAdapterDialogGlobals() {
  selectedLine() = 0;
  adapterDialogAddMode() = 0;
  pendingAdapterType().clear();
}
