// Appending a line built in place (exchange/LineBuilder.h) to the output line list: the same
// growth and placement as SendMem, with the line's characters copied once into its entry.
#include <cstddef>

#include "exchange/JwwGaibu.h"

void TJGdata::AppendOutputLine(std::u16string_view line) {
  // t_MemN is public: a negative count set from outside starts the list afresh.
  if (t_MemN < 0) t_MemN = 0;
  t_MemN = t_MemN + 1;
  GrowForCount(t_Mem, t_MemN);
  t_Mem[static_cast<std::size_t>(t_MemN) - 1].assign(line);
}
