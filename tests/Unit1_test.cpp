// The window in-process: its controls as the host's users know them, the command batch tables,
// and the run frame meeting an error, which is driven through the application object in a
// child process (a copy of this test program in a folder of its own, since the run frame works
// in the program's folder).
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"
#if M726_POSIX
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BatchFile.h"
#include "app/Unit1.h"
#include "platform/Encoding.h"
#include "platform/Forms.h"
#include "platform/System.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

const char kChildVariable[] = "M726_UNIT1_TEST_CHILD";

// A form whose drawing step fails after it has added its lines, as any fault in the run frame
// would: the run is then not complete.
class FailingForm : public TForm1 {
 public:
  void RunDrawCommand() override {
    TForm1::RunDrawCommand();
    throw std::runtime_error("drawing step failed");
  }
};

// The child side of FailingRun: the program's start with FailingForm for Form1 and the
// arguments from the environment (separated by blanks). It runs only in the copy that
// FailingRun starts, before any test, and ends the process itself.
class FailingRunChild : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* args = ::getenv(kChildVariable);
    if (args == nullptr) return;
    std::vector<std::string> argv = {"m726"};
    std::string word;
    for (const char* p = args;; ++p) {
      if (*p == ' ' || *p == '\0') {
        if (!word.empty()) argv.push_back(word);
        word.clear();
        if (*p == '\0') break;
      } else {
        word.push_back(*p);
      }
    }
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    platform::InitCommandLine(static_cast<int>(argv.size()), pointers.data());
    platform::TApplication& application = platform::Application();
    application.Initialize();
    application.MainFormOnTaskBar = true;
    application.Title = u"m726 - コマンドライン";
    application.CreateForm<FailingForm>();
    application.Run();
    std::fflush(nullptr);
    ::_exit(0);
  }
};
[[maybe_unused]] ::testing::Environment* const kFailingRunChild =
    ::testing::AddGlobalTestEnvironment(new FailingRunChild);

TEST(Form1, ControlsOfTheWindow) {
  TForm1 form;
  EXPECT_EQ(form.Caption, u"m726 - コマンドライン");
  EXPECT_EQ(form.ClientWidth, 235);
  EXPECT_EQ(form.ClientHeight, 92);
  EXPECT_EQ(form.Color, 192 + 220 * 256 + 192 * 65536);
  EXPECT_EQ(form.BorderStyle, platform::TFormBorderStyle::Single);
  EXPECT_TRUE(form.BorderIcons.SystemMenu && form.BorderIcons.Minimize);
  EXPECT_FALSE(form.BorderIcons.Maximize);
  EXPECT_FALSE(form.Scaled);
  EXPECT_EQ(form.DefaultButton(), form.Button1);
  EXPECT_EQ(form.CancelButton(), form.Button2);
  EXPECT_EQ(form.Button1->Caption, u"ＯＫ (&Y)");
  EXPECT_EQ(form.Button2->Caption, u"キャンセル (&N)");
  EXPECT_EQ(form.Button1->Parent(), form.Panel2);
  EXPECT_EQ(form.Panel2->Align, platform::TAlign::Bottom);
  EXPECT_EQ(form.Panel1->Align, platform::TAlign::Client);
  EXPECT_EQ(form.MemoT->Parent(), form.Panel1);
  EXPECT_FALSE(form.MemoT->Visible);
  EXPECT_EQ(form.MemoT->Lines, std::vector<String>{u"MemoT"});
  EXPECT_EQ(form.JG, nullptr);
}

TEST(CommandBatch, LetterChoosesCommand) {
  const struct {
    const char16_t* letter;
    int number;
  } cases[] = {{u"C", 2}, {u"A", 3}, {u"P", 4}, {u"T", 5}, {u"L", 1},
               {u"", 1},  {u"c", 1}, {u"CC", 1}, {u"Ｃ", 1}, {u"LINE", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CommandNumberOfLetter(c.letter), c.number) << platform::U8(c.letter);
  }
}

