// The save's way out when no temporary file can be made beside the target: the target is written
// in place. Only a plain file is written that way; a link (to a file or to nothing), a fifo with
// or without a reader and a folder are refused and no other file changes, and a target that does
// not exist yet is made. The temporary file is kept from being made by a folder of its name.
// Beside it, the user's files' own rule (platform/UserFile.h), which never writes in place and
// never removes the old file: a save that fails leaves it whole.
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"

#if M726_POSIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "platform/UserFile.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::TextEncoding;
using platform::U16;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

const std::vector<std::u16string> kLines = {u"lc1", u"1 2 3 4", u"hr"};
const std::string kBytes = "lc1\r\n1 2 3 4\r\nhr\r\n";

// A folder where the save would make its temporary file, so it has to write in place.
void BlockTemporaryFile(const TempDir& dir, const std::string& target) {
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("." + target + ".m726-tmp")));
}

bool Save(const TempDir& dir, const std::string& target) {
  return platform::SaveTextLines(dir.u16file(target), kLines, TextEncoding::Ansi);
}

TEST(InPlaceSave, MissingTargetIsMade) {
  M726_POSIX_ONLY("the POSIX backend's writing in place");
  TempDir dir;
  BlockTemporaryFile(dir, "JWC_TEMP.TXT");
  EXPECT_TRUE(Save(dir, "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kBytes);
}

TEST(InPlaceSave, LongerOldFileIsReplacedWhole) {
  M726_POSIX_ONLY("the POSIX backend's writing in place");
  TempDir dir;
  BlockTemporaryFile(dir, "JWC_TEMP.TXT");
  WriteBytes(dir.file("JWC_TEMP.TXT"), std::string(1000, 'x'));
  EXPECT_TRUE(Save(dir, "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), kBytes);
}

TEST(InPlaceSave, LinkIsNotWrittenThrough) {
  M726_POSIX_ONLY("symbolic links made with symlink()");
#if M726_POSIX
  TempDir dir;
  BlockTemporaryFile(dir, "JWC_TEMP.TXT");
  WriteBytes(dir.file("other.txt"), "someone else's file");
  ASSERT_EQ(::symlink(dir.file("other.txt").c_str(), dir.file("JWC_TEMP.TXT").c_str()), 0);
  EXPECT_FALSE(Save(dir, "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(dir.file("other.txt")), "someone else's file");

  // The same through the drawing state's writer.
  ::unlink(dir.file("JWC_TEMP.TXT").c_str());
  ASSERT_EQ(::symlink(dir.file("other.txt").c_str(), dir.file("JWC_TEMP.TXT").c_str()), 0);
  TJGdata jg;
  jg.SendMem(u"hr");
  EXPECT_FALSE(jg.SaveTempFile(dir.u16file("JWC_TEMP.TXT")));
  EXPECT_EQ(ReadBytes(dir.file("other.txt")), "someone else's file");
#endif
}

TEST(InPlaceSave, LinkToNothingMakesNoFile) {
  M726_POSIX_ONLY("symbolic links made with symlink()");
#if M726_POSIX
  TempDir dir;
  BlockTemporaryFile(dir, "JWC_TEMP.TXT");
  ASSERT_EQ(::symlink(dir.file("made.txt").c_str(), dir.file("JWC_TEMP.TXT").c_str()), 0);
  EXPECT_FALSE(Save(dir, "JWC_TEMP.TXT"));
  EXPECT_FALSE(testing_support::PathExists(dir.file("made.txt")));
#endif
}

TEST(InPlaceSave, FifoIsRefusedWithOrWithoutAReader) {
  M726_POSIX_ONLY("fifos made with mkfifo()");
#if M726_POSIX
  for (const bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "with a reader" : "without a reader");
    TempDir dir;
    BlockTemporaryFile(dir, "JWC_TEMP.TXT");
    const std::string fifo = dir.file("JWC_TEMP.TXT");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int fd = reader ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    if (reader) {
      ASSERT_GE(fd, 0);
    }
    // Returns instead of waiting for a reader, and writes nothing into the fifo.
    EXPECT_FALSE(Save(dir, "JWC_TEMP.TXT"));
    if (reader) {
      char byte = 0;
      EXPECT_LE(::read(fd, &byte, 1), 0);
      ::close(fd);
    }
  }
#endif
}

TEST(InPlaceSave, FolderIsRefusedAndKept) {
  M726_POSIX_ONLY("the POSIX backend's writing in place");
  TempDir dir;
  BlockTemporaryFile(dir, "JWC_TEMP.TXT");
  ASSERT_TRUE(std::filesystem::create_directory(dir.file("JWC_TEMP.TXT")));
  WriteBytes(dir.file("JWC_TEMP.TXT/inside.txt"), "kept");
  EXPECT_FALSE(Save(dir, "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT/inside.txt")), "kept");
}


// Saves "new text" through the user's files' rule; `fail` makes the stream fail after the first
// half, as a write that the disk refuses would.
bool SaveUser(const std::string& target, std::string& reason, bool fail = false) {
  return platform::SaveUserFile(
      U16(target),
      [fail](std::ostream& out) {
        out << "new ";
        if (fail) out.setstate(std::ios::badbit);
        out << "text";
      },
      reason);
}

TEST(UserFileSave, FailedSaveLeavesTheOldFileWholeAndNoOtherFile) {
  TempDir dir;
  const std::string target = dir.file("drawing.txt");
  for (const bool existed : {true, false}) {
    SCOPED_TRACE(existed ? "old file" : "no old file");
    if (existed) {
      WriteBytes(target, "the old drawing");
    } else {
      std::filesystem::remove(target);
    }
    std::string reason;
    EXPECT_FALSE(SaveUser(target, reason, true));
    EXPECT_NE(reason.find(existed ? "; the file is unchanged" : "; no file was made"),
              std::string::npos)
        << reason;
#if M726_POSIX
    // The stream's failure is the reason, never "Success".
    EXPECT_EQ(reason, std::string(std::strerror(EIO)) +
                          (existed ? "; the file is unchanged" : "; no file was made"));
#endif
    EXPECT_EQ(testing_support::PathExists(target), existed);
    if (existed) {
      EXPECT_EQ(ReadBytes(target), "the old drawing");
    }
    EXPECT_EQ(dir.entries(), existed ? std::vector<std::string>{"drawing.txt"}
                                     : std::vector<std::string>{});
  }
  // The same file is then saved whole.
  std::string reason;
  EXPECT_TRUE(SaveUser(target, reason)) << reason;
  EXPECT_EQ(ReadBytes(target), "new text");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"drawing.txt"});
  // A folder of that name is refused as it stands.
  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_FALSE(SaveUser(dir.file("folder"), reason));
  EXPECT_EQ(reason, "it is a folder");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
}

// A file larger than the stream's buffer is saved whole, every byte at its place.
TEST(UserFileSave, LargeFileIsSavedWhole) {
  TempDir dir;
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) text += std::to_string(i) + "\r\n";
  std::string reason;
  ASSERT_TRUE(platform::SaveUserFile(
      dir.u16file("big.txt"),
      [&text](std::ostream& out) {
        for (const char c : text) out.put(c);
      },
      reason))
      << reason;
  // Compared as a whole: a difference of a few bytes in 300 kB is not worth listing.
  const std::string saved = ReadBytes(dir.file("big.txt"));
  EXPECT_EQ(saved.size(), text.size());
  EXPECT_TRUE(saved == text);
}

// A save makes a new file under the name, as the tools' help says: another name that was a hard
// link to the old file keeps the old text whole, and is no longer the same file.
TEST(UserFileSave, HardLinkToTheOldFileKeepsTheOldText) {
  TempDir dir;
  const std::string target = dir.file("drawing.txt");
  WriteBytes(target, "the old drawing, longer than the new text");
  std::error_code error;
  std::filesystem::create_hard_link(testing_support::FsPath(target),
                                    testing_support::FsPath(dir.file("link.txt")), error);
  ASSERT_FALSE(error) << error.message();
  ASSERT_TRUE(platform::SameFile(U16(target), dir.u16file("link.txt")));
  std::string reason;
  EXPECT_TRUE(SaveUser(target, reason)) << reason;
  EXPECT_EQ(ReadBytes(target), "new text");
  EXPECT_EQ(ReadBytes(dir.file("link.txt")), "the old drawing, longer than the new text");
  EXPECT_FALSE(platform::SameFile(U16(target), dir.u16file("link.txt")));
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"drawing.txt", "link.txt"}));
}

