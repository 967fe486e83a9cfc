// Loading, saving and showing the stand-in's drawing file.
#include "tools/host/DrawingFile.h"

#include <string>
#include <utility>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "platform/UserFile.h"

namespace host {
namespace {

String HexDigit(int v) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return String(1, kDigits[v & 15]);
}

bool StartsWith(const String& s, const String& prefix) { return s.rfind(prefix, 0) == 0; }

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Whether the first six lines have the form of HeaderLines: the keys in that order, each with
// nothing but its one value. Only such lines are replaced by the header when the drawing is
// saved; a line that merely begins with a header key (a layer-group name "lgn...", a layer group
// with its state, a colour with its RGB value) is part of the drawing and stays in its body.
bool OpensWithHeader(const std::vector<String>& lines) {
  static const char16_t* const kKeys[] = {u"hk ", u"lg", u"ly", u"lc", u"lt", u"lw"};
  if (lines.size() < 6) return false;
  for (size_t i = 0; i < 6; ++i) {
    if (!StartsWith(lines[i], kKeys[i])) return false;
    const String value = lines[i].substr(std::char_traits<char16_t>::length(kKeys[i]));
    double number = 0.0;
    int code = 0;
    const bool ok = i == 0   ? TryStrToFloat(value, number)
                    : i <= 2 ? value.size() == 1 && IsHexDigit(value[0])
                             : TryStrToInt(value, code);
    if (!ok) return false;
  }
  return true;
}

std::string CannotRead(const String& fileName) {
  return "cannot read the drawing file " + platform::U8(fileName) +
         " (it must be UTF-8, or carry the byte-order mark of its encoding); it is left as it is";
}

// Reads the lines of a drawing file into `jg`. They were decoded strictly already, and the
// library reads a text without a byte-order mark in the ANSI code page, so they are handed to it
// from memory as UTF-8 with its mark, whatever the file's own encoding.
bool ReadLinesIntoState(const std::vector<String>& lines, TJGdata& jg) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const String& line : lines) {
    bytes += platform::U8(line);
    bytes += "\r\n";
  }
  return jg.OpenTempText(bytes);
}

}  // namespace

std::vector<String> HeaderLines(const DrawingHeader& header) {
  return {
      u"hk " + FloatToText(header.axis),
      u"lg" + HexDigit(header.layerGroup),
      u"ly" + HexDigit(header.layer),
      u"lc" + IntToText(header.colour),
      u"lt" + IntToText(header.lineType),
      u"lw" + IntToText(header.width),
  };
}

bool LoadDrawing(const String& fileName, Drawing& drawing, std::string& error) {
  drawing = Drawing{};
  if (!FileExistsSafe(fileName)) return true;
  std::vector<String> lines;
  platform::TextEncoding encoding;
  TJGdata jg;
  if (!platform::LoadUtf8TextLines(fileName, lines, encoding) ||
      !ReadLinesIntoState(lines, jg)) {
    error = CannotRead(fileName);
    return false;
  }
  drawing.header.axis = jg.Jikukaku;
  drawing.header.layerGroup = jg.CurLGrp;
  drawing.header.layer = jg.CurLay;
  drawing.header.colour = jg.CurCol;
  drawing.header.lineType = jg.CurLtp;
  drawing.header.width = jg.CurWid;
  const size_t skip = OpensWithHeader(lines) ? 6 : 0;
  drawing.body.assign(lines.begin() + static_cast<std::ptrdiff_t>(skip), lines.end());
  return true;
}

std::vector<String> DrawingLines(const Drawing& drawing) {
  std::vector<String> lines = HeaderLines(drawing.header);
  lines.insert(lines.end(), drawing.body.begin(), drawing.body.end());
  return lines;
}

bool SaveDrawing(const String& fileName, const Drawing& drawing, std::string& error) {
  std::string reason;
  if (platform::SaveUserTextLines(fileName, DrawingLines(drawing), platform::TextEncoding::Utf8,
                                  reason)) {
    return true;
  }
  error = "cannot write the drawing file " + platform::U8(fileName) + ": " + reason;
  return false;
}

bool SaveDrawing(const String& fileName, const Drawing& drawing) {
  std::string error;
  return SaveDrawing(fileName, drawing, error);
}

bool ReadDrawingState(const String& fileName, TJGdata& jg, std::string& error) {
  if (!FileExistsSafe(fileName)) return true;
  std::vector<String> lines;
  platform::TextEncoding encoding;
  if (!platform::LoadUtf8TextLines(fileName, lines, encoding) ||
      !ReadLinesIntoState(lines, jg)) {
    error = CannotRead(fileName);
    return false;
  }
  return true;
}

bool ShowDrawing(const String& fileName, std::string& text, std::string& error) {
  if (!FileExistsSafe(fileName)) {
    error = "the drawing file " + platform::U8(fileName) +
            " does not exist: there is nothing to show";
    return false;
  }
  std::vector<String> lines;
  platform::TextEncoding encoding;
  TJGdata jg;
  if (!platform::LoadUtf8TextLines(fileName, lines, encoding) ||
      !ReadLinesIntoState(lines, jg)) {
    error = CannotRead(fileName);
    return false;
  }
  text = "drawing " + platform::U8(fileName) + "\n";
  for (const String& line : lines) text += "  " + platform::U8(line) + "\n";
  text += "axis " + platform::U8(FloatToText(jg.Jikukaku)) +
          ", layer group " + platform::U8(HexDigit(jg.CurLGrp)) +
          ", layer " + platform::U8(HexDigit(jg.CurLay)) +
          ", colour " + std::to_string(jg.CurCol) +
          ", line type " + std::to_string(jg.CurLtp) +
          ", width " + std::to_string(jg.CurWid) + "\n";
  const std::pair<const char*, int> kinds[] = {
      {"lines", jg.EntLineN},
      {"circles", jg.EntCircN},
      {"arcs", jg.EntArcN},
      {"texts", jg.EntTextN},
      {"points", jg.EntPntN},
      {"point marks", jg.EntMarkN},
      {"dimensions", jg.EntDimN},
      {"block insertions", jg.EntBlkN},
      {"solids", jg.EntSld2N + jg.EntSld3N + jg.EntSld4N + jg.EntSldCN + jg.EntSldEN +
                     jg.EntSldON + jg.EntSldGN},
  };
  text += "entities " + std::to_string(jg.EntN);
  for (const auto& [name, count] : kinds) {
    if (count > 0) text += ", " + std::string(name) + " " + std::to_string(count);
  }
  text += "\n";
  return true;
}

}  // namespace host
