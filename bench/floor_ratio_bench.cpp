// The write-back path and the reader against their floors, side by side in one run, on the
// generated drawing of one million mixed entities (tests/support/GeneratedDrawing.h, seed 726,
// in code page 932 as the host writes it). At the end the program prints three ratios:
//
//   writer  S_Init + S_EntAll + SaveTempFile, against formatting every number of the same
//           entities with std::to_chars (15 significant digits), joining the lines and saving
//           the bytes through the same platform call (temporary file, fsync, rename);
//   reader  OpenTempFile, against reading the file, widening it to UTF-16, splitting it at line
//           ends and parsing every number with std::from_chars;
//   memory  the peak of live heap bytes while OpenTempFile runs, against the records' own size
//           (count x record size of the order list and every entity list, plus the heap bytes
//           of their texts).
//
// Each case runs its floor and the real work in turn, iteration by iteration, so that both meet
// the same load; the ratios compare the fastest iteration of each, in processor time of this
// process (user and system; a machine shared with other builds disturbs it far less than wall
// time, which is printed beside it). Memory is measured in a fresh run of this program that only
// loads the drawing: heap bytes are counted by a replaced global operator new/delete (every
// allocation of the library, file bytes and decoded text included, at the size asked for, so
// reserved but unused capacity counts as well); the peak resident set above the start (VmHWM,
// reset first) is printed beside it. S_EntAllp over 20000 and 200000 curve groups shows that
// its time grows linearly.
//
// M726_BENCH_ENTITIES sets another number of entities (for a profiler run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exchange/EntKind.h"
#include "bench/MemoryCounters.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/FileBytes.h"
#include "tests/support/GeneratedDrawing.h"


namespace {

namespace fs = std::filesystem;

// The drawing's file, written once and removed at exit.
class Drawing {
 public:
  Drawing() {
    folder_ = fs::temp_directory_path() /
              ("m726-floor-bench-" + std::to_string(std::chrono::steady_clock::now()
                                                         .time_since_epoch()
                                                         .count()));
    fs::create_directories(folder_);
    const std::string bytes =
        platform::Utf16ToAnsi(
            platform::U16(generated_drawing::Writer(726).Text(bench::BenchEntityCount())));
    std::FILE* f = std::fopen(input().c_str(), "wb");
    if (f != nullptr) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    fileBytes_ = bytes.size();
  }
  ~Drawing() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  std::string input() const { return (folder_ / "host.txt").string(); }
  std::string output(const char* name) const { return (folder_ / name).string(); }
  std::size_t fileBytes() const { return fileBytes_; }