#if M726_POSIX
// Whether `path` lies in the test's folder, links followed: a save in these tests may reach
// nothing else.
bool InsideFolder(const TempDir& dir, const std::string& path) {
  const std::string folder = std::filesystem::weakly_canonical(dir.path()).string() + "/";
  return std::filesystem::weakly_canonical(path).string().rfind(folder, 0) == 0;
}
#endif

// What the name is decides what is written: a file keeps its mode; a link stays a link and its
// file is the one saved (made, for a link to nothing); a fifo is written to, never replaced or
// removed.
TEST(UserFileSave, ModeLinksAndSpecialFilesAreKept) {
  M726_POSIX_ONLY("modes, symbolic links and fifos");
#if M726_POSIX
  struct Case {
    const char* name;
    std::function<std::string(const TempDir&)> make;  // the name to save
    std::string savedFile;                           // the file that must hold "new text"
  };
  const Case cases[] = {
      {"file of mode 0600",
       [](const TempDir& d) {
         WriteBytes(d.file("a.txt"), "old");
         ::chmod(d.file("a.txt").c_str(), 0600);
         return d.file("a.txt");
       },
       "a.txt"},
      {"file of mode 0751",
       [](const TempDir& d) {
         WriteBytes(d.file("a.txt"), "old");
         ::chmod(d.file("a.txt").c_str(), 0751);
         return d.file("a.txt");
       },
       "a.txt"},
      {"file of mode 04755 (set-user-id kept though the owner is set again)",
       [](const TempDir& d) {
         WriteBytes(d.file("a.txt"), "old");
         ::chmod(d.file("a.txt").c_str(), 04755);
         return d.file("a.txt");
       },
       "a.txt"},
      {"link to a file",
       [](const TempDir& d) {
         WriteBytes(d.file("a.txt"), "old");
         ::symlink("a.txt", d.file("link").c_str());
         return d.file("link");
       },
       "a.txt"},
      {"link to a link in another folder",
       [](const TempDir& d) {
         std::filesystem::create_directory(d.file("sub"));
         WriteBytes(d.file("sub/a.txt"), "old");
         ::symlink("a.txt", d.file("sub/inner").c_str());
         ::symlink("sub/inner", d.file("link").c_str());
         return d.file("link");
       },
       "sub/a.txt"},
      {"link to nothing",
       [](const TempDir& d) {
         ::symlink("made.txt", d.file("link").c_str());
         return d.file("link");
       },
       "made.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string target = c.make(dir);
    ASSERT_TRUE(InsideFolder(dir, target)) << target;
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before) == 0, std::string(c.name) != "link to nothing");
    struct stat linkBefore {};
    ASSERT_EQ(::lstat(target.c_str(), &linkBefore), 0);
    std::string reason;
    EXPECT_TRUE(SaveUser(target, reason)) << reason;
    struct stat after {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0) << "the name is gone";
    EXPECT_EQ(after.st_mode & S_IFMT, linkBefore.st_mode & S_IFMT);
    EXPECT_EQ(ReadBytes(dir.file(c.savedFile)), "new text");
    struct stat saved {};
    ASSERT_EQ(::stat(dir.file(c.savedFile).c_str(), &saved), 0);
    if (before.st_mode != 0) {
      EXPECT_EQ(saved.st_mode & 07777, before.st_mode & 07777);
    }
  }
  // A fifo made here is written to: its reader gets the text, and it stays the fifo it was.
  TempDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  struct stat before {};
  ASSERT_EQ(::lstat(fifo.c_str(), &before), 0);
  ASSERT_TRUE(S_ISFIFO(before.st_mode));
  std::string reason;
  EXPECT_TRUE(SaveUser(fifo, reason)) << reason;
  char got[16] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 8);
  EXPECT_EQ(std::string(got), "new text");
  ::close(reader);
  struct stat after {};
  ASSERT_EQ(::lstat(fifo.c_str(), &after), 0);
  EXPECT_TRUE(S_ISFIFO(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"pipe"});
