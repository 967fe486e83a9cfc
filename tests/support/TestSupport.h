// Helpers shared by the tests: scratch folders, whole-file bytes, child processes run in a
// folder of their own (with an optional file-size limit, as a full disk), and access to the
// private parts of TJGdata. Portable: the process runner has a POSIX and a Win32 form.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes (write bits are restored first, so read-only test folders go too).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + the platform's separator + name
  std::string file(const std::string& name) const;
  // The same as a UTF-16 String, for the platform and TJGdata.
  String u16file(const std::string& name) const;
  // Names of the entries in the folder, sorted.
  std::vector<std::string> entries() const;

 private:
  std::string path_;
};

// A UTF-8 file name as a path (Windows: wide, so that any character of the name works).
std::filesystem::path FsPath(const std::string& utf8);

std::string ReadBytes(const std::string& fileName);  // "" when the file cannot be read
void WriteBytes(const std::string& fileName, const std::string& bytes);
bool PathExists(const std::string& fileName);

// The bytes of `text` (UTF-8 source) in code page 932.
std::string Cp932(const std::string& utf8);

// Lines joined with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines);

// The lines of `text`, each without its line end (LF or CR LF).
std::vector<std::string> TextLines(const std::string& text);

// Sets or removes a variable of this process's environment (setenv and unsetenv on POSIX).
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);

// The name under which a test copies a built program into a folder: "m726" on POSIX,
// "m726.exe" on Windows, which starts only programs with that ending.
std::string ProgramName(const std::string& stem);

// The full name of the running test program (POSIX: /proc/self/exe).
std::string OwnProgramFile();

struct RunResult {
  int exitCode = -1;   // exit status, or -1 when the process did not exit normally
  int signal = 0;      // the signal that ended it, if any
  std::string out;     // standard output
  std::string err;     // standard error
};

struct RunOptions {
  std::string cwd;                          // folder to run in ("" = current)
  std::map<std::string, std::string> env;   // added to (or replacing in) the environment
  std::string input;                        // bytes on standard input (closed after them)
  // The three below are POSIX only; Windows refuses a run that asks for them.
  long long fileSizeLimit = -1;             // RLIMIT_FSIZE in bytes; SIGXFSZ ignored
  int timeoutSeconds = 60;                  // killed after this
  // SIGXFSZ keeps its default action: the write that crosses fileSizeLimit kills the child
  // right there, as a crash in the middle of writing would.
  bool fileSizeLimitKills = false;
  // When the tests run as root, the child runs as nobody (uid and gid 65534) so that permission
  // bits stop it; its folder must then be reachable for that user.
  bool unprivileged = false;
};

// Runs argv[0] with the arguments argv[1..]; argv[0] is a path to the program.
RunResult RunProgram(const std::vector<std::string>& argv, const RunOptions& options = {});

}  // namespace testing_support

// Reaches the private parts of TJGdata for tests (declared friend there).
struct TJGdataTestAccess {
  static void ReadTempLine(TJGdata& jg, const String& s) { jg.ReadTempLine(s); }
  static void ReadLines(TJGdata& jg, const std::vector<String>& lines) {
    for (const String& s : lines) jg.ReadTempLine(s);
  }
  static int ColNoToCode(TJGdata& jg, int n) { return jg.ColNoToCode(n); }
  static int LtpNoToCode(TJGdata& jg, int n) { return jg.LtpNoToCode(n); }
  static int ColCodeToRGB(TJGdata& jg, int code) { return jg.ColCodeToRGB(code); }
  static void AddEntNo(TJGdata& jg, int yn, int no) { jg.AddEntNo(yn, no); }
  static void SetEntAttr(TJGdata& jg, TJwwEntAttr& att) { jg.SetEntAttr(att); }

  // The private fields, by reference.
  static bool& FlgLGrp(TJGdata& jg) { return jg.w_FlgLGrp; }
  static bool& FlgLay(TJGdata& jg) { return jg.w_FlgLay; }
  static bool& FlgCol(TJGdata& jg) { return jg.w_FlgCol; }
  static bool& FlgLtp(TJGdata& jg) { return jg.w_FlgLtp; }
  static bool& FlgWid(TJGdata& jg) { return jg.w_FlgWid; }
  static bool& FlgMjs(TJGdata& jg) { return jg.w_FlgMjs; }
  static bool& FlgMbs(TJGdata& jg) { return jg.w_FlgMbs; }
  static bool& FlgFont(TJGdata& jg) { return jg.w_FlgFont; }
  static bool& FlgPCol(TJGdata& jg) { return jg.w_FlgPCol; }
  static bool& FlgSCol(TJGdata& jg) { return jg.w_FlgSCol; }
  static int& IPNo(TJGdata& jg) { return jg.w_IPNo; }
  static int& LGrp(TJGdata& jg) { return jg.w_LGrp; }
  static int& Lay(TJGdata& jg) { return jg.w_Lay; }
  static int& Col(TJGdata& jg) { return jg.w_Col; }
  static int& Ltp(TJGdata& jg) { return jg.w_Ltp; }
  static int& Wid(TJGdata& jg) { return jg.w_Wid; }
  static int& Mjs(TJGdata& jg) { return jg.w_Mjs; }
  static double& MjsW(TJGdata& jg) { return jg.w_MjsW; }
  static double& MjsH(TJGdata& jg) { return jg.w_MjsH; }
  static double& MjsD(TJGdata& jg) { return jg.w_MjsD; }
  static int& MjsC(TJGdata& jg) { return jg.w_MjsC; }
  static int& Mbs(TJGdata& jg) { return jg.w_Mbs; }
  static String& Font(TJGdata& jg) { return jg.w_Font; }
  static int& Attr(TJGdata& jg) { return jg.w_Attr; }
  static int& CrvNo(TJGdata& jg) { return jg.w_CrvNo; }
  static bool& CrvFl(TJGdata& jg) { return jg.w_CrvFl; }
  static bool& DimFl(TJGdata& jg) { return jg.w_DimFl; }
  static int& PtCol(TJGdata& jg) { return jg.w_PtCol; }
  static int& SlCol(TJGdata& jg) { return jg.w_SlCol; }
};
