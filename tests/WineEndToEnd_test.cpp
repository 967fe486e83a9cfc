// The Windows program end to end under Wine, with code page 932 as a Japanese Windows has it:
// the host stand-in runs the real batch files through Wine's command interpreter (so "start /w"
// and the batch parameters are the interpreter's own), which starts the cross-built m726.exe.
// Every case also runs with the native program, and the files of both tool folders must hold
// the same bytes: the Windows backend (wide-character files, GetACP conversions, the platform's
// command-line splitting, a real window and message loop) must not change what the host gets.
//
// Runs only when the build was configured with M726_WINDOWS_EXE_DIR (the cross build's folder);
// scripts/test does that. Wine's prefix is made once per build folder, under a file lock.
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Encoding.h"
#include "tests/support/DrafterExamples.h"
#include "tests/support/TestSupport.h"

#ifndef M726_WINDOWS_EXE_DIR
#define M726_WINDOWS_EXE_DIR ""
#endif
#ifndef M726_WINE_PREFIX
#define M726_WINE_PREFIX ""
#endif
#ifndef M726_VIEW_EXE
#define M726_VIEW_EXE ""
#endif
#ifndef M726_TYPED_CMD
#define M726_TYPED_CMD ""
#endif

namespace {

namespace fs = std::filesystem;
using testing_support::Cp932;
using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

constexpr char kJapaneseLocale[] = "ja_JP.UTF-8";
const std::string kBom = "\xEF\xBB\xBF";
const std::vector<std::string> kHostHeader = {"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0"};

struct Outcome {
  bool finished = false;  // false: killed at the time limit
  int exitCode = -1;
  std::string out;
};

std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string folder = rest.substr(0, colon);
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

std::map<std::string, std::string> WineEnvironment() {
  return {{"WINEPREFIX", M726_WINE_PREFIX},
          {"WINEDEBUG", "-all"},
          {"LANG", kJapaneseLocale},
          {"LC_ALL", kJapaneseLocale},
          // No Mono and no Gecko: they are not needed and cannot be fetched here.
          {"WINEDLLOVERRIDES", "mscoree,mshtml="},
          {"DISPLAY", ""},
          {"M726_CODEPAGE", "932"}};
}

// Runs a program and waits for it alone. Output goes to a file, not a pipe: Wine leaves its
// service processes running for a while, and they hold on to the descriptors they inherited,
// so waiting for the end of a pipe would wait for them.
Outcome RunAlone(const std::vector<std::string>& argv, const std::string& cwd,
            long long fileSizeLimit = -1, int timeoutSeconds = 90,
            const std::map<std::string, std::string>& otherEnvironment = {}) {
  // The output goes to a file in a folder of this run's own, removed with it.
  const TempDir scratch;
  const std::string outName = scratch.file("out");
  const int outFd = open(outName.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (outFd < 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int nullFd = open("/dev/null", O_RDONLY);
    dup2(nullFd, 0);
    dup2(outFd, 1);
    dup2(outFd, 2);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : WineEnvironment()) setenv(name.c_str(), value.c_str(), 1);
    for (const auto& [name, value] : otherEnvironment) setenv(name.c_str(), value.c_str(), 1);
    if (fileSizeLimit >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(outFd);
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      outcome.finished = true;
      break;
    }
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (outcome.finished && WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  outcome.out = ReadBytes(outName);
  return outcome;
}

// A setting of the test's Wine (`wine reg add ...`). Wine on a loaded machine now and then fails
// to start a program at all ("ShellExecuteEx" fails with an internal error); such a start is
// tried again, up to three times in all.
Outcome SetWine(const std::vector<std::string>& args) {
  Outcome outcome;
  for (int attempt = 0; attempt < 3; ++attempt) {
    outcome = RunAlone(args, "");
    if (outcome.finished && outcome.exitCode == 0) break;
    if (outcome.out.find("ShellExecuteEx") == std::string::npos) break;
  }
  return outcome;
}

// Makes Wine's prefix once (the first start of Wine takes long) with the display driver that
// needs no display, so that the program's window is a real one without a screen; then keeps
// Wine's server up between the many short runs of a test run (it leaves by itself after).
std::string PrepareWine(const std::string& wine) {
  const std::string prefix = M726_WINE_PREFIX;
  const int lock = open((prefix + ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
  if (lock < 0) return "cannot create " + prefix + ".lock";
  flock(lock, LOCK_EX);
  std::string error;
  const std::string ready = prefix + "/m726-ready";
  if (!fs::exists(ready)) {
    const Outcome boot = RunAlone({wine, "wineboot", "-i"}, "", -1, 600);
    const Outcome driver = SetWine({wine, "reg", "add", "HKCU\\Software\\Wine\\Drivers", "/v",
                                    "Graphics", "/d", "null", "/f"});
    if (!boot.finished || boot.exitCode != 0) {
      error = "wineboot failed: " + boot.out;
    } else if (!driver.finished || driver.exitCode != 0) {
      error = "setting Wine's display driver failed: " + driver.out;
    } else {
      WriteBytes(ready, "");
    }
  }
  // A transform that crashes ends at once under the test's Wine: Wine's debugger writes its
  // report and ends the program instead of waiting in a crash dialog.
  const std::string quiet = prefix + "/m726-quiet-crashes";
  if (error.empty() && !fs::exists(quiet)) {
    const Outcome set = SetWine({wine, "reg", "add", "HKCU\\Software\\Wine\\WineDbg", "/v",
                                 "ShowCrashDialog", "/t", "REG_DWORD", "/d", "0", "/f"});
    if (!set.finished || set.exitCode != 0) {
      error = "turning Wine's crash dialog off failed: " + set.out;
    } else {
      WriteBytes(quiet, "");
    }
  }
  const std::string server = FindInPath("wineserver");
  if (error.empty() && !server.empty()) RunAlone({server, "-p15"}, "");
  flock(lock, LOCK_UN);
  close(lock);
  return error;
}

// Whether a device node that the test made can be opened for writing (a container may let root
// make one and still refuse its use).
bool DeviceOpens(const std::string& node) {
  const int fd = open(node.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool LocaleIsGenerated(const char* name) {
  const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  freelocale(locale);
  return true;
}

class WineEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (std::string(M726_WINDOWS_EXE_DIR).empty()) return;
    wine_ = FindInPath("wine");
    if (wine_.empty()) {
      setupError_ = "wine is not installed";
    } else if (!LocaleIsGenerated(kJapaneseLocale)) {
      setupError_ = std::string("the locale ") + kJapaneseLocale + " is not generated";
    } else if (!fs::exists(WindowsFile("m726.exe")) || !fs::exists(WindowsFile("m726.bat"))) {
      setupError_ = "no m726.exe and m726.bat in " M726_WINDOWS_EXE_DIR;
    } else {
      setupError_ = PrepareWine(wine_);
    }
  }

  void SetUp() override {
    if (std::string(M726_WINDOWS_EXE_DIR).empty()) {
      GTEST_SKIP() << "configure with -DM726_WINDOWS_EXE_DIR=<cross build folder> to run";
    }
#ifndef M726_HOST_EXE
    GTEST_SKIP() << "the host stand-in m726host is not built on this platform";
#endif
    ASSERT_EQ(setupError_, "");
  }

  static std::string WindowsFile(const std::string& name) {
    return std::string(M726_WINDOWS_EXE_DIR) + "/" + name;
  }

  // Two tool folders with the same name under the test's folder: one with the native program,
  // one with the Windows program.
  void MakeToolFolders(const std::string& name = "tool") {
    native_ = root_.file("native/" + name);
    windows_ = root_.file("windows/" + name);
    fs::create_directories(native_);
    fs::create_directories(windows_);
    fs::copy_file(M726_EXE, native_ + "/m726");
    fs::copy_file(M726_BAT, native_ + "/m726.bat");
    fs::copy_file(WindowsFile("m726.exe"), windows_ + "/m726.exe");
    fs::copy_file(WindowsFile("m726.bat"), windows_ + "/m726.bat");
  }

  // The host stand-in on one tool folder; through Wine's command interpreter for Windows.
  Outcome Host(const std::string& folder, bool windows, const std::vector<std::string>& args) {
    std::vector<std::string> argv;
#ifdef M726_HOST_EXE
    argv = {M726_HOST_EXE, "--tool-dir", folder, "--drawing", folder + "/drawing.txt"};
#endif
    if (windows) {
      argv.push_back("--interpreter");
      argv.push_back(wine_ + " cmd");
    }
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAlone(argv, folder, -1, 90, otherEnvironment_);
  }

  // The program itself, started in its folder without the host.
  Outcome Program(const std::string& folder, bool windows, const std::vector<std::string>& args,
                  long long fileSizeLimit = -1) {
    std::vector<std::string> argv =
        windows ? std::vector<std::string>{wine_, folder + "/m726.exe"}
                : std::vector<std::string>{folder + "/m726"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAlone(argv, folder, fileSizeLimit);
  }

  // Both sessions end well and leave the same bytes in every file they share.
  void ExpectSameFiles(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      EXPECT_TRUE(fs::exists(windows_ + "/" + name)) << name;
      EXPECT_EQ(ReadBytes(windows_ + "/" + name), ReadBytes(native_ + "/" + name)) << name;
    }
  }

  // The Windows folder holds the program, its launcher and `names`, nothing else (no
  // temporary file).
  void ExpectOnlyFiles(std::vector<std::string> names) {
    names.push_back("m726.bat");
    names.push_back("m726.exe");
    std::sort(names.begin(), names.end());
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(windows_)) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
  }

  std::string Windows(const std::string& name) const { return ReadBytes(windows_ + "/" + name); }

  static std::string wine_;
  static std::string setupError_;
  // Set by a test in place of the Japanese locale and the rest of WineEnvironment().
  std::map<std::string, std::string> otherEnvironment_;
  TempDir root_;
  std::string native_;
  std::string windows_;
};

std::string WineEndToEnd::wine_;
std::string WineEndToEnd::setupError_;

const std::vector<std::string> kSessionFiles = {"JWC_TEMP.TXT", "drawing.txt", "m726.dat",
                                                "m726a.bat"};

struct SessionCase {
  const char* what;
  std::vector<std::string> args;  // host options, the launcher and the typed values
  std::string lastLine;           // of JWC_TEMP.TXT, in code page 932
};

void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.what; }

// The case's own label in camel case ("point mark": PointMark), so that a case keeps its name
// when the list changes.
std::string SessionName(const ::testing::TestParamInfo<SessionCase>& info) {
  std::string name;
  bool wordStart = true;
  for (const char* p = info.param.what; *p != '\0'; ++p) {
    const char c = *p;
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) {
      wordStart = true;
      continue;
    }
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}

class WineSession : public WineEndToEnd, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(WineSession, AnswersTheHostAsTheNativeProgramDoes) {
  const SessionCase& c = GetParam();
  MakeToolFolders();
  Outcome windows = Host(windows_, true, c.args);
  if (windows.out.find("ShellExecuteEx") != std::string::npos) {
    // Wine on a loaded machine now and then fails to start the program at all, with an
    // internal error and before the program could read anything; that run is tried once more,
    // in a tool folder made anew.
    fs::remove_all(windows_);
    fs::create_directories(windows_);
    fs::copy_file(WindowsFile("m726.exe"), windows_ + "/m726.exe");
    fs::copy_file(WindowsFile("m726.bat"), windows_ + "/m726.bat");
    windows = Host(windows_, true, c.args);
  }
  const Outcome native = Host(native_, false, c.args);
  ASSERT_TRUE(windows.finished) << windows.out;
  EXPECT_EQ(windows.exitCode, 0) << windows.out;
  EXPECT_EQ(native.exitCode, 0) << native.out;
  ExpectSameFiles(kSessionFiles);
  ExpectOnlyFiles(kSessionFiles);
  const std::string answer = Windows("JWC_TEMP.TXT");
  EXPECT_TRUE(answer.ends_with(c.lastLine + "\r\n")) << answer;
  // The host gets its file back in its own encoding: UTF-8 with the mark, or code page 932.
  EXPECT_EQ(answer.starts_with(kBom), c.args.front() == "--utf8");
  // The batch files really went through the command interpreter.
  EXPECT_NE(windows.out.find("cmd /c .\\m726a.bat"), std::string::npos) << windows.out;
}

INSTANTIATE_TEST_SUITE_P(
    DrawingCommands, WineSession,
    ::testing::Values(
        SessionCase{"line", {"m726.bat", "L", "1.5,-2", "3,4"}, "hr"},
        SessionCase{"circle", {"m726.bat", "c", "10,20", "5"}, "hr"},
        SessionCase{"arc", {"m726.bat", "A", "0,0", "5", "-90", "90"}, "hr"},
        SessionCase{"point mark", {"m726.bat", "P", "3,4", "7"}, "hr"},
        SessionCase{"Japanese text",
                    {"m726.bat", "T", "1,2", "30", "日本語の文字ｶﾅ"},
                    Cp932("\"日本語の文字ｶﾅ\r\nhr")},
        SessionCase{"a rejection leads back to the launcher, where a circle is typed",
                    {"m726.bat", "L", "5,5", "5,5", "C", "0,0", "5"},
                    "ci 0 0 5\r\nhr"},
        SessionCase{"a UTF-8 exchange file is answered in UTF-8",
                    {"--utf8", "m726.bat", "T", "0,0", "0", "ＵＴＦ－８の文字"},
                    "ch 0 0 10 0 \"ＵＴＦ－８の文字\r\nhr"}),
    SessionName);

// The worked examples of the drafters' texts, typed as the English text types them (it holds
// every example of the Japanese one, and those whose characters code page 932 lacks), with the
// Windows program under Wine's command interpreter. The host hands cmd the typed values as text
// (m726typedcmd), so that blanks and double quotes inside a value act as they do at the host.
// Each example starts from the last point that the examples before it leave.
class WineDrafterExample : public WineEndToEnd, public ::testing::WithParamInterface<size_t> {};

TEST_P(WineDrafterExample, DrawsWhatTheTextSays) {
  const size_t index = GetParam();
  const std::string source = M726_SOURCE_DIR;
  const std::vector<testing_support::DrafterExample> examples = testing_support::DrafterExamples(
      ReadBytes(source + "/docs/drafters.md"),
      testing_support::LauncherPromptOf(ReadBytes(source + "/app/m726.bat.in")));
  const std::vector<testing_support::DrafterExampleRun>& runs =
      testing_support::DrafterExampleRuns();
  ASSERT_EQ(examples.size(), runs.size());
  const testing_support::DrafterExample& example = examples[index];
  const testing_support::DrafterExampleRun& run = runs[index];
  ASSERT_EQ(example.command, run.command);
  ASSERT_EQ(example.values, run.values);

  windows_ = root_.file("tool");
  fs::create_directories(windows_);
  fs::copy_file(WindowsFile("m726.exe"), windows_ + "/m726.exe");
  fs::copy_file(WindowsFile("m726.bat"), windows_ + "/m726.bat");
  const std::vector<std::string> last = testing_support::LastPointBefore(index);
  const std::string lastPoint = kBom + CrLf({"50", "50", last[0], last[1]});
  WriteBytes(windows_ + "/m726.dat", lastPoint);
#ifdef M726_HOST_EXE
  const std::string host = M726_HOST_EXE;
#else
  const std::string host;
#endif
  std::vector<std::string> argv = {host, "--tool-dir", windows_, "--drawing",
                                   windows_ + "/drawing.txt"};
  argv.insert(argv.end(), {"--interpreter", std::string(M726_TYPED_CMD) + " " + wine_});
  argv.insert(argv.end(), {"--axis", *run.axis != '\0' ? run.axis : "0"});
  argv.insert(argv.end(), {"m726.bat", example.command});
  argv.insert(argv.end(), example.values.begin(), example.values.end());
  Outcome outcome = RunAlone(argv, windows_);
  const bool refused =
      outcome.out.find("cannot reach the command interpreter from here") != std::string::npos;
  if (outcome.finished && outcome.exitCode != 0 && !refused) {
    // Wine on a loaded machine now and then starts no program at all (at times with a word of
    // ShellExecuteEx, at times with none, cmd ending with status 1 at once). Every example ends
    // with status 0, so such a run is tried once more from the same last point: a failure of
    // the program itself fails again.
    WriteBytes(windows_ + "/m726.dat", lastPoint);
    outcome = RunAlone(argv, windows_);
  }
  // A value that an argument list cannot carry to cmd (a lone double quote) is refused by the
  // POSIX stand-in; m726host.exe writes cmd's command line itself, as the host does.
  if (outcome.exitCode == 1 &&
      outcome.out.find("cannot reach the command interpreter from here") != std::string::npos) {
    std::vector<std::string> exe = {wine_, WindowsFile("m726host.exe"), "--tool-dir",
                                    "Z:" + windows_, "--drawing", "Z:" + windows_ + "/drawing.txt",
                                    "--axis", *run.axis != '\0' ? run.axis : "0", "m726.bat",
                                    example.command};
    exe.insert(exe.end(), example.values.begin(), example.values.end());
    outcome = RunAlone(exe, windows_);
    if (outcome.finished && outcome.exitCode != 0 && outcome.out.empty()) {
      outcome = RunAlone(exe, windows_);  // Wine that started no program at all
    }
  }
  ASSERT_TRUE(outcome.finished) << outcome.out;
  ASSERT_EQ(outcome.exitCode, 0) << outcome.out;
  std::u16string answer;
  ASSERT_TRUE(platform::AnsiToUtf16(Windows("JWC_TEMP.TXT"), answer));
  const std::vector<std::string> got =
      testing_support::AnswerWithoutAttributes(platform::U8(answer));
  EXPECT_TRUE(testing_support::SameAnswer(got, testing_support::ExpectedAnswer(run)))
      << ::testing::PrintToString(got) << "\n" << run.shape << "\n" << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(
    DrafterTexts, WineDrafterExample,
    ::testing::Range(size_t{0}, testing_support::DrafterExampleRuns().size()),
    [](const ::testing::TestParamInfo<size_t>& info) {
      return "Example" + std::to_string(info.param + 1);
    });

TEST_F(WineEndToEnd, FolderWithSpacesAndJapaneseCharacters) {
  MakeToolFolders("作図 ツール");
  const std::vector<std::string> args = {"m726.bat", "T", "0,0", "0", "図面"};
  const Outcome windows = Host(windows_, true, args);
  const Outcome native = Host(native_, false, args);
  ASSERT_EQ(windows.exitCode, 0) << windows.out;
  ASSERT_EQ(native.exitCode, 0) << native.out;
  ExpectSameFiles(kSessionFiles);
  ExpectOnlyFiles(kSessionFiles);
  EXPECT_TRUE(Windows("JWC_TEMP.TXT").ends_with(Cp932("\"図面\r\nhr\r\n")));
}

TEST_F(WineEndToEnd, MissingExchangeFileStillGetsTheAnswer) {
  MakeToolFolders();
  const std::vector<std::string> args = {"/R1", "0", "0", "10", "5"};
  const Outcome windows = Program(windows_, true, args);
  const Outcome native = Program(native_, false, args);
  ASSERT_EQ(windows.exitCode, 0) << windows.out;
  ASSERT_EQ(native.exitCode, 0) << native.out;
  ExpectSameFiles({"JWC_TEMP.TXT", "m726.dat"});
  ExpectOnlyFiles({"JWC_TEMP.TXT", "m726.dat"});
  EXPECT_TRUE(Windows("JWC_TEMP.TXT").ends_with("0 0 10 5\r\nhr\r\n")) << Windows("JWC_TEMP.TXT");
}

TEST_F(WineEndToEnd, CharacterOutsideTheCodePageBecomesAQuestionMark) {
  // Straight from the command line, so that no host has already replaced the character: the
  // system's conversion must not pick a look-alike (e for é), as the native program does not.
  MakeToolFolders();
  const std::string host = Cp932(CrLf(kHostHeader));
  WriteBytes(windows_ + "/JWC_TEMP.TXT", host);
  WriteBytes(native_ + "/JWC_TEMP.TXT", host);
  const std::vector<std::string> args = {"/R5", "0", "0", "0", "café①"};
  const Outcome windows = Program(windows_, true, args);
  const Outcome native = Program(native_, false, args);
  ASSERT_EQ(windows.exitCode, 0) << windows.out;
  ASSERT_EQ(native.exitCode, 0) << native.out;
  ExpectSameFiles({"JWC_TEMP.TXT", "m726.dat"});
  EXPECT_TRUE(Windows("JWC_TEMP.TXT").ends_with(Cp932("\"caf?①\r\nhr\r\n")))
      << Windows("JWC_TEMP.TXT");
}

TEST_F(WineEndToEnd, ReadOnlyExchangeFileIsLeftAsItWas) {
  // Windows replaces and deletes no read-only file; the run still ends by itself (no error box
  // waiting for a user), writes its other files and leaves no temporary file behind.
  MakeToolFolders();
  const std::string host = Cp932(CrLf(kHostHeader));
  WriteBytes(windows_ + "/JWC_TEMP.TXT", host);
  ASSERT_EQ(chmod((windows_ + "/JWC_TEMP.TXT").c_str(), 0444), 0);
  const Outcome windows = Program(windows_, true, {"/C", "A"});
  ASSERT_TRUE(windows.finished);
  EXPECT_EQ(windows.exitCode, 0) << windows.out;
  EXPECT_EQ(Windows("JWC_TEMP.TXT"), host);
  EXPECT_EQ(Windows("m726.dat"), kBom + CrLf({"50", "50", "0", "0"}));
  EXPECT_NE(Windows("m726a.bat").find("start /w m726.exe /R3 %1 %2 %3 %4 %5\r\n"),
            std::string::npos);
  ExpectOnlyFiles({"JWC_TEMP.TXT", "m726.dat", "m726a.bat"});
}

TEST_F(WineEndToEnd, SaveTakesOverATemporaryFileThatAKilledRunLeft) {
  // The temporary file has a fixed name beside its target, the same on both systems, so the
  // next save of that file removes a leftover instead of leaving it for ever.
  MakeToolFolders();
  const std::string host = Cp932(CrLf(kHostHeader));
  for (const std::string& folder : {windows_, native_}) {
    WriteBytes(folder + "/JWC_TEMP.TXT", host);
    WriteBytes(folder + "/.JWC_TEMP.TXT.m726-tmp", "half a file");
  }
  const std::vector<std::string> args = {"/R1", "0", "0", "10", "5"};
  const Outcome windows = Program(windows_, true, args);
  const Outcome native = Program(native_, false, args);
  ASSERT_EQ(windows.exitCode, 0) << windows.out;
  ASSERT_EQ(native.exitCode, 0) << native.out;
  ExpectSameFiles({"JWC_TEMP.TXT", "m726.dat"});
  ExpectOnlyFiles({"JWC_TEMP.TXT", "m726.dat"});
  EXPECT_FALSE(fs::exists(native_ + "/.JWC_TEMP.TXT.m726-tmp"));
  EXPECT_TRUE(Windows("JWC_TEMP.TXT").ends_with("0 0 10 5\r\nhr\r\n"))
      << Windows("JWC_TEMP.TXT");
}

TEST_F(WineEndToEnd, FullDiskRemovesTheExchangeFile) {
  // No file may be left half-written for the host: a write cut short by the file-size limit
  // removes the target and the temporary file, and the run still ends by itself.
  MakeToolFolders();
  WriteBytes(windows_ + "/JWC_TEMP.TXT", Cp932(CrLf(kHostHeader)));
  const Outcome windows = Program(windows_, true, {"/R1", "0", "0", "10", "5"}, 20);
  ASSERT_TRUE(windows.finished);
  EXPECT_EQ(windows.exitCode, 0) << windows.out;
  ExpectOnlyFiles({"m726.dat"});
  EXPECT_EQ(Windows("m726.dat"), kBom + CrLf({"50", "50", "10", "5"}));
}

// Windows' conversion of code page 932 without its error flag, as cp932table.exe dumps it under
// Wine, against the POSIX decoder: every single byte, and every byte above 0x7F followed by any
// second byte (which covers every lead and trail pair).
TEST_F(WineEndToEnd, Cp932DecodesAsWindowsForEverySingleByteAndPair) {
  ASSERT_TRUE(fs::exists(WindowsFile("cp932table.exe")));
  const std::string table = root_.file("cp932.txt");
  const Outcome run =
      RunAlone({wine_, WindowsFile("cp932table.exe"), "Z:" + table}, root_.path());
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  unsetenv("M726_CODEPAGE");
  const std::string windows = ReadBytes(table);
  std::size_t singles = 0, pairs = 0, mismatches = 0;
  std::string firstMismatches;
  std::size_t start = 0;
  while (start < windows.size()) {
    const std::size_t end = windows.find('\n', start);
    const std::string line = windows.substr(start, end - start);
    start = end == std::string::npos ? windows.size() : end + 1;
    const std::size_t colon = line.find(':');
    ASSERT_NE(colon, std::string::npos) << line;
    std::string bytes;
    for (std::size_t i = 0; i + 1 < colon; i += 2) {
      bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
    }
    (bytes.size() == 1 ? singles : pairs)++;
    std::u16string posix;
    ASSERT_TRUE(platform::AnsiToUtf16(bytes, posix));
    std::string decoded = line.substr(0, colon + 1);
    for (char16_t unit : posix) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(unit));
      decoded += hex;
    }
    if (decoded != line && ++mismatches <= 20) {
      firstMismatches += "Windows " + line + ", POSIX " + decoded + "\n";
    }
  }
  EXPECT_EQ(singles, 256u);
  EXPECT_EQ(pairs, 128u * 256u);
  EXPECT_EQ(mismatches, 0u) << firstMismatches;
}

// A byte that code page 932 does not define inside a text line of the host's file: both builds
// read the rest of the file, so the axis angle and the current attributes reach the answer.
TEST_F(WineEndToEnd, StrayByteInATextLineKeepsTheHostsAttributes) {
  MakeToolFolders();
  const std::string host =
      CrLf({"hk 90", "lg3", "ly5", "lc4", "lt2", "lw0"}) + "ch 0 0 1 0 \"a\x80" "b\r\n";
  WriteBytes(windows_ + "/JWC_TEMP.TXT", host);
  WriteBytes(native_ + "/JWC_TEMP.TXT", host);
  const std::vector<std::string> args = {"/R1", "0", "0", "10", "0"};
  const Outcome windows = Program(windows_, true, args);
  const Outcome native = Program(native_, false, args);
  ASSERT_EQ(windows.exitCode, 0) << windows.out;
  ASSERT_EQ(native.exitCode, 0) << native.out;
  // The line is turned by the axis angle (0 0 10 0 becomes 0 0 ~0 10); the last digits of the
  // ~0 differ between the builds' floating-point units, so each answer is checked on its own.
  for (const std::string& folder : {windows_, native_}) {
    const std::string answer = ReadBytes(folder + "/JWC_TEMP.TXT");
    EXPECT_TRUE(answer.starts_with("lg3\r\nly5\r\nlc4\r\nlt2\r\nlw0\r\n0 0 ")) << answer;
    EXPECT_TRUE(answer.ends_with("E-14 10\r\nhr\r\n")) << answer;
  }
}

// The same batch line gives both builds the same arguments: Windows skips the empty quoted
// argument of "/R4 1 "" 3", and the POSIX build drops the empty entry, so both refuse the
// command (the mark's kind is missing) instead of one of them drawing a point mark.
TEST_F(WineEndToEnd, EmptyQuotedArgumentIsSkippedByBothBuilds) {
  MakeToolFolders();
  const std::string batch =
      "@echo off\r\nREM #jww\r\nREM #e\r\nstart /w m726.exe /R4 1 \"\" 3\r\n";
  WriteBytes(windows_ + "/empty.bat", batch);
  WriteBytes(native_ + "/empty.bat", batch);
  const Outcome windows = Host(windows_, true, {"empty.bat"});
  const Outcome native = Host(native_, false, {"empty.bat"});
  ASSERT_EQ(windows.exitCode, 0) << windows.out;
  ASSERT_EQ(native.exitCode, 0) << native.out;
  ExpectSameFiles({"JWC_TEMP.TXT", "drawing.txt"});
  EXPECT_TRUE(Windows("JWC_TEMP.TXT").ends_with("h/m726.bat\r\n")) << Windows("JWC_TEMP.TXT");
}

// ---- m726host.exe and m726view.exe, the Windows tools of the transform writers' kit ----------

// The native stand-in and m726host.exe (under Wine, with cmd running the batch files) on the two
// tool folders; the Windows folder's name holds a character outside code page 932.
class WineHostExe : public WineEndToEnd {
 protected:
  void SetUp() override {
    WineEndToEnd::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* name : {"m726host.exe", "m726view.exe", "m726misbehave.exe"}) {
      ASSERT_TRUE(fs::exists(WindowsFile(name))) << name << " is not in " M726_WINDOWS_EXE_DIR;
    }
  }

  Outcome HostExe(const std::vector<std::string>& args,
                  const std::string& hostExe = WindowsFile("m726host.exe"),
                  long long fileSizeLimit = -1) {
    std::vector<std::string> argv = {wine_, hostExe, "--tool-dir",
                                     "Z:" + windows_, "--drawing", "Z:" + windows_ + "/drawing.txt"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunStarted(argv, fileSizeLimit);
  }
  Outcome ViewExe(const std::vector<std::string>& args, long long fileSizeLimit = -1) {
    std::vector<std::string> argv = {wine_, WindowsFile("m726view.exe")};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunStarted(argv, fileSizeLimit);
  }
  // Every failure of m726host.exe and m726view.exe says what failed; a run that failed without
  // a word is Wine's, which on a loaded machine now and then starts no program at all. Such a
  // run changed nothing and is tried once more.
  Outcome RunStarted(const std::vector<std::string>& argv, long long fileSizeLimit) {
    Outcome outcome = RunAlone(argv, windows_, fileSizeLimit, 90, otherEnvironment_);
    if (outcome.finished && outcome.exitCode != 0 && outcome.out.empty()) {
      outcome = RunAlone(argv, windows_, fileSizeLimit, 90, otherEnvironment_);
    }
    return outcome;
  }
};

// The command lines of the running processes that hold `needle` (Wine's processes show their
// Windows program's full name there).
std::vector<std::string> ProcessesWith(const std::string& needle) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string commandLine = ReadBytes(entry.path().string() + "/cmdline");
    if (commandLine.find(needle) != std::string::npos) found.push_back(commandLine);
  }
  return found;
}

