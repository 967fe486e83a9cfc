// How fast the exchange-file reader loads a big drawing: a generated file of one million mixed
// entities, read by OpenTempFile, beside a baseline that only loads the file and splits it into
// lines. Both report lines per second and the peak resident memory of their own run.
//
// M726_BENCH_ENTITIES sets another number of entities, so that a profiler (callgrind) can run
// the same mix on a smaller drawing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultEntities = 1000000;

int EntityCount() {
  const char* value = std::getenv("M726_BENCH_ENTITIES");
  if (value == nullptr) return kDefaultEntities;
  const int count = std::atoi(value);
  return count > 0 ? count : kDefaultEntities;
}

// The generated exchange file, written once per run and removed at exit.
class BigDrawing {
 public:
  BigDrawing() {
    std::random_device seed;
    folder_ = fs::temp_directory_path() / ("m726-reader-bench-" + std::to_string(seed()));
    fs::create_directories(folder_);
    file_ = folder_ / "JWC_TEMP.TXT";
    Write();
  }
  ~BigDrawing() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::u16string name() const { return platform::U16(file_.string()); }
  long long lines() const { return lines_; }

 private:
  // A header as the host writes it, then entities of every kind in turn, with attribute lines,
  // curves and dimensions among them as in a real drawing.
  void Write() {
    std::ofstream out(file_, std::ios::binary);
    std::string chunk;
    auto line = [&](const std::string& s) {
      chunk += s;
      chunk += "\r\n";
      ++lines_;
      if (chunk.size() > (1 << 20)) {
        out << chunk;
        chunk.clear();
      }
    };
    line("file=C:\\jww\\big drawing.jww");
    line("hk 0");
    line("hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1");
    line("hzs 1189 841");
    line("hcw 2 2.5 3 4 5 6 7 8 9 10");
    line("hrgb 0 255 65280 16711680 0 0 0 0 0");
    std::mt19937 random(726);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    auto num = [&] {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.6f", coordinate(random));
      return std::string(buffer);
    };
    const int entities = EntityCount();
    for (int k = 0; k < entities; ++k) {
      if (k % 50 == 0) {
        line("lg" + std::string(1, "0123456789ABCDEF"[k / 50 % 16]));
        line("ly" + std::string(1, "0123456789ABCDEF"[k / 800 % 16]));
        line("lc" + std::to_string(k / 50 % 9 + 1));
        line("lt1");
        line("lw0");
      }
      switch (k % 10) {
        case 0:
        case 1:
        case 2:
          line(num() + " " + num() + " " + num() + " " + num());
          break;
        case 3:
          line("pl");
          line(num() + " " + num() + " " + num() + " " + num());
          break;
        case 4:
          line("ci " + num() + " " + num() + " 12.5");
          break;
        case 5:
          line("ci " + num() + " " + num() + " 25 0 90 1 0");
          break;
        case 6:
          line("ch " + num() + " " + num() + " 10 0 \"Text line " + std::to_string(k));
          break;
        case 7:
          line("msg");
          line(num() + " " + num() + " " + num() + " " + num());
          line("cs " + num() + " " + num() + " 10 0 \"1234.5");
          break;
        case 8:
          line("pt " + num() + " " + num());
          break;
        case 9:
          line("sl " + num() + " " + num() + " " + num() + " " + num() + " " + num() + " " + num() +
               " " + num() + " " + num());
          break;
      }
    }
    out << chunk;
  }

  fs::path folder_;
  fs::path file_;
  long long lines_ = 0;
};

const BigDrawing& Drawing() {
  static const BigDrawing drawing;
  return drawing;
}

// Linux keeps a resettable high-water mark of the resident set (VmHWM, reset by writing 5 to
// clear_refs), so that each case reports its own peak and not that of the case before it. Where
// that is not available, the process's peak since its start is reported.
void ResetPeakResident() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

double PeakResidentMegabytes() {
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) break;
    }
    std::fclose(f);
    if (kilobytes >= 0) return static_cast<double>(kilobytes) / 1024.0;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes here
}

void Report(benchmark::State& state, long long lines) {
  state.counters["lines_per_s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = PeakResidentMegabytes();
}

// Baseline: load, decode and split into lines, nothing more.
void BM_LoadAndSplitLines(benchmark::State& state) {
  const BigDrawing& drawing = Drawing();
  ResetPeakResident();
  for (auto _ : state) {
    std::vector<std::u16string> lines;
    platform::TextEncoding encoding;
    const bool loaded = platform::LoadTextLines(drawing.name(), lines, encoding);
    if (!loaded) state.SkipWithError("cannot load the generated file");
    benchmark::DoNotOptimize(lines.data());
  }
  Report(state, drawing.lines());
}

// The reader: everything above, then every line split into words and read into the state.
void BM_OpenTempFile(benchmark::State& state) {
  const BigDrawing& drawing = Drawing();
  ResetPeakResident();
  for (auto _ : state) {
    TJGdata jg;
    if (!jg.OpenTempFile(drawing.name())) state.SkipWithError("cannot read the generated file");
    benchmark::DoNotOptimize(jg.EntN);
  }
  Report(state, drawing.lines());
}

BENCHMARK(BM_LoadAndSplitLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenTempFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
