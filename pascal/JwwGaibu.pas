{ JwwGaibu: the class TJGdata for transforms written in Free Pascal or Delphi, over the
  JwwGaibu library's C interface (jwwgaibu.dll on Windows, libjwwgaibu.so.1 elsewhere, or the
  file that the environment variable JWWGAIBU_LIBRARY names), loaded when the first TJGdata is
  made.

  The class keeps the drawing's fields as plain Pascal fields and lists, with the names and
  types that transform writers know (EntLineN, EntLine[i].x1, CurLGrp, Mojisyu[k], ...), and
  the library keeps its own copy behind the handle. The two are kept alike at the calls:
  - after a call that changes the drawing (OpenTempFile, DataInit, an A_ operation, the
    geometry) the fields are read back from the library: all of them, or for an A_ operation
    only what it appended;
  - before each call, header values and tables that were changed in Pascal are handed over;
    before a call that reads the entities (S_EntAll, S_EntAllp, S_EntAllInPlace, WriteBack,
    the geometry, Extent, OpenTempFile) every list is handed over too.
  The counts (EntLineN, ...) are the library's: entities are added through the A_ operations,
  and a count set by hand is put back at the next call that reads the lists.

  Strings follow the compiler's string type: UTF-8 in an AnsiString for Free Pascal's mode
  delphi with long strings (H+), UnicodeString for Delphi and the mode delphiunicode; the
  library takes and gives UTF-8. No routine raises an error, as the library's own class does not: a call that
  fails leaves its message in LastError. }
unit JwwGaibu;

{$IFDEF FPC}
  {$mode delphi}{$H+}
  {$PACKRECORDS C}
{$ELSE}
  {$ALIGN 8}
  {$MINENUMSIZE 4}
{$ENDIF}

interface

