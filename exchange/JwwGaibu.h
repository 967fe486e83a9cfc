// JwwGaibu: the drawing state of one external-transform run and everything that reads and writes
// the host's exchange file JWC_TEMP.TXT.
//
// Reading: OpenTempFile loads the host's lines (header values, layer tables, attributes,
// indicated points, entities) into typed fields and lists. Writing: the S_ operations build the
// host's attribute and entity lines into the output line list t_Mem, and SaveTempFile writes
// that list over the exchange file. The A_ operations append entities in memory; S_EntAll and
// S_EntAllp write every stored entity back.
//
// Entities are referred to by kind code (yn) and index (no) through the order list EntNo, never
// by pointer. Every list with a count grows in blocks of 1000 entries: its length is the count
// rounded up to a whole block, and only the first `count` entries are in use.
//
// Arguments that point into the state: the lists and fields are public, and a transform passes
// stored texts back in (A_Text(..., t.st) over EntText, SendMem(t_Mem[0])). An operation that
// keeps a text takes it by value and moves it into place (SendMem, S_Font, A_Font, A_Text,
// A_Dim), so the text is its own before any list grows; an operation that only reads a text
// (S_Comment, S_Text, S_Dim, the file names) has read it to the end before anything grows. All
// other arguments are numbers, taken by value.
//
// No operation throws or reports bad input: text that is not a number reads as 0, unknown lines
// are ignored, values out of range are clamped, shapes that describe nothing are not written.
#pragma once

#include <string_view>
#include <vector>

#include "common/MyFunc.h"

// One indicated point (keys hp1..hp99).
struct TJwwIndPoint {
  bool flg = false;  // the point was given
  double x = 0.0;
  double y = 0.0;
  int sta = 0;  // marker of the key: 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// One entry of the entity order list.
struct TJwwEntNo {
  int yn = 0;  // kind code, 1 line .. 15 solid sg
  int no = 0;  // 0-based index in the list of that kind
};

// Attributes common to all entities.
struct TJwwEntAttr {
  int IPNo = 0;  // indicated-point number from an hhp line, else 0
  int LGrp = 0;  // layer group 0..15
  int Lay = 0;   // layer 0..15
  int Col = 0;   // colour code
  int Ltp = 0;   // line-type code
  int Wid = 0;   // line width
  int Attr = 0;  // bits 1, 2, 4, 8, 16 from z1..z5
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int CrvNo = 0;  // curve the line belongs to, 0 for none
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
  double sa = 0.0, ea = 0.0;  // start and end angle, degrees
  double he = 0.0;            // flatness ratio, 1 for a circular arc
  double ka = 0.0;            // tilt angle
};

struct TJwwEntText {
  TJwwEntAttr att;
  int no = 0;  // text key code 0..9 (ch, cv, cs, cr, co, cp, ct, ck, cz, c2)
  int cc = 0;  // base-point code 0..8
  int cn = 0;  // character kind
  double mw = 0.0, mh = 0.0, md = 0.0;  // character width, height, spacing
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  String fo;  // font name
  String st;  // the text
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int cod = 0;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;  // the dimension line
  TJwwEntText txt;  // the dimension text
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  String nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int Color = 0;  // RGB value of the solid
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

// Solids of the keys sc and se.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int fl = 0;
};

// Solids of the keys so and sg.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
};

// One polyline segment of the output buffer.
struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// One entry of the character-kind table (Mojisyu[1..10]).
struct TJwwMojisyu {
  double w = 0.0;  // width
  double h = 0.0;  // height
  double d = 0.0;  // spacing
  int col = 0;     // colour code
};

namespace jwwgaibu::detail {
struct AppendAccess;  // exchange/AppendCopy.cpp: appends whole records
}

class TJGdata {
 private:
  // While reading, the first six mark that no line of their kind was read yet; on the output
  // side all ten are the must-write flags of the attribute output cache.
  bool w_FlgLGrp = false, w_FlgLay = false, w_FlgCol = false, w_FlgLtp = false,
       w_FlgWid = false, w_FlgMjs = false, w_FlgMbs = false, w_FlgFont = false,
       w_FlgPCol = false, w_FlgSCol = false;
  // Working attributes: those of the entities being read or appended, and at the same time the
  // values last written to the host.
  int w_IPNo = 0;
  int w_LGrp = 0;
  int w_Lay = 0;
  int w_Col = 0;
  int w_Ltp = 0;
  int w_Wid = 0;
  int w_Mjs = 0;
  double w_MjsW = 0.0, w_MjsH = 0.0, w_MjsD = 0.0;
  int w_MjsC = 0;
  int w_Mbs = 0;
  String w_Font;
  int w_Attr = 0;
  int w_CrvNo = 0;      // number of the last curve opened by pl
  bool w_CrvFl = false;  // four-number lines belong to curve w_CrvNo
  bool w_DimFl = false;  // a dimension is being read (after msg)
  int w_PtCol = 0;
  int w_SlCol = 0;

