// The tools that write pictures: m726view draws any exchange file (in any of its encodings) and
// fails loudly on one that cannot be read or decoded; m726host --svg draws the drawing after the
// session. A picture that cannot be written whole is an error and leaves no file.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/Encoding.h"
#include "preview/SvgPicture.h"
#include "tests/support/SvgElements.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

namespace {

#if !defined(_WIN32) && defined(M726_VIEW_EXE) && defined(M726_HOST_EXE)

namespace fs = std::filesystem;
using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteBytes;

const std::vector<std::string> kLines = {"lg1", "ly2", "lc3", "0 0 100 0", "ci 50 50 25",
                                         "ch 0 -10 10 0 \"作図 & <view>"};

std::string ExpectedSvg() {
  TJGdata jg;
  std::vector<String> lines;
  for (const std::string& l : kLines) lines.push_back(platform::U16(l));
  TJGdataTestAccess::ReadLines(jg, lines);
  return preview::DrawingToSvg(jg);
}

RunResult View(const std::vector<std::string>& args, const RunOptions& options = {}) {
  std::vector<std::string> argv = {M726_VIEW_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, options);
}

std::string Utf16Le(const std::string& utf8, bool withMark) {
  std::string bytes = withMark ? "\xFF\xFE" : "";
  for (char16_t c : platform::U16(utf8)) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST(M726View, DrawsAnExchangeFileInEachEncoding) {
  TempDir dir;
  const std::string text = CrLf(kLines);
  const struct {
    const char* encoding;
    std::string bytes;
  } files[] = {
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + text},
      {"code page 932", testing_support::Cp932(text)},
      {"UTF-16 LE", Utf16Le(text, true)},
  };
  const std::string expected = ExpectedSvg();
  for (const auto& f : files) {
    SCOPED_TRACE(f.encoding);
    WriteBytes(dir.file("JWC_TEMP.TXT"), f.bytes);
    fs::remove(dir.file("out.svg"));
    RunResult r = View({dir.file("JWC_TEMP.TXT"), "-o", dir.file("out.svg")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A file with a byte-order mark is read by it, with no note about its encoding.
    const bool marked = f.bytes.starts_with("\xEF\xBB\xBF") || f.bytes.starts_with("\xFF\xFE");
    if (marked) {
      EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadBytes(dir.file("out.svg")), expected);
    r = View({dir.file("JWC_TEMP.TXT")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, expected);
  }
  EXPECT_TRUE(testing_support::ParseSvg(expected).ok);
}

// A file without a byte-order mark: ASCII alone is read without a word; bytes above ASCII are
// read as UTF-8 when they are UTF-8 and in code page 932 otherwise, with a note that says which,
// unless --encoding names the encoding.
TEST(M726View, FileWithoutAMarkIsReadAsItsBytesSayOrAsTold) {
  TempDir dir;
  const std::string text = CrLf(kLines);
  const std::string expected = ExpectedSvg();
  const std::string file = dir.file("drawing.txt");
  const std::string utf8Note = "m726view: " + file +
                               " has no byte-order mark; its bytes above ASCII are UTF-8 and are "
                               "read so (--encoding cp932 reads them in code page 932)\n";
  const std::string cp932Note = "m726view: " + file +
                                " has no byte-order mark; its bytes above ASCII are not UTF-8 and "
                                "are read in code page 932 (--encoding utf-8 reads them as "
                                "UTF-8)\n";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> options;
    std::string err;
  } cases[] = {
      {"UTF-8 without its mark", text, {}, utf8Note},
      {"code page 932", testing_support::Cp932(text), {}, cp932Note},
      {"UTF-8 without its mark, told", text, {"--encoding", "utf-8"}, ""},
      {"code page 932, told", testing_support::Cp932(text), {"--encoding", "cp932"}, ""},
      {"UTF-8 with its mark: the mark wins over what is told", "\xEF\xBB\xBF" + text,
       {"--encoding", "cp932"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(file, c.bytes);
    std::vector<std::string> args = {file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult r = View(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, expected);
  }
  // A byte of 0x80 is above ASCII too, and not UTF-8.
  WriteBytes(file, "0 0 100 0\r\nch 0 0 10 0 \"\x80\r\n");
  EXPECT_EQ(View({file}).err.rfind(cp932Note, 0), 0u);
  // ASCII alone needs no choice.
  WriteBytes(file, "0 0 100 0\r\n");
  EXPECT_EQ(View({file}).err, "");
  // UTF-8 read as code page 932 is not the same drawing; code page 932 is not UTF-8.
  WriteBytes(file, text);
  EXPECT_NE(View({file, "--encoding", "cp932"}).out, expected);
  WriteBytes(file, testing_support::Cp932(text));
  EXPECT_EQ(View({file, "--encoding", "utf-8"}).exitCode, 1);
}

// Entities whose values no picture holds are counted on standard error; the rest is drawn and
// the run succeeds.
TEST(M726View, EntitiesBeyondWhatAPictureHoldsAreCounted) {
  TempDir dir;
  WriteBytes(dir.file("far.txt"), CrLf({"0 0 10 10", "1e305 0 0 0", "ci 0 0 1e301",
                                        "1e300 1e300 -1e300 -1e300"}));
  RunResult r = View({dir.file("far.txt"), "-o", dir.file("far.svg")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "m726view: 2 entities not drawn: values beyond 1e300 either way, or not "
                   "finite, which no picture can hold\n");
  EXPECT_EQ(testing_support::ParseSvg(ReadBytes(dir.file("far.svg"))).Find("line").size(), 2u);
  WriteBytes(dir.file("far.txt"), CrLf({"0 0 10 10", "1e305 0 0 0"}));
  r = View({dir.file("far.txt")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "m726view: 1 entity not drawn: values beyond 1e300 either way, or not "
                   "finite, which no picture can hold\n");
}

TEST(M726View, FileThatCannotBeReadIsAnErrorNotAnEmptyPicture) {
  TempDir dir;
  fs::create_directory(dir.file("folder"));
  WriteBytes(dir.file("bad-utf8.txt"), "\xEF\xBB\xBF" "0 0 1 1\r\n\xFF\xFE\x80\r\n");
  const struct {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"no such file", dir.file("missing.txt"),
       "m726view: cannot read " + dir.file("missing.txt") + ": there is no such file\n"},
      {"a folder", dir.file("folder"),
       "m726view: cannot read " + dir.file("folder") + ": it is a folder, not an exchange file\n"},
      {"bytes that are not UTF-8 after the UTF-8 mark", dir.file("bad-utf8.txt"),
       "m726view: cannot read " + dir.file("bad-utf8.txt") +
           ": the file could not be opened, or its bytes are not text in the encoding that its "
           "start names\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = View({c.file, "-o", dir.file("out.svg")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(testing_support::PathExists(dir.file("out.svg")));
  }
}

TEST(M726View, PictureThatCannotBeWrittenWholeIsAnError) {
  TempDir dir;
  WriteBytes(dir.file("JWC_TEMP.TXT"), "\xEF\xBB\xBF" + CrLf(kLines));
  fs::create_directory(dir.file("folder"));
  // Into a folder that does not exist, and onto a folder.
  const std::pair<std::string, std::string> refused[] = {
      {dir.file("nowhere/out.svg"),
       "no new file can be made beside it (No such file or directory); no file was made"},
      {dir.file("folder"), "it is a folder"},
  };
  for (const auto& [target, reason] : refused) {
    const RunResult r = View({dir.file("JWC_TEMP.TXT"), "-o", target});
    EXPECT_EQ(r.exitCode, 1) << target;
    EXPECT_EQ(r.err, "m726view: cannot write the picture file " + target + ": " + reason + "\n");
  }
  // A full disk (a file-size limit below the picture's size), with no picture before and with
  // the last good one: that one stays, byte for byte, and no other file is left; also when
  // SIGXFSZ keeps its default action, which would end the program in the middle of its write.
  for (const bool signalKills : {false, true}) {
    std::filesystem::remove(dir.file("out.svg"));
    for (const bool before : {false, true}) {
      SCOPED_TRACE(std::string(signalKills ? "SIGXFSZ at its default" : "SIGXFSZ ignored") +
                   (before ? ", a picture before" : ", no picture before"));
      if (before) WriteBytes(dir.file("out.svg"), "<svg>the last good picture</svg>");
      RunOptions full;
      full.fileSizeLimit = 100;
      full.fileSizeLimitKills = signalKills;
      const RunResult r = View({dir.file("JWC_TEMP.TXT"), "-o", dir.file("out.svg")}, full);
      EXPECT_EQ(r.signal, 0);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err, "m726view: cannot write the picture file " + dir.file("out.svg") +
                           ": File too large; " +
                           (before ? "the file is unchanged" : "no file was made") + "\n");
      EXPECT_EQ(testing_support::PathExists(dir.file("out.svg")), before);
      if (before) {
        EXPECT_EQ(ReadBytes(dir.file("out.svg")), "<svg>the last good picture</svg>");
      }
      EXPECT_EQ(dir.entries(), before ? (std::vector<std::string>{"JWC_TEMP.TXT", "folder",
                                                                  "out.svg"})
                                      : (std::vector<std::string>{"JWC_TEMP.TXT", "folder"}));
    }
  }
}

// A picture file that the user may not write (another user's, in a folder open to everyone;
// or one that nobody may write) is refused as writing in place would be: the file keeps its
// bytes, owner and mode.
TEST(M726View, PictureFileTheUserMayNotWriteIsRefused) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  WriteBytes(dir.file("JWC_TEMP.TXT"), "\xEF\xBB\xBF" + CrLf(kLines));
  const std::string picture = dir.file("out.svg");
  for (const mode_t mode : {0644, 0444}) {
    SCOPED_TRACE(mode);
    WriteBytes(picture, "<svg>someone's picture</svg>");
    ASSERT_EQ(::chmod(picture.c_str(), mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(picture.c_str(), &before), 0);
    RunOptions asAnotherUser;
    asAnotherUser.unprivileged = true;  // as nobody when the tests run as root
    const bool othersFile = ::geteuid() == 0;
    if (!othersFile && (mode & 0200) != 0) continue;  // the user's own file may be written
    const RunResult r = View({dir.file("JWC_TEMP.TXT"), "-o", picture}, asAnotherUser);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.err, "m726view: cannot write the picture file " + picture +
                         ": permission denied; the file is unchanged\n");
    EXPECT_EQ(ReadBytes(picture), "<svg>someone's picture</svg>");
    struct stat after {};
    ASSERT_EQ(::stat(picture.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"JWC_TEMP.TXT", "out.svg"}));
  }
}

TEST(M726View, WrongCommandLine) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"a.txt", "b.txt"}, {"a.txt", "-o"}, {"--bogus", "a.txt"},
        {"a.txt", "--encoding"}, {"a.txt", "--encoding", "latin-1"}}) {
    const RunResult r = View(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage: m726view"), std::string::npos);
  }
  EXPECT_EQ(View({"--help"}).exitCode, 0);
}

// Both tools tell their users that a save makes a new file, so a hard link keeps the old text.
TEST(M726View, HelpOfBothToolsSaysThatASaveCutsHardLinks) {
  for (const char* program : {M726_VIEW_EXE, M726_HOST_EXE}) {
    SCOPED_TRACE(program);
    const RunResult r = RunProgram({program, "--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("hard link to the old file keeps the old"), std::string::npos) << r.out;
  }
}

// An empty name after -o (an unset variable in a script) is a slip, not the wish to have the
// picture on the standard output: refused, nothing written anywhere.
TEST(M726View, EmptyOutputNameIsRefused) {
  TempDir dir;
  WriteBytes(dir.file("JWC_TEMP.TXT"), CrLf(kLines));
  for (const char* option : {"-o", "--output"}) {
    SCOPED_TRACE(option);
    const RunResult r = View({dir.file("JWC_TEMP.TXT"), option, ""});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("m726view: ") + option +
                         " needs a file name, not an empty one (leave out -o to write the picture "
                         "to the standard output)\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
}

class HostPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(M726_EXE, dir_.file("m726"));
    fs::copy_file(M726_BAT, dir_.file("m726.bat"));
  }
  RunResult Host(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {M726_HOST_EXE, "--tool-dir", dir_.path(), "--drawing",
                                     dir_.file("drawing.txt")};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv);
  }
  TempDir dir_;
};

TEST_F(HostPicture, SvgOptionWritesTheDrawingAfterTheSession) {
  RunResult r = Host({"--svg", dir_.file("one.svg"), "m726.bat", "L", "0,0", "@100,0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  r = Host({"--svg", dir_.file("two.svg"), "m726.bat", "C", "50,50", "25"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto one = testing_support::ParseSvg(ReadBytes(dir_.file("one.svg")));
  const auto two = testing_support::ParseSvg(ReadBytes(dir_.file("two.svg")));
  ASSERT_TRUE(one.ok && two.ok);
  EXPECT_EQ(one.Find("line").size(), 1u);
  EXPECT_EQ(one.Find("circle", "circle").size(), 0u);
  EXPECT_EQ(two.Find("line").size(), 1u);
  EXPECT_EQ(two.Find("circle", "circle").size(), 1u);
  // --svg alone draws the drawing as it stands, the same picture m726view makes of its file.
  r = Host({"--svg", dir_.file("three.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir_.file("three.svg")), ReadBytes(dir_.file("two.svg")));
  EXPECT_EQ(View({dir_.file("drawing.txt")}).out, ReadBytes(dir_.file("two.svg")));
}

// A drawing file written by hand in UTF-8 without its mark: the stand-in and m726view read it
// alike, and the stand-in writes its drawing back with the mark.
TEST_F(HostPicture, HandWrittenUtf8DrawingIsReadAlikeByBothTools) {
  WriteBytes(dir_.file("drawing.txt"), CrLf({"ch 0 0 10 0 \"日本語", "0 0 100 0"}));
  RunResult r = Host({"--svg", dir_.file("host.svg")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const RunResult view = View({dir_.file("drawing.txt")});
  EXPECT_EQ(view.out, ReadBytes(dir_.file("host.svg")));
  const auto doc = testing_support::ParseSvg(view.out);
  ASSERT_EQ(doc.Find("text").size(), 1u);
  EXPECT_EQ(doc.Find("text")[0]->text, "日本語");
  EXPECT_EQ(doc.Find("line").size(), 1u);
  r = Host({"m726.bat", "L", "0,0", "@10,0"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir_.file("drawing.txt")).substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(View({dir_.file("drawing.txt")}).err, "");
}

TEST_F(HostPicture, PictureThatCannotBeWrittenFailsTheRun) {
  const RunResult r = Host({"--svg", dir_.file("nowhere/pic.svg"), "m726.bat", "L", "0,0", "1,1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("m726host: cannot write the picture file " + dir_.file("nowhere/pic.svg")),
            std::string::npos)
      << r.err;
  // The session itself went through: the line is in the drawing.
  EXPECT_NE(ReadBytes(dir_.file("drawing.txt")).find("0 0 1 1"), std::string::npos);
}

// A picture named as the file being read, also through a link or another spelling, would
// replace the drawing with its picture: refused as a wrong command line, the file untouched.
TEST_F(HostPicture, PictureOverTheFileBeingReadIsRefused) {
  const std::string drawing = dir_.file("drawing.txt");
  WriteBytes(drawing, CrLf(kLines));
  fs::create_symlink(drawing, dir_.file("link.svg"));
  for (const std::string& picture :
       {drawing, dir_.file("link.svg"), dir_.path() + "/./drawing.txt"}) {
    SCOPED_TRACE(picture);
    const RunResult view = View({drawing, "-o", picture});
    EXPECT_EQ(view.exitCode, 2);
    EXPECT_EQ(view.err, "m726view: the picture file " + picture + " is the exchange file " +
                            drawing + "; -o needs a file of its own\n");
    const RunResult host = Host({"--svg", picture, "m726.bat", "L", "0,0", "1,1"});
    EXPECT_EQ(host.exitCode, 2);
    EXPECT_EQ(host.err, "m726host: the picture file " + picture +
                            " is the drawing file; --svg needs a file of its own\n");
    EXPECT_EQ(host.out, "");
    EXPECT_EQ(ReadBytes(drawing), CrLf(kLines));
  }
}

#else

TEST(M726View, DrawsAnExchangeFileInEachEncoding) {
  M726_POSIX_ONLY("m726view and m726host are POSIX tools, run here as child processes");
}

#endif

}  // namespace