#endif
}

// Devices, made by the test in its own folder (as root; where no device node can be made or
// opened there, the test says so and skips): a null device is written to and a full device's
// failure is said; each stays the device it was, and no other file is made.
TEST(UserFileSave, DevicesAreWrittenToAndNeverReplaced) {
  M726_POSIX_ONLY("device nodes made with mknod()");
#if M726_POSIX
  TempDir dir;
  const struct {
    const char* name;
    dev_t device;
    bool saved;
  } devices[] = {
      {"null", makedev(1, 3), true},
      {"full", makedev(1, 7), false},
  };
  for (const auto& d : devices) {
    if (::mknod(dir.file(d.name).c_str(), S_IFCHR | 0666, d.device) != 0) {
      const int error = errno;
      GTEST_SKIP() << "no device node can be made here: " << std::strerror(error);
    }
    const int probe = ::open(dir.file(d.name).c_str(), O_WRONLY | O_NOCTTY);
    if (probe < 0) {
      const int error = errno;
      GTEST_SKIP() << "a device node made here cannot be opened: " << std::strerror(error);
    }
    ::close(probe);
  }
  for (const auto& d : devices) {
    SCOPED_TRACE(d.name);
    const std::string target = dir.file(d.name);
    struct stat before {};
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    ASSERT_TRUE(S_ISCHR(before.st_mode));
    ASSERT_EQ(before.st_rdev, d.device);
    ASSERT_TRUE(InsideFolder(dir, target));
    std::string reason;
    EXPECT_EQ(SaveUser(target, reason), d.saved) << reason;
    if (!d.saved) {
      EXPECT_EQ(reason, "No space left on device; it is not a regular file, so it was written "
                        "to directly and is left in place");
    }
    struct stat after {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, d.device);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"full", "null"}));
