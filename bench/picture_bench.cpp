// The whole work of m726view on the generated drawing of one million mixed entities
// (tests/support/GeneratedDrawing.h, seed 726, in code page 932 as the host writes it) against
// loading the same file alone. At the end the program prints two ratios:
//
//   time    OpenTempFile + SavePicture (the SVG written to a file as it is made), against
//           OpenTempFile alone;
//   memory  the peak of live heap bytes over the whole view work, against the live heap bytes of
//           the loaded drawing (measured right after OpenTempFile).
//
// The two cases run in turn, iteration by iteration, so that both meet the same load; the time
// ratio compares the fastest iteration of each in processor time of this process (wall time is
// printed beside it). Memory is measured in a fresh run of this program that does the view work
// once: heap bytes are counted by a replaced global operator new/delete; the peak resident set
// (VmHWM) is printed beside it. The picture's size and element count are printed too.
//
// M726_BENCH_ENTITIES sets another number of entities.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "bench/MemoryCounters.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "preview/PictureFile.h"
#include "tests/support/GeneratedDrawing.h"


namespace {

namespace fs = std::filesystem;

constexpr double kMegabyte = 1024.0 * 1024.0;

// The drawing's file, written once, and the picture's file; both removed at exit.
class Drawing {
 public:
  Drawing() {
    folder_ = fs::temp_directory_path() /
              ("m726-picture-bench-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder_);
    const std::string bytes =
        platform::Utf16ToAnsi(
            platform::U16(generated_drawing::Writer(726).Text(bench::BenchEntityCount())));
    if (std::FILE* f = std::fopen(input().c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    fileBytes_ = bytes.size();
  }
  ~Drawing() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string input() const { return (folder_ / "JWC_TEMP.TXT").string(); }
  std::string picture() const { return (folder_ / "drawing.svg").string(); }
  std::size_t fileBytes() const { return fileBytes_; }

 private:
  fs::path folder_;
  std::size_t fileBytes_ = 0;
};

const Drawing& TheDrawing() {
  static const Drawing drawing;
  return drawing;
}

struct Times {
  double wall = 0;
  double cpu = 0;
};

std::map<std::string, Times>& Fastest() {
  static std::map<std::string, Times> fastest;
  return fastest;
}

class Stopwatch {
 public:
  Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(std::clock()) {}
  void Record(const char* name) const {
    const Times t{
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
        static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC};
    auto [it, fresh] = Fastest().emplace(name, t);
    if (!fresh) {
      it->second.wall = std::min(it->second.wall, t.wall);
      it->second.cpu = std::min(it->second.cpu, t.cpu);
    }
  }

 private:
  std::chrono::steady_clock::time_point wall_;
  std::clock_t cpu_;
};

// What m726view does with -o: load the exchange file, write its picture to a file.
bool ViewWork(const std::string& input, const std::string& picture) {
  TJGdata jg;
  if (!jg.OpenTempFile(platform::U16(input))) return false;
  std::string error;
  return preview::SavePicture(jg, fs::path(picture), error);
}

void BM_LoadAndView(benchmark::State& state) {
  const Drawing& d = TheDrawing();
  const String name = platform::U16(d.input());
  for (auto _ : state) {
    {
      Stopwatch watch;
      TJGdata jg;
      jg.OpenTempFile(name);
      benchmark::DoNotOptimize(jg.EntN);
      watch.Record("load");
    }
    {
      Stopwatch watch;
      if (!ViewWork(d.input(), d.picture())) state.SkipWithError("the picture was not written");
      watch.Record("view");
    }
  }
}

BENCHMARK(BM_LoadAndView)->Unit(benchmark::kMillisecond)->Iterations(5);

// The child: the view work once, printing the live heap of the loaded drawing, the peak of live
// heap over the whole work and the peak resident set above the start, in bytes.
int MeasureMemoryChild(const char* input, const char* picture) {
  const double residentBefore = bench::StatusBytes("VmRSS");
  bench::ResetPeakResident();
  const long long liveBefore = bench::LiveHeapBytes();
  bench::RestartPeakHeap();
  long long loaded = 0;
  {
    TJGdata jg;
    if (!jg.OpenTempFile(platform::U16(input))) return 1;
    loaded = bench::LiveHeapBytes() - liveBefore;
    std::string error;
    if (!preview::SavePicture(jg, fs::path(picture), error)) return 1;
  }
  const long long peak = bench::PeakHeapBytes() - liveBefore;
  std::printf("%lld %lld %.0f\n", loaded, peak, bench::StatusBytes("VmHWM") - residentBefore);
  return 0;
}

void MeasureMemory() {
  std::error_code ec;
  const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec) return;
  const std::string command = "'" + self + "' --measure-memory '" + TheDrawing().input() +
                              "' '" + TheDrawing().picture() + "'";
  std::FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return;
  double loaded = 0, peak = 0, resident = 0;
  if (std::fscanf(child, "%lf %lf %lf", &loaded, &peak, &resident) == 3 && loaded > 0) {
    std::printf("memory   peak heap %.1f MB against the loaded drawing's %.1f MB: %.2fx"
                " (target <= 1.5x); peak resident set %.1f MB: %.2fx\n",
                peak / kMegabyte, loaded / kMegabyte, peak / loaded, resident / kMegabyte,
                resident / loaded);
  }
  pclose(child);
}

// The picture's size and its number of elements (each "<" that opens one).
void DescribePicture() {
  std::FILE* f = std::fopen(TheDrawing().picture().c_str(), "rb");
  if (f == nullptr) return;
  long long bytes = 0, elements = 0;
  char buffer[1 << 16];
  int previous = 0;
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
    for (std::size_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (previous == '<' && c != '/' && c != '?') ++elements;
      previous = c;
    }
    bytes += static_cast<long long>(n);
  }
  std::fclose(f);
  std::printf("picture  %.1f MB, %lld elements\n", static_cast<double>(bytes) / kMegabyte,
              elements);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--measure-memory") {
    return MeasureMemoryChild(argv[2], argv[3]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("drawing: %d entities, %.1f MB in code page 932\n", bench::BenchEntityCount(),
              static_cast<double>(TheDrawing().fileBytes()) / kMegabyte);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  const auto& fastest = Fastest();
  if (fastest.contains("load") && fastest.contains("view")) {
    const Times view = fastest.at("view"), load = fastest.at("load");
    std::printf("time     processor %6.3f s against loading alone %6.3f s: %.2fx (target <= 3.0x);"
                " wall %6.3f s against %6.3f s: %.2fx\n",
                view.cpu, load.cpu, view.cpu / load.cpu, view.wall, load.wall,
                view.wall / load.wall);
  }
  DescribePicture();
  MeasureMemory();
  return 0;
}
