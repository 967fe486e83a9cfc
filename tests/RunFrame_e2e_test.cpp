// The built program run as a user (or the host) runs it: copied alone into a fresh folder,
// started there with a prepared JWC_TEMP.TXT, and judged by the bytes of the files it leaves.
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"
#if M726_POSIX
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

using testing_support::Cp932;
using testing_support::CrLf;
using testing_support::PathExists;
using testing_support::ReadBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteBytes;

// The UTF-8 byte order mark. The program puts it before its settings, and in the exchange file it
// decides the encoding of the answer.
const std::string kBom = "\xEF\xBB\xBF";
const std::string kProgram = testing_support::ProgramName("m726");

// Names of folder entries in the order that TempDir::entries gives them.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  // Works on a copy, so a caller may list the names in any order and need not know where kProgram
  // falls.
  std::sort(names.begin(), names.end());
  return names;
}

// The ten lines that each expected batch file, and the launcher too, begins with.
const std::vector<std::string> kHead = {
    "REM m726a－コマンドライン", "@echo off", "REM #jww", "REM #cd", "REM #hf",
    "REM #zs",                  "REM #zc",   "REM #zz",  "REM #zw", "REM #gn",
};

std::vector<std::string> WithHead(const std::vector<std::string>& tail) {
  std::vector<std::string> lines = kHead;
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

// In these tails a point prompt yields two arguments and any other prompt one, which fixes the
// number of % parameters: two points here give %1 to %4, while the arc's point and three single
// values give %1 to %5.
const std::vector<std::string> kLineTail = {
    "REM #c 始点座標を入力して下さい。（Ｘ座標,Ｙ座標）",
    "REM #c 終点座標を入力して下さい。（Ｘ座標,Ｙ座標）", "REM #e",
    "start /w m726.exe /R1 %1 %2 %3 %4"};
const std::vector<std::string> kCircleTail = {
    "REM #c 中心点座標を入力して下さい。（Ｘ座標,Ｙ座標）", "REM #c 半径を入力して下さい。",
    "REM #e", "start /w m726.exe /R2 %1 %2 %3"};
const std::vector<std::string> kArcTail = {
    "REM #c 中心点座標を入力して下さい。（Ｘ座標,Ｙ座標）", "REM #c 半径を入力して下さい。",
    "REM #c 開始角度[°]を入力して下さい。", "REM #c 終了角度[°]を入力して下さい。", "REM #e",
    "start /w m726.exe /R3 %1 %2 %3 %4 %5"};
const std::vector<std::string> kMarkTail = {
    "REM #c 配置点座標を入力して下さい。（Ｘ座標,Ｙ座標）",
    "REM #c 点マーク種類を入力して下さい。（0～7）", "REM #e", "start /w m726.exe /R4 %1 %2 %3"};
const std::vector<std::string> kTextTail = {
    "REM #c 左下点座標を入力して下さい。（Ｘ座標,Ｙ座標）", "REM #c 傾き角度[°]を入力して下さい。",
    "REM #c 文字内容を入力して下さい。(※Unicode文字不可)", "REM #e",
    "start /w m726.exe /R5 %1 %2 %3 %4"};

// The exchange file that the host writes before a drawing command: axis angle and the current
// attributes, as the reader knows them.
std::string HostFile(const std::string& axis = "0") {
  // Holds plain ASCII only, so its bytes are the same in UTF-8 and code page 932, and it needs no
  // conversion before it is written.
  return CrLf({"hk " + axis, "lg0", "ly0", "lc1", "lt1"});
}

// A folder holding only the built program, as installed for the host.
class ProgramFolder : public ::testing::Test {
 protected:
  // Copying into a new folder for each test means that whatever else is found there later was put
  // there by the test or by the program.
  void SetUp() override {
    std::filesystem::copy_file(M726_EXE, dir.file(kProgram));
  }

  // Whatever cwd the caller sets is replaced by the test folder. Exit code 0 is expected of every
  // run made here, since the program reports a refused command through the exchange file, not
  // through its exit code.
  RunResult Run(const std::vector<std::string>& args, RunOptions options = {}) {
    std::vector<std::string> argv = {dir.file(kProgram)};
    argv.insert(argv.end(), args.begin(), args.end());
    options.cwd = dir.path();
    RunResult result = RunProgram(argv, options);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result;
  }

  // Input and answer share this one file: a run replaces what the test wrote, so a test that needs
  // host lines again must write them again before the next run.
  std::string Exchange() const { return ReadBytes(dir.file("JWC_TEMP.TXT")); }
  std::string Settings() const { return ReadBytes(dir.file("m726.dat")); }
  std::string Batch() const { return ReadBytes(dir.file("m726a.bat")); }

  TempDir dir;
};

TEST_F(ProgramFolder, BatchModeWritesBatchFileResponseAndSettings) {
  const RunResult r = Run({"/C", "a"});
  EXPECT_EQ(Batch(), Cp932(CrLf(WithHead(kArcTail))));
  EXPECT_EQ(WithHead(kArcTail).size(), 16u);
  EXPECT_EQ(Exchange(), "h/m726a.bat\r\n");
  // With no m726.dat present the start values are written: 50 and 50, then 0 and 0 for the last
  // point.
  EXPECT_EQ(Settings(), kBom + CrLf({"50", "50", "0", "0"}));
  // The full listing also shows that no temporary file stays behind.
  EXPECT_EQ(dir.entries(),
            Sorted({"JWC_TEMP.TXT", kProgram, "m726.dat", "m726a.bat"}));
  EXPECT_EQ(r.out + r.err, "");
}

TEST_F(ProgramFolder, CommandLetterChoosesBatchFile) {
  struct Case {
    std::vector<std::string> args;
    const std::vector<std::string>* tail;
  };
  // Either case of a letter is accepted. An unknown letter, an empty or missing argument and the
  // full-width forms of C all fall back to the line command.
  const Case cases[] = {
      {{"/C"}, &kLineTail},        {{"/C", "L"}, &kLineTail},   {{"/C", "c"}, &kCircleTail},
      {{"/C", "A"}, &kArcTail},    {{"/C", "p"}, &kMarkTail},   {{"/C", "t"}, &kTextTail},
      {{"/C", "LINE"}, &kLineTail}, {{"/C", "x"}, &kLineTail},  {{"/C", "Ｃ"}, &kLineTail},
      {{"/C", "ｃ"}, &kLineTail},   {{"/C", ""}, &kLineTail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
    Run(c.args);  // each run overwrites the file of the one before
    EXPECT_EQ(Batch(), Cp932(CrLf(WithHead(*c.tail))));
    EXPECT_EQ(Exchange(), "h/m726a.bat\r\n");
  }
}

TEST_F(ProgramFolder, SwitchThatIsNotExactlyBatchModeDraws) {
  for (const char* sw : {"/c", "/C1", "C", "/CA"}) {
    SCOPED_TRACE(sw);
    // The run before has replaced the host lines with its answer, so they are written anew for
    // each switch.
    WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
    Run({sw, "a"});
    EXPECT_FALSE(PathExists(dir.file("m726a.bat")));
    // "h/" would begin a line naming a batch file, and "hr" would close a drawn shape; neither may
    // appear for these arguments.
    EXPECT_EQ(Exchange().find("h/"), std::string::npos);
    EXPECT_EQ(Exchange().find("hr"), std::string::npos);
  }
}

TEST_F(ProgramFolder, NoArgumentAnswersWithTheEmptyList) {
  WriteBytes(dir.file("m726.dat"), CrLf({"12", "34", "5.5", "-6"}));
  WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
  Run({});
  EXPECT_EQ(Exchange(), "hq\r\n");
  // The values survive the run, but the file is written anew: the mark is added although the input
  // had none.
  EXPECT_EQ(Settings(), kBom + CrLf({"12", "34", "5.5", "-6"}));
}

TEST_F(ProgramFolder, LineCommandAnswersShapeAndKeepsLastPoint) {
  WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
  Run({"/R1", "100", "0", "200", "0"});
  const std::string out = Exchange();
  EXPECT_NE(out.find("\r\n100 0 200 0\r\nhr\r\n"), std::string::npos) << out;
  // Seventeen bytes are the two final lines with their line ends: 11 + 2 for the coordinates and 2
  // + 2 for hr, so nothing may follow them.
  EXPECT_EQ(out.substr(out.size() - 17), "100 0 200 0\r\nhr\r\n");
  EXPECT_EQ(Settings(), kBom + CrLf({"50", "50", "200", "0"}));

  // The next run starts from the last point of this one.
  WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
  // A lone "@" stands for the whole last point, 200, 0. "@10" with "5" makes both coordinates
  // relative: 200 + 10 and 0 + 5 give 210, 5.
  Run({"/R1", "@", "@10", "5"});
  EXPECT_NE(Exchange().find("\r\n200 0 210 5\r\nhr\r\n"), std::string::npos) << Exchange();
  EXPECT_EQ(Settings(), kBom + CrLf({"50", "50", "210", "5"}));

  // A rejected command leaves it as it was and names the launcher.
  WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
  // A circle of radius 0 is refused. The twelve bytes checked next are "h/m726.bat" and its line
  // end.
  Run({"/R2", "1", "1", "0"});
  EXPECT_EQ(Exchange().substr(Exchange().size() - 12), "h/m726.bat\r\n");
  EXPECT_EQ(Settings(), kBom + CrLf({"50", "50", "210", "5"}));
}

TEST_F(ProgramFolder, AxisAngleOfTheExchangeFileTurnsTypedPoints) {
  // Turned by 90 degrees, 0, 10 lies at -10, 0 and a relative 10, 0 at 0, 10 (up to the
  // rounding of the turn, which leaves a tiny coordinate in place of 0).
  const struct {
    std::vector<std::string> args;
    double x, y;
  } cases[] = {{{"/R4", "0", "10", "0"}, -10, 0}, {{"/R4", "@10", "0", "0"}, -10, 10}};
  // The order of the cases matters: the second starts from the point that the first left in
  // m726.dat, so -10, 0 moved by the turned step 0, 10 gives -10, 10.
  for (const auto& c : cases) {
    WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile("90"));
    Run(c.args);
    std::string dat = Settings();
    ASSERT_EQ(dat.substr(0, 3), kBom);
    std::vector<double> values;
    // Starts behind the three bytes of the mark and cuts at each CR LF; a last line without a line
    // end fails the test.
    for (std::size_t at = 3; at < dat.size();) {
      const std::size_t end = dat.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      values.push_back(std::stod(dat.substr(at, end - at)));
      at = end + 2;
    }
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[2], c.x, 1e-9);
    EXPECT_NEAR(values[3], c.y, 1e-9);
  }
}

