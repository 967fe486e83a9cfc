// A small, strict reader of the SVG documents that the preview writes, for tests: it checks that
// the text is well-formed XML and that every element and attribute is one of SVG 1.1 that the
// picture may use, and hands back the elements with their attributes, text and enclosing ids.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // values with references resolved
  std::string text;                               // character data inside (a text: its spans' too)
  std::vector<std::string> ancestorIds;           // ids of the enclosing elements, outermost first
  std::vector<std::string> ancestorClasses;       // class attributes of the enclosing elements
  int parent = -1;                                // index of the enclosing element, -1 for none

  // The attribute's value, or "" when it is missing.
  std::string Attr(const std::string& key) const;
  // Whether the class attribute holds `word` as one of its blank-separated words.
  bool HasClass(const std::string& word) const;
  // Whether an enclosing element's class holds `word`.
  bool WithinClass(const std::string& word) const;
};

struct SvgDocument {
  bool ok = false;
  std::string error;  // what is wrong, when !ok
  std::vector<SvgElement> elements;  // in document order

  // The elements with this name whose class holds `cls` ("" for any class).
  std::vector<const SvgElement*> Find(const std::string& name, const std::string& cls = "") const;
};

SvgDocument ParseSvg(const std::string& text);

}  // namespace testing_support
