// Speed of writing stored entities back: a drawing of one million entities is loaded from an
// exchange file, written back whole with S_EntAll and saved, beside a baseline that only writes
// the same bytes to the same kind of file. A third case writes many curve groups with
// S_EntAllp, where a rescan of the order list per curve number would be quadratic.
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"

namespace {

constexpr int kEntities = 1000000;

// A scratch folder that lives as long as the program.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "m726-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

ScratchDir& Scratch() {
  static ScratchDir dir;
  return dir;
}

// A host file of `n` entities: lines, circles, arcs, texts, points and solids, with a change of
// layer or colour now and then, as a real drawing has.
const std::string& HostFile(int n) {
  static std::string name;
  if (!name.empty()) return name;
  name = Scratch().file("host.txt");
  std::ofstream out(name, std::ios::binary);
  out << "hk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw1\r\ncn1\r\n";
  for (int i = 0; i < n; ++i) {
    if (i % 50 == 0)
      out << "ly"
          << "0123456789ABCDEF"[(i / 50) % 16] << "\r\nlc" << 1 + i % 9 << "\r\n";
    const double x = i * 0.5;
    switch (i % 6) {
      case 0:
        out << x << " 0 " << x + 10 << " 12.25\r\n";
        break;
      case 1:
        out << "ci " << x << " 5 3.5\r\n";
        break;
      case 2:
        out << "ci " << x << " 5 3.5 0 90 1 0\r\n";
        break;
      case 3:
        out << "ch " << x << " 0 10 0 \"text " << i << "\r\n";
        break;
      case 4:
        out << "pt " << x << " 7\r\n";
        break;
      default:
        out << "sl " << x << " 0 " << x + 1 << " 0 " << x + 1 << " 1\r\n";
        break;
    }
  }
  return name;
}

void BM_LoadEntAllSave(benchmark::State& state) {
  const String in = platform::U16(HostFile(kEntities));
  const String out = platform::U16(Scratch().file("JWC_TEMP.TXT"));
  for (auto _ : state) {
    TJGdata jg;
    jg.OpenTempFile(in);
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    jg.SaveTempFile(out);
    state.counters["lines"] = jg.t_MemN;
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_LoadEntAllSave)->Unit(benchmark::kMillisecond);

// S_EntAll alone on the loaded drawing: the part of the case above that is this library's own
// re-emission, without reading and writing the file.
void BM_EntAllOnly(benchmark::State& state) {
  TJGdata jg;
  jg.OpenTempFile(platform::U16(HostFile(kEntities)));
  for (auto _ : state) {
    jg.StopJwwGaibu();
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(jg.t_MemN);
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_EntAllOnly)->Unit(benchmark::kMillisecond);

// The same bytes that the case above saves, written in one go: the floor for its file part.
void BM_WriteSameBytes(benchmark::State& state) {
  {
    TJGdata jg;
    jg.OpenTempFile(platform::U16(HostFile(kEntities)));
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    jg.SaveTempFile(platform::U16(Scratch().file("JWC_TEMP.TXT")));
  }
  std::ifstream in(Scratch().file("JWC_TEMP.TXT"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string name = Scratch().file("baseline.txt");
  for (auto _ : state) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (f == nullptr) {
      state.SkipWithError("cannot write the baseline file");
      break;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

// Curve groups of two lines each whose second lines all come after every first line.
void BM_EntAllpCurveGroups(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  TJGdata jg;
  for (int g = 0; g < groups; ++g) jg.A_Line(0, g, 1, g);
  for (int g = 0; g < groups; ++g) jg.A_Line(1, g, 2, g);
  for (int g = 0; g < groups; ++g) {
    jg.EntLine[static_cast<size_t>(g)].CrvNo = g + 1;
    jg.EntLine[static_cast<size_t>(groups + g)].CrvNo = g + 1;
  }
  for (auto _ : state) {
    jg.StopJwwGaibu();
    jg.S_Init();
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(jg.t_MemN);
  }
  state.SetItemsProcessed(state.iterations() * 2 * groups);
}
BENCHMARK(BM_EntAllpCurveGroups)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
