// Well-formedness and the SVG 1.1 vocabulary of the pictures, checked while reading.
#include "tests/support/SvgElements.h"

#include <cctype>
#include <set>
#include <sstream>

namespace testing_support {
namespace {

// The SVG 1.1 elements that a picture uses, each with the attributes SVG 1.1 gives it (core and
// presentation attributes apply to all of them).
const std::map<std::string, std::set<std::string>>& Vocabulary() {
  static const std::map<std::string, std::set<std::string>> kVocabulary = {
      {"svg", {"xmlns", "version", "width", "height", "viewBox", "x", "y"}},
      {"g", {"transform"}},
      {"title", {}},
      {"rect", {"x", "y", "width", "height", "rx", "ry", "transform"}},
      {"line", {"x1", "y1", "x2", "y2", "transform"}},
      {"circle", {"cx", "cy", "r", "transform"}},
      {"path", {"d", "transform"}},
      {"polygon", {"points", "transform"}},
      {"text", {"x", "y", "dx", "dy", "rotate", "textLength", "lengthAdjust", "transform"}},
      {"tspan", {"x", "y", "dx", "dy", "rotate"}},
  };
  return kVocabulary;
}

// These are accepted on every element, besides the element's own set in Vocabulary.
const std::set<std::string>& CommonAttributes() {
  static const std::set<std::string> kCommon = {
      "id", "class", "style", "xml:space", "fill", "fill-rule", "fill-opacity", "stroke",
      "stroke-width", "stroke-dasharray", "stroke-linecap", "stroke-linejoin", "stroke-opacity",
      "font-family", "font-size", "font-weight", "text-anchor", "opacity"};
  return kCommon;
}

// Whether the bytes are well-formed UTF-8 (shortest forms, no surrogates), as XML requires.
bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces, or -1 if it cannot start a
    // character: 0xE3 shifted right by 4 is 14, so two follow.
    int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // For n > 0 the last continuation byte must lie inside the text; the added 1 lets a plain
    // ASCII byte at the very end pass.
    if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) return false;
    // Keeps the payload bits of the lead byte: for n = 2 the mask is 0x0F.
    char32_t c = n == 0 ? b : (b & (0x3F >> n));
    for (int k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((t >> 6) != 2) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // The smallest code point that needs each length, which rules out overlong forms: C0 80
    // decodes to 0, below 0x80.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_' ||
         c == '.';
}

// A recursive descent parser over one position that only moves forward. Its methods leave pos_
// just after what they read, and Fail leaves from any depth by throwing a string that Read
// catches.
class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  SvgDocument Read() {
    SvgDocument doc;
    try {
      // Checked before parsing, so that the rest can go byte by byte: in valid UTF-8 the bytes of
      // '<', '&' and quotes do not occur inside a longer character.
      if (!ValidUtf8(s_)) Fail("the text is not UTF-8");
      if (s_.compare(0, 5, "<?xml") == 0) {
        const size_t end = s_.find("?>");
        if (end == std::string::npos) Fail("unterminated XML declaration");
        pos_ = end + 2;
      }
      SkipBlanks();
      if (Peek() != '<') Fail("no root element");
      ReadElement(doc, {}, {}, -1);
      SkipBlanks();
      if (pos_ != s_.size()) Fail("text after the root element");
      // An element is stored when its start tag has been read, before its children, so the front
      // one is the root.
      if (doc.elements.front().name != "svg") Fail("the root is not svg");
      doc.ok = true;
    } catch (const std::string& e) {
      doc.error = e;
      // A failed document keeps no elements, not even those read before the error.
      doc.elements.clear();
    }
    return doc;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    std::ostringstream m;
    m << what << " at byte " << pos_;
    throw m.str();
  }
  // Gives '\0' at the end of the text, so callers can compare without a bounds check.
  char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  void SkipBlanks() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  std::string Name() {
    const size_t start = pos_;
    while (pos_ < s_.size() && NameChar(s_[pos_])) ++pos_;
    if (start == pos_) Fail("a name was expected");
    return s_.substr(start, pos_ - start);
  }
  // Character data up to `stop`, with its references resolved.
  std::string Data(char stop) {
    std::string out;
    // Also stops at the end of the text; the caller checks which it was.
    while (pos_ < s_.size() && s_[pos_] != stop) {
      const char c = s_[pos_];
      // Matters for attribute values, where '<' is not allowed; in element text the loop has
      // already stopped at it.
      if (c == '<') Fail("'<' in character data");
      if (c != '&') {
        out += c;
        ++pos_;
        continue;
      }
      const size_t end = s_.find(';', pos_);
      if (end == std::string::npos) Fail("unterminated reference");
      const std::string ref = s_.substr(pos_ + 1, end - pos_ - 1);
      static const std::map<std::string, std::string> kNamed = {
          {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
      auto it = kNamed.find(ref);
      // Only the five predefined names are known, so a numeric reference such as &#65; fails as
      // well.
      if (it == kNamed.end()) Fail("unknown reference &" + ref + ";");
      out += it->second;
      pos_ = end + 1;
    }
    return out;
  }

  // ids and classes are taken by value: an element adds its own for its children, and its siblings
  // do not see them. parent is an index into doc.elements, -1 for the root.
  void ReadElement(SvgDocument& doc, std::vector<std::string> ids,
                   std::vector<std::string> classes, int parent) {
    ++pos_;  // '<'
    SvgElement e;
    e.name = Name();
    auto known = Vocabulary().find(e.name);
    if (known == Vocabulary().end()) Fail("element <" + e.name + "> is not one of the picture's");
    for (;;) {
      SkipBlanks();
      if (Peek() == '/' || Peek() == '>') break;
      const std::string key = Name();
      if (!known->second.count(key) && !CommonAttributes().count(key)) {
        Fail("attribute " + key + " does not belong on <" + e.name + ">");
      }
      if (Peek() != '=') Fail("'=' expected after " + key);
      ++pos_;
      if (Peek() != '"') Fail("attribute " + key + " is not in double quotes");
      ++pos_;
      std::string value = Data('"');
      if (Peek() != '"') Fail("unterminated attribute " + key);
      ++pos_;
      if (!e.attributes.emplace(key, value).second) Fail("attribute " + key + " given twice");
    }
    e.ancestorIds = ids;
    e.ancestorClasses = classes;
    e.parent = parent;
    // Keeps the index, not a reference, because reading children grows the vector and may move its
    // elements. From here text goes to the stored element, not to e.
    const size_t index = doc.elements.size();
    doc.elements.push_back(e);
    if (Peek() == '/') {
      ++pos_;
      if (Peek() != '>') Fail("'>' expected");
      ++pos_;
      return;
    }
    ++pos_;  // '>'
    const std::string id = e.attributes.count("id") ? e.attributes.at("id") : "";
    if (!id.empty()) ids.push_back(id);
    // Added even when empty, so ancestorClasses has one entry per ancestor, while ancestorIds
    // skips those without an id.
    classes.push_back(e.Attr("class"));
    for (;;) {
      if (pos_ >= s_.size()) Fail("<" + e.name + "> is not closed");
      if (s_.compare(pos_, 2, "</") == 0) {
        pos_ += 2;
        if (Name() != e.name) Fail("closing tag does not match <" + e.name + ">");
        SkipBlanks();
        if (Peek() != '>') Fail("'>' expected");
        ++pos_;
        return;
      }
      // Any other '<' must open a child element, so a comment or CDATA section fails in Name.
      if (Peek() == '<') {
        ReadElement(doc, ids, classes, static_cast<int>(index));
      } else {
        const std::string data = Data('<');
        doc.elements[index].text += data;
        // The characters of a text's spans are the text's too.
        for (int up = doc.elements[index].parent; up >= 0 && e.name == "tspan";
             up = doc.elements[static_cast<size_t>(up)].parent) {
          // Stops at the nearest text element: <text>a<tspan>b</tspan>c</text> gives the text
          // "abc" and the tspan "b".
          if (doc.elements[static_cast<size_t>(up)].name == "text") {
            doc.elements[static_cast<size_t>(up)].text += data;
            break;
          }
        }
      }
    }
  }

  const std::string& s_;
  size_t pos_ = 0;
};

}  // namespace

std::string SvgElement::Attr(const std::string& key) const {
  auto it = attributes.find(key);
  return it == attributes.end() ? "" : it->second;
}

// Compares whole words: a class "wall-thin" does not match "wall".
bool SvgElement::HasClass(const std::string& word) const {
  std::istringstream words(Attr("class"));
  for (std::string w; words >> w;) {
    if (w == word) return true;
  }
  return false;
}

// Looks at the ancestors only; the element's own class does not count.
bool SvgElement::WithinClass(const std::string& word) const {
  for (const std::string& cls : ancestorClasses) {
    std::istringstream words(cls);
    for (std::string w; words >> w;) {
      if (w == word) return true;
    }
  }
  return false;
}

// Gives matches in the order of their start tags, with an empty cls matching any class. The
// pointers lead into elements, so they hold only while the document lives and that vector is
// unchanged.
std::vector<const SvgElement*> SvgDocument::Find(const std::string& name,
                                                 const std::string& cls) const {
  std::vector<const SvgElement*> found;
  for (const SvgElement& e : elements) {
    if (e.name == name && (cls.empty() || e.HasClass(cls))) found.push_back(&e);
  }
  return found;
}

SvgDocument ParseSvg(const std::string& text) { return Reader(text).Read(); }

}  // namespace testing_support
