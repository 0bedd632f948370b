#pragma once

#include <string>

// What the adapter and protocol page and its dialogs share across their showings.

// The line of the page's adapter and protocol list that its buttons act on; it outlives
// list refills and is read by the dialogs the page opens.
int& selectedLine();
// 1 while the adapter dialog adds an adapter, 0 while it changes the selected one.
int& adapterDialogAddMode();
// Set by the adapter driver install to the installed NIF's file name, "=" and the network
// type chosen there (1 Ethernet, 2 token ring, 3 other); empty otherwise.
std::string& pendingAdapterType();
// Tests: all three back to their start.
void ResetAdapterDialogGlobals();
