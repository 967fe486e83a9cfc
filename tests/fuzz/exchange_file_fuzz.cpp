// Arbitrary bytes as a whole exchange file: the first byte picks the byte-order mark put in front
// (none, UTF-8, UTF-16 LE, UTF-16 BE) so that every decoder is reached; the rest is the file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/fuzz/StateInvariants.h"

namespace {

const std::string& ScratchFile() {
  static const std::string name =
      "/tmp/m726-fuzz-exchange-" + std::to_string(static_cast<long>(getpid())) + ".txt";
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kMarks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  std::string bytes = kMarks[data[0] % 4];
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);

  FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  TJGdata jg;
  const bool read = jg.OpenTempFile(platform::U16(ScratchFile()));
  if (!read) {
    // Nothing of a file that could not be decoded may reach the state.
    const TJGdata fresh;
    fuzz_support::Expect(jg.EntN == 0 && !jg.MojiCode && jg.Jikukaku == fresh.Jikukaku &&
                             jg.CurLGrp == fresh.CurLGrp && jg.CurCol == fresh.CurCol &&
                             jg.IPointN == 0 && jg.ZumenFile.empty() && !jg.Zusun,
                         "failed read changed the state");
  }
  fuzz_support::CheckState(jg, true);
  std::remove(ScratchFile().c_str());
  return 0;
}
