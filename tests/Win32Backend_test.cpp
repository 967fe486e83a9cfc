// The Windows backend where Windows differs from POSIX: a file that another process holds open
// cannot be deleted or replaced, the read-only attribute, paths longer than MAX_PATH and names
// with characters that code page 932 cannot hold (the wide-character file API), the command
// line that the process splits itself, the system's code page, and the user's decimal separator.
// Built for Windows only; runs under Wine with code page 932 and a comma as decimal separator.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#undef DeleteFile

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/System.h"
#include "platform/TextFile.h"
#include "platform/UserFile.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::U16;
using platform::U8;
using testing_support::Cp932;
using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteBytes;

const char kHoldVariable[] = "M726_WIN32_TEST_HOLD";
const char kArgumentsVariable[] = "M726_WIN32_TEST_ARGUMENTS";
const std::string kProgram = "m726.exe";

std::wstring Wide(const std::string& utf8) {
  const std::u16string text = U16(utf8);
  return std::wstring(text.begin(), text.end());
}

// The child roles of this program, chosen by the environment and played before any test:
// holding a file open (without sharing write or delete) until its marker file is removed, or
// printing the arguments that the platform split from the command line, one per line.
class ChildRoles : public ::testing::Environment {
 public:
  void SetUp() override {
    if (const char* held = std::getenv(kHoldVariable)) Hold(held);
    if (std::getenv(kArgumentsVariable) != nullptr) {
      for (const std::u16string& argument : platform::CommandLineArguments()) {
        std::printf("[%s]\n", U8(argument).c_str());
      }
      std::fflush(stdout);
      ExitProcess(0);
    }
  }

 private:
  static void Hold(const std::string& fileName) {
    const HANDLE file = CreateFileW(Wide(fileName).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) ExitProcess(2);
    const std::wstring marker = Wide(fileName + ".held");
    CloseHandle(CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    for (int i = 0; i < 3000 && GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES; ++i) {
      Sleep(20);
    }
    CloseHandle(file);
    ExitProcess(0);
  }
};
[[maybe_unused]] ::testing::Environment* const kChildRoles =
    ::testing::AddGlobalTestEnvironment(new ChildRoles);

// Another process that holds `fileName` open while the object lives.
class HeldByAnotherProcess {
 public:
  explicit HeldByAnotherProcess(const std::string& fileName) : marker_(fileName + ".held") {
    const std::wstring program = Wide(testing_support::OwnProgramFile());
    std::wstring line = L"\"" + program + L"\"";
    SetEnvironmentVariableW(Wide(kHoldVariable).c_str(), Wide(fileName).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                              CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process_) != 0;
    SetEnvironmentVariableW(Wide(kHoldVariable).c_str(), nullptr);
    for (int i = 0; started_ && i < 1500 && !testing_support::PathExists(marker_); ++i) Sleep(20);
  }
  ~HeldByAnotherProcess() {
    if (!started_) return;
    std::error_code ec;
    fs::remove(marker_, ec);
    WaitForSingleObject(process_.hProcess, 60000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool holding() const { return started_ && testing_support::PathExists(marker_); }

 private:
  std::string marker_;
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

void SetReadOnly(const std::string& fileName, bool readOnly) {
  const std::wstring name = Wide(fileName);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  SetFileAttributesW(name.c_str(), readOnly ? (attributes | FILE_ATTRIBUTE_READONLY)
                                            : (attributes & ~DWORD{FILE_ATTRIBUTE_READONLY}));
}

const std::string kHostFile = CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0"});

// Runs a copy of m726.exe in `folder` with the host's file beside it.
RunResult RunTool(const std::string& folder, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {folder + "\\" + kProgram};
  argv.insert(argv.end(), args.begin(), args.end());
  RunOptions options;
  options.cwd = folder;
  return RunProgram(argv, options);
}

// ---------------------------------------------------------------------------------------------
// A file held open by another process

TEST(HeldFile, CannotBeDeletedAndStaysAsItWas) {
  TempDir dir;
  WriteBytes(dir.file("held.txt"), "host");
  HeldByAnotherProcess holder(dir.file("held.txt"));
  ASSERT_TRUE(holder.holding());
  EXPECT_FALSE(TryDeleteFile(dir.u16file("held.txt")));
  EXPECT_TRUE(FileExistsSafe(dir.u16file("held.txt")));
  EXPECT_EQ(ReadBytes(dir.file("held.txt")), "host");
}

// The save cannot replace the held file nor delete it: it fails, the host's file stays whole,
// no temporary file is left, and the output line list keeps its lines.
TEST(HeldFile, SaveFailsAndLeavesTheHostsFile) {
  TempDir dir;
  WriteBytes(dir.file("JWC_TEMP.TXT"), kHostFile);
  HeldByAnotherProcess holder(dir.file("JWC_TEMP.TXT"));
  ASSERT_TRUE(holder.holding());
  TJGdata jg;
  jg.SendMem(u"lc2");
  jg.SendMem(u"hr");
  EXPECT_FALSE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  EXPECT_EQ(jg.t_MemN, 2);
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kHostFile);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"JWC_TEMP.TXT", "JWC_TEMP.TXT.held"}));
}

