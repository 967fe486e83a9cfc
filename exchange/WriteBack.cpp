// The whole drawing written back: block insertions first, then every entity where it stood.
#include "exchange/WriteBack.h"

#include "common/MyFunc.h"
#include "exchange/EntViews.h"

namespace jwwgaibu {

void SendBlockInsertions(TJGdata& jg) {
  // By index: SendMem may grow t_Mem, never EntBlk, but a view is no cheaper here.
  for (int i = 0; i < jg.EntBlkN && i < static_cast<int>(jg.EntBlk.size()); ++i) {
    const TJwwEntBlk& b = jg.EntBlk[static_cast<size_t>(i)];
    jg.S_LGrp(b.att.LGrp);
    jg.S_Lay(b.att.Lay);
    jg.S_Col(b.att.Col, 0);
    jg.S_Ltp(b.att.Ltp, 0);
    jg.S_Wid(b.att.Wid);
    jg.S_Attr(b.att.Attr);
    jg.SendMem(u"BL " + FloatToText(b.px) + u" " + FloatToText(b.py) + u" " + b.nam);
  }
}

bool WriteBackDrawing(TJGdata& jg) {
  constexpr int kKeep = -1;
  jg.S_Init();
  // Blocks first: the write-back ends by setting the host's current layer group and layer
  // back, which should stay the last word.
  SendBlockInsertions(jg);
  jg.S_EntAllInPlace(kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep);
  if (!jg.EscapeStopped()) return true;
  jg.StopJwwGaibu();  // not even the closing layer lines: "hq" alone keeps the drawing
  return false;
}

}  // namespace jwwgaibu
