// Starting and waiting on Windows: CreateProcessW with the command line built from the argument
// list (quoted as the C runtime and the command interpreter read it back), in a job object, so
// that at the time limit the program ends together with whatever it started ("start /w" in a
// batch file starts the transform as a child of cmd). Every name goes through the wide-character
// calls, so folders whose names lie outside the ANSI code page work.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "platform/Encoding.h"
#include "tools/host/CmdQuoting.h"
#include "tools/host/ProgramRun.h"
#include "tools/host/WindowsStatus.h"

namespace host {
namespace {

std::wstring Wide(const std::string& utf8) {
  const std::u16string text = platform::U16(utf8);
  return std::wstring(text.begin(), text.end());
}

// One argument as the C runtime and cmd read it back: as it is when it holds no blank and no
// double quote (so "10,20" reaches cmd bare and becomes two batch parameters, as typed at the
// host), else in double quotes, a backslash doubled before a quote and before the closing quote.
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

// "cmd" is the system's own command interpreter, never a cmd.exe that happens to lie in the
// folder of m726host.exe or in the current folder, where CreateProcessW would look first.
std::wstring ApplicationName(const std::string& program) {
  if (program != "cmd") return std::wstring();
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::wstring();
  return std::wstring(folder, length) + L"\\cmd.exe";
}

// Starts `application` (empty: the first word of the command line, searched as Windows does)
// with `commandLine` in `cwd` and waits as RunAndWait does.
ProgramOutcome Run(const std::wstring& application, std::wstring commandLine,
                   const std::string& cwd, int timeoutSeconds) {
  ProgramOutcome outcome;
  const std::wstring folder = Wide(cwd);

  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    outcome.startError = static_cast<int>(GetLastError());
    return outcome;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    outcome.startError = static_cast<int>(GetLastError());
    CloseHandle(job);
    return outcome;
  }

  // The program and what it starts inherit the error mode: a transform that crashes ends at
  // once, with its exception as exit status, instead of waiting in a crash dialog until the
  // time limit.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Suspended until it is in the job, so that nothing it starts can escape the job.
  if (!CreateProcessW(application.empty() ? nullptr : application.c_str(), commandLine.data(),
                      nullptr, nullptr, TRUE, CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                      nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    outcome.startError = static_cast<int>(GetLastError());
    CloseHandle(job);
    return outcome;
  }
  // A program outside the job could outlive the time limit and leave what it started running:
  // it is not run at all then.
  if (!AssignProcessToJobObject(job, process.hProcess)) {
    outcome.startError = static_cast<int>(GetLastError());
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(job);
    return outcome;
  }
  outcome.started = true;
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);

  const DWORD limit = static_cast<DWORD>(timeoutSeconds) * 1000;
  const DWORD waited = WaitForSingleObject(process.hProcess, limit);
  if (waited == WAIT_TIMEOUT) {
    TerminateJobObject(job, 1);
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
    outcome.timedOut = true;
  } else {
    DWORD code = 0;
    if (waited != WAIT_OBJECT_0 || !GetExitCodeProcess(process.hProcess, &code)) {
      // How it ended cannot be told: a failure, never an exit status of 0.
      outcome.waitError = static_cast<int>(GetLastError());
      if (outcome.waitError == 0) outcome.waitError = ERROR_INVALID_HANDLE;
      TerminateJobObject(job, 1);
    } else {
      outcome.exitCode = code;
    }
  }
  CloseHandle(process.hProcess);
  CloseHandle(job);  // ends whatever the program left running
  return outcome;
}

}  // namespace

ProgramOutcome RunAndWait(const std::vector<std::string>& argv, const std::string& cwd,
                          int timeoutSeconds) {
  if (argv.empty()) {
    ProgramOutcome outcome;
    outcome.startError = ERROR_INVALID_PARAMETER;
    return outcome;
  }
  std::wstring commandLine;
  for (const std::string& a : argv) AppendArgument(commandLine, Wide(a));
  return Run(ApplicationName(argv[0]), commandLine, cwd, timeoutSeconds);
}

namespace {

// The batch file as cmd is to run it: its full path, so that no built-in command of that name
// (move.bat, copy.bat, type.bat) and no other file of a similar name is taken instead.
std::wstring BatchPath(const std::string& batchName, const std::string& cwd) {
  const std::wstring relative = Wide(cwd.empty() ? batchName : cwd + "\\" + batchName);
  std::wstring full(32768, L'\0');
  const DWORD length =
      GetFullPathNameW(relative.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return relative;
  full.resize(length);
  return full;
}

// The interpreter's command line: its words, then /s /c and the command in a pair of quotes
// that cmd removes (/s), so that it takes the line between them as it stands. In it the batch
// file's full path is in double quotes, where & ^ ( ) , ; = and blanks are plain characters;
// the values follow with cmd's special characters behind carets, for cmd to split as it does
// for the host.
std::wstring BatchLine(const std::vector<std::string>& interpreter, const std::string& batchName,
                       const std::vector<std::string>& values, const std::string& cwd) {
  std::wstring commandLine;
  for (const std::string& word : interpreter) AppendArgument(commandLine, Wide(word));
  std::wstring command = L"\"" + BatchPath(batchName, cwd) + L"\"";
  for (const std::string& value : values) command += L' ' + Wide(CmdEscaped(value));
  commandLine += L" /s /c \"" + command + L'"';
  return commandLine;
}

}  // namespace

std::string BatchCommandProblem(const std::string& batchName, const std::vector<std::string>&) {
  return CmdExpandedNameProblem(batchName);
}

std::string BatchCommandLine(const std::vector<std::string>& interpreter,
                             const std::string& batchName, const std::vector<std::string>& values,
                             const std::string& cwd) {
  const std::wstring line = BatchLine(interpreter, batchName, values, cwd);
  return platform::U8(std::u16string(line.begin(), line.end()));
}

ProgramOutcome RunBatchFile(const std::vector<std::string>& interpreter,
                            const std::string& batchName, const std::vector<std::string>& values,
                            const std::string& cwd, int timeoutSeconds) {
  if (interpreter.empty()) return RunAndWait({}, cwd, timeoutSeconds);
  return Run(ApplicationName(interpreter[0]), BatchLine(interpreter, batchName, values, cwd), cwd,
             timeoutSeconds);
}

std::vector<std::string> SystemInterpreter() { return {"cmd"}; }

std::string DescribeFailure(const std::string& program, const ProgramOutcome& outcome) {
  if (outcome.timedOut) return program + " did not end in time and was stopped";
  if (!outcome.started) {
    return program + " could not be started (Windows error " +
           std::to_string(outcome.startError) + ")";
  }
  if (outcome.waitError != 0) {
    return program + " was started, but how it ended cannot be told (Windows error " +
           std::to_string(outcome.waitError) + ")";
  }
  // Exception codes (0xC0000005 and the like) are what a crash leaves as exit status.
  if (outcome.exitCode >= 0xC0000000LL) {
    return program + " crashed: exception " +
           WindowsStatusText(static_cast<unsigned long long>(outcome.exitCode));
  }
  return program + " ended with exit status " + std::to_string(outcome.exitCode);
}

}  // namespace host
