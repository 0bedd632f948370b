#pragma once

// The program's entry: the second install pass ("/PASS2" as the first argument) or the
// normal run with its dialogs and install steps. Returns the process's exit code.
int VelmoradMain(int argumentCount, char** arguments);

// The configuration dialogs shown in front of the drive window; `owner` is the background
// window. 1 when the configuration window ended with OK, 0 when the user backed out of
// the product selection.
class TBackgroundWindow;
int RunAdvancePath(TBackgroundWindow& owner);

// The configuration wizard in place of the configuration dialogs ("/FASTPATH"): 0 when its
// pages were completed, 1 when the user backed out of its first page.
int RunFastPath(TBackgroundWindow& owner);
// The on-line books that a configuration made by the wizard installs, on the configuration
// drive.
void SetFastPathDefaults();

// The warning that the installed PROTOCOL.INI could not be read (read status 536: not
// opened, 537: not processed; any other status above 0 gives an empty message), in a box
// owned by the background window. False when the user chose Cancel.
bool ConfirmProtocolIniStatus(int readStatus);
