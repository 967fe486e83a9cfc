// Where the host puts the exchange file for a transform: JWC_TEMP.TXT in the folder of the
// program that it started.
#pragma once

#include "common/MyFunc.h"

namespace jwwgaibu {

// The full name of JWC_TEMP.TXT beside the running program (its folder, the platform's
// delimiter, the name). Just the name when the program's own file name is unknown.
String ExchangeFileBesideProgram();

}  // namespace jwwgaibu