// Line ends as the native tool writes them: the console's CR LF of the Windows build dropped.
std::string WithoutCr(std::string text) {
  std::erase(text, '\r');
  return text;
}

// The demo's five shapes, each drawn from the launcher, then the drawing shown and pictured.
TEST_F(WineHostExe, DemoSessionDrawsTheSameDrawingAsTheNativeStandIn) {
  MakeToolFolders("作図 café");
  const std::vector<std::vector<std::string>> sessions = {
      {"m726.bat", "L", "0,0", "@100,0"},
      {"m726.bat", "C", "50,50", "25"},
      {"m726.bat", "A", "50,50", "40", "0", "180"},
      {"m726.bat", "P", "100,0", "3"},
      {"--svg", "PICTURE", "m726.bat", "T", "0,-10", "0", "\"m726 で作図\""},
  };
  // A cmd.exe beside m726host.exe is not the command interpreter: the first session runs a copy
  // of m726host.exe that has a transform that goes wrong as cmd.exe beside it.
  const std::string decoy = root_.file("host");
  fs::create_directories(decoy);
  fs::copy_file(WindowsFile("m726host.exe"), decoy + "/m726host.exe");
  fs::copy_file(WindowsFile("m726misbehave.exe"), decoy + "/cmd.exe");
  // The pictures go to a folder whose name code page 932 cannot hold either.
  const std::string pictures = root_.file("絵 café");
  fs::create_directories(pictures);
  for (std::vector<std::string> args : sessions) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    if (args[0] == "--svg") args[1] = "Z:" + pictures + "/windows.svg";
    const Outcome windows = args[1] == "L" ? HostExe(args, decoy + "/m726host.exe") : HostExe(args);
    if (args[0] == "--svg") args[1] = pictures + "/native.svg";
    const Outcome native = Host(native_, false, args);
    ASSERT_TRUE(windows.finished);
    ASSERT_EQ(windows.exitCode, 0) << windows.out;
    ASSERT_EQ(native.exitCode, 0) << native.out;
    // cmd itself ran the batch files, each named by its full path in quotes.
    EXPECT_NE(windows.out.find("cmd /s /c \"\"Z:\\"), std::string::npos) << windows.out;
    EXPECT_NE(windows.out.find("\\m726a.bat\" "), std::string::npos) << windows.out;
  }
  ExpectSameFiles(kSessionFiles);
  ExpectOnlyFiles(kSessionFiles);
  const std::string drawing = Windows("drawing.txt");
  EXPECT_NE(drawing.find("\r\n0 0 100 0\r\n"), std::string::npos) << drawing;
  EXPECT_TRUE(drawing.ends_with("\"m726 で作図\r\n")) << drawing;
  EXPECT_EQ(ReadBytes(pictures + "/windows.svg"), ReadBytes(pictures + "/native.svg"));

  const Outcome windowsShow = HostExe({"--show"});
  const Outcome nativeShow = Host(native_, false, {"--show"});
  ASSERT_EQ(windowsShow.exitCode, 0) << windowsShow.out;
  // After the first line, which names the drawing file.
  const auto lines = [](const Outcome& o) { return WithoutCr(o.out.substr(o.out.find('\n'))); };
  EXPECT_EQ(lines(windowsShow), lines(nativeShow));

  // m726view.exe: the same picture as m726view, to a file and on its standard output.
  const Outcome toFile = RunAlone({wine_, WindowsFile("m726view.exe"), "Z:" + windows_ + "/drawing.txt",
                                   "-o", "Z:" + pictures + "/view.svg"},
                                  windows_);
  ASSERT_EQ(toFile.exitCode, 0) << toFile.out;
  const Outcome toOutput =
      RunAlone({wine_, WindowsFile("m726view.exe"), "Z:" + windows_ + "/drawing.txt"}, windows_);
  ASSERT_EQ(toOutput.exitCode, 0);
  const Outcome native = RunAlone({M726_VIEW_EXE, native_ + "/drawing.txt"}, native_);
  ASSERT_EQ(native.exitCode, 0) << native.out;
  EXPECT_NE(native.out.find("<svg"), std::string::npos);
  EXPECT_EQ(ReadBytes(pictures + "/view.svg"), native.out);
  EXPECT_EQ(toOutput.out, native.out);
}