 private:
  fs::path folder_;
  std::size_t fileBytes_ = 0;
};

const Drawing& TheDrawing() {
  static const Drawing drawing;
  return drawing;
}

// The fastest iteration of each case, by name, for the ratios at the end: wall time, and the
// processor time of this process (user and system), which a machine shared with other work
// disturbs far less.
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

// ---- Records' own size ---------------------------------------------------------------------

std::size_t TextHeapBytes(const String& s) {
  // Texts up to the small-string capacity live inside the record.
  return s.capacity() > String().capacity() ? (s.capacity() + 1) * sizeof(char16_t) : 0;
}

template <class T>
std::size_t ListBytes(const std::vector<T>&, int count) {
  return static_cast<std::size_t>(std::max(count, 0)) * sizeof(T);
}

std::size_t RecordBytes(const TJGdata& jg) {
  std::size_t bytes = ListBytes(jg.EntNo, jg.EntN) + ListBytes(jg.EntLine, jg.EntLineN) +
                      ListBytes(jg.EntCirc, jg.EntCircN) + ListBytes(jg.EntArc, jg.EntArcN) +
                      ListBytes(jg.EntText, jg.EntTextN) + ListBytes(jg.EntPnt, jg.EntPntN) +
                      ListBytes(jg.EntMark, jg.EntMarkN) + ListBytes(jg.EntDim, jg.EntDimN) +
                      ListBytes(jg.EntBlk, jg.EntBlkN) + ListBytes(jg.EntSld2, jg.EntSld2N) +
                      ListBytes(jg.EntSld3, jg.EntSld3N) + ListBytes(jg.EntSld4, jg.EntSld4N) +
                      ListBytes(jg.EntSldC, jg.EntSldCN) + ListBytes(jg.EntSldE, jg.EntSldEN) +
                      ListBytes(jg.EntSldO, jg.EntSldON) + ListBytes(jg.EntSldG, jg.EntSldGN);
  for (int k = 0; k < jg.EntTextN; ++k) {
    bytes += TextHeapBytes(jg.EntText[k].st) + TextHeapBytes(jg.EntText[k].fo);
  }
  for (int k = 0; k < jg.EntDimN; ++k) {
    bytes += TextHeapBytes(jg.EntDim[k].txt.st) + TextHeapBytes(jg.EntDim[k].txt.fo);
  }
  for (int k = 0; k < jg.EntBlkN; ++k) bytes += TextHeapBytes(jg.EntBlk[k].nam);
  return bytes;
}

double gRecordMegabytes = 0;
double gPeakHeapMegabytes = 0;

constexpr double kMegabyte = 1024.0 * 1024.0;

// ---- Reader --------------------------------------------------------------------------------

// The floor of loading: the file's bytes, widened to UTF-16 in one buffer, split at line ends,
// every word that starts like a number parsed with from_chars (narrowed into a small buffer,
// since from_chars reads char only).
void ReaderFloor(const String& name) {
  {
    Stopwatch watch;
    std::string bytes;
    platform::detail::ReadFileBytes(name, bytes);
    std::u16string text(bytes.begin(), bytes.end());
    bytes = std::string();
    double sum = 0;
    long long lines = 0;
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p != end) {
      const char16_t* lineEnd = std::find(p, end, u'\n');
      ++lines;
      while (p != lineEnd) {
        while (p != lineEnd && (*p == u' ' || *p == u'\r')) ++p;
        const char16_t* word = p;
        while (p != lineEnd && *p != u' ' && *p != u'\r') ++p;
        const std::size_t length = static_cast<std::size_t>(p - word);
        if (length == 0 || length > 40) continue;
        const char16_t first = word[0];
        if (!(first == u'-' || first == u'.' || (first >= u'0' && first <= u'9'))) continue;
        char narrow[40];
        for (std::size_t k = 0; k < length; ++k) narrow[k] = static_cast<char>(word[k]);
        double v = 0;
        std::from_chars(narrow, narrow + length, v);
        sum += v;
      }
      if (p != end) ++p;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(lines);
    watch.Record("reader floor");
  }
}

// The floor and the reader in turn, so that both meet the same load of a shared machine.
void BM_Reader(benchmark::State& state) {
  const String name = platform::U16(TheDrawing().input());
  for (auto _ : state) {
    ReaderFloor(name);
    TJGdata jg;
    Stopwatch watch;
    jg.OpenTempFile(name);
    watch.Record("reader");
    state.counters["entities"] = jg.EntN;
  }
}

// The memory of loading, measured in a fresh process (this program started again with
// --measure-memory FILE), so that nothing that an earlier case freed and the allocator kept
// can hide or inflate the peak. The child prints its peak of live heap bytes, its peak resident
// set above what it had before loading, and the records' own size, all in bytes.
int MeasureMemoryChild(const char* file) {
  const double residentBefore = bench::StatusBytes("VmRSS") / kMegabyte;
  bench::ResetPeakResident();
  const long long liveBefore = bench::LiveHeapBytes();
  bench::RestartPeakHeap();
  TJGdata jg;
  jg.OpenTempFile(platform::U16(file));
  const long long peakHeap = bench::PeakHeapBytes() - liveBefore;
  const double peakResident = bench::StatusBytes("VmHWM") / kMegabyte - residentBefore;
  std::printf("%lld %.0f %zu\n", peakHeap, peakResident * kMegabyte, RecordBytes(jg));
  return 0;
}

double gPeakResidentMegabytes = 0;

void MeasureMemory() {
  std::error_code ec;
  const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
  if (ec) return;
  const std::string command = "'" + self + "' --measure-memory '" + TheDrawing().input() + "'";
  std::FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return;
  double heap = 0, resident = 0, records = 0;
  if (std::fscanf(child, "%lf %lf %lf", &heap, &resident, &records) == 3) {
    gPeakHeapMegabytes = heap / kMegabyte;
    gPeakResidentMegabytes = resident / kMegabyte;
    gRecordMegabytes = records / kMegabyte;
  }
  pclose(child);
}

// ---- Writer --------------------------------------------------------------------------------

TJGdata& Loaded() {
  static TJGdata* jg = [] {
    auto* loaded = new TJGdata;
    loaded->OpenTempFile(platform::U16(TheDrawing().input()));
    return loaded;
  }();
  return *jg;
}

// The floor of writing back: every entity's numbers in order, each with to_chars at 15
// significant digits, its key in front, lines joined with CR LF in one buffer, and the same
// number of attribute lines as the real answer, then the bytes saved as SaveTempFile saves them.
class FloorWriter {
 public:
  explicit FloorWriter(std::string& out) : out_(out) {}
  void Key(const char* key) { out_ += key; }
  void Number(double v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v,
                                      std::chars_format::general, 15);
    out_ += ' ';
    out_.append(buffer, result.ptr);
  }
  void End() { out_ += "\r\n"; }