 public:
  bool MojiCode = false;  // the exchange file began with the UTF-8 mark; it is answered so
  double Jikukaku = 0.0;  // axis angle, degrees
  String ZumenFile;
  double LGrpScale[16] = {};
  double ZumenXsize = 0.0, ZumenYsize = 0.0;
  TJwwMojisyu Mojisyu[11] = {};  // entries 1..10; entry 0 is unused
  int RGB[356] = {};
  bool Zusun = false;  // the exchange file held a bz line
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
  int CurLGrp = 0;
  int CurLay = 0;
  int CurCol = 0;
  int CurLtp = 0;
  int CurWid = 0;
  int CurMjs = 0;
  double CurMjsW = 0.0, CurMjsH = 0.0, CurMjsD = 0.0;
  int CurMjsC = 0;
  String CurFont;
  std::vector<TJwwIndPoint> IPoints;  // 100 entries, 1..99 used
  int IPointN = 0;
  bool WidF = false;  // the exchange file held an lw line; widths are written only then
  std::vector<int> LGrpStat;     // 16 entries
  std::vector<String> LGrpName;  // 16 entries
  std::vector<int> LayStat;      // 256 entries, index group * 16 + layer
  std::vector<String> LayName;   // 256 entries
  int EntN = 0;
  std::vector<TJwwEntNo> EntNo;
  int EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // pending dimension line
  int EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  int EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;
  int t_MemN = 0;
  std::vector<String> t_Mem;  // output line list
  int t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;  // polyline buffer, length always t_PLineN
  int aCol = 0, aSCol = 0;  // RGB values last set by the append operations

  // Creates the state with every field cleared, then DataInit.
  TJGdata();
  // DataFree.
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // Gives every field its start value (RGB is left as it is) and empties every list.
  void DataInit();
  // Releases the storage of the 23 lists; counts and other fields keep their values.
  void DataFree();

  // Loads the exchange file `fn` into the state (without resetting it first). True when the
  // file was read and decoded; a missing or undecodable file leaves the state as it was.
  bool OpenTempFile(const String& fn);
  // Loads the exchange file's bytes from memory: the same decoding, lines, state and result as
  // OpenTempFile on a file that holds exactly `bytes`.
  bool OpenTempText(std::string_view bytes);

