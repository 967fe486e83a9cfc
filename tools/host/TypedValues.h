// The values that the user types at the host's prompts: first those given on the stand-in's
// command line, one per prompt in order across the whole chain of batch files, then, when
// standard input is a terminal, whatever the user types there.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace host {

class TypedValues {
 public:
  // `askTerminal`: read further values as lines from `in` once the given ones are used up.
  TypedValues(std::vector<std::string> given, bool askTerminal, std::istream& in,
              std::ostream& out);

  // Shows the prompt (UTF-8) on `out` and gives the value typed for it, shown after the
  // prompt as the user sees it. No value when none is left (the user cancelled): the prompt
  // is shown with a note that nothing was typed.
  std::optional<std::string> Ask(const std::string& prompt);

  // How many of the given values were used.
  std::size_t used() const { return next_; }

 private:
  std::vector<std::string> given_;
  std::size_t next_ = 0;
  bool askTerminal_;
  std::istream& in_;
  std::ostream& out_;
};

}  // namespace host
