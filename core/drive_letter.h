#pragma once

#include <string>
#include <string_view>

// A drive letter from the host, the command line, the environment or a file names a drive
// only when it is a letter A to Z; a small letter names the same drive. Anything else is
// no drive, and no path or command is built from it.

// The capital letter of the drive, or '\0' for no drive.
char AsDriveLetter(char letter);

// The letter, ":" and the path ("C" and "\CONFIG.SYS" give "C:\CONFIG.SYS"); empty for no
// drive.
std::string OnDrive(char letter, std::string_view path);
