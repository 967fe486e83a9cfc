// The user's own files (a drawing, a picture), saved so that nothing of them is lost: the old
// file stays whole until the new one is complete. The exchange file has its own rule
// (platform/TextFile.h: a file that cannot be written completely is deleted, so that the host
// never reads half an answer); the user's files never follow it.
#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "platform/TextFile.h"

namespace platform {

// Saves the file `fileName` with the bytes that `produce` writes to the stream it is handed, as
// they are made (the stream is buffered; nothing needs to be held whole).
//
// A regular file, or a name that is free: the bytes go to a new file in the same folder, under a
// name of its own for this save (platform/UserFileNames.h), which is flushed to the disk and
// then renamed over the old file (Windows: MoveFileExW with write-through), and the folder is
// flushed. Never truncated in place, so the saved file is a new file: other names that were hard
// links to the old one keep the old text. The new file keeps the old one's mode (Windows:
// attributes), and its owner where the system allows. A symbolic link stays a link: the file
// that it names is the one replaced. A target that is not a regular file (a device, a fifo) is
// written to directly, and never removed. A folder is refused untouched, and so is a file that
// the user may not write ("permission denied"), or that nobody may (POSIX mode without write
// permission, Windows read-only attribute: "it is read-only"), for root and administrators too.
// A file-size limit makes the save fail like a full disk (POSIX: SIGXFSZ is ignored while it
// writes, and put back after).
//
// False on failure, with `reason` set to a sentence that says why and what became of the old
// file ("...; the file is unchanged"), for the caller to put after "cannot write FILE: ". Only
// the new file is removed then. (POSIX: when the folder cannot be flushed after the rename, the
// new file is in place and `reason` says so.)
bool SaveUserFile(const std::u16string& fileName,
                  const std::function<void(std::ostream&)>& produce, std::string& reason);

// SaveUserFile with `lines`, each followed by CR LF, in `encoding` (as SaveTextLines encodes).
bool SaveUserTextLines(const std::u16string& fileName, std::span<const std::u16string> lines,
                       TextEncoding encoding, std::string& reason);

// Whether the two names reach one file, also through links, another spelling of the path or
// (POSIX) a hard link; names of files that do not exist yet are compared as absolute paths.
bool SameFile(const std::u16string& a, const std::u16string& b);

}  // namespace platform
