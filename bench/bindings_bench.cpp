// The Python package against C++ on the same work, in one run: a generated drawing of one
// million mixed entities (tests/support/GeneratedDrawing.h, seed 726) loaded, mirrored, written
// back and saved; and every line's four coordinates read. The C++ side calls the library
// directly; the Python side (bench/bindings_bench.py, run by the interpreter found at configure
// time, through the build's shared library) times the same work inside its own process. Each
// side's fastest iteration in processor time is compared (the build machine is shared, so wall
// time says little); the ratios are printed at the end. "columns" is the Python side summing
// each coordinate's column (RecordList.column) against the same C++ loop.
//
// Not run by the tests. Build: cmake --build build --target bindings_bench
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "exchange/WriteBack.h"
#include "platform/Encoding.h"
#include "tests/support/GeneratedDrawing.h"

namespace {

namespace fs = std::filesystem;
constexpr int kEntities = 1000000;
constexpr int kIterations = 3;

// The drawing's file in a folder of its own, removed at exit.
class Drawing {
 public:
  Drawing() {
    folder_ = fs::temp_directory_path() /
              ("m726-bindings-bench-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder_);
    const std::string text = "\xEF\xBB\xBF" + generated_drawing::Writer(726).Text(kEntities);
    std::ofstream(file(), std::ios::binary).write(text.data(), static_cast<long>(text.size()));
  }
  ~Drawing() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string file() const { return (folder_ / "drawing.txt").string(); }
  std::string folder() const { return folder_.string(); }

 private:
  fs::path folder_;
};

Drawing& TheDrawing() {
  static Drawing drawing;
  return drawing;
}

std::map<std::string, double> fastest;  // case -> fastest iteration, seconds

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Record(const std::string& name, double seconds) {
  auto [it, added] = fastest.emplace(name, seconds);
  if (!added && seconds < it->second) it->second = seconds;
}

void CxxMirror(benchmark::State& state) {
  const String in = platform::U16(TheDrawing().file());
  const String out = platform::U16(TheDrawing().folder() + "/cxx-answer.txt");
  for (auto _ : state) {
    const double start = ProcessSeconds();
    TJGdata jg;
    jg.OpenTempFile(in);
    jwwgaibu::Mirror(jg, 0, 0, 0, 1);
    if (jwwgaibu::WriteBackDrawing(jg)) jg.SendMem(u"hr");
    jg.SaveTempFile(out);
    Record("mirror C++", ProcessSeconds() - start);
  }
}

void CxxCoordinates(benchmark::State& state) {
  TJGdata jg;
  jg.OpenTempFile(platform::U16(TheDrawing().file()));
  for (auto _ : state) {
    const double start = ProcessSeconds();
    double s = 0.0;
    for (int i = 0; i < jg.EntLineN; ++i) {
      const TJwwEntLine& r = jg.EntLine[static_cast<size_t>(i)];
      s += r.x1 + r.y1 + r.x2 + r.y2;
    }
    benchmark::DoNotOptimize(s);
    Record("coordinates C++", ProcessSeconds() - start);
  }
}

// One run of the Python side, which reports its own fastest iterations.
void Python(benchmark::State& state) {
  for (auto _ : state) {
    const std::string command = std::string("JWWGAIBU_LIBRARY='") + M726_BENCH_LIBRARY +
                                "' PYTHONPATH='" + M726_SOURCE_DIR + "/python' '" +
                                M726_BENCH_PYTHON + "' '" + M726_SOURCE_DIR +
                                "/bench/bindings_bench.py' '" + TheDrawing().file() + "' '" +
                                TheDrawing().folder() + "' " + std::to_string(kIterations);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
      state.SkipWithError("cannot run the Python side");
      return;
    }
    char name[64];
    double seconds = 0;
    while (std::fscanf(pipe, "%63s %lf", name, &seconds) == 2) {
      Record(std::string(name) + " Python", seconds);
    }
    if (pclose(pipe) != 0) state.SkipWithError("the Python side failed");
  }
}

BENCHMARK(CxxMirror)->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(CxxCoordinates)->Iterations(kIterations)->Unit(benchmark::kMillisecond);
BENCHMARK(Python)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nfastest iterations, %d entities (seconds):\n", kEntities);
  for (const auto& [name, seconds] : fastest) std::printf("  %-18s %.4f\n", name.c_str(), seconds);
  for (const char* work : {"mirror", "coordinates", "columns"}) {
    const auto py = fastest.find(std::string(work) + " Python");
    const auto cxx = fastest.find(std::string(work) == "mirror" ? "mirror C++" : "coordinates C++");
    if (py != fastest.end() && cxx != fastest.end() && cxx->second > 0) {
      std::printf("%-12s Python / C++ = %.2f\n", work, py->second / cxx->second);
    }
  }
  return 0;
}