// The user's files under m726host.exe and m726view.exe: a save that the disk refuses (a
// file-size limit below the new file's size) leaves the drawing and the last picture byte for
// byte and says so; a device is written to and kept; a picture over the file being read, also
// through a link, is refused.
TEST_F(WineHostExe, FailedSaveLeavesTheDrawingAndThePictureAsTheyWere) {
  MakeToolFolders();
  std::vector<std::string> lines = {"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0"};
  for (int i = 0; i < 100; ++i) lines.push_back("ci " + std::to_string(i) + " 0 5");
  const std::string drawing = kBom + CrLf(lines);
  const std::string picture = "<svg>the last good picture</svg>";
  WriteBytes(windows_ + "/drawing.txt", drawing);
  WriteBytes(windows_ + "/drawing.svg", picture);
  const long long limit = static_cast<long long>(drawing.size()) - 1;
  const Outcome session =
      HostExe({"m726.bat", "C", "1,1", "5"}, WindowsFile("m726host.exe"), limit);
  ASSERT_TRUE(session.finished);
  EXPECT_EQ(session.exitCode, 1) << session.out;
  EXPECT_NE(session.out.find("m726host: cannot write the drawing file Z:" + windows_ +
                             "/drawing.txt: "),
            std::string::npos)
      << session.out;
  EXPECT_NE(session.out.find("; the file is unchanged"), std::string::npos) << session.out;
  // The limit holds the messages (the output goes to a file too), not the picture.
  const Outcome host = HostExe({"--svg", "Z:" + windows_ + "/drawing.svg"},
                               WindowsFile("m726host.exe"), 1000);
  EXPECT_EQ(host.exitCode, 1) << host.out;
  const Outcome view =
      ViewExe({"Z:" + windows_ + "/drawing.txt", "-o", "Z:" + windows_ + "/drawing.svg"}, 1000);
  EXPECT_EQ(view.exitCode, 1) << view.out;
  for (const Outcome* run : {&host, &view}) {
    EXPECT_NE(run->out.find("cannot write the picture file Z:" + windows_ + "/drawing.svg: "),
              std::string::npos)
        << run->out;
    EXPECT_NE(run->out.find("; the file is unchanged"), std::string::npos) << run->out;
  }
  EXPECT_EQ(Windows("drawing.txt"), drawing);
  EXPECT_EQ(Windows("drawing.svg"), picture);
  ExpectOnlyFiles({"drawing.txt", "drawing.svg"});

  // A device: written to, never removed, also when the writing fails. The devices are nodes
  // that the test makes in its own folder (as root), never the machine's: a save that went
  // wrong could replace them. Wine's NUL is the machine's /dev/null, so it is not tried here.
  const std::string null = windows_ + "/null", full = windows_ + "/full";
  if (mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
      mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 && DeviceOpens(null) &&
      DeviceOpens(full)) {
    struct stat nullBefore {}, fullBefore {};
    ASSERT_EQ(lstat(null.c_str(), &nullBefore), 0);
    ASSERT_EQ(lstat(full.c_str(), &fullBefore), 0);
    ASSERT_TRUE(S_ISCHR(nullBefore.st_mode) && nullBefore.st_rdev == makedev(1, 3));
    ASSERT_TRUE(S_ISCHR(fullBefore.st_mode) && fullBefore.st_rdev == makedev(1, 7));
    const Outcome toNull = ViewExe({"Z:" + windows_ + "/drawing.txt", "-o", "Z:" + null});
    EXPECT_EQ(toNull.exitCode, 0) << toNull.out;
    const Outcome toFull = ViewExe({"Z:" + windows_ + "/drawing.txt", "-o", "Z:" + full});
    EXPECT_EQ(toFull.exitCode, 1) << toFull.out;
    EXPECT_NE(toFull.out.find("it is not a regular file, so it was written to directly and is "
                              "left in place"),
              std::string::npos)
        << toFull.out;
    for (const auto& [device, before] : {std::pair{null, nullBefore}, {full, fullBefore}}) {
      struct stat after {};
      ASSERT_EQ(lstat(device.c_str(), &after), 0) << device;
      EXPECT_TRUE(S_ISCHR(after.st_mode)) << device;
      EXPECT_EQ(after.st_ino, before.st_ino) << device;
    }
  } else {
    std::cout << "[   NOTE   ] no device node can be made and opened here; the devices are "
                 "not tried\n";
  }
  fs::remove(null);
  fs::remove(full);

  // The picture over the drawing, by its name and through a link.
  fs::create_symlink(windows_ + "/drawing.txt", windows_ + "/link.svg");
  for (const std::string name : {"drawing.txt", "link.svg"}) {
    SCOPED_TRACE(name);
    const Outcome viewSame =
        ViewExe({"Z:" + windows_ + "/drawing.txt", "-o", "Z:" + windows_ + "/" + name});
    EXPECT_EQ(viewSame.exitCode, 2) << viewSame.out;
    const Outcome hostSame = HostExe({"--svg", "Z:" + windows_ + "/" + name});
    EXPECT_EQ(hostSame.exitCode, 2) << hostSame.out;
    EXPECT_NE(hostSame.out.find("is the drawing file; --svg needs a file of its own"),
              std::string::npos)
        << hostSame.out;
    EXPECT_EQ(Windows("drawing.txt"), drawing);
  }
}