 private:
  std::string& out_;
};

void WriteFloorEntity(const TJGdata& jg, const TJwwEntNo& e, FloorWriter& w) {
  const auto at = [](const auto& list, int no) -> const auto& {
    return list[static_cast<std::size_t>(no)];
  };
  switch (static_cast<TJwwEntKind>(e.yn)) {
    case TJwwEntKind::Line: {
      const TJwwEntLine& r = at(jg.EntLine, e.no);
      for (double v : {r.x1, r.y1, r.x2, r.y2}) w.Number(v);
      break;
    }
    case TJwwEntKind::Circle: {
      const TJwwEntCircle& r = at(jg.EntCirc, e.no);
      w.Key("ci");
      for (double v : {r.cx, r.cy, r.cr}) w.Number(v);
      break;
    }
    case TJwwEntKind::Arc: {
      const TJwwEntArc& r = at(jg.EntArc, e.no);
      w.Key("ci");
      for (double v : {r.cx, r.cy, r.cr, r.sa, r.ea, r.he, r.ka}) w.Number(v);
      break;
    }
    case TJwwEntKind::Text: {
      const TJwwEntText& r = at(jg.EntText, e.no);
      w.Key("ch");
      for (double v : {r.x1, r.y1, r.x2, r.y2}) w.Number(v);
      w.Key(" \"");
      for (char16_t c : r.st) w.Key(c < 0x80 ? std::string(1, static_cast<char>(c)).c_str() : "?");
      break;
    }
    case TJwwEntKind::Point: {
      const TJwwEntPnt& r = at(jg.EntPnt, e.no);
      w.Key("pt");
      for (double v : {r.px, r.py}) w.Number(v);
      break;
    }
    case TJwwEntKind::Mark: {
      const TJwwEntMark& r = at(jg.EntMark, e.no);
      w.Key("pt");
      for (double v : {r.px, r.py, r.bai, r.ang, static_cast<double>(r.cod)}) w.Number(v);
      break;
    }
    case TJwwEntKind::Dimension: {
      const TJwwEntDim& r = at(jg.EntDim, e.no);
      w.Key("msg\r\n");
      for (double v : {r.lin.x1, r.lin.y1, r.lin.x2, r.lin.y2}) w.Number(v);
      w.Key("\r\ncs");
      for (double v : {r.txt.x1, r.txt.y1, r.txt.x2, r.txt.y2}) w.Number(v);
      break;
    }
    case TJwwEntKind::Solid2: {
      const TJwwEntSld2& r = at(jg.EntSld2, e.no);
      w.Key("sl");
      for (double v : {r.x1, r.y1, r.x2, r.y2}) w.Number(v);
      break;
    }
    case TJwwEntKind::Solid3: {
      const TJwwEntSld3& r = at(jg.EntSld3, e.no);
      w.Key("sl");
      for (double v : {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3}) w.Number(v);
      break;
    }
    case TJwwEntKind::Solid4: {
      const TJwwEntSld4& r = at(jg.EntSld4, e.no);
      w.Key("sl");
      for (double v : {r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4}) w.Number(v);
      break;
    }
    case TJwwEntKind::SolidC: {
      const TJwwEntSldC& r = at(jg.EntSldC, e.no);
      w.Key("sc");
      for (double v : {r.cx, r.cy, r.cr, r.he, r.ka, r.sa, r.da}) w.Number(v);
      w.Number(r.fl);
      break;
    }
    default:
      break;
  }
  w.End();
}

int AttributeLineCount() {
  static const int count = [] {
    TJGdata& jg = Loaded();
    jg.StopJwwGaibu();
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    int attributes = 0;
    for (int k = 0; k < jg.t_MemN; ++k) {
      const String& line = jg.t_Mem[static_cast<std::size_t>(k)];
      if (line.size() <= 6 && line != u"msg" && line != u"pl" && line != u"#") ++attributes;
    }
    jg.StopJwwGaibu();
    return attributes;
  }();
  return count;
}

