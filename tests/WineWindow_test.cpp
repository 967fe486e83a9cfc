// The Windows program's window, driven for real: under Xvfb, the cross-built m726.exe (a build
// whose drawing step fails) shows the platform's error report; the test answers it, restores
// the minimised window with the mouse, checks the window as Win32 and the screen show it, and
// presses OK or Escape, then judges the exchange and settings files. Screenshots of each state
// stay in the build folder (window-screenshots).
//
// Wine's top-level windows are X windows and are found by name with xdotool; its child controls
// are not, so their captions and places come from m726inspect, a small Win32 program run in
// the same Wine prefix. Wine draws the windows' frames itself (no window manager runs on the
// Xvfb screen), so the caption is drawn and the minimised window shows as an icon title.
//
// Built with its tests only when the build was configured with M726_WINDOWS_EXE_DIR (the cross
// build's folder, which scripts/test names); otherwise it holds no test at all, rather than tests
// that always skip. Every wait is bounded.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

#ifdef M726_WINDOWS_EXE_DIR
namespace {

namespace fs = std::filesystem;
using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Clock = std::chrono::steady_clock;
using Environment = std::map<std::string, std::string>;

const std::string kCaption = "m726 - コマンドライン";
const std::string kHostFile = CrLf({"hk 0", "lg0", "ly0", "lc1", "lt1"});
const std::vector<std::string> kDrawArgs = {"/R1", "1", "0", "2", "0"};
// The settings file after the run: the default position and the point the step set before it
// failed.
const std::string kSettings = "\xEF\xBB\xBF" + CrLf({"50", "50", "2", "0"});
const char kMoneyGreen[] = "#C0DCC0";  // red 192, green 220, blue 192

std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// Starts a program in a session of its own, its output into `outFile`, standard input from
// /dev/null. Output goes to a file, not a pipe: Wine's service processes keep the descriptors
// they inherit, so the end of a pipe would come only when they leave.
pid_t Start(const std::vector<std::string>& argv, const Environment& env, const std::string& cwd,
            const std::string& outFile) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(out, 2);
  if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

// Waits at most `seconds` for the process; its exit status, or nothing when it is still running
// (it is then killed with its session when `killLate` is set).
std::optional<int> Wait(pid_t pid, double seconds, bool killLate = true) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return std::nullopt;
    if (Clock::now() > deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (killLate) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return std::nullopt;
}

struct Outcome {
  std::optional<int> exitCode;  // nothing: killed at the time limit
  std::string out;
};

Outcome RunToEnd(const std::vector<std::string>& argv, const Environment& env, double seconds = 60,
            const std::string& cwd = "") {
  // The output goes to a file in a folder of this run's own, removed with it.
  const testing_support::TempDir scratch;
  const std::string outName = scratch.file("out");
  Outcome outcome;
  outcome.exitCode = Wait(Start(argv, env, cwd, outName), seconds);
  outcome.out = ReadBytes(outName);
  return outcome;
}

// Polls `done` every quarter second until it holds or `seconds` have passed.
bool WaitUntil(double seconds, const std::function<bool()>& done) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (done()) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
}

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

// One line of m726inspect: a top-level window or one of its controls.
struct WinInfo {
  std::string kind;  // "window" or "child"
  std::string handle;
  std::string className;
  bool visible = false;
  bool iconic = false;
  Rect rect;
  int clientWidth = 0, clientHeight = 0;
  int originX = 0, originY = 0;
  std::string text;
};

// A top-level window with the controls inside it.
struct TopWindow {
  WinInfo window;
  std::vector<WinInfo> children;

  const WinInfo* Child(const std::string& className, const std::string& text) const {
    for (const WinInfo& c : children) {
      if (c.className == className && c.text == text) return &c;
    }
    return nullptr;
  }
};

std::vector<TopWindow> ParseInspection(const std::string& out) {
  std::vector<TopWindow> windows;
  std::stringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the C runtime's text mode
    WinInfo info;
    std::stringstream words(line);
    words >> info.kind >> info.handle >> info.className;
    if (info.kind != "window" && info.kind != "child") continue;
    const std::size_t text = line.find(" text=");
    if (text == std::string::npos) continue;
    info.text = line.substr(text + 6);
    std::stringstream fields(line.substr(0, text));
    std::string field;
    while (fields >> field) {
      char comma = 0;
      std::stringstream value(field.substr(field.find('=') + 1));
      if (field.rfind("visible=", 0) == 0) info.visible = field == "visible=1";
      if (field.rfind("iconic=", 0) == 0) info.iconic = field == "iconic=1";
      if (field.rfind("rect=", 0) == 0) {
        value >> info.rect.left >> comma >> info.rect.top >> comma >> info.rect.right >> comma >>
            info.rect.bottom;
      }
      if (field.rfind("client=", 0) == 0) value >> info.clientWidth >> comma >> info.clientHeight;
      if (field.rfind("origin=", 0) == 0) value >> info.originX >> comma >> info.originY;
    }
    if (info.kind == "window") {
      windows.push_back({info, {}});
    } else if (!windows.empty()) {
      windows.back().children.push_back(info);
    }
  }
  return windows;
}

class WineWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wine_ = FindInPath("wine");
    wineserver_ = FindInPath("wineserver");
    for (const char* tool : {"wine", "wineserver", "Xvfb", "xdotool", "import", "convert"}) {
      if (FindInPath(tool).empty()) {
        setupError_ = std::string(tool) + " is not installed";
        return;
      }
    }
    for (const char* file : {"m726failing.exe", "m726inspect.exe"}) {
      if (!fs::exists(WindowsFile(file))) {
        setupError_ = std::string("no ") + file + " in " M726_WINDOWS_EXE_DIR;
        return;
      }
    }
    // The two tests share the prefix and its Wine server, whose window list is one for all;
    // they take turns for the whole run (bounded, like every other wait).
    lock_ = open(M726_WINE_PREFIX ".lock", O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock_ < 0 || !WaitUntil(100, [] { return flock(lock_, LOCK_EX | LOCK_NB) == 0; })) {
      setupError_ = "the Wine prefix " M726_WINE_PREFIX " stays locked by another test";
      return;
    }
    setupError_ = StartXvfb();
    if (setupError_.empty()) setupError_ = PreparePrefix();
  }

  static void TearDownTestSuite() {
    // Whatever of Wine is left in the prefix goes with its server; then the screen.
    if (!wineserver_.empty() && display_ != "") RunToEnd({wineserver_, "-k"}, WineEnv(), 30);
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      if (!Wait(xvfb_, 10)) std::fprintf(stderr, "Xvfb did not stop on SIGTERM; killed\n");
      xvfb_ = -1;
    }
    if (lock_ >= 0) close(lock_);
    lock_ = -1;
  }

  void SetUp() override {
    ASSERT_EQ(setupError_, "");
    fs::copy_file(WindowsFile("m726failing.exe"), folder_.file("m726.exe"));
    WriteBytes(folder_.file("JWC_TEMP.TXT"), kHostFile);
  }

  void TearDown() override {
    if (program_ > 0) Wait(program_, 0);
  }

  static std::string WindowsFile(const std::string& name) {
    return std::string(M726_WINDOWS_EXE_DIR) + "/" + name;
  }

  static Environment WineEnv() {
    return {{"WINEPREFIX", M726_WINE_PREFIX},
            {"WINEDEBUG", "-all"},
            {"LANG", "ja_JP.UTF-8"},
            {"LC_ALL", "ja_JP.UTF-8"},
            // No Mono and no Gecko: they are not needed and cannot be fetched here.
            {"WINEDLLOVERRIDES", "mscoree,mshtml="},
            {"DISPLAY", display_}};
  }

  static Environment XEnv() { return {{"DISPLAY", display_}}; }

  // A screen of its own on a free display number, which Xvfb tells through a pipe. Xvfb ends
  // with this test program at the latest.
  static std::string StartXvfb() {
    int tell[2];
    if (pipe(tell) != 0) return "pipe failed";
    const std::string xvfb = FindInPath("Xvfb");
    xvfb_ = fork();
    if (xvfb_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(tell[0]);
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      const std::string fd = std::to_string(tell[1]);
      execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
            "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(tell[1]);
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd p{tell[0], POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) continue;
      char buffer[32];
      const ssize_t got = read(tell[0], buffer, sizeof buffer);
      if (got <= 0) break;
      number.append(buffer, static_cast<std::size_t>(got));
    }
    close(tell[0]);
    if (number.find('\n') == std::string::npos) return "Xvfb did not tell its display";
    display_ = ":" + number.substr(0, number.find('\n'));
    return "";
  }

  // The prefix is made once per build folder (the first start of Wine takes long). Wine draws
  // the windows' frames itself, as no window manager runs on the screen.
  static std::string PreparePrefix() {
    const std::string ready = M726_WINE_PREFIX "/m726-window-ready";
    if (fs::exists(ready)) return "";
    const Outcome boot = RunToEnd({wine_, "wineboot", "-i"}, WineEnv(), 300);
    if (boot.exitCode != 0) return "wineboot failed: " + boot.out;
    const Outcome frames = RunToEnd({wine_, "reg", "add", "HKCU\\Software\\Wine\\X11 Driver", "/v",
                                "Managed", "/d", "N", "/f"},
                               WineEnv());
    if (frames.exitCode != 0) return "setting Wine's window frames failed: " + frames.out;
    WriteBytes(ready, "");
    return "";
  }

  void StartProgram() {
    std::vector<std::string> argv = {wine_, "m726.exe"};
    argv.insert(argv.end(), kDrawArgs.begin(), kDrawArgs.end());
    program_ = Start(argv, WineEnv(), folder_.path(), folder_.file("wine-output.txt"));
  }

  // The windows of the tool's caption, as Win32 sees them.
  std::vector<TopWindow> Inspect() {
    const Outcome o = RunToEnd({wine_, WindowsFile("m726inspect.exe"), "list", kCaption}, WineEnv(), 30);
    return ParseInspection(o.out);
  }

  std::optional<TopWindow> FindWindow(const std::string& className) {
    for (const TopWindow& w : Inspect()) {
      if (w.window.className == className && w.window.visible) return w;
    }
    return std::nullopt;
  }

  // The X windows that carry the caption, found by name as a user's tools would.
  std::vector<std::string> XWindowsByName() {
    const Outcome o = RunToEnd({FindInPath("xdotool"), "search", "--name", "^" + kCaption + "$"},
                          XEnv(), 10);
    std::vector<std::string> ids;
    std::stringstream words(o.out);
    std::string id;
    while (words >> id) ids.push_back(id);
    return ids;
  }

  void Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {FindInPath("xdotool")};
    argv.insert(argv.end(), args.begin(), args.end());
    const Outcome o = RunToEnd(argv, XEnv(), 10);
    EXPECT_EQ(o.exitCode, 0) << o.out;
  }

  void Click(int x, int y, int times = 1) {
    Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat",
             std::to_string(times), "--delay", "80", "1"});
  }

  // The whole screen into the build folder's screenshots, named after the test and the state.
  std::string Screenshot(const std::string& state) {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(M726_SCREENSHOT_DIR);
    const std::string file = std::string(M726_SCREENSHOT_DIR) + "/" + name + "-" + state + ".png";
    const Outcome o = RunToEnd({FindInPath("import"), "-window", "root", file}, XEnv(), 30);
    EXPECT_EQ(o.exitCode, 0) << o.out;
    return file;
  }

  // The colour of one pixel of a screenshot, as #RRGGBB.
  static std::string PixelOf(const std::string& png, int x, int y) {
    const Outcome o = RunToEnd({FindInPath("convert"), png, "-crop",
                           "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8",
                           "txt:-"},
                          {}, 30);
    // A header line, then "0,0: (192,220,192)  #C0DCC0  srgb(192,220,192)".
    const std::size_t pixel = o.out.find("\n0,0:");
    const std::size_t hash = pixel == std::string::npos ? pixel : o.out.find('#', pixel);
    return hash == std::string::npos ? o.out : o.out.substr(hash, 7);
  }

  // Runs the failing program up to its restored window: the error report comes up over the
  // minimised window and is answered with OK; the window is restored by a double click on its
  // icon title. Returns the restored window.
  TopWindow ReachRestoredWindow() {
    StartProgram();
    std::optional<TopWindow> report;
    EXPECT_TRUE(WaitUntil(60, [&] { return (report = FindWindow("#32770")).has_value(); }))
        << "no error report; Wine said: " << ReadBytes(folder_.file("wine-output.txt"));
    if (!report) return {};
    EXPECT_FALSE(XWindowsByName().empty()) << "xdotool finds no window named " << kCaption;
    Screenshot("1-error-report");
    EXPECT_EQ(report->window.text, kCaption);
    EXPECT_NE(report->Child("Static", "drawing step failed"), nullptr);
    const WinInfo* ok = report->Child("Button", "OK");
    EXPECT_NE(ok, nullptr);
    std::optional<TopWindow> form = FindWindow("M726Form");
    EXPECT_TRUE(form && form->window.iconic) << "the window is not minimised under the report";
    if (ok == nullptr || !form) return {};

    Click(ok->rect.CentreX(), ok->rect.CentreY());
    EXPECT_TRUE(WaitUntil(20, [&] { return !FindWindow("#32770"); })) << "the report stays";
    form = FindWindow("M726Form");
    EXPECT_TRUE(form && form->window.iconic) << "the window did not stay open, minimised";
    if (!form) return {};
    Screenshot("2-minimised");

    // The icon title: the system menu's icon at its left, the title-bar buttons at its right;
    // the title lies between.
    const Rect& icon = form->window.rect;
    Click(icon.left + (icon.right - icon.left) / 4, icon.CentreY(), 2);
    EXPECT_TRUE(WaitUntil(20, [&] {
      form = FindWindow("M726Form");
      return form && !form->window.iconic;
    })) << "a double click on the icon title did not restore the window";
    return form ? *form : TopWindow{};
  }

  // The restored window as the form table has it, on the screen too.
  void CheckWindow(const TopWindow& form) {
    EXPECT_EQ(form.window.text, kCaption);
    EXPECT_EQ(form.window.clientWidth, 235);
    EXPECT_EQ(form.window.clientHeight, 92);
    EXPECT_NE(form.Child("Button", "ＯＫ (&Y)"), nullptr);
    EXPECT_NE(form.Child("Button", "キャンセル (&N)"), nullptr);
    const std::vector<std::string> ids = XWindowsByName();
    ASSERT_EQ(ids.size(), 1u) << "one X window named " << kCaption << " once the report is gone";
    const Outcome name = RunToEnd({FindInPath("xdotool"), "getwindowname", ids[0]}, XEnv(), 10);
    EXPECT_EQ(name.out, kCaption + "\n");

    // The upper panel beside the hidden text box, and the lower one between the two buttons.
    const int x = form.window.originX;
    const int y = form.window.originY;
    std::string shot;
    std::string upper;
    std::string lower;
    WaitUntil(10, [&] {  // the window may still be painting
      shot = Screenshot("3-restored");
      upper = PixelOf(shot, x + 200, y + 20);
      lower = PixelOf(shot, x + 94, y + 70);
      return upper == kMoneyGreen && lower == kMoneyGreen;
    });
    EXPECT_EQ(upper, kMoneyGreen) << shot;
    EXPECT_EQ(lower, kMoneyGreen) << shot;
  }

  // What m726 writes when nothing fails: the native program's answer to the same host file.
  static std::string CompleteAnswer() {
    TempDir other;
    fs::copy_file(M726_EXE, other.file("m726"));
    WriteBytes(other.file("JWC_TEMP.TXT"), kHostFile);
    testing_support::RunOptions options;
    options.cwd = other.path();
    std::vector<std::string> argv = {other.file("m726")};
    argv.insert(argv.end(), kDrawArgs.begin(), kDrawArgs.end());
    testing_support::RunProgram(argv, options);
    return ReadBytes(other.file("JWC_TEMP.TXT"));
  }

  std::optional<int> ProgramEnd() {
    const std::optional<int> code = Wait(program_, 30);
    program_ = -1;
    return code;
  }

  TempDir folder_;
  pid_t program_ = -1;

  static inline std::string wine_;
  static inline std::string wineserver_;
  static inline std::string display_;
  static inline std::string setupError_;
  static inline pid_t xvfb_ = -1;
  static inline int lock_ = -1;
};

