// relayer: an example external transform built on JwwGaibu. It reads the entities that the
// host handed over in JWC_TEMP.TXT (in the program's own folder), writes every one of them
// back moved to the layer group and layer given on the command line, answers "hr" and saves
// the exchange file for the host to read back.
//
// Usage: relayer LAYERGROUP LAYER
// Each is a number 0..15, in decimal or as one hexadecimal digit as the host names them (A for
// 10). A value that is missing or outside 0..15 keeps each entity's own layer group or layer.
// Curve groups come back as polylines; block insertions are not written.
// relayer.bat, beside this file, asks the host's user for the two values and runs it. With the
// host stand-in of the m726 project:
//   m726host --tool-dir DIR --drawing drawing.txt --hand-over relayer.bat 2 A
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/ExchangeFilePath.h"
#include "exchange/JwwGaibu.h"
#include "platform/System.h"

namespace {

constexpr int kKeep = -1;  // the override that keeps each entity's stored value

// A layer group or layer as the user typed it; kKeep when it names none.
int LayerNumber(const std::vector<String>& args, size_t i) {
  if (i >= args.size()) return kKeep;
  const String& s = args[i];
  if (s.size() == 1) {
    const char16_t c = s[0];
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  }
  const String trimmed = RemoveBlanks(s);
  if (trimmed.empty()) return kKeep;
  // StrToIntZero reads text that is not a number as 0; only real digits may pick layer 0.
  const int n = StrToIntZero(trimmed);
  if (n == 0 && trimmed.find_first_not_of(u"+-0") != String::npos) return kKeep;
  return (n >= 0 && n <= 15) ? n : kKeep;
}

}  // namespace

int main(int argc, char** argv) {
  platform::InitCommandLine(argc, argv);
  const std::vector<String>& args = platform::CommandLineArguments();
  const String exchangeFile = jwwgaibu::ExchangeFileBesideProgram();

  TJGdata jg;
  jg.OpenTempFile(exchangeFile);
  jg.S_Init();  // the host knows none of our attributes yet: write each one anew
  jg.S_EntAllp(LayerNumber(args, 0), LayerNumber(args, 1), kKeep, kKeep, kKeep, kKeep, kKeep,
               kKeep);
  jg.SendMem(u"hr");
  return jg.SaveTempFile(exchangeFile) ? 0 : 1;
}
