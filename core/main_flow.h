#pragma once

// The program's entry: the second install pass ("/PASS2" as the first argument) or the
// normal run with its dialogs and install steps. Returns the process's exit code.
int VelmoradMain(int argumentCount, char** arguments);

// The configuration dialogs shown in front of the drive window; `owner` is the background
// window. 1 when the configuration window ended with OK, 0 when the user backed out of
// the product selection.
class TBackgroundWindow;
int RunAdvancePath(TBackgroundWindow& owner);