void WriterFloor(const TJGdata& jg, int attributes, const String& name) {
  {
    Stopwatch watch;
    std::string out;
    FloorWriter w(out);
    for (int i = 0; i < jg.EntN; ++i) WriteFloorEntity(jg, jg.EntNo[static_cast<std::size_t>(i)], w);
    for (int k = 0; k < attributes; ++k) out += "lc1\r\n";
    platform::detail::ReplaceFileBytes(name, out);
    watch.Record("writer floor");
  }
}

// The floor and the write-back in turn, so that both meet the same load of a shared machine.
void WriteBack(benchmark::State& state, bool curves, const char* caseName) {
  TJGdata& jg = Loaded();
  const int attributes = AttributeLineCount();
  const String name = platform::U16(TheDrawing().output("JWC_TEMP.TXT"));
  const String floorName = platform::U16(TheDrawing().output("floor.txt"));
  for (auto _ : state) {
    WriterFloor(jg, attributes, floorName);
    {
      Stopwatch watch;
      jg.S_Init();
      if (curves) {
        jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
      } else {
        jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
      }
      jg.SaveTempFile(name);
      watch.Record(caseName);
    }
    state.PauseTiming();
    state.counters["lines"] = jg.t_MemN;
    jg.StopJwwGaibu();
    state.ResumeTiming();
  }
}

void BM_EntAllSave(benchmark::State& state) { WriteBack(state, false, "writer"); }
void BM_EntAllpSave(benchmark::State& state) { WriteBack(state, true, "writer S_EntAllp"); }

// S_EntAllp over curve groups of two lines each whose second lines all come after every first
// line: a rescan of the order list per curve number would make this quadratic.
void BM_EntAllpCurveGroups(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  TJGdata jg;
  for (int g = 0; g < groups; ++g) jg.A_Line(0, g, 1, g);
  for (int g = 0; g < groups; ++g) jg.A_Line(1, g, 2, g);
  for (int g = 0; g < groups; ++g) {
    jg.EntLine[static_cast<std::size_t>(g)].CrvNo = g + 1;
    jg.EntLine[static_cast<std::size_t>(groups + g)].CrvNo = g + 1;
  }
  const std::string name = "curve groups " + std::to_string(groups);
  for (auto _ : state) {
    {
      Stopwatch watch;
      jg.S_Init();
      jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
      watch.Record(name.c_str());
    }
    state.PauseTiming();
    jg.StopJwwGaibu();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_Reader)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_EntAllSave)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_EntAllpSave)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_EntAllpCurveGroups)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void PrintRatio(const char* what, const char* real, const char* floor, double limit) {
  const auto& fastest = Fastest();
  if (!fastest.contains(real) || !fastest.contains(floor)) return;
  const Times r = fastest.at(real);
  const Times f = fastest.at(floor);
  std::printf("%-8s processor %6.3f s against its floor %6.3f s: %.2fx (target <= %.1fx);"
              " wall %6.3f s against %6.3f s: %.2fx\n",
              what, r.cpu, f.cpu, r.cpu / f.cpu, limit, r.wall, f.wall, r.wall / f.wall);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--measure-memory") return MeasureMemoryChild(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::printf("drawing: %d entities, %.1f MB in code page 932\n", bench::BenchEntityCount(),
              static_cast<double>(TheDrawing().fileBytes()) / kMegabyte);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n");
  PrintRatio("writer", "writer", "writer floor", 2.0);
  PrintRatio("reader", "reader", "reader floor", 1.5);
  const auto& fastest = Fastest();
  if (fastest.contains("curve groups 20000") && fastest.contains("curve groups 200000")) {
    const double small = fastest.at("curve groups 20000").cpu;
    const double large = fastest.at("curve groups 200000").cpu;
    std::printf("S_EntAllp curve groups: 20000 in %.3f s, 200000 in %.3f s: %.1fx the time for"
                " 10x the groups (linear: 10x)\n",
                small, large, large / small);
  }
  MeasureMemory();
  if (gRecordMegabytes > 0) {
    std::printf("memory   peak heap %.1f MB against records of %.1f MB: %.2fx (target <= 1.5x);"
                " peak resident set %.1f MB: %.2fx\n",
                gPeakHeapMegabytes, gRecordMegabytes, gPeakHeapMegabytes / gRecordMegabytes,
                gPeakResidentMegabytes, gPeakResidentMegabytes / gRecordMegabytes);
  }
  PrintRatio("S_EntAllp", "writer S_EntAllp", "writer floor", 2.0);
  return 0;
}
