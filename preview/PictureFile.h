// Writing a picture to a file, for the tools that save one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "exchange/JwwGaibu.h"

namespace preview {

// Writes the picture of `drawing` (WriteSvg) to `file` as it is made, replacing the file as the
// user's files are replaced (platform/UserFile.h: a new file renamed over the old one; a device
// is written to). False, with `error` set to a sentence that names the file and says what
// became of the old one, when not all of it could be written; the old file is unchanged then.
// `leftOut`, when given, receives the number of entities that WriteSvg left out for values
// that no picture holds.
bool SavePicture(const TJGdata& drawing, const std::filesystem::path& file, std::string& error,
                 size_t* leftOut = nullptr);

}  // namespace preview
