// The whole program under injected faults, run as a user would have it: the built program
// copied into a folder of its own with the host's exchange file beside it. The exchange file
// cannot be read, cannot be written, the settings or batch file cannot be written, the disk
// fills at every byte of the answer, the process is killed inside the write. Whatever happens,
// the process ends normally (unless killed), no temporary file stays, and the host finds either
// its own file, the complete answer or no file at all, never a part of one.
//
// POSIX only: the faults come from permission bits, a child that runs as another user, a
// file-size limit and a killed process. The Windows backend's own faults (a read-only file, a
// file held open by another process) are in Win32Backend_test.
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"

#if M726_POSIX
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::RunOptions;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteBytes;

const std::string kExchange = "JWC_TEMP.TXT";
const std::string kSettings = "m726.dat";
const std::string kBatch = "m726a.bat";
const std::string kProgram = "m726";
// Where a save puts its text before the rename; a leftover of a killed save is found here.
const std::string kExchangeTemporary = ".JWC_TEMP.TXT.m726-tmp";

// A host drawing with current attributes, an axis angle and a few entities, in the host's
// code page and with the UTF-8 mark: the answer comes back in the same encoding.
std::string HostLines() {
  return testing_support::CrLf({"hk 30", "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
                                "lg2", "ly5", "lc3", "lt2", "lw1", "ci 0 0 5", "0 0 100 100"});
}
std::string AnsiHostFile() { return HostLines() + testing_support::Cp932("ch 0 0 1 0 \"図面\r\n"); }
std::string Utf8HostFile() { return "\xEF\xBB\xBF" + HostLines() + "ch 0 0 1 0 \"図面\r\n"; }

const std::vector<std::string> kDrawText = {"/R5", "10", "20", "45", "文字列テキスト"};
const std::vector<std::string> kDrawLine = {"/R1", "100", "0", "200", "0"};

// One folder with its own copy of the program. When the tests run as root, the program runs
// as nobody, so the folder is open to everyone.
class ProgramFolder {
 public:
  ProgramFolder() {
    chmod(dir_.path().c_str(), 0777);
    fs::copy_file(M726_EXE, dir_.file(kProgram));
    chmod(dir_.file(kProgram).c_str(), 0755);
  }

  RunResult Run(const std::vector<std::string>& args, RunOptions options = {}) const {
    std::vector<std::string> argv = {dir_.file(kProgram)};
    argv.insert(argv.end(), args.begin(), args.end());
    options.cwd = dir_.path();
    options.unprivileged = true;
    options.timeoutSeconds = 30;
    return testing_support::RunProgram(argv, options);
  }

  // Puts the host's file in place (or takes it away) and forgets the last run's settings.
  void Reset(const std::string* hostFile) const {
    std::error_code ec;
    fs::remove(file(kExchange), ec);
    fs::remove(file(kSettings), ec);
    if (hostFile != nullptr) WriteBytes(file(kExchange), *hostFile);
  }

  std::string file(const std::string& name) const { return dir_.file(name); }
  bool Has(const std::string& name) const { return testing_support::PathExists(file(name)); }
  std::vector<std::string> entries() const { return dir_.entries(); }

 private:
  TempDir dir_;
};

// What the run answers without any fault, from a folder of its own.
struct Answer {
  std::string exchange;
  std::string settings;
};

Answer Reference(const std::string* hostFile, const std::vector<std::string>& args) {
  ProgramFolder folder;
  folder.Reset(hostFile);
  const RunResult run = folder.Run(args);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return {ReadBytes(folder.file(kExchange)), ReadBytes(folder.file(kSettings))};
}

// Every entry of the folder is one that the run may leave: nothing else, above all no
// temporary file of a save.
void ExpectOnly(const ProgramFolder& folder, std::set<std::string> allowed) {
  allowed.insert(kProgram);
  for (const std::string& name : folder.entries()) {
    EXPECT_TRUE(allowed.count(name) == 1) << "left behind: " << name;
  }
}