  // Copies the seven attribute fields of a2 into a1.
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);

  // Output line list and writer.
  // Re-arms the attribute output cache: every must-write flag set, the last-written values at
  // their start. Call it after OpenTempFile and before the first line is written: the reader
  // leaves the last values it read there, and without it attribute lines the host needs are
  // skipped (entities land on the host's last layer and colour).
  void S_Init();
  // Appends `s` as one line of the answer, exactly as given; a line break inside `s` makes
  // several lines of the file. Response lines ("hr", "hq", "h/NAME.bat") go in this way.
  void SendMem(String s);
  // Appends the comment line "h#" followed by `s`.
  void S_Comment(const String& s);
  // Appends "hn" and the area that the host gave (AreaX1, AreaY1, AreaX2, AreaY2).
  void S_Area();
  // Writes the output line list ("hq" when empty) over `fn`: UTF-8 with its mark when MojiCode,
  // else the ANSI code page. True when the whole file was written; on failure no file of that
  // name is left.
  bool SaveTempFile(const String& fn);

  // Attribute lines: each writes only when its value differs from the last written one or its
  // must-write flag is set (S_Attr has no cache and writes at every call). With `mode` 1 a colour or line type is a
  // serial number and is converted to the host's code (0 or less: the host's current one); any
  // other mode takes it as a code.
  void S_LGrp(int lgrp);
  void S_Lay(int lay);
  void S_Col(int col, int mode);
  void S_Ltp(int ltp, int mode);
  void S_Wid(int wid);
  // Character kind of the texts that follow: 1..10 from the host's table, or 0 with the
  // width, height, spacing and colour given; a kind outside 0..10 means the host's current one.
  void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
  // Base point 0..8 of the texts that follow.
  void S_Mbs(int mbs);
  void S_Font(String fnt);
  // Colour of the points and point marks that follow.
  void S_PCol(int col, int mode);
  // Colour of the solids that follow, as an RGB value (S_SColRGB: from its components).
  void S_SCol(int col);
  void S_SColRGB(int r, int g, int b);
  // The attribute marks z1..z5 of the next entity: bits 1, 2, 4, 8, 16 of `att`, or five
  // truth values, or five integers (non-zero is set). z4 is written only when z5 is not: 24
  // writes z5 alone.
  void S_Attr(int att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int at1, int at2, int at3, int at4, int at5);

  // Shape lines: nothing is written for a shape that its values do not describe.
  void S_Line(double x1, double y1, double x2, double y2);
  // "pl" and "#": the lines written between them form one polyline.
  void S_PLineStart();
  void S_PLineEnd();
  // Writes the polyline buffer t_PLine (one segment: a plain line); the buffer stays.
  void S_PLine();
  // Empties the polyline buffer.
  void S_PLineReset();
  // Adds one segment to the polyline buffer; nothing is written.
  void S_PLineSet(double px1, double py1, double px2, double py2);
  // A point ("pt x y").
  void S_Ten(double x, double y);
  // A point mark: position, scale `bai`, angle `ang`, mark code `cod`.
  void S_Mark(double x, double y, double bai, double ang, int cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  // A text of key code `no` (0 ch .. 9 c2) starting at x1, y1; (x2, y2) is its direction as a
  // vector, not a second point.
  void S_Text(int no, double x1, double y1, double x2, double y2, const String& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const String& m);
  // Solids: of two, three, four corners ("sl"); "sc" and "se" (S_SolidC, S_SolidD) with a code,
  // "so" and "sg" (S_SolidO, S_SolidG) with an inner radius. Their colour is the one set
  // before with S_SCol or S_SColRGB.
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                double ri);

  // Re-emission of every stored entity (block insertions excepted), with overrides a1..a8:
  // layer group, layer (kept when outside 0..15), colour, line type, width, text colour, text
  // base point (each kept when -1), RGB of solids (used when a3 is 10). S_EntAll writes in
  // drawing order; S_EntAllp holds the lines of curves back and writes them last, one polyline
  // per curve. Both end with S_LGrp(CurLGrp) and S_Lay(CurLay), which write their lines only
  // where they differ from the last ones written. Escape held down stops them and empties the
  // output line list (StopJwwGaibu); EscapeStopped tells.
  void S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
  void S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
  // The write-back that keeps the drawing as it came (exchange/WriteBackInPlace.cpp): every
  // entity where the order list has it, and each curve group as one polyline where its first
  // line stands (the group's later lines join it there). Overrides, closing lines and Escape as
  // for S_EntAll.
  void S_EntAllInPlace(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
  // True when the last S_EntAll or S_EntAllp stopped on Escape (false before either ran, and
  // after DataInit). The list then holds at most the closing layer group and layer lines, and
  // answering "hr" to a drawing the host handed over would replace it with them: to keep the
  // drawing, call StopJwwGaibu and write nothing more, so that the file says "hq" alone.
  bool EscapeStopped() const;
  // Empties the output line list.
  void StopJwwGaibu();

  // Append operations: attribute setters, then entities. They change only the in-memory
  // lists (with the order list) and the working attributes; nothing is written until
  // S_EntAll or S_EntAllp. An entity whose values describe no shape is not appended. A_Ten
  // appends a point, A_SolidD a solid "se" (kind 13); there is none for block insertions.
  void A_LGrp(int lgrp);
  void A_Lay(int lay);
  void A_Col(int col, int mode);
  void A_Ltp(int ltp, int mode);
  void A_Wid(int wid);
  void A_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
  void A_Mbs(int mbs);
  void A_Font(String fnt);
  void A_PCol(int col, int mode);
  void A_SCol(int col);
  void A_SColRGB(int r, int g, int b);
  void A_Attr(int att);
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Text(int ano, double ax1, double ay1, double ax2, double ay2, String am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, String m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  // Curve groups of appended lines (exchange/CurveGroups.cpp). A_BeginCurve opens a new curve:
  // the lines appended until A_EndCurve (A_Line, and AppendCopy of a line) share its number,
  // one above every curve number in use and every one the reader gave, so S_EntAllp writes them
  // back as one polyline. A second A_BeginCurve opens the next curve; other entities appended
  // in between do not close it. Without an open curve an appended line gets CrvNo 0.
  // Each A_BeginCurve looks only at the lines stored since the one before: a CrvNo set in place
  // on a line that an A_BeginCurve has already looked at is not seen.
  void A_BeginCurve();
  void A_EndCurve();

 private:
  friend struct TJGdataTestAccess;
  // The picture of a drawing paints colour codes with the host's own colours.
  friend struct TJGdataPreviewAccess;
  friend struct jwwgaibu::detail::AppendAccess;

  int w_ACrvNo = 0;           // curve of the lines appended now (A_BeginCurve), 0 for none
  // What A_BeginCurve has seen of the stored lines: the first w_CrvSeenN of them, whose highest
  // curve number is w_CrvHigh. Each later call looks only at the lines stored since.
  int w_CrvSeenN = 0;
  int w_CrvHigh = 0;
  bool w_EscStopped = false;  // the last re-emission stopped on Escape

  // Reader: one line of the exchange file.
  void ReadTempLine(const String& s);

  // SendMem for a line built in place: `line` must not view an entry of t_Mem, which may move.
  void AppendOutputLine(std::u16string_view line);

  // Entity bookkeeping shared by the reader and the append operations.
  void AddEntNo(int yn, int no);
  void SetEntAttr(TJwwEntAttr& att);

  // Colour and line-type conversions.
  int ColNoToCode(int n);
  int LtpNoToCode(int n);
  int ColCodeToRGB(int code);
  // The character kind that S_Mjs and A_Mjs go on with: a kind outside 0..10 stands for the
  // host's current kind, and when that is 0 (free size), for its current size and colour too.
  void ResolveTextKind(int& mjs, double& mw, double& mh, double& md, int& col) const;

  // Per-kind emitters of the re-emission.
  void SendEntLine(int index, int lgrp, int lay, int col, int ltp, int wid);
  void SendEntCurveLine(int index, int position, int& curCrvNo, int lgrp, int lay, int col,
                        int ltp, int wid);
  void SendEntCirc(int index, int lgrp, int lay, int col, int ltp, int wid);
  void SendEntArc(int index, int lgrp, int lay, int col, int ltp, int wid);
  void SendEntText(int index, int lgrp, int lay, int mjsCol, int mbs);
  void SendEntPnt(int index, int lgrp, int lay, int col, int wid);
  void SendEntMark(int index, int lgrp, int lay, int col, int wid);
  void SendEntDim(int index, int lgrp, int lay, int col, int ltp, int wid, int mjsCol, int mbs);
  void SendEntSld2(int index, int lgrp, int lay, int col, int rgb, int wid);
  void SendEntSld3(int index, int lgrp, int lay, int col, int rgb);
  void SendEntSld4(int index, int lgrp, int lay, int col, int rgb);
  void SendEntSldC(int index, int lgrp, int lay, int col, int rgb);
  void SendEntSldE(int index, int lgrp, int lay, int col, int rgb, int wid);
  void SendEntSldO(int index, int lgrp, int lay, int col, int rgb);
  void SendEntSldG(int index, int lgrp, int lay, int col, int rgb);

  // Reader stages behind ReadTempLine: the n words of one line, word 0 the key. The header and
  // attribute keys tell whether they took the line; the entity rules come last.
  bool ReadKeyWords(const String* w, int n);
  void ReadEntityWords(const String* w, int n);

  // Re-emission: writes the entity at order position `position` through the emitter of its
  // kind, a line as a single line. Kinds that are never written and entries that name no
  // stored entity write nothing.
  void SendEntAt(int position, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);

  // Appends one entity of kind `yn` to `list` whose count is `count`: the order-list entry,
  // the count and the block-wise growth of the list, and the working attributes in `att`. The
  // caller fills the other fields of the returned record.
  // Makes room for entry `count` - 1 (count >= 1): the list grows a block of 1000 entries at a
  // time, when the count enters a new block. A list that fell behind its count (after DataFree,
  // or a count set from outside, since both are public) is brought up to the block that holds
  // the entry instead of being written outside.
  // The storage behind the length grows by half at a time, not by the doubling that resize
  // would choose: the lists of a drawing of a million entities then hold at most half again the
  // room they use, where doubling could leave them twice their size. (Growing by less would
  // move them more often, and the allocator keeps the storage that each move leaves behind.)
  template <class T>
  static void GrowForCount(std::vector<T>& list, int count) {
    const auto needed = static_cast<size_t>(count);
    if (count % 1000 != 1 && list.size() >= needed) return;
    const size_t length = (needed + 999) / 1000 * 1000;
    if (length > list.capacity()) {
      list.reserve(length > list.capacity() + list.capacity() / 2
                       ? length
                       : list.capacity() + list.capacity() / 2);
    }
    list.resize(length);
  }

  template <class T>
  T& AppendEntity(int yn, int& count, std::vector<T>& list) {
    if (count < 0) count = 0;  // public: a negative count set from outside starts afresh
    AddEntNo(yn, count);
    ++count;
    GrowForCount(list, count);
    T& entity = list[static_cast<size_t>(count) - 1];
    SetEntAttr(entity.att);
    return entity;
  }
};
