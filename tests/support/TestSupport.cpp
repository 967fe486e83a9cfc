/*
 * Gives tests throwaway folders, raw file bytes, line and code page conversion, and control of
 * their own environment. File names travel as UTF-8 strings and turn into paths only at the file
 * system calls, through one pair of conversions that run in opposite directions. A folder object
 * owns its directory from construction to destruction, so names taken from it are of use only
 * while it lives. Setting up and writing throw on failure, while cleaning up ignores file system
 * errors.
 */
#include "tests/support/TestSupport.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/Encoding.h"
#include "platform/System.h"

namespace fs = std::filesystem;

namespace testing_support {

namespace {

std::string Utf8(const fs::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// Up to 100 names are tried. A name already taken or a failed creation just leads to the next one,
// and only running out of tries throws.
TempDir::TempDir() {
  // A random name made only by this process: create_directory fails on one that exists.
  static std::mt19937_64 random{std::random_device{}()};
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = "m726-test-" + std::to_string(random() % 1000000000000ULL);
    std::error_code ec;
    if (fs::create_directory(base / name, ec)) {
      // Replaces the mode rather than adding to it, so group and others lose any access to the
      // folder.
      fs::permissions(base / name, fs::perms::owner_all, ec);
      path_ = Utf8(base / name);
      return;
    }
  }
  throw std::runtime_error("cannot create a folder in " + Utf8(base));
}

TempDir::~TempDir() {
  std::error_code ec;
  // The iterator hands out a folder before it descends into it, so the restored bits already apply
  // when its contents are opened. The error_code forms keep a file system error from throwing out
  // of the destructor.
  for (auto it = fs::recursive_directory_iterator(FsPath(path_), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // The walk does not visit the top folder itself, yet its entries can be removed only when it is
  // writable.
  fs::permissions(FsPath(path_), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(FsPath(path_), ec);
}

std::string TempDir::file(const std::string& name) const {
  return path_ + static_cast<char>(fs::path::preferred_separator) + name;
}

String TempDir::u16file(const std::string& name) const { return platform::U16(file(name)); }

std::vector<std::string> TempDir::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(FsPath(path_))) {
    names.push_back(Utf8(entry.path().filename()));
  }
  // The directory iterator gives no fixed order, so tests could not compare the list unsorted.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::string& fileName) {
  std::ifstream in(FsPath(fileName), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& fileName, const std::string& bytes) {
  std::ofstream out(FsPath(fileName), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + fileName);
}

bool PathExists(const std::string& fileName) {
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling symbolic link counts as existing.
  return fs::exists(fs::symlink_status(FsPath(fileName), ec));
}

std::string Cp932(const std::string& utf8) {
  return platform::Utf16ToAnsi(platform::U16(utf8));
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// "a\r\n\r\nb" gives "a", "" and "b". A final line end adds no empty line, and only one CR is
// dropped per line.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void SetEnv(const std::string& name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name.c_str(), value.c_str());
#else
  // The 1 makes the call replace a value that is already set.
  setenv(name.c_str(), value.c_str(), 1);
#endif
}

void UnsetEnv(const std::string& name) {
#ifdef _WIN32
  _putenv_s(name.c_str(), "");  // an empty value removes the variable
#else
  unsetenv(name.c_str());
#endif
}

std::string ProgramName(const std::string& stem) {
#ifdef _WIN32
  return stem + ".exe";
#else
  return stem;
#endif
}

std::string OwnProgramFile() {
#ifdef _WIN32
  return platform::U8(platform::ProgramFileName());
#else
  return Utf8(fs::read_symlink("/proc/self/exe"));
#endif
}

}  // namespace testing_support
