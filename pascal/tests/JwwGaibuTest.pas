{ Tests of the unit JwwGaibu against the library: a drawing read into TJGdata's fields and
  lists, fields changed in Pascal that reach the library, A_ operations appending, geometry,
  the answer saved, and the failures (a missing file, a folder in the way, no library).

  Usage: JwwGaibuTest FOLDER            (an empty folder of its own; the library from
                                         JWWGAIBU_LIBRARY)
         JwwGaibuTest --no-library PATH (JWWGAIBU_LIBRARY names PATH, which is missing)
  Exits 1 when a check fails, naming it. }
program JwwGaibuTest;

{$mode delphi}{$H+}

uses
  SysUtils, Classes, Math, JwwGaibu;

var
  Failures: Integer = 0;

procedure Check(ok: Boolean; const what: string);
begin
  if not ok then
  begin
    WriteLn('FAILED: ', what);
    Inc(Failures);
  end;
end;

function OutputHas(jg: TJGdata; const line: string): Boolean;
var
  i: Integer;
begin
  Result := False;
  for i := 0 to jg.t_MemN - 1 do
    if jg.t_Mem[i] = line then Result := True;
end;

procedure WriteSample(const fn: string);
const
  Lines: array[0..43] of string = (
    'hk 0', 'lg0', 'ly0', 'lc1', 'lt1', 'lw0', 'lg1', 'ly2', 'lc3', 'lt2', 'lw1', 'z1',
    '0 0 100 0', 'ci 50 50 10', 'ci 50 50 20 0 90 1 0', 'cn3', 'cc1',
    'ch 10 10 0.866025403784439 0.5 "縮尺 寸法', 'cn0 2.5 3 0.5 4', 'cc0',
    'ch 0 60 1 0 "図面 free size', 'pn2', 'pt 5 5', 'pt 6 6 1 0 3', 'msg', '0 -10 100 -10',
    'cs 50 -8 1 0 "100', 'lg2', 'ly0', 'BL 70 30 door', 'lc10 255', 'sl 0 0 10 10',
    'sl 0 0 10 0 10 10', 'sl 0 0 10 0 10 10 0 10', 'sc 0 0 5 1 0 0 360 5',
    'se 0 0 5 1 0 0 360 100', 'so 0 0 5 1 0 0 360 4', 'sg 0 0 5 1 0 0 360 4', 'lc1', 'pl',
    '0 0 10 0', '10 0 10 10', '#', 'hhp3');
var
  f: TFileStream;
  text: RawByteString;
  i: Integer;
begin
  text := #$EF#$BB#$BF;
  for i := 0 to High(Lines) do text := text + Lines[i] + #13#10;
  f := TFileStream.Create(fn, fmCreate);
  try
    f.WriteBuffer(text[1], Length(text));
  finally
    f.Free;
  end;
end;

