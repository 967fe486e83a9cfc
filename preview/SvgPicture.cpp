// The SVG document: measure the extent, fit the view, then paint layer by layer.
#include "preview/SvgPicture.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "preview/EntityPainter.h"
#include "preview/SvgFormat.h"
#include "preview/ViewFrame.h"

namespace preview {
namespace {

// Layer group or layer as the exchange lines write it: hexadecimal, upper case.
std::string Hex(int v) {
  static const char kDigits[] = "0123456789ABCDEF";
  auto u = static_cast<unsigned>(v);
  std::string text;
  do {
    text.insert(text.begin(), kDigits[u & 0xF]);
    u >>= 4;
  } while (u != 0);
  return text;
}

const TJwwEntAttr* AttrAt(const TJGdata& jg, const TJwwEntNo& e) {
  auto pick = [&](const auto& list, int count) -> const TJwwEntAttr* {
    if (e.no < 0 || e.no >= count || static_cast<size_t>(e.no) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(e.no)].att;
  };
  switch (e.yn) {
    case 1: return pick(jg.EntLine, jg.EntLineN);
    case 2: return pick(jg.EntCirc, jg.EntCircN);
    case 3: return pick(jg.EntArc, jg.EntArcN);
    case 4: return pick(jg.EntText, jg.EntTextN);
    case 5: return pick(jg.EntPnt, jg.EntPntN);
    case 6: return pick(jg.EntMark, jg.EntMarkN);
    case 7: return pick(jg.EntDim, jg.EntDimN);
    case 8: return pick(jg.EntBlk, jg.EntBlkN);
    case 9: return pick(jg.EntSld2, jg.EntSld2N);
    case 10: return pick(jg.EntSld3, jg.EntSld3N);
    case 11: return pick(jg.EntSld4, jg.EntSld4N);
    case 12: return pick(jg.EntSldC, jg.EntSldCN);
    case 13: return pick(jg.EntSldE, jg.EntSldEN);
    case 14: return pick(jg.EntSldO, jg.EntSldON);
    case 15: return pick(jg.EntSldG, jg.EntSldGN);
    default: return nullptr;
  }
}

std::string Name(const std::vector<String>& names, int index) {
  if (index < 0 || static_cast<size_t>(index) >= names.size()) return "";
  return XmlText(names[static_cast<size_t>(index)]);
}

}  // namespace

std::string DrawingToSvg(const TJGdata& drawing) {
  const int count = std::min<long long>(drawing.EntN, static_cast<long long>(drawing.EntNo.size()));

  // Positions by layer group and layer, each in order-list order.
  std::map<std::pair<int, int>, std::vector<int>> layers;
  for (int i = 0; i < count; ++i) {
    const TJwwEntAttr* att = AttrAt(drawing, drawing.EntNo[static_cast<size_t>(i)]);
    if (att) layers[{att->LGrp, att->Lay}].push_back(i);
  }

  ViewFrame frame(true);
  {
    EntityPainter measure(drawing, frame);
    std::string scratch;
    for (const auto& [layer, positions] : layers) {
      for (int i : positions) {
        measure.Paint(i, scratch);
        scratch.clear();
      }
    }
  }
  frame.Fit();

  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         Number(frame.Width()) + "\" height=\"" + Number(frame.Height()) + "\" viewBox=\"0 0 " +
         Number(frame.Width()) + " " + Number(frame.Height()) + "\">\n";
  out += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + Number(frame.Width()) +
         "\" height=\"" + Number(frame.Height()) + "\" fill=\"#ffffff\"/>\n";
  out += "<g class=\"drawing\" fill=\"none\" stroke-width=\"1\" stroke-linecap=\"round\" "
         "stroke-linejoin=\"round\">\n";
  EntityPainter painter(drawing, frame);
  int openGroup = 0;
  bool groupOpen = false;
  for (const auto& [layer, positions] : layers) {
    const auto [group, lay] = layer;
    if (!groupOpen || group != openGroup) {
      if (groupOpen) out += "</g>\n";
      out += "<g id=\"lg" + Hex(group) + "\" class=\"layer-group\">\n";
      const std::string name = Name(drawing.LGrpName, group);
      if (!name.empty()) out += "<title>" + name + "</title>\n";
      openGroup = group;
      groupOpen = true;
    }
    out += "<g id=\"lg" + Hex(group) + "-ly" + Hex(lay) + "\" class=\"layer\">\n";
    if (group >= 0 && group < 16 && lay >= 0 && lay < 16) {
      const std::string name = Name(drawing.LayName, group * 16 + lay);
      if (!name.empty()) out += "<title>" + name + "</title>\n";
    }
    for (int i : positions) painter.Paint(i, out);
    out += "</g>\n";
  }
  if (groupOpen) out += "</g>\n";
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace preview
