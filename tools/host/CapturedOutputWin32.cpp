// Catching a program's output on Windows: the standard output and error handles set to an
// inheritable temporary file (deleted when closed) for the run, then set back. A console program
// started with inherited handles and no console of its own takes these as its own; one that
// "start" gives a console of its own writes there instead, where nobody reads it.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "tools/host/CapturedOutput.h"

namespace host {

struct CapturedOutput::Saved {
  HANDLE file = INVALID_HANDLE_VALUE;
  HANDLE output = nullptr;
  HANDLE error = nullptr;
};

CapturedOutput::CapturedOutput() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"mho", 0, name) == 0) return;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                  nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return;
  }
  saved_ = new Saved{file, GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE)};
  SetStdHandle(STD_OUTPUT_HANDLE, file);
  SetStdHandle(STD_ERROR_HANDLE, file);
}

CapturedOutput::~CapturedOutput() { Finish(); }

std::string CapturedOutput::Finish() {
  if (saved_ == nullptr) return std::string();
  SetStdHandle(STD_OUTPUT_HANDLE, saved_->output);
  SetStdHandle(STD_ERROR_HANDLE, saved_->error);
  std::string printed;
  if (SetFilePointer(saved_->file, 0, nullptr, FILE_BEGIN) == 0) {
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(saved_->file, buffer, sizeof buffer, &n, nullptr) && n > 0) {
      printed.append(buffer, n);
    }
  }
  CloseHandle(saved_->file);
  delete saved_;
  saved_ = nullptr;
  return printed;
}

}  // namespace host
