#pragma once

#include <functional>

// The stand-in's side of a program's run: the machine description is read before anything
// else, so a fault of it is told with its file and line before any window; the window
// system may choose the terminal for the user's steps; and a run that no driver can take
// ends with a message saying how to give it one. A run that dies by a signal leaves no
// temporary file of a write behind (death_signals.h).
namespace platform {

inline constexpr int kMachineFaultExitCode = 78;
inline constexpr int kNoDriverExitCode = 70;

// Runs `program` and returns its exit code; kMachineFaultExitCode with "FILE:LINE: what is
// wrong" on standard error when the machine description, or the resource library it names,
// cannot be used. A run in which a
// window waits while neither VELMORAD_SCRIPT is set nor standard input and output are
// terminals ends with kNoDriverExitCode.
int RunHostProgram(const std::function<int()>& program);

// Ends the process at once with `exitCode`, past the program's own handlers: what was
// written to the standard streams goes out, and the writes under way leave no temporary
// file behind.
[[noreturn]] void EndProgramAtOnce(int exitCode);

}  // namespace platform