// cmd runs exactly the batch file named, whatever characters its name holds and whatever
// built-in command it is named after: each batch file answers a circle of its own radius.
// Names with % or ! are refused, as cmd would expand them even in quotes.
TEST_F(WineHostExe, CmdRunsExactlyTheBatchFileNamed) {
  MakeToolFolders();
  const std::vector<std::string> names = {"xy",    "x^y",   "a",     "a&b",  "move",  "copy",
                                          "type",  "(p)",   "c,d",   "e;f",  "作図",  "café"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    WriteBytes(windows_ + "/" + names[i] + ".bat",
               CrLf({"@echo off", "echo ci 0 0 " + std::to_string(101 + i) + "> JWC_TEMP.TXT"}));
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == "xy" || names[i] == "a") continue;  // the decoys
    SCOPED_TRACE(names[i]);
    fs::remove(windows_ + "/drawing.txt");
    const Outcome run = HostExe({names[i] + ".bat"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The command shown is the one cmd received.
    std::string path = "Z:" + windows_ + "/" + names[i] + ".bat";
    std::replace(path.begin(), path.end(), '/', '\\');
    EXPECT_NE(run.out.find("cmd /s /c \"\"" + path + "\"\""), std::string::npos) << run.out;
    EXPECT_NE(Windows("drawing.txt").find("\r\nci 0 0 " + std::to_string(101 + i) + "\r\n"),
              std::string::npos)
        << Windows("drawing.txt");
  }
  for (const std::string name : {"x!y", "50%"}) {
    WriteBytes(windows_ + "/" + name + ".bat", CrLf({"@echo off", "echo ci 0 0 1> JWC_TEMP.TXT"}));
    const Outcome run = HostExe({name + ".bat"});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(run.out.find("m726host: the batch file name " + name +
                           ".bat holds % or !, which cmd expands even in quotes"),
              std::string::npos)
        << run.out;
  }
}

struct MisbehaviourCase {
  const char* batch;    // the batch file run
  const char* mode;     // what the transform does wrong
  const char* timeout;  // m726host.exe's time limit, seconds
  std::string message;  // part of m726host.exe's report
};

// A transform that crashes, one that never ends, one that writes no answer and one that is not
// there: m726host.exe ends with status 1 and says why, naming the program and its batch file
// (with one path delimiter throughout), and the drawing file keeps every byte that it had.
TEST_F(WineHostExe, FailingTransformLeavesTheDrawingAsItWas) {
  MakeToolFolders("作図 café");
  fs::copy_file(WindowsFile("m726misbehave.exe"), windows_ + "/bad.exe");
  WriteBytes(windows_ + "/bad.bat", CrLf({"@echo off", "REM #c mode", "start /w bad.exe %1"}));
  WriteBytes(windows_ + "/miss.bat", CrLf({"@echo off", "REM #c mode", "start /w miss.exe %1"}));
  const std::string drawing = kBom + CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0", "lc3",
                                           "0 0 100 0", "ci 50 50 25"});
  std::string folder = "Z:" + windows_;
  std::replace(folder.begin(), folder.end(), '/', '\\');
  const MisbehaviourCase cases[] = {
      {"bad.bat", "crash", "120",
       "bad.exe (started by bad.bat) crashed: exception 0xC0000005, an access violation: it read "
       "or wrote memory that is not its own\n"},
      {"bad.bat", "hang", "5", "bad.exe (started by bad.bat) did not end in time and was stopped\n"},
      {"bad.bat", "silent", "120", "bad.exe (started by bad.bat) left JWC_TEMP.TXT unanswered\n"},
      {"miss.bat", "x", "120",
       "miss.exe (started by miss.bat) ended with exit status 1; miss.exe is not in the tool "
       "folder " + folder + "\n"},
  };
  for (const MisbehaviourCase& c : cases) {
    SCOPED_TRACE(c.mode);
    WriteBytes(windows_ + "/drawing.txt", drawing);
    const Outcome run = HostExe({"--timeout", c.timeout, "--hand-over", c.batch, c.mode});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_NE(WithoutCr(run.out).find("m726host: " + c.message), std::string::npos) << run.out;
    EXPECT_EQ(Windows("drawing.txt"), drawing);
  }
  // The transform that never ended was stopped too, not only the cmd that started it.
  const std::string stopped = fs::path(root_.path()).filename().string();
  std::vector<std::string> left = ProcessesWith(stopped);
  for (int i = 0; i < 100 && !left.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    left = ProcessesWith(stopped);
  }
  EXPECT_EQ(left, std::vector<std::string>());
}

