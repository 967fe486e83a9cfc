// The name of the new file that a save of a user's file writes before it takes the old file's
// place. Each save has a name of its own, so that two saves of one file at once never write into
// one new file, and a name that fits beside the longest name the folder takes.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

// Letters and digits, drawn anew on each call from the system's source of randomness, so that
// two processes (or two saves in one) do not pick the same tag.
std::u16string NewTemporaryTag();

// The name (without folder) of the new file for a save of the file named `name`:
// "." + name + "." + tag + ".m726-tmp", or, when `shortForm` (that name is longer than the
// folder takes), "." + tag + ".m726-tmp", which fits wherever the user's name itself does not
// exceed the system's limit by much.
std::u16string TemporaryLeafName(std::u16string_view name, std::u16string_view tag, bool shortForm);

// How many names a save tries before it gives up on making its new file.
inline constexpr int kTemporaryNameTries = 100;

}  // namespace platform::detail