void ExpectEndedNormally(const RunResult& run) {
  EXPECT_EQ(run.signal, 0) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(FaultInjectionTest, ReferenceAnswersAreCompleteAnswers) {
  const std::string ansi = AnsiHostFile();
  const Answer answer = Reference(&ansi, kDrawText);
  ASSERT_GE(answer.exchange.size(), 6u);
  EXPECT_EQ(answer.exchange.substr(answer.exchange.size() - 4), "hr\r\n");
  EXPECT_NE(answer.exchange.substr(0, 3), "\xEF\xBB\xBF");
  const std::string utf8 = Utf8HostFile();
  EXPECT_EQ(Reference(&utf8, kDrawText).exchange.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(answer.settings.substr(0, 3), "\xEF\xBB\xBF");
}

// A file that cannot be read counts as no file: the drawing state keeps its start values, and
// the run answers as it does without an exchange file.
TEST(FaultInjectionTest, UnreadableExchangeFileIsAnsweredFromTheStartValues) {
  const Answer expected = Reference(nullptr, kDrawLine);
  struct Case {
    const char* name;
    std::string bytes;
    mode_t mode;
  };
  const Case cases[] = {
      {"no read permission", AnsiHostFile(), 0},
      {"not UTF-8 after the UTF-8 mark", "\xEF\xBB\xBFhk 90\r\nlg3\r\n\xC3\x28\xFF\r\n", 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    folder.Reset(&c.bytes);
    chmod(folder.file(kExchange).c_str(), c.mode);
    ExpectEndedNormally(folder.Run(kDrawLine));
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), expected.exchange);
    ExpectOnly(folder, {kExchange, kSettings});
  }
}

// Bytes that Windows reads without complaint (a byte or pair that code page 932 leaves
// undefined, UTF-8 without its mark, a stray last byte of UTF-16) cost only the characters they
// stand in: the host's axis angle and attributes are read and answered as from a clean file.
TEST(FaultInjectionTest, StrayBytesKeepTheHostsAxisAngleAndAttributes) {
  const std::vector<std::string> header = {"hk 90", "lg3", "ly5", "lc4", "lt2"};
  const std::string clean = testing_support::CrLf(header) + "ch 0 0 1 0 \"ab\r\n";
  const Answer expected = Reference(&clean, kDrawLine);
  ASSERT_NE(expected.exchange.find("lg3\r\nly5\r\nlc4\r\nlt2\r\n"), std::string::npos)
      << expected.exchange;
  std::string utf16 = "\xFF\xFE";
  for (char c : clean) utf16 += std::string{c, '\0'};
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"0x80 inside a text line", testing_support::CrLf(header) + "ch 0 0 1 0 \"a\x80" "b\r\n"},
      {"undefined pairs and bytes", testing_support::CrLf(header) +
                                        "ch 0 0 1 0 \"\x85\x40\x81\x20\xA0\xFD\r\n"},
      {"UTF-8 without its mark", testing_support::CrLf(header) + "ch 0 0 1 0 \"図面\r\n"},
      {"UTF-16 with a stray last byte", utf16 + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    folder.Reset(&c.bytes);
    ExpectEndedNormally(folder.Run(kDrawLine));
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), expected.exchange);
    EXPECT_EQ(ReadBytes(folder.file(kSettings)), expected.settings);
  }
}

