// Child processes of the tests on Windows: CreateProcessW in a folder of its own, with added
// environment and bytes on standard input. Standard input, output and error go through
// temporary files rather than pipes: nothing can block on a full pipe, and a process that the
// child leaves behind holding a handle cannot keep the test waiting.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

std::wstring Wide(const std::string& utf8) {
  const std::u16string text = platform::U16(utf8);
  return std::wstring(text.begin(), text.end());
}

// One argument as the C runtime and the platform's splitting read it back: quoted when it is
// empty or holds a blank, a backslash doubled before a quote and before the closing quote.
void AppendArgument(std::wstring& line, const std::wstring& argument) {
  if (!line.empty()) line += L' ';
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
    line += argument;
    return;
  }
  line += L'"';
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The caller's environment with `added` put in (names compare without case, as Windows does),
// as the block that CreateProcessW takes.
std::wstring EnvironmentBlock(const std::map<std::string, std::string>& added) {
  std::vector<std::wstring> entries;
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* p = block; p != nullptr && *p != L'\0'; p += wcslen(p) + 1) {
    entries.emplace_back(p);
  }
  if (block != nullptr) FreeEnvironmentStringsW(block);
  for (const auto& [name, value] : added) {
    const std::wstring key = Wide(name) + L'=';
    std::erase_if(entries, [&](const std::wstring& e) {
      return e.size() >= key.size() &&
             CompareStringOrdinal(e.c_str(), static_cast<int>(key.size()), key.c_str(),
                                  static_cast<int>(key.size()), TRUE) == CSTR_EQUAL;
    });
    entries.push_back(key + Wide(value));
  }
  std::wstring result;
  for (const std::wstring& e : entries) result += e + L'\0';
  result += L'\0';
  return result;
}

// An inheritable handle on a new temporary file, removed when the handle closes.
HANDLE TemporaryFile(const fs::path& name) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                     nullptr);
}

std::string ReadFromStart(HANDLE file) {
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options) {
  if (options.fileSizeLimit >= 0 || options.unprivileged || options.fileSizeLimitKills) {
    throw std::logic_error("a file-size limit and another user are POSIX only");
  }
  // The child's standard handles are files in a folder of this run's own, removed with it.
  const TempDir scratch;
  const fs::path stem = FsPath(scratch.file("run"));
  const HANDLE in = TemporaryFile(stem.wstring() + L".in");
  const HANDLE out = TemporaryFile(stem.wstring() + L".out");
  const HANDLE err = TemporaryFile(stem.wstring() + L".err");
  if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("cannot create the files for a child's standard handles");
  }
  DWORD written = 0;
  WriteFile(in, options.input.data(), static_cast<DWORD>(options.input.size()), &written, nullptr);
  SetFilePointer(in, 0, nullptr, FILE_BEGIN);

  std::wstring line;
  for (const std::string& a : argv) AppendArgument(line, Wide(a));
  std::wstring environment = EnvironmentBlock(options.env);
  const std::wstring program = Wide(argv.at(0));
  const std::wstring cwd = Wide(options.cwd);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  RunResult result;
  // Under Wine a program copied a moment ago now and then fails to start once on a loaded
  // machine; a few tries apart keep that from failing a test that is about something else.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    std::wstring lineCopy = line;  // CreateProcessW may write into the line it is given
    started = CreateProcessW(program.c_str(), lineCopy.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                             cwd.empty() ? nullptr : cwd.c_str(), &startup, &process) != 0;
  }
  if (started) {
    const DWORD limit = static_cast<DWORD>(options.timeoutSeconds) * 1000;
    if (WaitForSingleObject(process.hProcess, limit) != WAIT_OBJECT_0) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
    } else {
      DWORD code = 0;
      if (GetExitCodeProcess(process.hProcess, &code)) result.exitCode = static_cast<int>(code);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    result.exitCode = 127;
  }
  result.out = ReadFromStart(out);
  result.err = ReadFromStart(err);
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  return result;
}

}  // namespace testing_support

#endif  // _WIN32
