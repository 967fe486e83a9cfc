// Heap counting through a replaced global operator new/delete, and the resident set from /proc.
#include "bench/MemoryCounters.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long long> gLiveBytes{0};
std::atomic<long long> gPeakBytes{0};

// Each block carries its size in front, so that the unsized delete can count it too.
constexpr std::size_t kHeader = 16;

void* CountedAlloc(std::size_t size) {
  // The caller's pointer lies kHeader bytes into the block; 16 rather than sizeof(std::size_t)
  // keeps the 16-byte alignment that malloc gives on common 64-bit platforms.
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  // fetch_add returns the count before the addition, so size is added again: 100 live bytes and a
  // new block of 24 give 124.
  const long long live = gLiveBytes.fetch_add(static_cast<long long>(size)) +
                         static_cast<long long>(size);
  long long peak = gPeakBytes.load();
  // A failed exchange reloads peak, so the loop ends once this thread's value is stored or another
  // thread's is at least as high.
  while (live > peak && !gPeakBytes.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void CountedFree(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - kHeader;
  gLiveBytes.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(block)));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
// The size argument is left unused because the header already holds it.
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace bench {

long long LiveHeapBytes() { return gLiveBytes.load(); }
long long PeakHeapBytes() { return gPeakBytes.load(); }
void RestartPeakHeap() { gPeakBytes.store(gLiveBytes.load()); }

void ResetPeakResident() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    // Linux takes "5" here as the request to reset the peak resident set.
    std::fputs("5", f);
    std::fclose(f);
  }
}

double StatusBytes(const char* field) {
  double bytes = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kilobytes = 0;
    // For "VmRSS" this matches only a line starting with "VmRSS:"; the blank skips the tabs and
    // padding before the number.
    const std::string format = std::string(field) + ": %ld kB";
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::sscanf(line, format.c_str(), &kilobytes) == 1) {
        bytes = static_cast<double>(kilobytes) * 1024.0;
        break;
      }
    }
    std::fclose(f);
  }
  return bytes;
}

int BenchEntityCount() {
  const char* value = std::getenv("M726_BENCH_ENTITIES");
  // atoi gives 0 for text without a leading number, so that falls back to the default just as
  // unset, zero and negative values do.
  const int count = value != nullptr ? std::atoi(value) : 0;
  return count > 0 ? count : 1000000;
}

}  // namespace bench
