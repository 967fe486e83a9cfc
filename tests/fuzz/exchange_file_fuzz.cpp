// Arbitrary bytes as a whole exchange file: the first byte picks the byte-order mark put in front
// (none, UTF-8, UTF-16 LE, UTF-16 BE) so that every decoder is reached; the rest is the file.
// The bytes are read from memory, the way a file holding them is read, so no input touches the
// disk.
#include <cstdint>
#include <string>

#include "exchange/JwwGaibu.h"
#include "tests/fuzz/StateInvariants.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  std::string bytes = kMarks[data[0] % 4];
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);

  TJGdata jg;
  const bool read = jg.OpenTempText(bytes);
  if (!read) {
    // Nothing of a file that could not be decoded may reach the state.
    const TJGdata fresh;
    fuzz_support::Expect(jg.EntN == 0 && !jg.MojiCode && jg.Jikukaku == fresh.Jikukaku &&
                             jg.CurLGrp == fresh.CurLGrp && jg.CurCol == fresh.CurCol &&
                             jg.IPointN == 0 && jg.ZumenFile.empty() && !jg.Zusun,
                         "failed read changed the state");
  }
  fuzz_support::CheckState(jg, true);
  return 0;
}
