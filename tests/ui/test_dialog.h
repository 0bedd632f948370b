#pragma once

#include <initializer_list>
#include <string>

#include "platform/resources.h"

// A dialog template made in the test, without the resource library: the controls in the
// order given, stacked from the bottom, each a tab stop.
struct TestControl {
  int id = 0;
  platform::ControlKind kind = platform::ControlKind::kStaticText;
  bool group = false;  // begins a group (radio buttons)
};

inline platform::DialogTemplate TestDialog(int id, std::initializer_list<TestControl> controls) {
  platform::DialogTemplate dialog;
  dialog.id = id;
  dialog.title = "Test " + std::to_string(id);
  dialog.rect = {0, 0, 300, 40 + 20 * static_cast<int>(controls.size())};
  for (const TestControl& wanted : controls) {
    platform::ControlTemplate control;
    control.id = wanted.id;
    control.kind = wanted.kind;
    control.rect = {10, 10 + 20 * static_cast<int>(dialog.controls.size()), 100, 18};
    control.group = wanted.group;
    control.tabStop = true;
    dialog.controls.push_back(control);
  }
  return dialog;
}
