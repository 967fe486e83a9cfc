// A transform writer's smallest program against the installed JwwGaibu: append two entities,
// write them back, save the exchange file in the folder given as the argument and read it
// again, through the views and the walk, and draw its picture. Exits 0 and prints "ok" and the
// library's version when everything came back as written.
#include <cstdio>
#include <iterator>
#include <string>

#include "common/MyFunc.h"
#include "exchange/EntKind.h"
#include "exchange/EntViews.h"
#include "exchange/EntWalk.h"
#include "exchange/ExchangeKeys.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGaibuVersion.h"
#include "platform/Encoding.h"
#include "preview/SvgPicture.h"

namespace {

int Fail(const char* what) {
  std::printf("failed: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("no folder given");
  const String file = platform::U16(std::string(argv[1]) + "/JWC_TEMP.TXT");

  TJGdata out;
  out.S_Init();
  out.A_Col(3, 0);
  out.A_Line(0, 0, 10, 0);
  out.A_Circle(5, 5, 2.5);
  out.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  out.SendMem(u"hr");
  if (out.t_MemN < 3 || out.t_Mem[static_cast<size_t>(out.t_MemN) - 1] != u"hr") {
    return Fail("output lines");
  }
  if (!out.SaveTempFile(file)) return Fail("SaveTempFile");

  TJGdata in;
  if (!in.OpenTempFile(file)) return Fail("OpenTempFile");
  if (in.EntN != 2 || in.EntLineN != 1 || in.EntCircN != 1) return Fail("entities read back");
  if (in.EntLine[0].x2 != 10 || in.EntCirc[0].cr != 2.5 || in.EntLine[0].att.Col != 3) {
    return Fail("entity values");
  }
  if (FloatToText(in.EntCirc[0].cr) != u"2.5") return Fail("FloatToText");
  if (jwwgaibu::Lines(in).size() != 1 || jwwgaibu::Circles(in)[0].cr != 2.5) return Fail("views");
  int kinds = 0;
  jwwgaibu::ForEachEntity(in, [&](TJwwEntKind kind, const auto&) {
    kinds = kinds * 100 + static_cast<int>(kind);
  });
  if (kinds != 102) return Fail("walk");
  // The picture: a whole SVG document, and one that shows what the drawing holds.
  const std::string svg = preview::DrawingToSvg(in);
  TJGdata empty;
  if (svg.find("<svg") == std::string::npos || svg.find("</svg>") == std::string::npos ||
      svg == preview::DrawingToSvg(empty)) {
    return Fail("picture");
  }
  if (std::size(kExchangeKeys) < 50) return Fail("exchange keys");
  static_assert(JWWGAIBU_VERSION >= 10000, "version header");
  std::printf("ok %s\n", JWWGAIBU_VERSION_STRING);
  return 0;
}