// The header m726host.exe hands over: a text of character kind 5, recoloured by the transform
// (so written back as kind 0 with its own size), keeps the size of kind 5 in the host's table:
// the stand-in's own (5 x 5) or one given on the command line. An option after the batch file is
// refused, not typed at a prompt.
TEST_F(WineHostExe, RecolouredKindFiveTextKeepsTheHostsSize) {
  MakeToolFolders("作図 café");
  fs::copy_file(WindowsFile("m726misbehave.exe"), windows_ + "/t.exe");
  WriteBytes(windows_ + "/t.bat", CrLf({"@echo off", "REM #c mode", "start /w t.exe %1"}));
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "\r\ncn0 5 5 0 3\r\n"},
      {{"--char-kind", "5=4,6.5,0.25,7"}, "\r\ncn0 4 6.5 0.25 3\r\n"},
  };
  for (const auto& [options, kindZero] : cases) {
    SCOPED_TRACE(kindZero);
    WriteBytes(windows_ + "/drawing.txt",
               kBom + CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0", "cn5", "ch 0 0 10 0 \"A"}));
    std::vector<std::string> args = options;
    for (const char* a : {"--hand-over", "t.bat", "recolour"}) args.push_back(a);
    const Outcome run = HostExe(args);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(Windows("drawing.txt").find(kindZero), std::string::npos) << Windows("drawing.txt");
  }
  const Outcome late = HostExe({"t.bat", "x", "--show"});
  EXPECT_EQ(late.exitCode, 2) << late.out;
  EXPECT_NE(late.out.find("the option --show comes after the batch file t.bat"), std::string::npos)
      << late.out;
}

