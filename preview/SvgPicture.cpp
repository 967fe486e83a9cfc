// The SVG document: measure the extent, fit the view, widen it for what is drawn in pixels,
// then paint in drawing order, one walk over the entities each.
#include "preview/SvgPicture.h"

#include <sstream>

#include "exchange/EntWalk.h"
#include "preview/EntityExtent.h"
#include "preview/EntityPainter.h"
#include "preview/SvgFormat.h"
#include "preview/ViewFrame.h"

namespace preview {
namespace {

// The elements are collected in a buffer of about this size and written out when it is full.
constexpr size_t kFlushSize = 1 << 16;

// Layer group or layer as the exchange lines write it: hexadecimal, upper case.
void AppendHex(std::string& out, int v) {
  static const char kDigits[] = "0123456789ABCDEF";
  auto u = static_cast<unsigned>(v);
  char text[8];
  int n = 0;
  do {
    text[n++] = kDigits[u & 0xF];
    u >>= 4;
  } while (u != 0);
  while (n > 0) out += text[--n];
}

template <class T>
const T* At(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(index)];
}

// The group element of a layer group (layer < 0) or of a layer: its classes with the state, and
// the name as its title.
void OpenGroup(std::string& out, const TJGdata& jg, int group, int layer) {
  const bool isLayer = layer >= 0;
  // The range first: a group or layer set through a writable view may be any int, and the
  // index of one out of range would overflow.
  const bool known = group >= 0 && group < 16 && (!isLayer || layer < 16);
  const int index = !known ? -1 : isLayer ? group * 16 + layer : group;
  out += isLayer ? "<g class=\"layer lg" : "<g class=\"layer-group lg";
  AppendHex(out, group);
  if (isLayer) {
    out += "-ly";
    AppendHex(out, layer);
  }
  const int* state = known ? At(isLayer ? jg.LayStat : jg.LGrpStat, index) : nullptr;
  if (state != nullptr) {
    out += isLayer ? " layer-state-" : " layer-group-state-";
    out += std::to_string(*state);
  }
  out += "\">\n";
  const String* name = known ? At(isLayer ? jg.LayName : jg.LGrpName, index) : nullptr;
  if (name != nullptr && !name->empty()) out += "<title>" + XmlText(*name) + "</title>\n";
}

// Paints each entity inside the groups of its layer, opening new ones where the layer changes.
class LayerRuns {
 public:
  LayerRuns(const TJGdata& jg, const ViewFrame& frame, std::string& buffer, std::ostream& out)
      : jg_(jg), buffer_(buffer), out_(out), painter_(jg, frame, buffer) {}

  template <class Record>
  void operator()(TJwwEntKind kind, const Record& r) {
    EnterLayer(r.att);
    painter_(kind, r);
    if (buffer_.size() >= kFlushSize) Flush();
  }

  // The line and the text of a dimension each stand in the group of their own layer.
  void operator()(TJwwEntKind kind, const TJwwEntDim& d) {
    EnterLayer(d.lin.att);
    painter_.DimensionLine(kind, d);
    EnterLayer(d.txt.att);
    painter_.DimensionText(kind, d);
    if (buffer_.size() >= kFlushSize) Flush();
  }

  void Close() {
    if (open_) buffer_ += "</g>\n</g>\n";
    open_ = false;
  }

  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  void EnterLayer(const TJwwEntAttr& att) {
    if (!open_ || att.LGrp != group_) {
      if (open_) buffer_ += "</g>\n</g>\n";
      OpenGroup(buffer_, jg_, att.LGrp, -1);
      OpenGroup(buffer_, jg_, att.LGrp, att.Lay);
    } else if (att.Lay != layer_) {
      buffer_ += "</g>\n";
      OpenGroup(buffer_, jg_, att.LGrp, att.Lay);
    }
    open_ = true;
    group_ = att.LGrp;
    layer_ = att.Lay;
  }

  const TJGdata& jg_;
  std::string& buffer_;
  std::ostream& out_;
  EntityPainter painter_;
  bool open_ = false;
  int group_ = 0, layer_ = 0;
};

}  // namespace

size_t WriteSvg(const TJGdata& drawing, std::ostream& out) {
  ViewFrame frame;
  ExtentVisitor extent(frame);
  jwwgaibu::ForEachEntity(drawing, extent);
  frame.Fit();
  jwwgaibu::ForEachEntity(drawing, PixelReachVisitor(frame));

  std::string buffer;
  buffer.reserve(kFlushSize + 4096);
  std::string width, height;
  AppendNumber(width, frame.Width());
  AppendNumber(height, frame.Height());
  buffer += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  buffer += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
            "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  buffer += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + width + "\" height=\"" +
            height + "\" fill=\"#ffffff\"/>\n";
  buffer += "<g class=\"drawing\" fill=\"none\" stroke-width=\"1\" stroke-linecap=\"round\" "
            "stroke-linejoin=\"round\">\n";
  LayerRuns runs(drawing, frame, buffer, out);
  jwwgaibu::ForEachEntity(drawing, runs);
  runs.Close();
  buffer += "</g>\n</svg>\n";
  runs.Flush();
  out.flush();
  return extent.LeftOut();
}

std::string DrawingToSvg(const TJGdata& drawing) {
  std::ostringstream out;
  WriteSvg(drawing, out);
  return std::move(out).str();
}

}  // namespace preview