procedure Reading(jg: TJGdata; const folder: string);
begin
  Check(jg.OpenTempFile(folder + 'JWC_TEMP.TXT'), 'OpenTempFile reads the sample');
  Check(jg.MojiCode and (jg.CurCol = 1) and jg.WidF, 'header values and current attributes');
  Check((jg.EntLineN = 3) and (Length(jg.EntLine) = 1000), 'three lines in a block of 1000');
  Check((jg.EntLine[0].x2 = 100) and (jg.EntLine[0].att.LGrp = 1) and
    (jg.EntLine[0].att.Attr = 1) and (jg.EntLine[2].CrvNo = 1), 'fields of the lines');
  Check((jg.EntTextN = 2) and (jg.EntText[0].st = '縮尺 寸法') and
    (jg.EntText[1].mw = 2.5) and (jg.EntText[1].fo = '<ＭＳ ゴシック>'), 'texts in UTF-8');
  Check((jg.EntDimN = 1) and (jg.EntDim[0].txt.st = '100') and (jg.EntDim[0].lin.y1 = -10),
    'the dimension');
  Check((jg.EntBlkN = 1) and (jg.EntBlk[0].nam = 'door'), 'the block insertion');
  Check((jg.EntArcN = 1) and (jg.EntArc[0].cx = 50) and (jg.EntArc[0].cr = 20) and
    (jg.EntArc[0].sa = 0) and (jg.EntArc[0].ea = 90) and (jg.EntArc[0].he = 1) and
    (jg.EntArc[0].ka = 0), 'the arc, field by field');
  Check((jg.EntMarkN = 1) and (jg.EntMark[0].px = 6) and (jg.EntMark[0].bai = 1) and
    (jg.EntMark[0].ang = 0) and (jg.EntMark[0].cod = 3), 'the mark, field by field');
  Check((jg.EntSld2N = 1) and (jg.EntSld2[0].Color = 255) and (jg.EntSldEN = 1) and
    (jg.EntSldE[0].fl = 100) and (jg.EntSldGN = 1) and (jg.EntSldG[0].ri = 4), 'the solids');
  Check((jg.EntN = 18) and (jg.EntNo[8].yn = 8) and (jg.EntNo[17].no = 2), 'the order list');
  Check((jg.Mojisyu[10].col = 2) and (Length(jg.LayName) = 256) and
    (Length(jg.IPoints) = 100), 'the tables');
  Check(not jg.OpenTempFile(folder + 'missing.txt') and (jg.LastError <> '') and
    (jg.EntLineN = 3), 'a missing file reads nothing');
end;

procedure Changing(jg: TJGdata);
var
  i: Integer;
  x1, y1, x2, y2: Double;
begin
  jg.EntLine[0].x1 := 7;
  jg.EntText[0].st := '新しい';
  jg.S_Init;
  jg.S_EntAllInPlace(JwwKeep, JwwKeep, JwwKeep, JwwKeep, JwwKeep, JwwKeep, JwwKeep, JwwKeep);
  Check(OutputHas(jg, '7 0 100 0'), 'a field set in Pascal is written back: ' + jg.t_Mem[0]);
  Check(OutputHas(jg, 'ch 10 10 0.866025403784439 0.5 "新しい'), 'a text set in Pascal');

  jg.Mojisyu[3].w := 9;
  jg.A_LGrp(3);
  jg.A_Mjs(3, 0, 0, 0, 0, 0);
  jg.A_Line(0, 0, 1, 1);
  jg.A_Text(0, 1, 2, 1, 0, '追加');
  Check((jg.EntLineN = 4) and (jg.EntLine[3].att.LGrp = 3) and (jg.EntLine[3].y2 = 1),
    'A_Line appends with the layer group in use');
  Check(jg.EntLine[0].x1 = 7, 'an append keeps what was set before');
  Check((jg.EntTextN = 3) and (jg.EntText[2].st = '追加') and (jg.EntText[2].mw = 9),
    'A_Text takes the character kind of the table as Pascal set it');
  Check((jg.EntN = 20) and (jg.EntNo[18].yn = 1) and (jg.EntNo[18].no = 3) and
    (jg.EntNo[19].yn = 4), 'appends go to the order list');
  jg.A_BeginCurve;
  jg.A_Line(0, 0, 2, 0);
  jg.A_Line(2, 0, 2, 2);
  jg.A_EndCurve;
  Check((jg.EntLineN = 6) and (jg.EntLine[5].CrvNo <> 0) and
    (jg.EntLine[5].CrvNo = jg.EntLine[4].CrvNo), 'a curve of appended lines');

  Check(jg.Mirror(50, 0, 50, 1), 'Mirror');
  Check((jg.EntLine[0].x1 = 93) and (jg.EntBlk[0].px = 30) and (jg.EntText[0].st = '新しい'),
    'Mirror changes the fields in Pascal');
  jg.EntPnt[0].px := 1;
  Check(jg.Move(0, 10) and (jg.EntPnt[0].py = 15) and (jg.EntPnt[0].px = 1),
    'Move, with a field set in Pascal just before');
  Check(jg.Extent(x1, y1, x2, y2) and (x2 >= 100) and (y1 <= 0), 'Extent');
  i := jg.t_MemN;
  jg.SendMem('hr');
  Check((jg.t_MemN = i + 1) and (jg.t_Mem[i] = 'hr'), 't_Mem is the answer');
