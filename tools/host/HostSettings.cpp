// The host's character-kind table and current font: defaults, the settings file, --char-kind.
// Numbers are read locale-free with std::from_chars, as every option of the stand-in.
#include "tools/host/HostSettings.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include "platform/Encoding.h"
#include "platform/TextFile.h"

namespace host {
namespace {

// Accepts the text only when the whole of it is one finite number. from_chars stops at the first
// character it cannot use, so "2.5mm" leaves ptr short of end and is refused. It also parses "inf"
// and "nan", which the isfinite test turns away. `value` is written only on success.
bool ReadNumber(const std::string& text, double& value) {
  double v = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// The same whole-text rule for int: "2.5" stops at the point and is refused, and a number too
// large for int comes back as an error in ec.
bool ReadWhole(const std::string& text, int& value) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end) return false;
  value = v;
  return true;
}

// A blank separator also splits at tabs and drops empty words, so runs of blanks count as one and
// a blank line gives no words. With another separator empty fields are kept: "4,,0" gives "4", ""
// and "0", so a missing value still holds its place and fails later as a number.
std::vector<std::string> Words(const std::string& line, char separator) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == separator || (separator == ' ' && c == '\t')) {
      if (separator != ' ' || !word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (separator != ' ' || !word.empty()) words.push_back(word);
  return words;
}

// One of the four table lines into `settings`; false when it is not ten numbers.
bool ReadTableLine(const std::vector<std::string>& words, HostSettings& settings) {
  // The key word and one number for each of the ten kinds.
  if (words.size() != 11) return false;
  for (std::size_t k = 0; k < 10; ++k) {
    CharacterKind& kind = settings.kinds[k];
    const std::string& word = words[k + 1];
    // Any key other than the first three is read as a colour, so the caller must let only the four
    // table keys through.
    const bool ok = words[0] == "hcw"   ? ReadNumber(word, kind.width)
                    : words[0] == "hch" ? ReadNumber(word, kind.height)
                    : words[0] == "hcd" ? ReadNumber(word, kind.spacing)
                                        : ReadWhole(word, kind.colour);
    // Kinds before the bad word have already been changed here, which is why the caller passes a
    // working copy.
    if (!ok) return false;
  }
  return true;
}

}  // namespace

HostSettings DefaultHostSettings() {
  HostSettings settings;
  const double sizes[10] = {2, 2.5, 3, 4, 5, 6, 7, 8, 10, 12};
  for (std::size_t k = 0; k < 10; ++k) settings.kinds[k] = {sizes[k], sizes[k], 0.0, 2};
  settings.font = u"<ＭＳ ゴシック>";
  return settings;
}

std::vector<String> HostSettingLines(const HostSettings& settings) {
  std::vector<String> lines;
  const std::pair<const char16_t*, int> keys[] = {{u"hcw", 0}, {u"hch", 1}, {u"hcd", 2}, {u"hcc", 3}};
  // The field number selects which member of the kinds the line lists; colours are whole numbers
  // and are written as such.
  for (const auto& [key, field] : keys) {
    String line = key;
    for (const CharacterKind& kind : settings.kinds) {
      line += u' ';
      if (field == 3) {
        line += IntToText(kind.colour);
      } else {
        line += FloatToText(field == 0 ? kind.width : field == 1 ? kind.height : kind.spacing);
      }
    }
    lines.push_back(line);
  }
  // Written with the quote, so that ReadHostSettingsFile takes the name up to the end of the line,
  // blanks included.
  if (!settings.font.empty()) lines.push_back(u"cn\"$" + settings.font);
  return lines;
}

bool ReadHostSettingsFile(const std::string& fileName, HostSettings& settings, std::string& error) {
  std::vector<String> lines;
  platform::TextEncoding encoding;
  if (!platform::LoadUtf8TextLines(platform::U16(fileName), lines, encoding)) {
    error = "cannot read the settings file " + fileName;
    return false;
  }
  // Lines are applied to a copy that starts from the current settings: what the file does not
  // mention keeps its value, a later line overrides an earlier one, and a failure halfway leaves
  // the caller's settings untouched.
  HostSettings read = settings;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string line = platform::U8(lines[i]);
    const std::vector<std::string> words = Words(line, ' ');
    // The test for no words must come first, since words[0][0] needs a word; the words themselves
    // are never empty with a blank separator.
    if (words.empty() || words[0][0] == '#' || words[0][0] == ';') continue;
    bool ok = false;
    if (words[0] == "hcw" || words[0] == "hch" || words[0] == "hcd" || words[0] == "hcc") {
      ok = ReadTableLine(words, read);
    } else if (line.rfind("cn$", 0) == 0 || line.rfind("cn\"$", 0) == 0) {
      const std::size_t dollar = line.find('$');
      String font = platform::U16(line.substr(dollar + 1));
      // Without the quote a name ends at its first blank, as the exchange file reads it.
      if (line[2] == '$') font = font.substr(0, font.find_first_of(u" \t"));
      read.font = font;
      // A name that is empty, or that becomes empty by the cut at the first blank, makes the line
      // an error.
      ok = !font.empty();
    }
    if (!ok) {
      error = fileName + " line " + std::to_string(i + 1) + ": \"" + line +
              "\" is not hcw, hch, hcd or hcc with ten numbers, nor cn$FONT";
      return false;
    }
  }
  settings = read;
  return true;
}

bool SetCharacterKind(const std::string& text, HostSettings& settings, std::string& error) {
  // Set before any check, so that every early return below already carries the message; success
  // clears it at the end.
  error = "--char-kind wants K=WIDTH,HEIGHT,SPACING,COLOUR with K from 1 to 10, not \"" + text +
          "\"";
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  int k = 0;
  if (!ReadWhole(text.substr(0, equals), k) || k < 1 || k > 10) return false;
  const std::vector<std::string> values = Words(text.substr(equals + 1), ',');
  CharacterKind kind;
  // Exactly four fields are needed; an empty one, as in "5=4,4,0,", is counted but then refused by
  // ReadWhole.
  if (values.size() != 4 || !ReadNumber(values[0], kind.width) ||
      !ReadNumber(values[1], kind.height) || !ReadNumber(values[2], kind.spacing) ||
      !ReadWhole(values[3], kind.colour)) {
    return false;
  }
  // Stored only after all four values were read. "5=4,4.5,0,3" puts width 4, height 4.5, spacing 0
  // and colour 3 at index 4.
  settings.kinds[static_cast<std::size_t>(k - 1)] = kind;
  error.clear();
  return true;
}

}  // namespace host