// The whole program: it reads the held file (others may read it), draws, cannot answer, and
// still ends normally; the host finds its own file and no temporary file.
TEST(HeldFile, ProgramRunEndsNormallyAndTheHostFindsItsFile) {
  TempDir dir;
  fs::copy_file(M726_EXE, testing_support::FsPath(dir.file(kProgram)));
  WriteBytes(dir.file("JWC_TEMP.TXT"), kHostFile);
  HeldByAnotherProcess holder(dir.file("JWC_TEMP.TXT"));
  ASSERT_TRUE(holder.holding());
  const RunResult r = RunTool(dir.path(), {"/R1", "0", "0", "10", "0"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kHostFile);
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"JWC_TEMP.TXT", "JWC_TEMP.TXT.held", "m726.dat", kProgram}));
}

// The user's files (a drawing, a picture) on Windows: a file that another process holds, or
// that is read-only, is left as it was and the save says so; a replaced file keeps its
// attributes; no temporary file stays.
TEST(UserFile, HeldOrReadOnlyFileStaysAndAttributesAreKept) {
  TempDir dir;
  const std::string name = "drawing.txt";
  const auto save = [&](std::string& reason) {
    return platform::SaveUserFile(
        dir.u16file(name), [](std::ostream& out) { out << "new text"; }, reason);
  };
  std::string reason;
  {
    WriteBytes(dir.file(name), "old");
    HeldByAnotherProcess holder(dir.file(name));
    ASSERT_TRUE(holder.holding());
    EXPECT_FALSE(save(reason));
    EXPECT_NE(reason.find("; the file is unchanged"), std::string::npos) << reason;
    EXPECT_EQ(ReadBytes(dir.file(name)), "old");
  }
  SetReadOnly(dir.file(name), true);
  EXPECT_FALSE(save(reason));
  EXPECT_EQ(reason, "it is read-only; the file is unchanged");
  EXPECT_EQ(ReadBytes(dir.file(name)), "old");
  SetReadOnly(dir.file(name), false);

  const std::wstring wide = Wide(dir.file(name));
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_TRUE(save(reason)) << reason;
  EXPECT_EQ(ReadBytes(dir.file(name)), "new text");
  EXPECT_TRUE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
}

// ---------------------------------------------------------------------------------------------
// The read-only attribute

TEST(ReadOnlyFile, IsNeitherDeletedNorReplaced) {
  TempDir dir;
  WriteBytes(dir.file("JWC_TEMP.TXT"), kHostFile);
  SetReadOnly(dir.file("JWC_TEMP.TXT"), true);
  EXPECT_FALSE(TryDeleteFile(dir.u16file("JWC_TEMP.TXT")));
  TJGdata jg;
  jg.SendMem(u"hr");
  EXPECT_FALSE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  const std::vector<std::u16string> lines = {u"hr"};
  EXPECT_FALSE(
      platform::SaveTextLines(dir.u16file("JWC_TEMP.TXT"), lines, platform::TextEncoding::Ansi));
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kHostFile);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
  SetReadOnly(dir.file("JWC_TEMP.TXT"), false);
  EXPECT_TRUE(TryDeleteFile(dir.u16file("JWC_TEMP.TXT")));
}

// A read-only exchange file is read, and left as the host wrote it; the other files are
// written as always.
TEST(ReadOnlyFile, ProgramRunLeavesTheHostsFile) {
  TempDir dir;
  fs::copy_file(M726_EXE, testing_support::FsPath(dir.file(kProgram)));
  WriteBytes(dir.file("JWC_TEMP.TXT"), kHostFile);
  SetReadOnly(dir.file("JWC_TEMP.TXT"), true);
  const RunResult r = RunTool(dir.path(), {"/C", "L"});
  SetReadOnly(dir.file("JWC_TEMP.TXT"), false);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kHostFile);
  EXPECT_EQ(dir.entries(),
            (std::vector<std::string>{"JWC_TEMP.TXT", "m726.dat", kProgram, "m726a.bat"}));
}

// ---------------------------------------------------------------------------------------------
// Names: longer than MAX_PATH, and with characters that code page 932 cannot hold

// A folder below `base` whose full name is longer than MAX_PATH, made through the wide API.
std::string LongFolder(const TempDir& base) {
  std::string folder = base.path();
  while (folder.size() <= MAX_PATH + 20) {
    folder += "\\" + std::string(40, 'd');
    CreateDirectoryW(Wide("\\\\?\\" + folder).c_str(), nullptr);
  }
  return folder;
}