TEST_F(ProgramFolder, SettingsFileIsReadLeniently) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string written;
  };
  // The literals are split because a digit right after \0 would be read as part of the octal
  // escape. The length is given since the text holds zero bytes: 36 bytes are 18 characters, up to
  // the last digit of -2500, so that value has no line end.
  const std::string utf16 = std::string("\xFF\xFE", 2) +
                            std::string("3\0" "0\0\r\0\n\0" "4\0" "0\0\r\0\n\0" "0\0.\0" "1\0\r\0\n\0"
                                        "-\0" "2\0" "5\0" "0\0" "0\0\r\0\n\0",
                                        36);
  // A missing line or one that is not a number becomes 0, even where the start value is 50 (see
  // "x"). The start values return as a whole only when the file is empty or cannot be decoded.
  const Case cases[] = {
      {"two lines", CrLf({"7", "8"}), kBom + CrLf({"7", "8", "0", "0"})},
      {"utf-16", utf16, kBom + CrLf({"30", "40", "0.1", "-2500"})},
      {"not numbers", CrLf({"x", "8", "1,5", "2"}), kBom + CrLf({"0", "8", "0", "2"})},
      {"extra lines", CrLf({"1", "2", "3", "4", "5"}), kBom + CrLf({"1", "2", "3", "4"})},
      {"undecodable", kBom + "\xFF\xFE\r\n", kBom + CrLf({"50", "50", "0", "0"})},
      {"empty", "", kBom + CrLf({"50", "50", "0", "0"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir.file("m726.dat"), c.bytes);
    // A run without arguments is enough, because it reads the settings and writes them back.
    Run({});
    EXPECT_EQ(Settings(), c.written);
  }
}

TEST_F(ProgramFolder, UnusableExchangeFileLeavesStartValues) {
  struct Case {
    const char* name;
    bool present;
    std::string bytes;
  };
  const Case cases[] = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"blank lines", true, "\r\n\r\n\n"},
      {"not utf-8 after the mark", true, kBom + "hk 30\r\n\xFF\xFE\x80\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the answer of the earlier case, so that "missing" really has no file; remove does not
    // fail when there is none.
    std::filesystem::remove(dir.file("JWC_TEMP.TXT"));
    if (c.present) WriteBytes(dir.file("JWC_TEMP.TXT"), c.bytes);
    Run({});
    EXPECT_EQ(Exchange(), "hq\r\n");
    // The axis angle kept its start value 0: a typed point is not turned.
    if (c.present) WriteBytes(dir.file("JWC_TEMP.TXT"), c.bytes);
    else std::filesystem::remove(dir.file("JWC_TEMP.TXT"));
    // In the last case the file does hold "hk 30". Had that line been used, 0, 10 would turn to
    // about -5, 8.66 instead of staying at 0, 10.
    Run({"/R4", "0", "10", "0"});
    EXPECT_EQ(Settings(), kBom + CrLf({"50", "50", "0", "10"}));
  }
}