end;

{ The header values and tables go to the library and come back from it as Pascal holds them:
  an indicated point read field by field, and values set in Pascal kept across an append (which
  reads the header values back) and written by the write-back. }
procedure HeaderValuesBothWays(const folder: string);
var
  jg: TJGdata;
  f: TFileStream;
  text: RawByteString;
begin
  text := 'hp3ci 1.5 -2.5'#13#10'0 0 1 0'#13#10;
  f := TFileStream.Create(folder + 'points.txt', fmCreate);
  try
    f.WriteBuffer(text[1], Length(text));
  finally
    f.Free;
  end;
  jg := TJGdata.Create;
  try
    Check(jg.OpenTempFile(folder + 'points.txt'), 'OpenTempFile reads the indicated point');
    Check(jg.IPoints[3].flg and (jg.IPoints[3].x = 1.5) and (jg.IPoints[3].y = -2.5) and
      (jg.IPoints[3].sta = 3), 'the indicated point, field by field');
    jg.Zusun := True;
    jg.aSCol := 7;
    jg.Jikukaku := 2.5;
    jg.ZumenYsize := 297;
    jg.AreaY2 := 33;
    jg.CurMjsD := 1.25;
    jg.LGrpScale[5] := 50;
    jg.A_Line(0, 0, 2, 2);
    Check(jg.Zusun and (jg.aSCol = 7) and (jg.Jikukaku = 2.5) and (jg.ZumenYsize = 297) and
      (jg.AreaY2 = 33) and (jg.CurMjsD = 1.25) and (jg.LGrpScale[5] = 50),
      'header values set in Pascal come back after an append');
    Check(jg.WriteBack and OutputHas(jg, 'bz'), 'Zusun set in Pascal is written back');
  finally
    jg.Free;
  end;
end;

{ A whole-drawing transform whose result would not be drawable: False, the library's status
  (9) and message, and the fields as they were, a change made in Pascal before it included. }
procedure NotDrawable;
const
  Names: array[0..3] of string = ('Scale', 'Rotate', 'Move', 'Mirror');
var
  jg: TJGdata;
  i: Integer;
  ok: Boolean;
begin
  for i := 0 to High(Names) do
  begin
    jg := TJGdata.Create;
    try
      jg.A_Line(0, 0, 1e10, 5);
      jg.A_Circle(1, 2, 3);
      jg.EntLine[0].y1 := 1;
      case i of
        0: ok := jg.Scale(0, 0, 1e300);
        1: ok := jg.Rotate(0, 0, Infinity);
        2: ok := jg.Move(0, 2e300);
      else
        ok := jg.Mirror(0, 0, Infinity, 1);
      end;
      Check(not ok and (jg.LastStatus = 9), Names[i] + ' refuses a result not drawable');
      Check((Pos('jwg_' + Names[i], jg.LastError) > 0) and
        (Pos('would not be drawable', jg.LastError) > 0), Names[i] + ' says why: ' + jg.LastError);
      Check((jg.EntLine[0].x2 = 1e10) and (jg.EntLine[0].y1 = 1) and (jg.EntLine[0].y2 = 5) and
        (jg.EntCirc[0].cr = 3), Names[i] + ' leaves the fields as they were');
      Check(jg.Scale(0, 0, 2) and (jg.LastError = '') and (jg.EntLine[0].x2 = 2e10) and
        (jg.EntLine[0].y1 = 2) and (jg.EntCirc[0].cr = 6), 'a drawable scale after ' + Names[i]);
      jg.EntLine[0].y1 := 7;
      Check(jg.Rotate(0, 0, 90) and (Abs(jg.EntLine[0].x1 + 7) < 1e-9) and
        (Abs(jg.EntLine[0].y1) < 1e-9) and (Abs(jg.EntCirc[0].cx + 4) < 1e-9),
        'Rotate takes a field set in Pascal and gives the fields back turned');
    finally
      jg.Free;
    end;
  end;
end;

