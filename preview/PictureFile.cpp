// Saving the picture as the user's other files are saved: a picture that could not be written
// whole leaves the one before it as it was (platform/UserFile.h).
#include "preview/PictureFile.h"

#include "platform/Encoding.h"
#include "platform/UserFile.h"
#include "preview/SvgPicture.h"

namespace preview {

bool SavePicture(const TJGdata& drawing, const std::filesystem::path& file, std::string& error,
                 size_t* leftOut) {
  const std::string name = reinterpret_cast<const char*>(file.u8string().c_str());
  std::string reason;
  if (platform::SaveUserFile(
          platform::U16(name),
          [&drawing, leftOut](std::ostream& out) {
            const size_t left = WriteSvg(drawing, out);
            if (leftOut != nullptr) *leftOut = left;
          },
          reason)) {
    return true;
  }
  error = "cannot write the picture file " + name + ": " + reason;
  return false;
}

}  // namespace preview