TEST(Names, FilesWhoseNamesCodePage932CannotHoldLoadAndSave) {
  TempDir dir;
  const std::string folder = dir.file("Grüße ü 😀");
  ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
  const std::u16string file = U16(folder + "\\ü😀.txt");
  ASSERT_EQ(Cp932("ü"), "?");  // not a character of the code page
  const std::vector<std::u16string> lines = {u"ch 0 0 1 0 \"図面", u"hr"};
  ASSERT_TRUE(platform::SaveTextLines(file, lines, platform::TextEncoding::Ansi));
  EXPECT_TRUE(FileExistsSafe(file));
  std::vector<std::u16string> back;
  platform::TextEncoding encoding{};
  ASSERT_TRUE(platform::LoadTextLines(file, back, encoding));
  EXPECT_EQ(back, lines);
  EXPECT_EQ(ReadBytes(folder + "\\ü😀.txt"), Cp932("ch 0 0 1 0 \"図面\r\nhr\r\n"));
  EXPECT_TRUE(TryDeleteFile(file));
  EXPECT_FALSE(FileExistsSafe(file));
}

TEST(Names, ProgramRunsInAFolderWhoseNameCodePage932CannotHold) {
  TempDir dir;
  const std::string folder = dir.file("Grüße 😀");
  ASSERT_TRUE(CreateDirectoryW(Wide(folder).c_str(), nullptr));
  fs::copy_file(M726_EXE, testing_support::FsPath(folder + "\\" + kProgram));
  WriteBytes(folder + "\\JWC_TEMP.TXT", kHostFile);
  const RunResult r = RunTool(folder, {"/R1", "0", "0", "10.25", "0"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(folder + "\\JWC_TEMP.TXT"),
            CrLf({"lg0", "ly0", "lc1", "lt1", "lw0", "0 0 10.25 0", "hr"}));
  EXPECT_EQ(ReadBytes(folder + "\\m726.dat"), "\xEF\xBB\xBF" + CrLf({"50", "50", "10.25", "0"}));
}

TEST(Names, FilesBeyondMaxPathLoadSaveAndDelete) {
  TempDir dir;
  const std::string folder = LongFolder(dir);
  const std::u16string file = U16("\\\\?\\" + folder + "\\JWC_TEMP.TXT");
  ASSERT_GT(file.size(), static_cast<std::size_t>(MAX_PATH));
  const std::vector<std::u16string> lines = {u"lc2", u"hr"};
  ASSERT_TRUE(platform::SaveTextLines(file, lines, platform::TextEncoding::Utf8));
  std::vector<std::u16string> back;
  platform::TextEncoding encoding{};
  ASSERT_TRUE(platform::LoadTextLines(file, back, encoding));
  EXPECT_EQ(back, lines);
  EXPECT_EQ(encoding, platform::TextEncoding::Utf8);
  EXPECT_TRUE(FileExistsSafe(file));
  EXPECT_TRUE(TryDeleteFile(file));
  EXPECT_FALSE(FileExistsSafe(file));
}

// ---------------------------------------------------------------------------------------------
// The command line, the code page and the user's regional settings

// The process splits its own command line: quotes group and are removed, and an empty quoted
// argument is no argument at all.
TEST(CommandLine, TheProcessSplitsItsOwnLine) {
  RunOptions options;
  options.env = {{kArgumentsVariable, "1"}};
  const RunResult r = RunProgram(
      {testing_support::OwnProgramFile(), "/R5", "", "two words", "コ", "@1,2"}, options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::size_t first = r.out.find("[/R5]");  // after GoogleTest's first lines
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(first), "[/R5]\r\n[two words]\r\n[コ]\r\n[@1,2]\r\n");
}

TEST(CodePage, IsTheSystemsOwn) {
  EXPECT_EQ(platform::AnsiCodePage(), static_cast<int>(GetACP()));
  EXPECT_EQ(platform::AnsiCodePage(), 932) << "the tests run with a Japanese Windows' code page";
}

// The user's decimal separator is a comma; the tool's numbers keep the point all the same, in
// the answer and in the settings file, where a comma could not be read back.
TEST(DecimalSeparator, CommaOfTheUserLeavesThePointInEveryFile) {
  wchar_t separator[8] = {};
  ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8), 0);
  ASSERT_EQ(std::wstring(separator), L",") << "the regional settings must carry a comma";
  EXPECT_EQ(FloatToText(-1234.5), u"-1234.5");
  TempDir dir;
  fs::copy_file(M726_EXE, testing_support::FsPath(dir.file(kProgram)));
  WriteBytes(dir.file("JWC_TEMP.TXT"), kHostFile);
  WriteBytes(dir.file("m726.dat"), CrLf({"50", "50", "1.5", "2.25"}));
  const RunResult r = RunTool(dir.path(), {"/R2", "@0.5", "0.25", "2.5"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")),
            CrLf({"lg0", "ly0", "lc1", "lt1", "lw0", "ci 2 2.5 2.5", "hr"}));
  EXPECT_EQ(ReadBytes(dir.file("m726.dat")), "\xEF\xBB\xBF" + CrLf({"50", "50", "2", "2.5"}));
}

}  // namespace