// The answer cannot be written: the host then finds its own file where nothing could be
// changed, or no file where its file could be deleted; never a partial answer.
TEST(FaultInjectionTest, ExchangeFileThatCannotBeWrittenIsNeverLeftHalfWritten) {
  const std::string host = AnsiHostFile();
  {
    SCOPED_TRACE("read-only folder");
    ProgramFolder folder;
    folder.Reset(&host);
    chmod(folder.file("").c_str(), 0555);
    const RunResult run = folder.Run(kDrawText);
    chmod(folder.file("").c_str(), 0777);
    ExpectEndedNormally(run);
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), host);
    ExpectOnly(folder, {kExchange});
  }
  {
    SCOPED_TRACE("the temporary file's name is taken by a folder");
    ProgramFolder folder;
    folder.Reset(&host);
    fs::create_directory(folder.file(kExchangeTemporary));
    ExpectEndedNormally(folder.Run(kDrawText));
    EXPECT_FALSE(folder.Has(kExchange));
    ExpectOnly(folder, {kSettings, kExchangeTemporary});
  }
  {
    SCOPED_TRACE("the exchange file's name is taken by a folder");
    ProgramFolder folder;
    fs::create_directory(folder.file(kExchange));
    WriteBytes(folder.file(kExchange + "/inside"), "keep");
    ExpectEndedNormally(folder.Run(kDrawText));
    EXPECT_EQ(ReadBytes(folder.file(kExchange + "/inside")), "keep");
    ExpectOnly(folder, {kExchange, kSettings});
  }
}

// No new file can be made beside the exchange file, but the host's file itself may be written:
// the answer goes into it in place, whole, within a file-size limit between one and two copies
// of it (a save that added to the old content instead of replacing it would cross the limit).
// The settings file cannot be made at all and is left out.
TEST(FaultInjectionTest, FolderThatTheUserMayNotAddToGetsTheAnswerInPlace) {
  const std::string host = AnsiHostFile();
  const Answer expected = Reference(&host, kDrawText);
  const auto size = static_cast<long long>(expected.exchange.size());
  for (const long long limit : {-1LL, size + size / 2}) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    ProgramFolder folder;
    folder.Reset(&host);
    chmod(folder.file(kExchange).c_str(), 0666);
    chmod(folder.file("").c_str(), 0555);
    RunOptions options;
    options.fileSizeLimit = limit;
    const RunResult run = folder.Run(kDrawText, options);
    chmod(folder.file("").c_str(), 0777);
    ExpectEndedNormally(run);
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), expected.exchange);
    ExpectOnly(folder, {kExchange});
  }
}

TEST(FaultInjectionTest, SettingsOrBatchFileThatCannotBeWrittenLeavesTheAnswerWhole) {
  const std::string host = AnsiHostFile();
  struct Case {
    const char* name;
    std::string takenByFolder;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"settings file", kSettings, kDrawText},
      {"batch file", kBatch, {"/C", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer expected = Reference(&host, c.args);
    ProgramFolder folder;
    folder.Reset(&host);
    fs::create_directory(folder.file(c.takenByFolder));
    ExpectEndedNormally(folder.Run(c.args));
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), expected.exchange);
    EXPECT_TRUE(fs::is_directory(folder.file(c.takenByFolder)));
    ExpectOnly(folder, {kExchange, kSettings, kBatch});
  }
}

// A full disk at every byte of the answer: the file-size limit makes the write fail there
// (SIGXFSZ ignored). Below the answer's size no exchange file is left; from it on the answer
// is whole. The settings file written after it is whole or absent in the same way.
TEST(FaultInjectionTest, DiskFullAtEveryByteOfTheAnswerLeavesWholeFileOrNone) {
  const std::string host = AnsiHostFile();
  const Answer expected = Reference(&host, kDrawLine);
  ASSERT_FALSE(expected.exchange.empty());
  ProgramFolder folder;
  for (size_t limit = 0; limit <= expected.exchange.size(); ++limit) {
    SCOPED_TRACE("file-size limit " + std::to_string(limit));
    folder.Reset(&host);
    RunOptions options;
    options.fileSizeLimit = static_cast<long long>(limit);
    ExpectEndedNormally(folder.Run(kDrawLine, options));
    if (limit < expected.exchange.size()) {
      EXPECT_FALSE(folder.Has(kExchange));
    } else {
      EXPECT_EQ(ReadBytes(folder.file(kExchange)), expected.exchange);
    }
    if (folder.Has(kSettings)) {
      EXPECT_EQ(ReadBytes(folder.file(kSettings)), expected.settings);
    }
    ExpectOnly(folder, {kExchange, kSettings});
  }
}