// Native m726host with --interpreter "wine cmd" (and m726host.exe, which builds cmd's command
// line itself): the batch file named runs alone, whatever cmd's special characters its name
// holds, and each typed value reaches it as typed, never a command of its own; a value that an
// argument list cannot carry to cmd is refused with a message. The batch files keep what they
// got with `set "v1=%~1"`, inside quotes, where cmd takes it as it is.
TEST_F(WineHostExe, BatchFileAndTypedValuesReachCmdWhole) {
  MakeToolFolders();
  WriteBytes(windows_ + "/t.bat",
             CrLf({"@echo off", "REM #c first", "REM #c second", "set \"v1=%~1\"",
                   "set \"v2=%~2\"", "set \"v3=%~3\"", "set \"v4=%~4\"", "set v> JWC_TEMP.TXT"}));
  // Each batch file says which it is by a word of its own.
  const std::map<std::string, std::string> batchFiles = {
      {"a", "A"}, {"b", "B"}, {"a&b", "AandB"}, {"x^y", "XcaretY"}, {"xy", "XY"}};
  for (const auto& [name, word] : batchFiles) {
    WriteBytes(windows_ + "/" + name + ".bat",
               CrLf({"@echo off", "echo ci 0 0 5> JWC_TEMP.TXT", "echo " + word + "> ran.txt"}));
  }
  for (const bool exe : {false, true}) {
    SCOPED_TRACE(exe ? "m726host.exe" : "m726host --interpreter \"wine cmd\"");
    const auto run = [&](const std::vector<std::string>& args) {
      return exe ? HostExe(args) : Host(windows_, true, args);
    };
    const Outcome typed = run({"t.bat", "a&echo.>inj.txt", "x^y 10,20"});
    ASSERT_TRUE(typed.finished);
    EXPECT_EQ(typed.exitCode, 0) << typed.out;
    EXPECT_EQ(WithoutCr(Windows("JWC_TEMP.TXT")), "v1=a&echo.>inj.txt\nv2=x^y\nv3=10\nv4=20\n");
    EXPECT_FALSE(fs::exists(windows_ + "/inj.txt"));
    for (const std::string name : {"a&b", "x^y"}) {
      fs::remove(windows_ + "/ran.txt");
      const Outcome one = run({name + ".bat"});
      EXPECT_EQ(one.exitCode, 0) << one.out;
      EXPECT_EQ(WithoutCr(Windows("ran.txt")), batchFiles.at(name) + "\n");
    }
  }
  const Outcome quoted = Host(windows_, true, {"t.bat", "\"ab\"", "1"});
  EXPECT_EQ(quoted.exitCode, 1) << quoted.out;
  EXPECT_NE(quoted.out.find("m726host: the typed value \"ab\" holds double quotes that cannot "
                            "reach the command interpreter from here as they are"),
            std::string::npos)
      << quoted.out;
}

