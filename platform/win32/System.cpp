// The operating system as the tool sees it, on Windows: the process's own command line split by
// the window platform's rules, the module's file name, the wide-character file calls, the
// asynchronous key state and the user's locale for casing.
#include <windows.h>

// <windows.h> maps DeleteFile to DeleteFileW; the platform's own DeleteFile must keep its name
// so that callers in other translation units (which never see that macro) link to it.
#undef DeleteFile

#include <fcntl.h>
#include <io.h>

#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/CommandLineSplit.h"
#include "platform/System.h"

namespace platform {

namespace {

std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

std::u16string FromWide(const wchar_t* text, std::size_t length) {
  return std::u16string(text, text + length);
}

std::function<bool()>& EscapeKeyHook() {
  static std::function<bool()> hook;
  return hook;
}

// A link or junction is followed by opening what it points to; a dangling one is no file.
bool LinkTargetIsFile(const std::wstring& name) {
  const HANDLE handle =
      CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  return ok && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void InitCommandLine(int, char**) {
  // The C runtime's argv follows other quoting rules and is decoded from the ANSI code page;
  // the wide command line is the one the platform splits.
}

namespace {

std::vector<std::u16string>& Arguments() {
  static std::vector<std::u16string> arguments = [] {
    const wchar_t* line = GetCommandLineW();
    std::vector<std::u16string> words;
    if (line != nullptr) {
      words = detail::SplitCommandLine(FromWide(line, wcslen(line)));
    }
    if (!words.empty()) words.erase(words.begin());  // the program's own name
    return words;
  }();
  return arguments;
}

}  // namespace

const std::vector<std::u16string>& CommandLineArguments() { return Arguments(); }

void UseBinaryStandardOutput() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

void ReplaceCommandLineArguments(std::vector<std::u16string> arguments) {
  Arguments() = std::move(arguments);
}

std::u16string ProgramFileName() {
  // The name may be longer than MAX_PATH (a \\?\ path); the buffer grows until it fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return std::u16string();
    if (length < size) return FromWide(buffer.data(), length);
    if (buffer.size() >= 32768) return std::u16string();  // longer than any Windows path
    buffer.resize(buffer.size() * 2);
  }
}

char16_t PathDelimiter() { return u'\\'; }

bool FileExists(const std::u16string& fileName) {
  if (fileName.empty()) return false;
  const std::wstring name = Wide(fileName);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return LinkTargetIsFile(name);
  // Files are what the tool asks about; a folder of that name is not one.
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DeleteFile(const std::u16string& fileName) {
  if (fileName.empty()) return false;
  return DeleteFileW(Wide(fileName).c_str()) != 0;
}

bool EscapeKeyDown() {
  const std::function<bool()>& hook = EscapeKeyHook();
  if (hook) return hook();
  // The high bit is the key's state now; the low bit (pressed since the last call) is not asked.
  return (static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)) & 0x8000u) != 0;
}

void SetEscapeKeyHook(std::function<bool()> hook) { EscapeKeyHook() = std::move(hook); }

std::u16string UpperCaseByLocale(const std::u16string& text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return text;
  const std::wstring in = Wide(text);
  const int inLength = static_cast<int>(in.size());
  const DWORD flags = LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING;
  const int length = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, in.c_str(), inLength,
                                   nullptr, 0, nullptr, nullptr, 0);
  if (length <= 0) return text;
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  const int written = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, in.c_str(), inLength,
                                    out.data(), length, nullptr, nullptr, 0);
  if (written <= 0) return text;
  return FromWide(out.data(), static_cast<std::size_t>(written));
}

struct FileSizeLimitAsError::Previous {};

FileSizeLimitAsError::FileSizeLimitAsError() = default;
FileSizeLimitAsError::~FileSizeLimitAsError() = default;

}  // namespace platform