// Killed inside the write at every byte of the answer: the file-size limit with SIGXFSZ's
// default action ends the process at exactly that write. The host still has its own file, the
// killed save's leftover is the only extra file, and the next run takes it over and answers
// (checked after a spread of the kills, the first and the last among them).
TEST(FaultInjectionTest, KilledInsideTheWriteLeavesTheHostFileAndNextRunCleansUp) {
  const std::string host = Utf8HostFile();
  const Answer expected = Reference(&host, kDrawLine);
  ProgramFolder folder;
  const size_t size = expected.exchange.size();
  for (size_t limit = 0; limit < size; ++limit) {
    SCOPED_TRACE("killed at byte " + std::to_string(limit));
    folder.Reset(&host);
    RunOptions options;
    options.fileSizeLimit = static_cast<long long>(limit);
    options.fileSizeLimitKills = true;
    const RunResult killed = folder.Run(kDrawLine, options);
    ASSERT_EQ(killed.signal, SIGXFSZ) << killed.err;
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), host);
    EXPECT_EQ(folder.entries().size(), 3u) << "the killed save left no leftover to clean up";
    if (limit % 5 != 0 && limit + 1 != size) continue;

    ExpectEndedNormally(folder.Run(kDrawLine));
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), expected.exchange);
    ExpectOnly(folder, {kExchange, kSettings});
  }
}