// m726host.exe refuses a drawing that is the tool folder's exchange file, by its name, another
// spelling of it and through a link, with a transform that fails: the drawing keeps its bytes.
TEST_F(WineHostExe, DrawingThatIsTheExchangeFileIsRefused) {
  MakeToolFolders();
  fs::copy_file(WindowsFile("m726misbehave.exe"), windows_ + "/bad.exe");
  WriteBytes(windows_ + "/bad.bat", CrLf({"@echo off", "REM #c mode", "start /w bad.exe %1"}));
  const std::string drawing = kBom + CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0", "ci 0 0 5"});
  WriteBytes(windows_ + "/JWC_TEMP.TXT", drawing);
  fs::create_symlink(windows_ + "/JWC_TEMP.TXT", windows_ + "/link.txt");
  for (const std::string name : {"JWC_TEMP.TXT", "./jwc_temp.txt", "link.txt"}) {
    SCOPED_TRACE(name);
    const Outcome run = HostExe({"--drawing", "Z:" + windows_ + "/" + name, "--hand-over",
                                 "bad.bat", "crash"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("is the tool folder's exchange file, which every exchange writes over"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(Windows("JWC_TEMP.TXT"), drawing);
  }
}

// m726host.exe on a system whose code page is 1252 (Wine in the C locale, as an English or German
// Windows): a drawing with Japanese texts handed over is refused at the start with a message and
// kept byte for byte; asked for with --allow-lost-characters, the session goes on and says so.
TEST_F(WineHostExe, CodePage1252RefusesToLoseTheDrawingsCharacters) {
  MakeToolFolders();
  fs::copy_file(WindowsFile("m726misbehave.exe"), windows_ + "/t.exe");
  WriteBytes(windows_ + "/t.bat", CrLf({"@echo off", "REM #c mode", "start /w t.exe %1"}));
  const std::string drawing =
      kBom + CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1", "lw0", "ch 0 0 10 0 \"日本語"});
  WriteBytes(windows_ + "/drawing.txt", drawing);
  otherEnvironment_ = {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}};
  const Outcome refused = HostExe({"--font", "Arial", "--hand-over", "t.bat", "recolour"});
  ASSERT_TRUE(refused.finished);
  EXPECT_EQ(refused.exitCode, 1) << refused.out;
  EXPECT_NE(refused.out.find("m726host: the ANSI code page of this system is 1252, not 932 as on a "
                             "Japanese Windows, and cannot carry every character of the drawing "
                             "line \"ch 0 0 10 0 \"日本語\""),
            std::string::npos)
      << refused.out;
  EXPECT_EQ(refused.out.find("<-"), std::string::npos) << refused.out;
  EXPECT_EQ(Windows("drawing.txt"), drawing);
  const Outcome allowed =
      HostExe({"--allow-lost-characters", "--font", "Arial", "--hand-over", "t.bat", "recolour"});
  EXPECT_EQ(allowed.exitCode, 0) << allowed.out;
  EXPECT_NE(allowed.out.find("going on, as --allow-lost-characters asks"), std::string::npos)
      << allowed.out;
  EXPECT_NE(Windows("drawing.txt").find("\"???\r\n"), std::string::npos) << Windows("drawing.txt");
}

