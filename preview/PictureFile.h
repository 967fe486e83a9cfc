// Writing a picture to a file, for the tools that save one.
#pragma once

#include <filesystem>
#include <string>

namespace preview {

// Writes `svg` to `file`, replacing it. False, with `error` set to a sentence that names the
// file, when the file cannot be created or not all of it was written; no partial file is left
// behind then.
bool SavePicture(const std::string& svg, const std::filesystem::path& file, std::string& error);

}  // namespace preview
