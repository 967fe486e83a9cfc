// Every field of an entity record as one text, for tests that compare whole records (a copy
// with its original, a record read back with the one written). Numbers with 17 digits, so two
// texts are equal exactly when the records are.
#pragma once

#include <sstream>
#include <string>
#include <type_traits>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"

namespace testing_support {

inline void AttrText(std::ostringstream& o, const TJwwEntAttr& a) {
  o << "att " << a.IPNo << ' ' << a.LGrp << ' ' << a.Lay << ' ' << a.Col << ' ' << a.Ltp << ' '
    << a.Wid << ' ' << a.Attr << " | ";
}

template <class T>
void FieldsText(std::ostringstream& o, const T& e) {
  if constexpr (std::is_same_v<T, TJwwEntDim>) {
    AttrText(o, e.att);
    FieldsText(o, e.lin);
    o << "| ";
    FieldsText(o, e.txt);
  } else {
    AttrText(o, e.att);
    if constexpr (std::is_same_v<T, TJwwEntLine>) o << "crv " << e.CrvNo << ' ';
    if constexpr (std::is_same_v<T, TJwwEntText>) {
      o << e.no << ' ' << e.cc << ' ' << e.cn << ' ' << e.mw << ' ' << e.mh << ' ' << e.md << ' '
        << platform::U8(e.fo) << '|' << platform::U8(e.st) << "| ";
    }
    if constexpr (requires { e.Color; }) o << "colour " << e.Color << ' ';
    if constexpr (requires { e.x1; }) o << e.x1 << ' ' << e.y1 << ' ' << e.x2 << ' ' << e.y2 << ' ';
    if constexpr (requires { e.x3; }) o << e.x3 << ' ' << e.y3 << ' ';
    if constexpr (requires { e.x4; }) o << e.x4 << ' ' << e.y4 << ' ';
    if constexpr (requires { e.cx; }) o << e.cx << ' ' << e.cy << ' ' << e.cr << ' ';
    if constexpr (requires { e.sa; }) o << e.sa << ' ';
    if constexpr (requires { e.ea; }) o << e.ea << ' ';
    if constexpr (requires { e.he; }) o << e.he << ' ' << e.ka << ' ';
    if constexpr (requires { e.da; }) o << e.da << ' ';
    if constexpr (requires { e.fl; }) o << "fl " << e.fl << ' ';
    if constexpr (requires { e.ri; }) o << "ri " << e.ri << ' ';
    if constexpr (requires { e.px; }) o << e.px << ' ' << e.py << ' ';
    if constexpr (requires { e.bai; }) o << e.bai << ' ' << e.ang << ' ' << e.cod << ' ';
    if constexpr (requires { e.nam; }) o << platform::U8(e.nam);
  }
}

template <class T>
std::string RecordText(const T& e) {
  std::ostringstream o;
  o.precision(17);
  FieldsText(o, e);
  return o.str();
}

}  // namespace testing_support