// m726view.exe refuses an empty name after -o rather than writing the picture to its standard
// output; m726host.exe --show of a drawing that does not exist says that it does not exist.
TEST_F(WineHostExe, EmptyPictureNameAndMissingDrawingAreSaidPlainly) {
  MakeToolFolders();
  WriteBytes(windows_ + "/drawing.txt", kBom + CrLf({"hk 0", "ci 0 0 5"}));
  const Outcome view = ViewExe({"Z:" + windows_ + "/drawing.txt", "-o", ""});
  EXPECT_EQ(view.exitCode, 2) << view.out;
  EXPECT_EQ(WithoutCr(view.out), "m726view: -o needs a file name, not an empty one (leave out -o "
                                 "to write the picture to the standard output)\n");
  fs::remove(windows_ + "/drawing.txt");
  const Outcome show = HostExe({"--show"});
  EXPECT_EQ(show.exitCode, 1) << show.out;
  EXPECT_NE(show.out.find("drawing.txt does not exist: there is nothing to show"),
            std::string::npos)
      << show.out;
  EXPECT_FALSE(fs::exists(windows_ + "/drawing.txt"));
}

// The C example mirror-c.exe on jwwgaibu.dll, run by m726host.exe through cmd, answers as the
// C++ mirror does natively, byte for byte, on every example drawing: the DLL starts from the
// tool folder with no DLL of the compiler beside it.
TEST_F(WineHostExe, MirrorCOnTheDllAnswersAsTheCppMirror) {
#ifdef M726_MIRROR_EXE
  for (const char* name : {"examples/mirror-c.exe", "examples/jwwgaibu.dll"}) {
    ASSERT_TRUE(fs::exists(WindowsFile(name))) << name << " is not in " M726_WINDOWS_EXE_DIR;
  }
  native_ = root_.file("native/tool");
  windows_ = root_.file("windows/tool");
  fs::create_directories(native_);
  fs::create_directories(windows_);
  fs::copy_file(M726_MIRROR_EXE, native_ + "/mirror");
  fs::copy_file(M726_SOURCE_DIR "/examples/mirror/mirror.bat", native_ + "/mirror.bat");
  fs::copy_file(WindowsFile("examples/mirror-c.exe"), windows_ + "/mirror-c.exe");
  fs::copy_file(WindowsFile("examples/jwwgaibu.dll"), windows_ + "/jwwgaibu.dll");
  fs::copy_file(M726_SOURCE_DIR "/examples/mirror-c/mirror-c.bat", windows_ + "/mirror-c.bat");
  int drawings = 0;
  for (const auto& entry : fs::directory_iterator(M726_SOURCE_DIR "/examples")) {
    const std::string drawing = entry.path().string() + "/JWC_TEMP.TXT";
    if (!fs::exists(drawing)) continue;
    SCOPED_TRACE(drawing);
    ++drawings;
    WriteBytes(native_ + "/drawing.txt", ReadBytes(drawing));
    WriteBytes(windows_ + "/drawing.txt", ReadBytes(drawing));
    const Outcome native = Host(native_, false, {"--hand-over", "mirror.bat", "-3.5,2", "7,1e3"});
    const Outcome windows = HostExe({"--hand-over", "mirror-c.bat", "-3.5,2", "7,1e3"});
    ASSERT_EQ(native.exitCode, 0) << native.out;
    ASSERT_TRUE(windows.finished);
    ASSERT_EQ(windows.exitCode, 0) << windows.out;
    EXPECT_NE(Windows("drawing.txt"), ReadBytes(drawing)) << "the drawing was mirrored";
    EXPECT_EQ(Windows("drawing.txt"), ReadBytes(native_ + "/drawing.txt"));
    EXPECT_NE(WithoutCr(windows.out).find("h#mirror -3.5 2 7 1000\n"), std::string::npos)
        << windows.out;
  }
  EXPECT_GE(drawings, 7);
#else
  GTEST_SKIP() << "the example mirror is not built";
#endif
}

}  // namespace