TEST(CommandBatch, LineCountsAndStartLines) {
  const struct {
    int n;
    std::size_t count;
    const char16_t* last;
  } cases[] = {{1, 14, u"start /w m726.exe /R1 %1 %2 %3 %4"},
               {2, 14, u"start /w m726.exe /R2 %1 %2 %3"},
               {3, 16, u"start /w m726.exe /R3 %1 %2 %3 %4 %5"},
               {4, 14, u"start /w m726.exe /R4 %1 %2 %3"},
               {5, 15, u"start /w m726.exe /R5 %1 %2 %3 %4"}};
  for (const auto& c : cases) {
    const std::vector<String> lines = CommandBatchLines(c.n);
    ASSERT_EQ(lines.size(), c.count) << c.n;
    EXPECT_EQ(lines.back(), c.last);
    EXPECT_EQ(lines[c.count - 2], u"REM #e");
    EXPECT_EQ(lines[0], u"REM m726a－コマンドライン");
  }
}

#if M726_POSIX
// A copy of this program as "m726" in a fresh folder, with the host's exchange file.
class FailingRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(testing_support::OwnProgramFile(), dir.file("m726"));
    WriteBytes(dir.file("JWC_TEMP.TXT"), kHostFile);
  }

  const std::string kHostFile = CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1"});
  const std::string kArgs = "/R1 1 0 2 0";
  TempDir dir;
};

// What the program answers when nothing fails.
std::string CompleteAnswer(const std::string& hostFile) {
  TempDir other;
  std::filesystem::copy_file(M726_EXE, other.file("m726"));
  WriteBytes(other.file("JWC_TEMP.TXT"), hostFile);
  testing_support::RunOptions options;
  options.cwd = other.path();
  RunProgram({other.file("m726"), "/R1", "1", "0", "2", "0"}, options);
  return ReadBytes(other.file("JWC_TEMP.TXT"));
}

TEST_F(FailingRun, WithoutTerminalTheAnswerIsCancel) {
  testing_support::RunOptions options;
  options.cwd = dir.path();
  options.env = {{kChildVariable, kArgs}};
  const auto r = RunProgram({dir.file("m726")}, options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("m726 - コマンドライン: drawing step failed\n"), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kHostFile);
  // The step set the last point before it failed; the settings file keeps it.
  EXPECT_EQ(ReadBytes(dir.file("m726.dat")), "\xEF\xBB\xBF" + CrLf({"50", "50", "2", "0"}));
}

// Runs the child on a pseudo-terminal and types `typed`; returns what the terminal showed.
std::string RunOnTerminal(const std::string& program, const std::string& folder,
                          const std::string& args, const std::string& typed, int& status) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "no pty";
  const std::string slaveName = ::ptsname(master);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int slave = ::open(slaveName.c_str(), O_RDWR);
    if (slave < 0) ::_exit(127);
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    ::close(master);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::setenv(kChildVariable, args.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string shown;
  bool answered = false;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 60000) <= 0) break;
    char buffer[512];
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(got));
    // Answer once the report has been shown, as a user would.
    if (!answered && shown.find("?") != std::string::npos) {
      answered = ::write(master, typed.data(), typed.size()) ==
                 static_cast<ssize_t>(typed.size());
    }
  }
  ::close(master);
  ::waitpid(pid, &status, 0);
  return shown;
}

TEST_F(FailingRun, OnTerminalOkWritesTheAnswer) {
  int status = -1;
  const std::string shown = RunOnTerminal(dir.file("m726"), dir.path(), kArgs, "ok\n", status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  EXPECT_NE(shown.find("drawing step failed"), std::string::npos) << shown;
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), CompleteAnswer(kHostFile));
  EXPECT_EQ(ReadBytes(dir.file("m726.dat")), "\xEF\xBB\xBF" + CrLf({"50", "50", "2", "0"}));
}

TEST_F(FailingRun, OnTerminalCancelKeepsTheHostFile) {
  int status = -1;
  const std::string shown = RunOnTerminal(dir.file("m726"), dir.path(), kArgs, "c\n", status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kHostFile);
  EXPECT_EQ(ReadBytes(dir.file("m726.dat")), "\xEF\xBB\xBF" + CrLf({"50", "50", "2", "0"}));
}
#else
// Windows reports the error in a message box, which the window test drives under a display.
TEST(FailingRun, ReportOnStandardErrorAndTerminal) {
  M726_POSIX_ONLY("the POSIX error report: standard error and a pseudo-terminal");
}
#endif

}  // namespace
