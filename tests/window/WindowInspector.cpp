// Reports the top-level windows of a given caption and their child controls, as Win32 itself
// sees them (Wine's child controls are not X windows, so X tools cannot read their captions or
// find where they are). Used by the window test under Xvfb; run in the same Wine prefix as the
// program it looks at.
//
//   m726inspect list CAPTION    one "window" line per top-level window of that caption, then
//                               one "child" line per control inside it, in Z order:
//     window HWND CLASS visible=0|1 iconic=0|1 rect=L,T,R,B client=W,H origin=X,Y text=TEXT
//     child HWND CLASS visible=0|1 rect=L,T,R,B text=TEXT
//   (rect: the window's outer edges on the screen; origin: the client area's top left there)
//
// Texts are written in UTF-8, one line each. Exit status 0, or 2 on bad arguments.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return "";
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

std::wstring TextOf(HWND window) {
  wchar_t buffer[512] = {};
  GetWindowTextW(window, buffer, 512);
  return buffer;
}

std::string ClassOf(HWND window) {
  wchar_t buffer[256] = {};
  GetClassNameW(window, buffer, 256);
  return Utf8(buffer);
}

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::string Handle(HWND window) {
  return std::to_string(reinterpret_cast<unsigned long long>(window));
}

std::string ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom);
}

BOOL CALLBACK ReportChild(HWND child, LPARAM) {
  Print("child " + Handle(child) + " " + ClassOf(child) +
        " visible=" + (IsWindowVisible(child) ? "1" : "0") + " rect=" + ScreenRect(child) +
        " text=" + Utf8(TextOf(child)));
  return TRUE;
}

struct Search {
  std::wstring caption;
};

BOOL CALLBACK ReportWindow(HWND window, LPARAM parameter) {
  const Search& search = *reinterpret_cast<const Search*>(parameter);
  const std::wstring text = TextOf(window);
  if (text != search.caption) return TRUE;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  Print("window " + Handle(window) + " " + ClassOf(window) +
        " visible=" + (IsWindowVisible(window) ? "1" : "0") +
        " iconic=" + (IsIconic(window) ? "1" : "0") + " rect=" + ScreenRect(window) + " client=" +
        std::to_string(client.right - client.left) + "," +
        std::to_string(client.bottom - client.top) + " origin=" + std::to_string(origin.x) + "," +
        std::to_string(origin.y) + " text=" + Utf8(text));
  EnumChildWindows(window, ReportChild, 0);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"list") == 0) {
    Search search{argv[2]};
    EnumWindows(ReportWindow, reinterpret_cast<LPARAM>(&search));
    std::fflush(stdout);
    return 0;
  }
  std::fputs("usage: m726inspect list CAPTION\n", stderr);
  return 2;
}
