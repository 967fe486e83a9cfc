// Cost of curves as the drawing grows: a transform that appends one curve after another
// (A_BeginCurve, two lines, A_EndCurve), and S_EntAllp writing such a drawing back, one polyline
// per curve. Each runs at 10k, 20k and 40k curves; a cost in proportion to the drawing grows
// four times from the first to the last, where looking at every stored line per curve, or
// counting through every curve number up to the highest, grows sixteen times. The last case
// writes back a single line of a very large curve number, which must cost no more than any
// other single line. S_EntAllInPlace writes curves whose numbers fall or rise along the order
// list, at 50k, 100k and 200k curves.
#include <benchmark/benchmark.h>

#include <climits>

#include "exchange/JwwGaibu.h"

namespace {

// `curves` curves of two lines each, each opened by A_BeginCurve, with a circle now and then;
// without `asCurves` the same lines and circles as single lines.
void AppendCurves(TJGdata& jg, int curves, bool asCurves = true) {
  for (int c = 0; c < curves; ++c) {
    if (asCurves) jg.A_BeginCurve();
    jg.A_Line(0, c, 1, c);
    jg.A_Line(1, c, 1, c + 1);
    if (asCurves) jg.A_EndCurve();
    if (c % 8 == 0) jg.A_Circle(0, c, 1);
  }
}

// Writes the drawing back with `writeBack` (S_EntAllp or S_EntAllInPlace) once per iteration,
// each time from an empty answer.
void WriteBackEachIteration(benchmark::State& state, TJGdata& jg,
                            void (TJGdata::*writeBack)(int, int, int, int, int, int, int, int)) {
  for (auto _ : state) {
    jg.StopJwwGaibu();
    jg.S_Init();
    (jg.*writeBack)(-1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(jg.t_MemN);
  }
}

void BM_AppendCurves(benchmark::State& state) {
  const int curves = static_cast<int>(state.range(0));
  // One state for all iterations: DataInit empties its lists but keeps their storage, so what is
  // measured is the appending, not the system's handing out of fresh memory.
  TJGdata jg;
  for (auto _ : state) {
    jg.DataInit();
    AppendCurves(jg, curves);
    benchmark::DoNotOptimize(jg.EntLineN);
  }
  state.SetComplexityN(curves);
  state.SetItemsProcessed(state.iterations() * curves);
}
BENCHMARK(BM_AppendCurves)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same appends without curves: the floor, the cost of the lists themselves.
void BM_AppendSingleLines(benchmark::State& state) {
  const int curves = static_cast<int>(state.range(0));
  TJGdata jg;
  for (auto _ : state) {
    jg.DataInit();
    AppendCurves(jg, curves, false);
    benchmark::DoNotOptimize(jg.EntLineN);
  }
  state.SetComplexityN(curves);
  state.SetItemsProcessed(state.iterations() * curves);
}
BENCHMARK(BM_AppendSingleLines)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_EntAllpAppendedCurves(benchmark::State& state) {
  const int curves = static_cast<int>(state.range(0));
  TJGdata jg;
  AppendCurves(jg, curves);
  WriteBackEachIteration(state, jg, &TJGdata::S_EntAllp);
  state.SetComplexityN(curves);
  state.SetItemsProcessed(state.iterations() * curves);
}
BENCHMARK(BM_EntAllpAppendedCurves)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The curve numbers of the drawing spread out: curve c carries the number c times `spread`, so
// the highest number grows with the drawing times the spread, while the curves stay as many.
void BM_EntAllpSpreadCurveNumbers(benchmark::State& state) {
  const int curves = static_cast<int>(state.range(0));
  constexpr int kSpread = 50000;  // 40k curves reach 2,000,000,000, just below INT_MAX
  TJGdata jg;
  AppendCurves(jg, curves);
  for (int i = 0; i < jg.EntLineN; ++i) {
    TJwwEntLine& l = jg.EntLine[static_cast<size_t>(i)];
    l.CrvNo = (i / 2 + 1) * kSpread;
  }
  WriteBackEachIteration(state, jg, &TJGdata::S_EntAllp);
  state.SetComplexityN(curves);
  state.SetItemsProcessed(state.iterations() * curves);
}
BENCHMARK(BM_EntAllpSpreadCurveNumbers)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The write-back in place of curves met out of order: the curve numbers fall along the order
// list (the first curve met carries the highest number), with a circle now and then between
// them. Each group is written once, where its first line stands; a cost in proportion to the
// drawing grows four times from the first size to the last, and sixteen times where remembering
// the groups already written costs a step per group written before.
void BM_EntAllInPlaceFallingCurveNumbers(benchmark::State& state) {
  const int curves = static_cast<int>(state.range(0));
  TJGdata jg;
  AppendCurves(jg, curves);
  for (int i = 0; i < jg.EntLineN; ++i) {
    jg.EntLine[static_cast<size_t>(i)].CrvNo = curves - i / 2;
  }
  WriteBackEachIteration(state, jg, &TJGdata::S_EntAllInPlace);
  state.SetComplexityN(curves);
  state.SetItemsProcessed(state.iterations() * curves);
}
BENCHMARK(BM_EntAllInPlaceFallingCurveNumbers)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same drawing with the numbers rising along the order list: the floor of the case above.
void BM_EntAllInPlaceRisingCurveNumbers(benchmark::State& state) {
  const int curves = static_cast<int>(state.range(0));
  TJGdata jg;
  AppendCurves(jg, curves);
  for (int i = 0; i < jg.EntLineN; ++i) {
    jg.EntLine[static_cast<size_t>(i)].CrvNo = i / 2 + 1;
  }
  WriteBackEachIteration(state, jg, &TJGdata::S_EntAllInPlace);
  state.SetComplexityN(curves);
  state.SetItemsProcessed(state.iterations() * curves);
}
BENCHMARK(BM_EntAllInPlaceRisingCurveNumbers)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_EntAllpOneLineOfALargeCurveNumber(benchmark::State& state) {
  TJGdata jg;
  jg.A_Line(0, 0, 1, 1);
  jg.EntLine[0].CrvNo = INT_MAX - 1;
  WriteBackEachIteration(state, jg, &TJGdata::S_EntAllp);
}
BENCHMARK(BM_EntAllpOneLineOfALargeCurveNumber)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
