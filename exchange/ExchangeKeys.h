// Every key that the exchange-file reader (OpenTempFile) knows, in the order in which it tries
// them: the first key that fits a line, with at least its number of words, takes the line, and
// a line that none takes is ignored. Three keys take only the counts their rules name (ci: 4, or
// 8 and more; pt: 3, or 6 and more; sl: 5, 7, or 9 and more); a line of another count goes on
// to the later keys, and with four words it is a line (pt 1 2 3: from (0, 1) to (2, 3)). docs/transform-writers.md describes each one with an
// example; a test holds that list, this table and the reader to one another.
#pragma once

#include <string_view>

// How the first word of a line (its key) is matched.
enum class TJwwKeyMatch {
  Exact,     // the word is the key
  Prefix,    // the word begins with the key (lg3: layer group 3)
  Contains,  // the word holds the key anywhere (only "file=")
  None,      // no key: a line of exactly four words (not a comment, h#...)
};

struct TJwwExchangeKey {
  std::string_view key;
  TJwwKeyMatch match;
  int minWords;  // words of the line, the key included, that the key needs at least
  std::string_view holds;
};

inline constexpr TJwwExchangeKey kExchangeKeys[] = {
    {"file=", TJwwKeyMatch::Contains, 1, "file name of the host's drawing (ZumenFile)"},
    {"hk", TJwwKeyMatch::Exact, 2, "axis angle in degrees (Jikukaku)"},
    {"hs", TJwwKeyMatch::Exact, 17, "scales of the 16 layer groups (LGrpScale)"},
    {"hzs", TJwwKeyMatch::Exact, 3, "sheet width and height (ZumenXsize, ZumenYsize)"},
    {"hcw", TJwwKeyMatch::Exact, 11, "widths of character kinds 1..10 (Mojisyu)"},
    {"hch", TJwwKeyMatch::Exact, 11, "heights of character kinds 1..10 (Mojisyu)"},
    {"hcd", TJwwKeyMatch::Exact, 11, "spacings of character kinds 1..10 (Mojisyu)"},
    {"hcc", TJwwKeyMatch::Exact, 11, "colour codes of character kinds 1..10 (Mojisyu)"},
    {"bz", TJwwKeyMatch::Exact, 1, "the drawing has real-size mode on (Zusun)"},
    {"hn", TJwwKeyMatch::Exact, 5, "the area x1 y1 x2 y2 (AreaX1..AreaY2)"},
    {"hrgb", TJwwKeyMatch::Exact, 9, "colour table values (RGB)"},
    {"lgn", TJwwKeyMatch::Prefix, 1, "name of the last layer group (LGrpName)"},
    {"lyn", TJwwKeyMatch::Prefix, 1, "name of the last layer (LayName)"},
    {"lg", TJwwKeyMatch::Prefix, 1, "layer group 0..F, its state; the first one is current"},
    {"ly", TJwwKeyMatch::Prefix, 1, "layer 0..F, its state; the first one is current"},
    {"lc", TJwwKeyMatch::Prefix, 1, "colour code; lc10 with the RGB value of solids"},
    {"lt", TJwwKeyMatch::Prefix, 1, "line-type code"},
    {"lw", TJwwKeyMatch::Prefix, 1, "line width (WidF)"},
    {"cn$", TJwwKeyMatch::Prefix, 1, "font name"},
    {"cn", TJwwKeyMatch::Prefix, 1, "character kind; cn0 with width, height, spacing, colour"},
    {"cc", TJwwKeyMatch::Prefix, 1, "text base point 0..8"},
    {"z1", TJwwKeyMatch::Exact, 1, "attribute bit 1 of the next entity"},
    {"z2", TJwwKeyMatch::Exact, 1, "attribute bit 2 of the next entity"},
    {"z3", TJwwKeyMatch::Exact, 1, "attribute bit 4 of the next entity"},
    {"z4", TJwwKeyMatch::Exact, 1, "attribute bit 8 of the next entity"},
    {"z5", TJwwKeyMatch::Exact, 1, "attribute bit 16 of the next entity"},
    {"pn", TJwwKeyMatch::Prefix, 1, "colour code of points and point marks"},
    {"pl", TJwwKeyMatch::Exact, 1, "opens a curve: the lines that follow share a CrvNo"},
    {"msg", TJwwKeyMatch::Exact, 1, "opens a dimension: a line and a cs text follow"},
    {"#", TJwwKeyMatch::Exact, 1, "closes the curve and the dimension"},
    {"hp", TJwwKeyMatch::Prefix, 3, "indicated point 1..99 (IPoints)"},
    {"hhp", TJwwKeyMatch::Prefix, 1, "indicated-point number of the next entity"},
    {"ci", TJwwKeyMatch::Exact, 4, "circle (4 words) or arc (8 or more words)"},
    {"ch", TJwwKeyMatch::Exact, 6, "text, key code 0"},
    {"cv", TJwwKeyMatch::Exact, 6, "text, key code 1"},
    {"cs", TJwwKeyMatch::Exact, 6, "text, key code 2; the text of an open dimension"},
    {"cr", TJwwKeyMatch::Exact, 6, "text, key code 3"},
    {"co", TJwwKeyMatch::Exact, 6, "text, key code 4"},
    {"cp", TJwwKeyMatch::Exact, 6, "text, key code 5"},
    {"ct", TJwwKeyMatch::Exact, 6, "text, key code 6"},
    {"ck", TJwwKeyMatch::Exact, 6, "text, key code 7"},
    {"cz", TJwwKeyMatch::Exact, 6, "text, key code 8"},
    {"c2", TJwwKeyMatch::Exact, 6, "text, key code 9"},
    {"pt", TJwwKeyMatch::Exact, 3, "point (3 words) or point mark (6 or more words)"},
    {"BL", TJwwKeyMatch::Exact, 4, "block insertion"},
    {"sl", TJwwKeyMatch::Exact, 5, "solid of two, three or four points (5, 7, 9 words)"},
    {"sc", TJwwKeyMatch::Exact, 9, "solid sc"},
    {"se", TJwwKeyMatch::Exact, 9, "solid se"},
    {"so", TJwwKeyMatch::Exact, 9, "solid so"},
    {"sg", TJwwKeyMatch::Exact, 9, "solid sg"},
    {"", TJwwKeyMatch::None, 4,
     "line x1 y1 x2 y2 (any line of exactly four words but a comment, h#...)"},
};
