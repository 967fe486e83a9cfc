// The command batch files that "/C" writes: which drawing command a command letter chooses, and
// the lines of each command's batch file (a fixed head, then the prompts and the start line).
#pragma once

#include <vector>

#include "common/MyFunc.h"

// Drawing commands by number, as the batch files' mode switches "/R1".."/R5" count them.
enum DrawCommandNumber { kCmdLine = 1, kCmdCircle = 2, kCmdArc = 3, kCmdMark = 4, kCmdText = 5 };

// The command for an upper-cased command letter: "C", "A", "P", "T" choose circle, arc, point
// mark and text; every other text is the line command.
int CommandNumberOfLetter(const String& letter);

// The ten head lines followed by the tail of command n (1..5); any other n gives the head only.
std::vector<String> CommandBatchLines(int n);
