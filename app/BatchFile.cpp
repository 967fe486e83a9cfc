// The texts of the command batch files. The host reads the "REM #" directive lines: "#c" lines
// are the prompts, one typed value each, and the start line hands the values to the drawing
// mode as %1, %2, ... in prompt order (a point typed as X,Y fills two of them).
#include "app/BatchFile.h"

#include <array>

namespace {

constexpr std::array<const char16_t*, 10> kHeadLines = {
    u"REM m726a－コマンドライン",
    u"@echo off",
    u"REM #jww",
    u"REM #cd",
    u"REM #hf",
    u"REM #zs",
    u"REM #zc",
    u"REM #zz",
    u"REM #zw",
    u"REM #gn",
};

const std::vector<String>& TailLines(int n) {
  static const std::array<std::vector<String>, 6> kTails = {{
      {},
      {u"REM #c 始点座標を入力して下さい。（Ｘ座標,Ｙ座標）",
       u"REM #c 終点座標を入力して下さい。（Ｘ座標,Ｙ座標）", u"REM #e",
       u"start /w m726.exe /R1 %1 %2 %3 %4"},
      {u"REM #c 中心点座標を入力して下さい。（Ｘ座標,Ｙ座標）", u"REM #c 半径を入力して下さい。",
       u"REM #e", u"start /w m726.exe /R2 %1 %2 %3"},
      {u"REM #c 中心点座標を入力して下さい。（Ｘ座標,Ｙ座標）", u"REM #c 半径を入力して下さい。",
       u"REM #c 開始角度[°]を入力して下さい。", u"REM #c 終了角度[°]を入力して下さい。",
       u"REM #e", u"start /w m726.exe /R3 %1 %2 %3 %4 %5"},
      {u"REM #c 配置点座標を入力して下さい。（Ｘ座標,Ｙ座標）",
       u"REM #c 点マーク種類を入力して下さい。（0～7）", u"REM #e",
       u"start /w m726.exe /R4 %1 %2 %3"},
      {u"REM #c 左下点座標を入力して下さい。（Ｘ座標,Ｙ座標）",
       u"REM #c 傾き角度[°]を入力して下さい。",
       u"REM #c 文字内容を入力して下さい。(※Unicode文字不可)", u"REM #e",
       u"start /w m726.exe /R5 %1 %2 %3 %4"},
  }};
  return kTails[(n >= 1 && n <= 5) ? n : 0];
}

}  // namespace

int CommandNumberOfLetter(const String& letter) {
  if (letter == u"C") return kCmdCircle;
  if (letter == u"A") return kCmdArc;
  if (letter == u"P") return kCmdMark;
  if (letter == u"T") return kCmdText;
  return kCmdLine;
}

std::vector<String> CommandBatchLines(int n) {
  std::vector<String> lines(kHeadLines.begin(), kHeadLines.end());
  const std::vector<String>& tail = TailLines(n);
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}
