// The drawing state's life: its start values, the release of its lists, and the bookkeeping that
// every stored entity goes through (order-list entry and working attributes).
#include <vector>

#include "exchange/JwwGaibu.h"

namespace {

// Empties a list and gives its storage back (clear alone keeps the capacity).
template <class T>
void ReleaseList(std::vector<T>& list) {
  std::vector<T>().swap(list);
}

// A list of `length` entries, all at their default value, in place of what it held.
template <class T>
void ResetList(std::vector<T>& list, size_t length) {
  list.assign(length, T{});
}

}  // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  // The attribute output cache starts where S_Init puts it, so that a fresh state and a state
  // after S_Init answer the host alike; the working values that only the reader uses follow.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  w_ACrvNo = 0;
  w_CrvSeenN = 0;
  w_CrvHigh = 0;
  w_EscStopped = false;

  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  for (double& scale : LGrpScale) scale = 1.0;
  ZumenXsize = 1189.0;  // the A0 sheet
  ZumenYsize = 841.0;
  for (int k = 1; k <= 10; ++k) Mojisyu[k] = TJwwMojisyu{3.0, 3.0, 0.0, 2};
  // RGB keeps what an earlier file gave it: the host's colour table outlives a reset.
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();
  ResetList(IPoints, 100);
  IPointN = 0;
  WidF = false;
  ResetList(LGrpStat, 16);
  ResetList(LGrpName, 16);
  ResetList(LayStat, 256);
  ResetList(LayName, 256);

  EntN = 0;
  EntNo.clear();
  EntLineN = 0;
  EntLine.clear();
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;
  EntCircN = 0;
  EntCirc.clear();
  EntArcN = 0;
  EntArc.clear();
  EntTextN = 0;
  EntText.clear();
  EntPntN = 0;
  EntPnt.clear();
  EntMarkN = 0;
  EntMark.clear();
  EntDimN = 0;
  EntDim.clear();
  EntBlkN = 0;
  EntBlk.clear();
  EntSld2N = 0;
  EntSld2.clear();
  EntSld3N = 0;
  EntSld3.clear();
  EntSld4N = 0;
  EntSld4.clear();
  EntSldCN = 0;
  EntSldC.clear();
  EntSldEN = 0;
  EntSldE.clear();
  EntSldON = 0;
  EntSldO.clear();
  EntSldGN = 0;
  EntSldG.clear();
  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
}

void TJGdata::DataFree() {
  ReleaseList(LGrpStat);
  ReleaseList(LGrpName);
  ReleaseList(LayStat);
  ReleaseList(LayName);
  ReleaseList(IPoints);
  ReleaseList(EntNo);
  ReleaseList(EntLine);
  ReleaseList(EntCirc);
  ReleaseList(EntArc);
  ReleaseList(EntText);
  ReleaseList(EntPnt);
  ReleaseList(EntMark);
  ReleaseList(EntDim);
  ReleaseList(EntBlk);
  ReleaseList(EntSld2);
  ReleaseList(EntSld3);
  ReleaseList(EntSld4);
  ReleaseList(EntSldC);
  ReleaseList(EntSldE);
  ReleaseList(EntSldO);
  ReleaseList(EntSldG);
  ReleaseList(t_Mem);
  ReleaseList(t_PLine);
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

void TJGdata::AddEntNo(int yn, int no) {
  // EntN is public: a negative count set from outside starts the list afresh.
  if (EntN < 0) EntN = 0;
  ++EntN;
  GrowForCount(EntNo, EntN);
  EntNo[static_cast<size_t>(EntN) - 1] = TJwwEntNo{yn, no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& att) {
  att.IPNo = w_IPNo;
  att.LGrp = w_LGrp;
  att.Lay = w_Lay;
  att.Col = w_Col;
  att.Ltp = w_Ltp;
  att.Wid = w_Wid;
  att.Attr = w_Attr;
}