// The two host files differ only in the mark: with it the answer is UTF-8 and starts with the
// mark, without it the answer is in code page 932.
TEST_F(ProgramFolder, AnswerKeepsTheEncodingOfTheHostFile) {
  WriteBytes(dir.file("JWC_TEMP.TXT"), kBom + HostFile());
  Run({"/R5", "0", "0", "0", "図面"});
  std::string out = Exchange();
  EXPECT_EQ(out.substr(0, 3), kBom);
  EXPECT_NE(out.find("図面"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 4), "hr\r\n");

  WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
  Run({"/R5", "0", "0", "0", "図面"});
  out = Exchange();
  EXPECT_NE(out.substr(0, 3), kBom);
  EXPECT_NE(out.find(Cp932("図面")), std::string::npos);
  EXPECT_EQ(out.find("図面"), std::string::npos);
}

// Files that cannot be written: the run still ends normally, says nothing, and leaves no
// half-written file (nor a temporary one) behind.
TEST_F(ProgramFolder, NameTakenByDirectory) {
  for (const std::string taken : {"JWC_TEMP.TXT", "m726.dat", "m726a.bat"}) {
    SCOPED_TRACE(taken);
    // Each name gets a folder of its own, so a directory made for one case cannot disturb the
    // next; the fixture's folder and Run are not used.
    TempDir fresh;
    std::filesystem::copy_file(M726_EXE, fresh.file(kProgram));
    std::filesystem::create_directory(fresh.file(taken));
    RunOptions options;
    options.cwd = fresh.path();
    const RunResult r = RunProgram({fresh.file(kProgram), "/C", "t"}, options);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out + r.err, "");
    // The list is the same for each name because the directory itself counts as an entry; a
    // left-over temporary file would add a fifth.
    EXPECT_EQ(fresh.entries(),
              Sorted({"JWC_TEMP.TXT", kProgram, "m726.dat", "m726a.bat"}));
    EXPECT_TRUE(std::filesystem::is_directory(fresh.file(taken)));
    // One blocked file must not keep the others from being written.
    if (taken != "JWC_TEMP.TXT") {
      EXPECT_EQ(ReadBytes(fresh.file("JWC_TEMP.TXT")), "h/m726a.bat\r\n");
    }
    if (taken != "m726a.bat") {
      EXPECT_EQ(ReadBytes(fresh.file("m726a.bat")), Cp932(CrLf(WithHead(kTextTail))));
    }
  }
}