procedure Answering(jg: TJGdata; const folder: string);
var
  x: Double;
  seg: TJwwPLine;
  f: TFileStream;
  head: array[0..2] of Byte;
begin
  jg.S_PLineSet(0, 0, 4, 0);
  jg.S_PLineSet(4, 0, 4, 2.5);
  jg.S_PLine;
  Check((jg.t_PLineN = 2) and (jg.t_PLine[1].x1 = 4) and (jg.t_PLine[1].y2 = 2.5) and
    (jg.t_PLine[0].x2 = 4), 't_PLine holds the segments, kept by S_PLine');
  Check(OutputHas(jg, 'pl') and OutputHas(jg, '4 0 4 2.5'), 'S_PLine writes them');
  Check((jg.t_PLine[2].x1 = 0) and (jg.LastError <> ''),
    'a segment past t_PLineN reads as zeros and says why');
  seg := jg.t_PLine[1];
  seg := jg.t_PLine[2];
  Check((seg.x1 = 0) and (seg.y1 = 0) and (seg.x2 = 0) and (seg.y2 = 0),
    'a segment past t_PLineN reads as zeros where a segment was read before');
  jg.S_PLineReset;
  Check(jg.t_PLineN = 0, 'S_PLineReset empties t_PLine');
  jg.StopJwwGaibu;
  Check(jg.t_MemN = 0, 'StopJwwGaibu empties the answer');
  Check(jg.WriteBack, 'WriteBack');
  Check(OutputHas(jg, 'BL 30 40 door'), 'the block insertion is written back');
  jg.S_Comment('done');
  Check(jg.SaveTempFile(folder + 'answer.txt'), 'SaveTempFile');
  f := TFileStream.Create(folder + 'answer.txt', fmOpenRead);
  try
    f.ReadBuffer(head, 3);
  finally
    f.Free;
  end;
  Check((head[0] = $EF) and (head[1] = $BB) and (head[2] = $BF), 'the answer is UTF-8');
  CreateDir(folder + 'in-the-way');
  Check(not jg.SaveTempFile(folder + 'in-the-way'), 'a folder in the way is not written over');
  Check((jg.LastError <> '') and DirectoryExists(folder + 'in-the-way'),
    'it stays, and the message says why');
  Check(JwwFloatToText(0.00001) = '1E-5', 'numbers as the library writes them');
  Check(not JwwTryStrToFloat('1,5', x) and JwwTryStrToFloat('2.5', x) and (x = 2.5),
    'numbers as the library reads them');
  jg.DataInit;
  Check((jg.EntLineN = 0) and (Length(jg.EntLine) = 0) and (jg.EntN = 0) and
    (jg.CurCol = 1), 'DataInit empties every list');
end;

var
  jg: TJGdata;
  folder: string;
begin
  if (ParamCount = 2) and (ParamStr(1) = '--no-library') then
  begin
    jg := TJGdata.Create;
    Check(Pos(ParamStr(2), jg.LastError) > 0, 'the message names the library: ' + jg.LastError);
    Check(not jg.OpenTempFile('JWC_TEMP.TXT') and not jg.SaveTempFile('') and
      (jg.t_MemN = 0), 'without the library every call fails quietly');
    Check((jg.t_PLineN = 0) and (jg.t_PLine[0].x2 = 0),
      'without the library the polyline buffer reads as empty');
    jg.S_Line(0, 0, 1, 1);
    jg.Free;
  end
  else
  begin
    folder := IncludeTrailingPathDelimiter(ParamStr(1));
    WriteSample(folder + 'JWC_TEMP.TXT');
    jg := TJGdata.Create;
    try
      Check(jg.LastError = '', 'the library loads: ' + jg.LastError);
      Check(Pos('1.', JwwLibraryVersion) = 1, 'the library''s version');
      Reading(jg, folder);
      Changing(jg);
      Answering(jg, folder);
      NotDrawable;
      HeaderValuesBothWays(folder);
    finally
      jg.Free;
    end;
  end;
  if Failures > 0 then
  begin
    WriteLn(Failures, ' checks failed');
    Halt(1);
  end;
  WriteLn('all checks passed');
end.