TEST_F(WineWindow, OkAfterTheErrorReportWritesTheOutputList) {
  const TopWindow form = ReachRestoredWindow();
  ASSERT_FALSE(form.window.handle.empty());
  CheckWindow(form);
  const WinInfo* ok = form.Child("Button", "ＯＫ (&Y)");
  ASSERT_NE(ok, nullptr);
  Click(ok->rect.CentreX(), ok->rect.CentreY());
  EXPECT_EQ(ProgramEnd(), 0) << "the program did not end after OK";
  // The step had added its lines before it failed; OK writes them as a complete run would.
  const std::string answer = CompleteAnswer();
  EXPECT_NE(answer.find("1 0 2 0\r\nhr\r\n"), std::string::npos) << answer;
  EXPECT_EQ(ReadBytes(folder_.file("JWC_TEMP.TXT")), answer);
  EXPECT_EQ(ReadBytes(folder_.file("m726.dat")), kSettings);
}

TEST_F(WineWindow, EscapeAfterTheErrorReportKeepsTheHostFile) {
  const TopWindow form = ReachRestoredWindow();
  ASSERT_FALSE(form.window.handle.empty());
  CheckWindow(form);
  Xdotool({"key", "Escape"});
  EXPECT_EQ(ProgramEnd(), 0) << "the program did not end on Escape";
  EXPECT_EQ(ReadBytes(folder_.file("JWC_TEMP.TXT")), kHostFile);
  EXPECT_EQ(ReadBytes(folder_.file("m726.dat")), kSettings);
}

}  // namespace
#endif  // M726_WINDOWS_EXE_DIR
