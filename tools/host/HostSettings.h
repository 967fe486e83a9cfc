// What a host hands every transform besides the drawing's own header: its table of character
// kinds 1..10 (the lines hcw, hch, hcd, hcc: width, height, spacing and colour code of each
// kind) and its current font (cn"$NAME). A transform that reads a text of kind 5 takes its
// size from this table, and one that rewrites the text as kind 0 writes that size back; without
// the table every kind would read as the library's start values, 3 x 3.
//
// The stand-in's table starts as DefaultHostSettings(); a settings file (--settings FILE, lines
// of those five kinds) and then the command line (--char-kind, --font) change it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/MyFunc.h"

namespace host {

struct CharacterKind {
  double width = 0.0;
  double height = 0.0;
  double spacing = 0.0;
  int colour = 0;
};

struct HostSettings {
  std::array<CharacterKind, 10> kinds;  // kinds 1..10 at 0..9
  String font;                          // the host's current font
};

// The stand-in's table when nothing changes it: kinds 1..10 of width and height 2, 2.5, 3, 4, 5,
// 6, 7, 8, 10, 12, spacing 0 and colour code 2; the font "<ＭＳ ゴシック>" (the start font of the
// library's texts, so that a drawing written back keeps the font it had without the line).
HostSettings DefaultHostSettings();

// The lines "hcw W1 .. W10", "hch ..", "hcd ..", "hcc ..", "cn\"$FONT" (the font line only when
// a font is set), numbers as FloatToText writes them.
std::vector<String> HostSettingLines(const HostSettings& settings);

// Reads a settings file (UTF-8, or as its byte-order mark says, as the drawing file): lines hcw, hch, hcd, hcc of exactly ten numbers, and cn$NAME or
// cn"$NAME (the quote keeps blanks in the name); empty lines and lines beginning with '#' or
// ';' are comments. False, with `error` naming the file and line, on anything else; `settings`
// is then unchanged.
bool ReadHostSettingsFile(const std::string& fileName, HostSettings& settings, std::string& error);

// "K=W,H,D,C": kind K (1..10) gets width W, height H, spacing D and colour code C. False, with
// `error` set, when the text is not of that form.
bool SetCharacterKind(const std::string& text, HostSettings& settings, std::string& error);

}  // namespace host
