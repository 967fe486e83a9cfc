// The run of one process start: the window, the run frame, the "/C" batch mode, closing, and
// the settings file that carries the window position and the last point from run to run.
#include "app/Unit1.h"

#include <vector>

#include "app/BatchFile.h"
#include "platform/System.h"
#include "platform/TextFile.h"

namespace {

constexpr int kDefaultWindowPos = 50;
constexpr const char16_t* kTempFileName = u"JWC_TEMP.TXT";
constexpr const char16_t* kBatFileName = u"m726a.bat";

// The folder part of a full file name, with its trailing delimiter ("" when it has none).
String FolderOf(const String& fileName) {
  const std::size_t pos = fileName.find_last_of(platform::PathDelimiter());
  return pos == String::npos ? String() : fileName.substr(0, pos + 1);
}

// The file name with its extension (from the last point of the name part) replaced by `ext`,
// or `ext` appended when the name has none.
String ChangeExtension(const String& fileName, const String& ext) {
  const std::size_t nameStart = FolderOf(fileName).size();
  const std::size_t dot = fileName.find_last_of(u'.');
  if (dot == String::npos || dot < nameStart) return fileName + ext;
  return fileName.substr(0, dot) + ext;
}

// Writes the lines; on failure no file of that name stays behind.
void SaveOrRemove(const String& fileName, const std::vector<String>& lines,
                  platform::TextEncoding encoding) {
  if (!platform::SaveTextLines(fileName, lines, encoding) && FileExistsSafe(fileName)) {
    TryDeleteFile(fileName);
  }
}

}  // namespace

TForm1::TForm1() {
  Name = u"Form1";
  Caption = u"m726 - コマンドライン";
  ClientWidth = 235;
  ClientHeight = 92;
  BorderStyle = platform::TFormBorderStyle::Single;
  BorderIcons = {.SystemMenu = true, .Minimize = true, .Maximize = false};
  Color = platform::kColorMoneyGreen;
  FontName = u"Tahoma";
  FontHeight = 13;
  Scaled = false;
  OnShow = [this] { FormShow(); };
  OnClose = [this] { FormClose(); };

  Panel2 = Add<platform::TPanel>();
  Panel2->Name = u"Panel2";
  Panel2->Align = platform::TAlign::Bottom;
  Panel2->Top = 51;
  Panel2->Width = 235;
  Panel2->Height = 41;
  Panel2->Color = platform::kColorMoneyGreen;

  Button1 = Panel2->Add<platform::TButton>();
  Button1->Name = u"Button1";
  Button1->Left = 4;
  Button1->Top = 4;
  Button1->Width = 85;
  Button1->Height = 35;
  Button1->Caption = u"ＯＫ (&Y)";
  Button1->Default = true;
  Button1->OnClick = [this] { Button1Click(); };

  Button2 = Panel2->Add<platform::TButton>();
  Button2->Name = u"Button2";
  Button2->Left = 100;
  Button2->Top = 4;
  Button2->Width = 130;
  Button2->Height = 35;
  Button2->Caption = u"キャンセル (&N)";
  Button2->Cancel = true;
  Button2->OnClick = [this] { Button2Click(); };

  Panel1 = Add<platform::TPanel>();
  Panel1->Name = u"Panel1";
  Panel1->Align = platform::TAlign::Client;
  Panel1->Width = 235;
  Panel1->Height = 51;
  Panel1->Color = platform::kColorMoneyGreen;

  MemoT = Panel1->Add<platform::TMemo>();
  MemoT->Name = u"MemoT";
  MemoT->Left = 12;
  MemoT->Top = 14;
  MemoT->Width = 101;
  MemoT->Height = 28;
  MemoT->Visible = false;
  MemoT->WordWrap = false;
  MemoT->TabStop = false;
  MemoT->Lines = {u"MemoT"};
}

TForm1::~TForm1() = default;

void TForm1::FormShow() {
  WindowState = platform::TWindowState::Minimized;
  const String programFile = platform::ProgramFileName();
  AppPath = FolderOf(programFile);
  DatFile = ChangeExtension(programFile, u".dat");
  OpenDatFile();
  BatFile = AppPath + kBatFileName;
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  JG->OpenTempFile(AppPath + kTempFileName);
  JG->S_Init();
  const std::vector<String>& args = platform::CommandLineArguments();
  if (!args.empty()) {
    if (args[0] == u"/C") {
      RunBatchMode();
    } else {
      RunDrawCommand();
    }
  }
  OKflag = true;
  Close();
}

void TForm1::FormClose() {
  // An error before the drawing state existed leaves nothing to answer with, even after OK:
  // the host's file then stays as it was.
  if (OKflag && JG) JG->SaveTempFile(AppPath + kTempFileName);
  JG.reset();
  SaveDatFile();
}

void TForm1::Button1Click() {
  OKflag = true;
  Close();
}

void TForm1::Button2Click() {
  OKflag = false;
  Close();
}

void TForm1::OpenDatFile() {
  Left = kDefaultWindowPos;
  Top = kDefaultWindowPos;
  LastPx = 0.0;
  LastPy = 0.0;
  if (!FileExistsSafe(DatFile)) return;
  std::vector<String> lines;
  platform::TextEncoding encoding{};
  if (!platform::LoadTextLines(DatFile, lines, encoding)) return;
  if (lines.size() > 0) Left = StrToIntZero(lines[0]);
  if (lines.size() > 1) Top = StrToIntZero(lines[1]);
  if (lines.size() > 2) LastPx = StrToFloatZero(lines[2]);
  if (lines.size() > 3) LastPy = StrToFloatZero(lines[3]);
}

void TForm1::SaveDatFile() {
  const std::vector<String> lines = {IntToText(Left), IntToText(Top), FloatToText(LastPx),
                                     FloatToText(LastPy)};
  SaveOrRemove(DatFile, lines, platform::TextEncoding::Utf8);
}

void TForm1::MakeBatFile(int n) {
  MemoT->Lines.clear();
  for (String& line : CommandBatchLines(n)) MemoT->Lines.push_back(std::move(line));
  SaveOrRemove(BatFile, MemoT->Lines, platform::TextEncoding::Ansi);
}

void TForm1::RunBatchMode() {
  const std::vector<String>& args = platform::CommandLineArguments();
  const String letter = args.size() >= 2 ? UpperText(args[1]) : String(u"L");
  MakeBatFile(CommandNumberOfLetter(letter));
  JG->SendMem(u"h/m726a.bat");
}
