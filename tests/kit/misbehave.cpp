// A transform that goes wrong, for the tests of m726host.exe under Wine: "crash" dies of an
// access violation, "hang" never ends, "silent" ends well without writing an answer. Each of
// them leaves JWC_TEMP.TXT as the host wrote it.
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Not inlined, and read through a volatile pointer, so that the compiler keeps the bad write.
[[gnu::noinline]] void WriteThrough(int* volatile* where) { **where = 1; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::strcmp(argv[1], "crash") == 0) {
    int* volatile nowhere = nullptr;
    WriteThrough(&nowhere);
    return 3;
  }
  if (std::strcmp(argv[1], "hang") == 0) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  return std::strcmp(argv[1], "silent") == 0 ? 0 : 2;
}
