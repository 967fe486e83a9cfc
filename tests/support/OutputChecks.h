// Checks of the output side of TJGdata shared by the exchange tests: the output line list as
// UTF-8 text, sequences of calls compared with the whole list they leave, and the start state of
// the attribute output cache.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace testing_support {

// The used part of the output line list (t_MemN lines), each as UTF-8.
std::vector<std::string> OutputLines(const TJGdata& jg);

struct SequenceCase {
  const char* name;
  std::function<void(TJGdata&)> calls;
  std::vector<std::string> expected;
};

// Runs each case on a fresh state: `setUp` (when given), S_Init, then its calls; expects the
// output line list to be exactly the case's lines.
void ExpectSequences(const std::vector<SequenceCase>& cases,
                     const std::function<void(TJGdata&)>& setUp = {});

// Expects the attribute output cache as S_Init leaves it: every must-write flag set and the
// last-written values at the host's start values.
void ExpectAttributeCacheAtStart(TJGdata& jg);

}  // namespace testing_support
