// The geometry of a whole drawing against loading it: the generated drawing of one million mixed
// entities (tests/support/GeneratedDrawing.h, seed 726) is loaded from memory by OpenTempText,
// then moved, turned, scaled and mirrored as a whole (jwwgaibu::Move, Rotate, Scale, Mirror) and
// measured (jwwgaibu::Extent). At the end the program prints two ratios, each against loading:
//
//   transform  the slowest of the four whole-drawing transforms   (aim: at most 0.5)
//   extent     the drawing's extent                                (aim: at most 0.2)
//
// The ratios compare the fastest iteration of each case in processor time of this process
// (std::clock), which a machine shared with other work disturbs less than wall time.
//
// M726_BENCH_ENTITIES sets another number of entities.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <string>

#include "exchange/Geometry.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/GeneratedDrawing.h"

namespace {

int EntityCount() {
  const char* value = std::getenv("M726_BENCH_ENTITIES");
  const int count = value == nullptr ? 0 : std::atoi(value);
  return count > 0 ? count : 1000000;
}

const std::string& DrawingBytes() {
  static const std::string bytes =
      "\xEF\xBB\xBF" + generated_drawing::Writer(726).Text(EntityCount());
  return bytes;
}

TJGdata& Loaded() {
  static TJGdata* jg = [] {
    auto* state = new TJGdata;
    state->OpenTempText(DrawingBytes());
    return state;
  }();
  return *jg;
}

std::map<std::string, double>& Fastest() {
  static std::map<std::string, double> fastest;
  return fastest;
}

// Runs `work` once per iteration and keeps the fastest iteration's processor seconds.
template <class Work>
void Measure(benchmark::State& state, const std::string& name, Work work) {
  double best = std::numeric_limits<double>::infinity();
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    work();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.SetIterationTime(seconds);
    best = std::min(best, seconds);
  }
  double& kept = Fastest()[name];
  kept = kept == 0.0 ? best : std::min(kept, best);
}

void BM_Load(benchmark::State& state) {
  const std::string& bytes = DrawingBytes();
  Measure(state, "load", [&] {
    TJGdata jg;
    jg.OpenTempText(bytes);
    benchmark::DoNotOptimize(jg.EntN);
  });
}

void BM_Move(benchmark::State& state) {
  TJGdata& jg = Loaded();
  Measure(state, "move", [&] { jwwgaibu::Move(jg, 1.5, -2.5); });
}

void BM_Rotate(benchmark::State& state) {
  TJGdata& jg = Loaded();
  Measure(state, "rotate", [&] { jwwgaibu::Rotate(jg, 100, 200, 30); });
}

void BM_Scale(benchmark::State& state) {
  TJGdata& jg = Loaded();
  Measure(state, "scale", [&] { jwwgaibu::Scale(jg, 100, 200, 1.25); });
}

void BM_Mirror(benchmark::State& state) {
  TJGdata& jg = Loaded();
  Measure(state, "mirror", [&] { jwwgaibu::Mirror(jg, 0, 0, 3, 1); });
}

void BM_Extent(benchmark::State& state) {
  const TJGdata& jg = Loaded();
  Measure(state, "extent", [&] {
    const jwwgaibu::Box box = jwwgaibu::Extent(jg);
    benchmark::DoNotOptimize(box.x1);
  });
}

}  // namespace

BENCHMARK(BM_Load)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Move)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Rotate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Scale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Mirror)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Extent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& f = Fastest();
  if (f["load"] <= 0.0) return 0;
  const double transform = std::max({f["move"], f["rotate"], f["scale"], f["mirror"]});
  std::printf("entities %d, load %.3f s (processor time, fastest iteration)\n", EntityCount(),
              f["load"]);
  std::printf("transform ratio %.3f (slowest of move %.3f, rotate %.3f, scale %.3f, mirror %.3f s; aim <= 0.5)\n",
              transform / f["load"], f["move"], f["rotate"], f["scale"], f["mirror"]);
  std::printf("extent ratio %.3f (%.3f s; aim <= 0.2)\n", f["extent"] / f["load"], f["extent"]);
  return 0;
}
