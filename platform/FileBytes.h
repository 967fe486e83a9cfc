// Whole files as bytes: the operating-system half of text files. Each backend's TextFile.cpp
// defines the reading and replacing below; platform/TextFile.cpp builds loading and saving lines
// on them, so that the steps around the system calls (decoding, line rules, what a failed save
// leaves) are written once. The name of a save's temporary file is decided here too, for both
// backends, so that a leftover of one is the same file whichever backend left it.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

// The temporary file of a save of `fileName`: in the same folder, "." + the file's name +
// ".m726-tmp". The folder part ends at the last of `delimiters` ("/" on POSIX; "\\/:" on
// Windows, where "C:name" is a name in the drive's current folder). The name is fixed rather
// than random so that a save cut short by a killed process leaves a file that the next save of
// the same target removes and takes over, instead of one under a name that nobody knows.
std::u16string SaveTemporaryName(std::u16string_view fileName, std::u16string_view delimiters);

// Backend. All the bytes of the file, read on to its end even when it grows meanwhile. False,
// with `bytes` untouched, when the file cannot be opened or read (a folder cannot).
bool ReadFileBytes(const std::u16string& fileName, std::string& bytes);

// Backend. Whether a save may touch `fileName` at all: false for a file that the system
// protects from being replaced and deleted (Windows: read-only), which then stays as it is.
bool MayReplaceFile(const std::u16string& fileName);

// Backend. Writes `bytes` to the temporary file (a leftover of that name is removed first, and
// the file is created anew) and renames it over `fileName`. When the temporary file cannot be
// created or written in full (a folder that the user may not add to, a disk without room for
// two copies), `fileName` itself is truncated and written instead, and left empty when that
// write fails too. True when the whole file is in place; on any failure false, with the
// temporary file removed.
bool ReplaceFileBytes(const std::u16string& fileName, std::string_view bytes);

}  // namespace platform::detail