const
{$IFDEF MSWINDOWS}
  JwwGaibuLibrary = 'jwwgaibu.dll';
{$ELSE}
  JwwGaibuLibrary = 'libjwwgaibu.so.1';
{$ENDIF}
  { The override of S_EntAll, S_EntAllp and S_EntAllInPlace that keeps each entity's value. }
  JwwKeep = -1;

type
  TJwwIndPoint = record
    flg: Boolean;
    x, y: Double;
    sta: Integer;
  end;

  TJwwEntNo = record
    yn: Integer;
    no: Integer;
  end;

  TJwwEntAttr = record
    IPNo, LGrp, Lay, Col, Ltp, Wid, Attr: Integer;
  end;

  TJwwEntLine = record
    att: TJwwEntAttr;
    CrvNo: Integer;
    x1, y1, x2, y2: Double;
  end;

  TJwwEntCircle = record
    att: TJwwEntAttr;
    cx, cy, cr: Double;
  end;

  TJwwEntArc = record
    att: TJwwEntAttr;
    cx, cy, cr, sa, ea, he, ka: Double;
  end;

  TJwwEntText = record
    att: TJwwEntAttr;
    no, cc, cn: Integer;
    mw, mh, md: Double;
    x1, y1, x2, y2: Double;
    fo: string;
    st: string;
  end;

  TJwwEntPnt = record
    att: TJwwEntAttr;
    px, py: Double;
  end;

  TJwwEntMark = record
    att: TJwwEntAttr;
    px, py, bai, ang: Double;
    cod: Integer;
  end;

  TJwwEntDim = record
    att: TJwwEntAttr;
    lin: TJwwEntLine;
    txt: TJwwEntText;
  end;

  TJwwEntBlk = record
    att: TJwwEntAttr;
    px, py: Double;
    nam: string;
  end;

  TJwwEntSld2 = record
    att: TJwwEntAttr;
    Color: Integer;
    x1, y1, x2, y2: Double;
  end;

  TJwwEntSld3 = record
    att: TJwwEntAttr;
    Color: Integer;
    x1, y1, x2, y2, x3, y3: Double;
  end;

  TJwwEntSld4 = record
    att: TJwwEntAttr;
    Color: Integer;
    x1, y1, x2, y2, x3, y3, x4, y4: Double;
  end;

  TJwwEntSldC = record
    att: TJwwEntAttr;
    Color: Integer;
    cx, cy, cr, he, ka, sa, da: Double;
    fl: Integer;
  end;

  TJwwEntSldD = record
    att: TJwwEntAttr;
    Color: Integer;
    cx, cy, cr, he, ka, sa, da, ri: Double;
  end;

  TJwwPLine = record
    x1, y1, x2, y2: Double;
  end;

  { One entry of the character-kind table: width, height, spacing, colour code. }
  TJwwMojisyu = record
    w, h, d: Double;
    col: Integer;
  end;

  TJwwBytes = array of Byte;
  TJwwStrings = array of string;

  TJGdata = class
  private
    FHandle: Pointer;
    FLastError: string;
    FLastStatus: Integer;
    FCurveFirstLine: Integer;
    { What the library holds of the header values and tables, as last handed over or read. }
    FShadowState: TJwwBytes;
    FShadowNames: TJwwStrings;
    procedure Check(Status: Integer);
    function Count(Kind: Integer): Integer;
    procedure PullState;
    procedure PullTables;
    procedure PullKind(Kind, First: Integer);
    procedure PullOrder(First: Integer);
    procedure PullAll;
    procedure PushState;
    procedure PushTables;
    procedure PushKind(Kind: Integer);
    procedure PushLists;
    function StateImage: TJwwBytes;
    function NamesImage: TJwwStrings;
    procedure Remember;
    procedure Before(Lists: Boolean);
    procedure AfterAppend(Kind: Integer);
    function GetTMemN: Integer;
    function GetTMem(Index: Integer): string;
    function GetTPLineN: Integer;
    function GetTPLine(Index: Integer): TJwwPLine;
  public
    MojiCode: Boolean;
    Jikukaku: Double;
    ZumenFile: string;
    LGrpScale: array[0..15] of Double;
    ZumenXsize, ZumenYsize: Double;
    Mojisyu: array[1..10] of TJwwMojisyu;
    RGB: array[0..355] of Integer;
    Zusun: Boolean;
    AreaX1, AreaY1, AreaX2, AreaY2: Double;
    CurLGrp, CurLay, CurCol, CurLtp, CurWid, CurMjs: Integer;
    CurMjsW, CurMjsH, CurMjsD: Double;
    CurMjsC: Integer;
    CurFont: string;
    IPoints: array of TJwwIndPoint;
    IPointN: Integer;
    WidF: Boolean;
    LGrpStat: array of Integer;
    LGrpName: array of string;
    LayStat: array of Integer;
    LayName: array of string;
    EntN: Integer;
    EntNo: array of TJwwEntNo;
    EntLineN: Integer;
    EntLine: array of TJwwEntLine;
    EntSunLine: TJwwEntLine; { the reader's pending dimension line: not handed out, stays zero }
    EntCircN: Integer;
    EntCirc: array of TJwwEntCircle;
    EntArcN: Integer;
    EntArc: array of TJwwEntArc;
    EntTextN: Integer;
    EntText: array of TJwwEntText;
    EntPntN: Integer;
    EntPnt: array of TJwwEntPnt;
    EntMarkN: Integer;
    EntMark: array of TJwwEntMark;
    EntDimN: Integer;
    EntDim: array of TJwwEntDim;
    EntBlkN: Integer;
    EntBlk: array of TJwwEntBlk;
    EntSld2N: Integer;
    EntSld2: array of TJwwEntSld2;
    EntSld3N: Integer;
    EntSld3: array of TJwwEntSld3;
    EntSld4N: Integer;
    EntSld4: array of TJwwEntSld4;
    EntSldCN: Integer;
    EntSldC: array of TJwwEntSldC;
    EntSldEN: Integer;
    EntSldE: array of TJwwEntSldC;
    EntSldON: Integer;
    EntSldO: array of TJwwEntSldD;
    EntSldGN: Integer;
    EntSldG: array of TJwwEntSldD;
    aCol, aSCol: Integer;

    { Makes an empty drawing state with its start values. When the library cannot be used,
      the object stays empty and every call leaves its message in LastError. }
    constructor Create;
    destructor Destroy; override;
    procedure DataInit;
    procedure DataFree;
    { True when the file was read and decoded; it adds to what the state holds. }
    function OpenTempFile(fn: string): Boolean;
    procedure CopyEntAttr(var a1: TJwwEntAttr; a2: TJwwEntAttr);

    procedure S_Init;
    procedure SendMem(s: string);
    procedure S_Comment(s: string);
    procedure S_Area;
    { True when the whole file was written; no file of that name is left otherwise. }
    function SaveTempFile(fn: string): Boolean;
    procedure S_LGrp(lgrp: Integer);
    procedure S_Lay(lay: Integer);
    procedure S_Col(col: Integer; mode: Integer);
    procedure S_Ltp(ltp: Integer; mode: Integer);
    procedure S_Wid(wid: Integer);
    procedure S_Mjs(mjs: Integer; mw: Double; mh: Double; md: Double; col: Integer;
      mode: Integer);
    procedure S_Mbs(mbs: Integer);
    procedure S_Font(fnt: string);
    procedure S_PCol(col: Integer; mode: Integer);
    procedure S_SCol(col: Integer);
    procedure S_SColRGB(r: Integer; g: Integer; b: Integer);
    procedure S_Attr(att: Integer); overload;
    procedure S_Attr(at1: Boolean; at2: Boolean; at3: Boolean; at4: Boolean;
      at5: Boolean); overload;
    procedure S_Attr(at1: Integer; at2: Integer; at3: Integer; at4: Integer;
      at5: Integer); overload;
    procedure S_Line(x1: Double; y1: Double; x2: Double; y2: Double);
    procedure S_PLineStart;
    procedure S_PLineEnd;
    procedure S_PLine;
    procedure S_PLineReset;
    procedure S_PLineSet(px1: Double; py1: Double; px2: Double; py2: Double);
    procedure S_Ten(x: Double; y: Double);
    procedure S_Mark(x: Double; y: Double; bai: Double; ang: Double; cod: Integer);
    procedure S_Circle(x: Double; y: Double; r: Double);
    procedure S_Arc(x: Double; y: Double; r: Double; sa: Double; ea: Double; h: Double;
      ka: Double);
    procedure S_Text(no: Integer; x1: Double; y1: Double; x2: Double; y2: Double; m: string);
    procedure S_Dim(lx1: Double; ly1: Double; lx2: Double; ly2: Double; tx1: Double;
      ty1: Double; tx2: Double; ty2: Double; m: string);
    procedure S_Solid2(x1: Double; y1: Double; x2: Double; y2: Double);
    procedure S_Solid3(x1: Double; y1: Double; x2: Double; y2: Double; x3: Double;
      y3: Double);
    procedure S_Solid4(x1: Double; y1: Double; x2: Double; y2: Double; x3: Double;
      y3: Double; x4: Double; y4: Double);
    procedure S_SolidC(x: Double; y: Double; r: Double; h: Double; ka: Double; sa: Double;
      da: Double; cod: Integer);
    procedure S_SolidD(x: Double; y: Double; r: Double; h: Double; ka: Double; sa: Double;
      da: Double; cod: Integer);
    procedure S_SolidO(x: Double; y: Double; r: Double; h: Double; ka: Double; sa: Double;
      da: Double; ri: Double);
    procedure S_SolidG(x: Double; y: Double; r: Double; h: Double; ka: Double; sa: Double;
      da: Double; ri: Double);
    procedure S_EntAll(a1, a2, a3, a4, a5, a6, a7, a8: Integer);
    procedure S_EntAllp(a1, a2, a3, a4, a5, a6, a7, a8: Integer);
    procedure S_EntAllInPlace(a1, a2, a3, a4, a5, a6, a7, a8: Integer);
    function EscapeStopped: Boolean;
    procedure StopJwwGaibu;

    procedure A_LGrp(lgrp: Integer);
    procedure A_Lay(lay: Integer);
    procedure A_Col(col: Integer; mode: Integer);
    procedure A_Ltp(ltp: Integer; mode: Integer);
    procedure A_Wid(wid: Integer);
    procedure A_Mjs(mjs: Integer; mw: Double; mh: Double; md: Double; col: Integer;
      mode: Integer);
    procedure A_Mbs(mbs: Integer);
    procedure A_Font(fnt: string);
    procedure A_PCol(col: Integer; mode: Integer);
    procedure A_SCol(col: Integer);
    procedure A_SColRGB(r: Integer; g: Integer; b: Integer);
    procedure A_Attr(att: Integer);
    procedure A_Line(ax1: Double; ay1: Double; ax2: Double; ay2: Double);
    procedure A_Ten(ax: Double; ay: Double);
    procedure A_Mark(ax: Double; ay: Double; abai: Double; aang: Double; acod: Integer);
    procedure A_Circle(ax: Double; ay: Double; ar: Double);
    procedure A_Arc(ax: Double; ay: Double; ar: Double; asa: Double; aea: Double; ah: Double;
      aka: Double);
    procedure A_Text(ano: Integer; ax1: Double; ay1: Double; ax2: Double; ay2: Double;
      am: string);
    procedure A_Dim(lx1: Double; ly1: Double; lx2: Double; ly2: Double; tx1: Double;
      ty1: Double; tx2: Double; ty2: Double; m: string);
    procedure A_Solid2(ax1: Double; ay1: Double; ax2: Double; ay2: Double);
    procedure A_Solid3(ax1: Double; ay1: Double; ax2: Double; ay2: Double; ax3: Double;
      ay3: Double);
    procedure A_Solid4(ax1: Double; ay1: Double; ax2: Double; ay2: Double; ax3: Double;
      ay3: Double; ax4: Double; ay4: Double);
    procedure A_SolidC(ax: Double; ay: Double; ar: Double; ah: Double; aka: Double;
      asa: Double; ada: Double; acod: Integer);
    procedure A_SolidD(ax: Double; ay: Double; ar: Double; ah: Double; aka: Double;
      asa: Double; ada: Double; acod: Integer);
    procedure A_SolidO(ax: Double; ay: Double; ar: Double; ah: Double; aka: Double;
      asa: Double; ada: Double; ari: Double);
    procedure A_SolidG(ax: Double; ay: Double; ar: Double; ah: Double; aka: Double;
      asa: Double; ada: Double; ari: Double);
    { The lines appended between A_BeginCurve and A_EndCurve form one polyline. }
    procedure A_BeginCurve;
    procedure A_EndCurve;

    { The whole drawing: True when done; False, and nothing changed, when a result would not
      be drawable. Mirror keeps texts readable. }
    function Move(dx, dy: Double): Boolean;
    function Rotate(cx, cy, degrees: Double): Boolean;
    function Scale(cx, cy, factor: Double): Boolean;
    function Mirror(x1, y1, x2, y2: Double): Boolean;
    { The box around every entity; False when none has a shape. }
    function Extent(out x1, y1, x2, y2: Double): Boolean;
    { Writes the whole drawing into the answer as it stands: attributes first, block
      insertions included, each entity where it stood. False when Escape stopped it: the
      answer is then empty and should stay so. }
    function WriteBack: Boolean;
    { JWC_TEMP.TXT in the running program's folder, where the host writes it. }
    function ExchangeFilePath: string;

    { The answer's lines so far, read from the library. }
    property t_MemN: Integer read GetTMemN;
    property t_Mem[Index: Integer]: string read GetTMem;
    { The polyline buffer that S_PLineSet fills and S_PLine writes, read from the library. }
    property t_PLineN: Integer read GetTPLineN;
    property t_PLine[Index: Integer]: TJwwPLine read GetTPLine;
    { The message and status of the last call that failed ('' and 0 after one that did not). }
    property LastError: string read FLastError;
    property LastStatus: Integer read FLastStatus;
  end;

{ The library's own text of a number (15 significant digits, a point: '1E-5'). }
function JwwFloatToText(v: Double): string;
{ A whole text read as the library reads a number; False when it is none. }
function JwwTryStrToFloat(const s: string; out v: Double): Boolean;
{ The version of the loaded library ('1.1.0'). }
function JwwLibraryVersion: string;

implementation

uses
  SysUtils, Math{$IFDEF FPC}, dynlibs{$ELSE}, Windows{$ENDIF};

{$I JwwGaibuC.inc}
{$I JwwGaibuData.inc}

end.