// What a save killed between writing and renaming leaves: a whole or partial temporary file,
// or one that some other hand replaced by a link. The next run neither follows nor keeps it.
TEST(FaultInjectionTest, LeftoverTemporaryFilesAreTakenOverNotFollowed) {
  const std::string host = AnsiHostFile();
  const Answer expected = Reference(&host, kDrawText);
  TempDir outside;
  chmod(outside.path().c_str(), 0777);
  WriteBytes(outside.file("victim"), "keep");
  chmod(outside.file("victim").c_str(), 0666);
  struct Case {
    const char* name;
    std::string leftover;  // "" for a link to the outside file
    mode_t mode;
  };
  const Case cases[] = {
      {"partial answer", expected.exchange.substr(0, expected.exchange.size() / 2), 0644},
      {"whole answer", expected.exchange, 0644},
      {"read-only leftover", "x", 0444},
      {"link to a file elsewhere", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    folder.Reset(&host);
    for (const std::string& target : {kExchange, kSettings}) {
      const std::string leftover = folder.file("." + target + ".m726-tmp");
      if (c.leftover.empty()) {
        fs::create_symlink(outside.file("victim"), leftover);
      } else {
        WriteBytes(leftover, c.leftover);
        chmod(leftover.c_str(), c.mode);
      }
    }
    ExpectEndedNormally(folder.Run(kDrawText));
    EXPECT_EQ(ReadBytes(folder.file(kExchange)), expected.exchange);
    EXPECT_EQ(ReadBytes(folder.file(kSettings)), expected.settings);
    EXPECT_FALSE(fs::is_symlink(folder.file(kExchange)));
    ExpectOnly(folder, {kExchange, kSettings});
  }
  EXPECT_EQ(ReadBytes(outside.file("victim")), "keep");
}

// The user's drawing under m726host with the disk full: a file-size limit below the size of
// the drawing's next save (at the session's first save, which sets the current layer, or at
// the save after the exchange), and a small tmpfs filled up where one can be mounted. The
// drawing keeps its bytes, the run fails and says the file is unchanged, no other file stays.
class HostDrawingFault : public ::testing::Test {
 protected:
  void SetUp() override {
    chmod(dir_.path().c_str(), 0777);
    fs::create_directory(dir_.file("tool"));
    fs::copy_file(M726_EXE, dir_.file("tool/m726"));
    fs::copy_file(M726_BAT, dir_.file("tool/m726.bat"));
    // A drawing of a few kilobytes: the limits below lie between its size and the next one's.
    std::string drawing = "\xEF\xBB\xBFhk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\n";
    for (int i = 0; i < 100; ++i) drawing += "ci " + std::to_string(i) + " 0 5\r\n";
    drawing_ = drawing;
  }
  RunResult Host(const std::string& drawingFile, const std::vector<std::string>& args,
                 const RunOptions& options = {}) {
    std::vector<std::string> argv = {M726_HOST_EXE, "--tool-dir", dir_.file("tool"),
                                     "--drawing", drawingFile};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_support::RunProgram(argv, options);
  }
  static std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempDir dir_;
  std::string drawing_;
};

TEST_F(HostDrawingFault, FileSizeLimitLeavesTheDrawingAsItWas) {
  const auto size = static_cast<long long>(drawing_.size());
  struct Case {
    const char* name;
    long long limit;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"first save of the session, nothing written",
       0,
       {"--layer", "3", "m726.bat", "C", "1,1", "5"}},
      {"first save of the session, cut short", size - 1, {"--layer", "3"}},
      {"save after the exchange, cut short", size + 8, {"m726.bat", "C", "1,1", "5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(dir_.file("drawing.txt"), drawing_);
    chmod(dir_.file("drawing.txt").c_str(), 0640);
    RunOptions options;
    options.fileSizeLimit = c.limit;
    const RunResult run = Host(dir_.file("drawing.txt"), c.args, options);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_NE(run.err.find("m726host: cannot write the drawing file " + dir_.file("drawing.txt") +
                           ": File too large; the file is unchanged\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(dir_.file("drawing.txt")), drawing_);
    struct stat status {};
    ASSERT_EQ(stat(dir_.file("drawing.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(dir_.path()), (std::vector<std::string>{"drawing.txt", "tool"}));
  }
}

TEST_F(HostDrawingFault, FullTmpfsLeavesTheDrawingAndThePictureAsTheyWere) {
  const std::string small = dir_.file("small");
  fs::create_directory(small);
  const std::string mount = "mount -t tmpfs -o size=64k tmpfs " + small + " 2>/dev/null";
  if (geteuid() != 0 || ::system(mount.c_str()) != 0) {
    GTEST_SKIP() << "a tmpfs cannot be mounted here (the file-size limit cases stand for it)";
  }
  WriteBytes(small + "/drawing.txt", drawing_);
  WriteBytes(small + "/drawing.svg", "<svg>the last good picture</svg>");
  // Fill the rest of the file system.
  const std::string block(4096, 'x');
  for (int i = 0;; ++i) {
    std::ofstream filler(small + "/filler" + std::to_string(i), std::ios::binary);
    filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    filler.close();
    if (!filler) break;
  }
  const RunResult run = Host(small + "/drawing.txt", {"m726.bat", "C", "1,1", "5"});
  const RunResult picture = Host(small + "/drawing.txt", {"--svg", small + "/drawing.svg"});
  const std::string drawingAfter = ReadBytes(small + "/drawing.txt");
  const std::string pictureAfter = ReadBytes(small + "/drawing.svg");
  bool temporaryLeft = false;  // a new file of either save, whatever its name
  for (const auto& entry : fs::directory_iterator(small)) {
    if (entry.path().filename().string().find(".m726-tmp") != std::string::npos) {
      temporaryLeft = true;
    }
  }
  ASSERT_EQ(::system(("umount " + small).c_str()), 0);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(": No space left on device; the file is unchanged"), std::string::npos)
      << run.err;
  EXPECT_EQ(picture.exitCode, 1);
  EXPECT_NE(picture.err.find("m726host: cannot write the picture file " + small +
                             "/drawing.svg: No space left on device; the file is unchanged"),
            std::string::npos)
      << picture.err;
  EXPECT_EQ(drawingAfter, drawing_);
  EXPECT_EQ(pictureAfter, "<svg>the last good picture</svg>");
  EXPECT_FALSE(temporaryLeft);
}

}  // namespace

#else
TEST(FaultInjectionTest, PosixOnly) {
  M726_POSIX_ONLY("permission bits, another user, a file-size limit and a killed process");
}
#endif
