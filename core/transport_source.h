#pragma once

#include <atomic>
#include <string>

// Where the installed transport's configuration is read from. The initialisation sets both
// before it starts the transport's jobs; the loading job turns the source drive to the CD
// drive when the PROTOCOL.INI it reads holds no adapter section.

// The PROTOCOL.INI read from the installed transport ("X:\ZOVCOM\PROTOCOL.INI"); empty
// when none was read.
std::string& protocolIniPath();
// The drive the NIF files are taken from: the installed transport's drive when its
// PROTOCOL.INI was read, else the CD drive. 0 until the initialisation sets it.
std::atomic<char>& sourceDrive();
// Tests: both back to their start.
void ResetTransportSource();
