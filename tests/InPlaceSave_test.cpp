// The save's way out when no temporary file can be made beside the target: the target is written
// in place. Only a plain file is written that way; a link (to a file or to nothing), a fifo with
// or without a reader and a folder are refused and no other file changes, and a target that does
// not exist yet is made. The temporary file is kept from being made by a folder of its name.
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"

#if M726_POSIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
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

}  // namespace
