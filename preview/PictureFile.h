// Writing a picture to a file, for the tools that save one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "exchange/JwwGaibu.h"

namespace preview {

// Writes the picture of `drawing` (WriteSvg) to `file` as it is made, replacing the file. False,
// with `error` set to a sentence that names the file, when the file cannot be created or not
// all of it was written; no partial file is left behind then. `leftOut`, when given, receives
// the number of entities that WriteSvg left out for values that no picture holds.
bool SavePicture(const TJGdata& drawing, const std::filesystem::path& file, std::string& error,
                 size_t* leftOut = nullptr);

}  // namespace preview
