// How the window platform splits a whole Windows command line into arguments. Windows hands a
// program one string (GetCommandLineW); this is the splitting that the tool's batch files were
// written against, which differs from the C runtime's (no backslash escapes, quotes anywhere in
// a word). Kept free of operating-system calls so that it is tested on every system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

// The words of `commandLine`, the program name (the first word) included. Every character up to
// U+0020 separates words; a double quote starts a group that runs to the next double quote (or
// the end) and may hold blanks; the quotes themselves are removed, wherever they stand in a
// word. Empty quoted pairs ("") before a word are skipped, and a word that comes out empty (a
// lone quote at the end) ends the list, as the platform counts its parameters.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

}  // namespace platform::detail
