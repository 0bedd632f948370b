#pragma once

class AdapterNifCatalogue;
class NifFile;
class TDialogBase;

namespace platform {
class ListBox;
class Window;
}  // namespace platform

// The dialogs that the adapter and protocol page's buttons open and that are built in
// files of their own. Each opener creates its dialog over the configuration window
// (parent: the window's parent; owner: the window), centres it, shows it modally and
// destroys it; the dialog's effect is on the binding model.

// Binds a protocol to the adapter of the page list's selected line.
void OpenAddProtocolDialog(platform::Window& treeWindow, platform::ListBox& pageList);
// Edits the parameters of an adapter's or a protocol's NIF.
void OpenNifParametersDialog(platform::Window& treeWindow, NifFile& nif);
// Moves the protocol of the page list's selected line to another logical adapter number.
void OpenLogicalAdapterDialog(platform::Window& treeWindow, platform::ListBox& pageList);
// Over the adapter dialog: installs an adapter driver from a directory into the catalogue
// and the dialog's list of titles; 1 when one was installed and its title is selected.
int OpenDriverSourceDialog(TDialogBase& adapterDialog, platform::ListBox& titles, AdapterNifCatalogue& catalogue);
