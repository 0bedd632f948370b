#pragma once

#include <string>

// Where the NIF files of the running configuration lie: the installed transport's
// directories when it is being configured, else the CD's, and the tables directories of
// the configuration drive. A drive that is no letter gives no directory (empty); a small
// letter names the same drive as its capital.
struct NifDirectories {
  bool transportConfigured = false;
  char transportDrive = 0;
  char cdDrive = 0;
  char configDrive = 0;
  // The drive the NIF files of the run are taken from (the protocol catalogue's).
  char sourceDrive = 0;

  // "X:\ZOVCOM\MACS\" or "X:\HNE\NIFS\MACS\".
  std::string AdapterDirectory() const;
  // "X:\ZOVCOM\PROTOCOL\" or "X:\HNE\NIFS\PROTOCOL\", X the transport or CD drive.
  std::string ProtocolDirectory() const;
  // The same on `sourceDrive`.
  std::string SourceProtocolDirectory() const;
  // "X:\ZOVINST\TABLES\ZOVCOM\MACS" and "...\PROTOCOL" on the configuration drive,
  // without a final backslash.
  std::string TablesAdapterDirectory() const;
  std::string TablesProtocolDirectory() const;
  // The transport drive when it is being configured, else the CD drive.
  char NifDrive() const { return transportConfigured ? transportDrive : cdDrive; }
};

// The directories of this run, from the machine object and the configuration object.
NifDirectories CurrentNifDirectories();

// True for a name that names a file within a directory: not empty, no drive, no path.
bool IsPlainFileName(const std::string& name);