TEST_F(ProgramFolder, FullDiskLeavesNoFileBehind) {
  M726_POSIX_ONLY("a file-size limit (setrlimit) stands for a full disk");
  WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
  WriteBytes(dir.file("m726.dat"), CrLf({"1", "2", "3", "4"}));
  WriteBytes(dir.file("m726a.bat"), "old");
  // Every file this run writes is longer than 12 bytes.
  RunOptions options;
  // The shortest file is the answer "h/m726a.bat" with its line end, 13 bytes; the settings take
  // 15 with the mark.
  options.fileSizeLimit = 12;
  const RunResult r = Run({"/C", "a"}, options);
  EXPECT_EQ(r.out + r.err, "");
  // The earlier versions of the three files are gone as well: a failed write does not bring back
  // the old content.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{kProgram}));
}

// The program runs as nobody when the tests run as root (as CI does): root would write into
// the folder all the same.
TEST_F(ProgramFolder, ReadOnlyFolder) {
  M726_POSIX_ONLY("permission bits, with the program run as another user");
#if M726_POSIX
  WriteBytes(dir.file("JWC_TEMP.TXT"), HostFile());
  // The host file has to be written before this, as the folder takes no new entries afterwards.
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  RunOptions options;
  options.unprivileged = true;
  const RunResult r = Run({"/C", "a"}, options);
  // Write permission comes back before the checks, so that the folder can be emptied when the test
  // ends.
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(r.out + r.err, "");
  // Unlike on a full disk, the old exchange file stays as it was, since it can be neither replaced
  // nor removed.
  EXPECT_EQ(Exchange(), HostFile());
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"JWC_TEMP.TXT", kProgram}));
#endif
}

// The launcher asks for one letter and hands it on as /C %1, the batch mode that the tests above
// run; so its text has to agree with the letters in CommandLetterChoosesBatchFile.
TEST(Launcher, SitsBesideTheProgramInCodePage932) {
  const std::string bytes = ReadBytes(M726_BAT);
  EXPECT_EQ(bytes, Cp932(CrLf(WithHead({
                       "REM #c コマンドを入力して下さい。（L:線 C:円 A:円弧 P:点 T:文字）",
                       "REM #e", "start /w m726.exe /C %1"}))));
}

}  // namespace