#endif
}

TEST(UserFileSave, SameFileIsFoundThroughLinksAndOtherSpellings) {
  TempDir dir;
  WriteBytes(dir.file("a.txt"), "a");
  WriteBytes(dir.file("b.txt"), "b");
  std::filesystem::create_directory(dir.file("sub"));
  struct Case {
    std::string a, b;
    bool same;
  };
  std::vector<Case> cases = {
      {dir.file("a.txt"), dir.file("a.txt"), true},
      {dir.file("a.txt"), dir.file("sub/../a.txt"), true},
      {dir.file("a.txt"), dir.file("b.txt"), false},
      {dir.file("new.txt"), dir.file("sub/../new.txt"), true},  // neither exists yet
      {dir.file("new.txt"), dir.file("a.txt"), false},
  };
#if M726_POSIX
  ::symlink("a.txt", dir.file("link").c_str());
  ::link(dir.file("a.txt").c_str(), dir.file("hard").c_str());
  ::symlink("new.txt", dir.file("dangling").c_str());
  cases.push_back({dir.file("link"), dir.file("a.txt"), true});
  cases.push_back({dir.file("hard"), dir.file("a.txt"), true});
  cases.push_back({dir.file("dangling"), dir.file("new.txt"), true});
#if defined(__linux__)
  // Two file systems whose roots have the same inode number (1): the device tells them apart.
  cases.push_back({"/proc", "/sys", false});
#endif
#endif
  for (const Case& c : cases) {
    EXPECT_EQ(platform::SameFile(U16(c.a), U16(c.b)), c.same) << c.a << " / " << c.b;
  }
}

}  // namespace
