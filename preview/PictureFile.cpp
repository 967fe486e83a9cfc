// Saving the picture; one that could not be written whole is removed, so that nobody opens half
// a drawing and takes it for the whole.
#include "preview/PictureFile.h"

#include <fstream>
#include <system_error>

#include "preview/SvgPicture.h"

namespace preview {

bool SavePicture(const TJGdata& drawing, const std::filesystem::path& file, std::string& error,
                 size_t* leftOut) {
  const std::string name = reinterpret_cast<const char*>(file.u8string().c_str());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  if (!stream) {
    error = "cannot create the picture file " + name;
    return false;
  }
  const size_t left = WriteSvg(drawing, stream);
  if (leftOut != nullptr) *leftOut = left;
  stream.close();
  if (!stream) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    error = "cannot write the whole picture file " + name;
    return false;
  }
  return true;
}

}  // namespace preview
