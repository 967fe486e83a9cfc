{ mirror-pascal: an example external transform in Free Pascal or Delphi, on the unit JwwGaibu.
  It reads the drawing that the host handed over in JWC_TEMP.TXT (in the program's own folder),
  mirrors every entity about the line through two points, writes the drawing back as it came
  (each entity where it stood), answers "hr" and saves the exchange file for the host. It
  answers as the C++ example mirror does, byte for byte.

  Usage: mirror-pascal X1 Y1 X2 Y2   (numbers with a point as decimal separator)
  mirror-pascal.bat, beside this file, asks the host's user for the two points and runs it.
  Build: fpc -Fu<folder of JwwGaibu.pas> mirror-pascal.pas

  A point that is not a number, a point missing, or two equal points (no line) are refused: the
  answer is empty, so the host reads "hq" alone and keeps its drawing as it was. So is a mirror
  whose result could not be drawn, and an Escape that stops the writing back. }
program MirrorPascal;

{$mode delphi}{$H+}

uses
  JwwGaibu;

var
  jg: TJGdata;
  p: array[0..3] of Double;
  given: Boolean;
  i: Integer;
  exchangeFile: string;

begin
  jg := TJGdata.Create;
  try
    exchangeFile := jg.ExchangeFilePath;
    given := ParamCount >= 4;
    for i := 0 to 3 do
      if given then given := JwwTryStrToFloat(ParamStr(i + 1), p[i]);
    if given and not ((p[0] = p[2]) and (p[1] = p[3])) then
    begin
      jg.OpenTempFile(exchangeFile);
      if jg.Mirror(p[0], p[1], p[2], p[3]) and jg.WriteBack then
      begin
        jg.S_Comment('mirror ' + JwwFloatToText(p[0]) + ' ' + JwwFloatToText(p[1]) + ' ' +
          JwwFloatToText(p[2]) + ' ' + JwwFloatToText(p[3]));
        jg.SendMem('hr');
      end
      else
        jg.StopJwwGaibu; { not even the closing layer lines: "hq" alone keeps the drawing }
    end;
    if not jg.SaveTempFile(exchangeFile) then ExitCode := 1;
  finally
    jg.Free;
  end;
end.
