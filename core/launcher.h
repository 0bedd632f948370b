#pragma once

#include <cstddef>
#include <string>

// Starting the installation's sibling programs, and small checks used everywhere.

// Starts the program as a background, minimised child session with a termination queue of
// that name, waits for its end and returns its result code (16 bits). When the queue cannot
// be created or the session cannot be started, the host's error code (16 bits) instead.
// The queue is closed on every return. The arguments are one text, split into words as the
// host command line does.
int RunAndWait(const std::string& program, const std::string& title, const std::string& arguments,
               const std::string& queueName);

// Independent sessions, not waited for (foreground, respectively background); true when
// the session was started.
bool StartSession(const std::string& program, const std::string& title, const std::string& arguments);
bool StartBackgroundSession(const std::string& program, const std::string& title, const std::string& arguments);

// Runs the program in this session and waits: the start error or its exit code (16 bits).
// The argument block is the program name, then the argument texts, each ended by a zero
// byte, the block ended by a second zero byte.
int ExecuteProgram(const std::string& program, const std::string& argumentBlock);

// True when the host can tell the path's standard information.
bool FileExists(const std::string& path);

// 1-based position of part in text, both upper-cased; 0 when absent or when part is empty.
std::size_t IndexOfIgnoringCase(const std::string& text, const std::string& part);

// The whole text against the pattern, case ignored: "*" any run (also none), "?" one character.
bool MatchWildcard(const std::string& text, const std::string& pattern);

