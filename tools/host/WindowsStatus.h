// What the exit status of a Windows program that crashed means, in words: a crash leaves an
// exception code (0xC0000005 and the like) as the status, which alone tells a transform writer
// little. Plain code, so that every build can say it (and test it).
#pragma once

#include <string>

namespace host {

// "0xC0000135, a DLL it needs is missing (...)" for the codes a transform most often ends with;
// "0xC0001234" alone for others.
std::string WindowsStatusText(unsigned long long status);

}  // namespace host
