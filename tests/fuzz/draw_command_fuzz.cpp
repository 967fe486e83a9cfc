// Arbitrary typed values through the drawing commands. The input is split at LF into fields:
// two exchange-file lines that set up the drawing (the axis angle with "hk", the current
// attributes with "lg", "lc", ...), the last point as the settings file would give it (x, y),
// then the command-line arguments, the mode switch first, as raw argv bytes. After each command
// the state keeps its invariants, the output holds only the lines the drawing commands write
// (attribute lines, at most one shape, a response line last for a known mode), and the last
// point is finite and is left unchanged by a rejection.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Unit1.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "tests/fuzz/StateInvariants.h"

namespace {

using fuzz_support::Expect;

std::vector<std::string> Fields(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      fields.emplace_back();
    } else {
      fields.back().push_back(static_cast<char>(data[i]));
    }
  }
  return fields;
}

String Decoded(const std::string& bytes) {
  String text;
  if (!platform::Utf8ToUtf16(bytes, text)) {
    for (unsigned char c : bytes) text.push_back(c);
  }
  return text;
}

// Hands the fields from `first` on to the platform as the program's argv would reach it; a
// NUL ends an argument there as it does in a real argv.
void SetArguments(const std::vector<std::string>& fields, size_t first) {
  std::vector<std::string> argv = {"m726"};
  for (size_t i = first; i < fields.size(); ++i) argv.push_back(fields[i]);
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  platform::InitCommandLine(static_cast<int>(argv.size()), pointers.data());
}

bool IsModeSwitch(const String& s) {
  return s == u"/R1" || s == u"/R2" || s == u"/R3" || s == u"/R4" || s == u"/R5";
}

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The words of a line after its key, split at single spaces.
std::vector<std::u16string_view> Values(std::u16string_view rest) {
  std::vector<std::u16string_view> values;
  size_t start = 0;
  while (start <= rest.size()) {
    const size_t end = rest.find(u' ', start);
    values.push_back(rest.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return values;
}

// A number as FloatToText or IntToText writes it: finite, so never INF or NAN, and read back
// to the same kind of value.
bool IsWrittenNumber(std::u16string_view word) {
  if (word.empty()) return false;
  for (char16_t c : word) {
    if (!((c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == u'E')) return false;
  }
  return true;
}

bool AllNumbers(std::u16string_view rest, size_t count) {
  const std::vector<std::u16string_view> values = Values(rest);
  if (values.size() != count) return false;
  for (std::u16string_view v : values) {
    if (!IsWrittenNumber(v)) return false;
  }
  return true;
}

bool IsAttributeLine(std::u16string_view line) {
  for (std::u16string_view key : {u"lg", u"ly", u"lc", u"lt", u"lw"}) {
    if (!StartsWith(line, key) || line.size() == key.size()) continue;
    std::u16string_view value = line.substr(key.size());
    bool ok = true;
    for (char16_t c : value) {
      const bool hex = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
      ok = ok && (hex || c == u'-');
    }
    if (ok) return true;
  }
  return false;
}

// The shape lines of the five modes: a keyless line, a circle or arc, a point or point mark, a
// text (whose own words follow its double quote, anything allowed).
bool IsShapeLine(std::u16string_view line) {
  if (AllNumbers(line, 4)) return true;
  if (StartsWith(line, u"ci ")) {
    return AllNumbers(line.substr(3), 3) || AllNumbers(line.substr(3), 7);
  }
  if (StartsWith(line, u"pt ")) {
    return AllNumbers(line.substr(3), 2) || AllNumbers(line.substr(3), 5);
  }
  if (StartsWith(line, u"ch ")) {
    const size_t quote = line.find(u" \"");
    return quote != std::u16string_view::npos && AllNumbers(line.substr(3, quote - 3), 4);
  }
  return false;
}

// Whether the shape line holds a value that is not finite (written as INF or NAN); a text's own
// words after its double quote are not values.
bool HasNonFiniteValue(std::u16string_view line) {
  line = line.substr(0, line.find(u" \""));
  return line.find(u"INF") != std::u16string_view::npos ||
         line.find(u"NAN") != std::u16string_view::npos;
}

void CheckOutput(const TJGdata& jg, bool knownMode) {
  const int n = jg.t_MemN;
  int i = 0;
  while (i < n && IsAttributeLine(jg.t_Mem[i])) ++i;
  Expect(i <= 5, "more attribute lines than the five current attributes");
  if (!knownMode) {
    Expect(i == n, "an unknown mode wrote more than the attribute lines");
    return;
  }
  Expect(n >= 1, "a drawing command wrote no response line");
  const String& response = jg.t_Mem[n - 1];
  if (response == u"hr") {
    Expect(n - 1 == i + 1 && IsShapeLine(jg.t_Mem[i]), "an accepted command without its shape");
    Expect(!HasNonFiniteValue(jg.t_Mem[i]), "a shape with a value beyond the double range");
  } else {
    Expect(response == u"h/m726.bat", "the last line is no response line");
    Expect(n - 1 == i, "a rejected command wrote a shape");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::vector<std::string> fields = Fields(data, size);
  fields.resize(std::max<size_t>(fields.size(), 4));

  static TForm1* form = new TForm1;  // built once: a window is costly and holds no run state
  form->JG = std::make_unique<TJGdata>();
  TJGdata& jg = *form->JG;
  TJGdataTestAccess::ReadTempLine(jg, Decoded(fields[0]));
  TJGdataTestAccess::ReadTempLine(jg, Decoded(fields[1]));
  jg.S_Init();
  // The settings file gives the last point through StrToFloatZero.
  form->LastPx = StrToFloatZero(Decoded(fields[2]));
  form->LastPy = StrToFloatZero(Decoded(fields[3]));
  const double lastX = form->LastPx;
  const double lastY = form->LastPy;
  SetArguments(fields, 4);

  form->RunDrawCommand();

  fuzz_support::CheckState(jg, false);
  const std::vector<String>& args = platform::CommandLineArguments();
  const bool knownMode = !args.empty() && IsModeSwitch(args[0]);
  CheckOutput(jg, knownMode);
  Expect(std::isfinite(form->LastPx) && std::isfinite(form->LastPy), "last point not finite");
  const bool accepted = knownMode && jg.t_Mem[jg.t_MemN - 1] == u"hr";
  if (!accepted) {
    Expect(form->LastPx == lastX && form->LastPy == lastY, "a rejection moved the last point");
  }
  form->JG.reset();
  return 0;
}
