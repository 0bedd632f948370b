#pragma once

#include <optional>
#include <string>
#include <vector>

// Whole-file reads into one text shared by the process, the title found in it, and the
// names of the files that match a pattern. Each call replaces what the last one left.

// The text of the file read last (empty before the first read).
std::string& sharedTextBuffer();
// The names found by the last FindMatchingFiles that found any.
std::vector<std::string>& matchingFileNames();
// Tests: both back to empty.
void ResetNifTextBuffers();

// 0, or the host's status of the failing step; on success sharedTextBuffer() holds the
// whole file. A failed read keeps the previous text.
int ReadFileIntoBuffer(const std::string& path);
// The same read, to learn whether the file can be opened: the open status, else 0.
int CacheProtocolIniText(const std::string& path);
// Upper-cases the shared text and takes the title of its first "TITLE" line; nullopt
// when it holds none. The title ends at a line end or a double quote.
std::optional<std::string> ExtractTitleFromBuffer();
// The files (not folders) matching the pattern, in ascending order of their names; their
// count. Every match is kept, whatever its length or number.
int FindMatchingFiles(const std::string& pattern);
