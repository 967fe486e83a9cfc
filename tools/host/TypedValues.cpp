// Prompting for typed values.
#include "tools/host/TypedValues.h"

#include <istream>
#include <ostream>
#include <utility>

namespace host {

// Ask serves given_ in order through next_, which used() also reports, before it turns to in_.
// Both streams are held by reference, so they must outlive the object.
TypedValues::TypedValues(std::vector<std::string> given, bool askTerminal, std::istream& in,
                         std::ostream& out)
    : given_(std::move(given)), askTerminal_(askTerminal), in_(in), out_(out) {}

std::optional<std::string> TypedValues::Ask(const std::string& prompt) {
  out_ << "  " << prompt << " > ";
  if (next_ < given_.size()) {
    const std::string& value = given_[next_++];
    out_ << value << "\n";
    return value;
  }
  if (askTerminal_) {
    out_.flush();
    std::string line;
    if (std::getline(in_, line)) {
      // getline drops only the \n, so a \r\n ending leaves \r behind. An empty line still counts
      // as a value.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    out_ << "\n";
  }
  out_ << "(nothing typed: cancelled)\n";
  return std::nullopt;
}

}  // namespace host
