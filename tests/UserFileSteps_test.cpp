// The edges of saving a user's file (platform/UserFile.h): the order of its steps and what each
// step's failure leaves (through the POSIX backend's table of system calls), the new file's own
// name for each save, names at the system's limit, files the user may not write, and a file-size
// limit with SIGXFSZ at its default action.
#include <gtest/gtest.h>

#include "tests/support/PosixOnly.h"

#if M726_POSIX
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/posix/UserFileCalls.h"
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "platform/UserFile.h"
#include "platform/UserFileNames.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::U16;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

bool SaveText(const std::string& target, const std::string& text, std::string& reason) {
  return platform::SaveUserFile(
      U16(target), [&text](std::ostream& out) { out << text; }, reason);
}

TEST(UserFileNames, NewFileIsNamedAfterTheTargetWithATagOrShortly) {
  EXPECT_EQ(platform::detail::TemporaryLeafName(u"drawing.txt", u"Ab3xY9zq", false),
            u".drawing.txt.Ab3xY9zq.m726-tmp");
  EXPECT_EQ(platform::detail::TemporaryLeafName(u"drawing.txt", u"Ab3xY9zq", true),
            u".Ab3xY9zq.m726-tmp");
  std::set<std::u16string> tags;
  for (int i = 0; i < 1000; ++i) {
    const std::u16string tag = platform::detail::NewTemporaryTag();
    ASSERT_EQ(tag.size(), 8u);
    for (const char16_t c : tag) {
      ASSERT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
          << platform::U8(tag);
    }
    tags.insert(tag);
  }
  EXPECT_EQ(tags.size(), 1000u);
  // Every letter of the tag is drawn: a tag of fewer random bits than its length leaves its last
  // letters the same in each save, and two saves at once meet far sooner.
  for (std::size_t position = 0; position < 8; ++position) {
    std::set<char16_t> letters;
    for (const std::u16string& tag : tags) letters.insert(tag[position]);
    EXPECT_GE(letters.size(), 40u) << "letter " << position;
  }
}

// Names as long as the folder takes, and a little shorter: the long name of the new file does
// not fit beside them, the short one does.
TEST(UserFileNames, NamesAtTheSystemsLimitAreSaved) {
  TempDir dir;
#if M726_POSIX
  const long limit = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : 255;
#else
  const std::size_t nameMax = 255;  // characters of a name on NTFS and under Wine
#endif
  std::vector<std::string> names;
  for (const std::size_t shorter : {0, 1, 9, 10, 17, 18}) {
    names.push_back(std::string(nameMax - shorter - 4, 'n') + ".svg");
  }
#if M726_POSIX
  std::string japanese;  // 3 bytes a character in UTF-8
  while (japanese.size() + 3 + 4 <= nameMax) japanese += "図";
  names.push_back(japanese + ".txt");
#endif
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    for (const bool existed : {false, true}) {
      if (existed) WriteBytes(dir.file(name), "old");
      std::string reason;
      EXPECT_TRUE(SaveText(dir.file(name), "new text", reason)) << reason;
      EXPECT_EQ(ReadBytes(dir.file(name)), "new text");
      EXPECT_EQ(dir.entries(), std::vector<std::string>{name});
    }
    std::filesystem::remove(testing_support::FsPath(dir.file(name)));
  }
}

// A file left under the old fixed name of a save's new file may be the user's own: no save
// removes it or writes into it.
TEST(UserFileNames, FileUnderTheOldFixedNameIsLeftAlone) {
  TempDir dir;
  WriteBytes(dir.file(".drawing.txt.m726-tmp"), "the user's own file");
  std::string reason;
  EXPECT_TRUE(SaveText(dir.file("drawing.txt"), "new text", reason)) << reason;
  EXPECT_EQ(ReadBytes(dir.file("drawing.txt")), "new text");
  EXPECT_EQ(ReadBytes(dir.file(".drawing.txt.m726-tmp")), "the user's own file");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{".drawing.txt.m726-tmp", "drawing.txt"}));
}

#if M726_POSIX

// ---------------------------------------------------------------------------------------------
// The steps, seen through the backend's table of system calls

using platform::detail::UserFileCalls;

// What the recording table saw, and the step it makes fail. One save at a time (tests of one
// program run one after the other).
struct Recorder {
  std::string target, folder;
  std::map<int, std::string> opened;  // descriptor -> "T" (the new file), "D" (the folder), path
  std::vector<std::string> steps;
  std::vector<std::string> temporaries;  // every name the new file was made under
  std::string failStep;                  // e.g. "fsync T"; "" for none
  int failError = 0;
  std::function<void()> onFirstWrite;  // run once, inside the first write of the new file
  // Run once with the new file's name, just before the first open of a new file.
  std::function<void(const std::string&)> beforeFirstOpen;
};
Recorder* recorder = nullptr;

std::string Kind(int fd) {
  const auto found = recorder->opened.find(fd);
  return found == recorder->opened.end() ? "?" : found->second;
}

// Records `step` (collapsing repeated writes) and tells whether it is the one to fail.
bool Fails(const std::string& step) {
  if (recorder->steps.empty() || recorder->steps.back() != step || step.rfind("write", 0) != 0) {
    recorder->steps.push_back(step);
  }
  if (step != recorder->failStep) return false;
  errno = recorder->failError;
  return true;
}

const UserFileCalls kRecording{
    [](const char* path, int flags, mode_t mode) {
      const std::string name = path;
      const std::string kind = name == recorder->folder                      ? "D"
                               : name.find(".m726-tmp") != std::string::npos ? "T"
                                                                             : name;
      if (kind == "T") recorder->temporaries.push_back(name);
      if (kind == "T" && recorder->beforeFirstOpen) {
        const std::function<void(const std::string&)> once = std::move(recorder->beforeFirstOpen);
        recorder->beforeFirstOpen = nullptr;
        once(name);
      }
      if (Fails("open " + kind)) return -1;
      const int fd = ::open(path, flags, mode);
      if (fd >= 0) recorder->opened[fd] = kind;
      return fd;
    },
    [](int fd, const void* bytes, std::size_t count) -> ssize_t {
      if (Fails("write " + Kind(fd))) return -1;
      if (recorder->onFirstWrite) {
        const std::function<void()> once = std::move(recorder->onFirstWrite);
        recorder->onFirstWrite = nullptr;
        once();
      }
      return ::write(fd, bytes, count);
    },
    [](int fd) { return Fails("fsync " + Kind(fd)) ? -1 : ::fsync(fd); },
    [](int fd) {
      const bool fails = Fails("close " + Kind(fd));
      recorder->opened.erase(fd);
      ::close(fd);  // closed also when it "fails", as close(2) does
      return fails ? -1 : 0;
    },
    [](const char* from, const char* to) {
      const std::string step =
          std::string("rename ") +
          (std::string(from).find(".m726-tmp") != std::string::npos ? "T" : "?") +
          (std::string(to) == recorder->target ? " onto the target" : " elsewhere");
      return Fails(step) ? -1 : ::rename(from, to);
    },
    [](const char* path) {
      return Fails(std::string("unlink ") +
                   (std::string(path).find(".m726-tmp") != std::string::npos ? "T" : path))
                 ? -1
                 : ::unlink(path);
    },
};

// Puts the recording table in place for one test, and the system's calls back after it.
class UserFileSteps : public testing::Test {
 protected:
  void SetUp() override {
    record_.target = dir_.file("drawing.txt");
    record_.folder = dir_.path();
    recorder = &record_;
    platform::detail::UserFileSystemCalls() = kRecording;
  }
  void TearDown() override {
    platform::detail::UserFileSystemCalls() = platform::detail::SystemUserFileCalls();
    recorder = nullptr;
  }

  TempDir dir_;
  Recorder record_;
};

TEST_F(UserFileSteps, NewFileIsFlushedThenRenamedThenItsFolderIsFlushed) {
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "old file" : "no old file");
    if (existed) WriteBytes(record_.target, "old");
    record_.steps.clear();
    std::string reason;
    EXPECT_TRUE(SaveText(record_.target, "new text", reason)) << reason;
    EXPECT_EQ(record_.steps, (std::vector<std::string>{"open T", "write T", "fsync T", "close T",
                                                       "rename T onto the target", "open D",
                                                       "fsync D", "close D"}));
    EXPECT_EQ(ReadBytes(record_.target), "new text");
    EXPECT_EQ(dir_.entries(), std::vector<std::string>{"drawing.txt"});
  }
}

// Each step that fails before the new file has the name: its error is the reason, the old file
// (or no file) stays, and the new file is gone.
TEST_F(UserFileSteps, EachStepsFailureLeavesTheOldFileAndNoNewFile) {
  const struct {
    const char* step;
    int error;
    const char* reason;  // before "; the file is unchanged" / "; no file was made"
  } cases[] = {
      {"open T", EACCES, "no new file can be made beside it (Permission denied)"},
      {"write T", ENOSPC, "No space left on device"},
      {"write T", EFBIG, "File too large"},
      {"fsync T", EIO, "Input/output error"},
      {"close T", EIO, "Input/output error"},
      {"rename T onto the target", EXDEV, "Invalid cross-device link"},
  };
  for (const auto& c : cases) {
    for (const bool existed : {false, true}) {
      SCOPED_TRACE(std::string(c.step) + (existed ? ", old file" : ", no old file"));
      std::filesystem::remove(record_.target);
      if (existed) WriteBytes(record_.target, "the old drawing");
      record_.steps.clear();
      record_.failStep = c.step;
      record_.failError = c.error;
      std::string reason;
      EXPECT_FALSE(SaveText(record_.target, "new text", reason));
      EXPECT_EQ(reason, std::string(c.reason) +
                            (existed ? "; the file is unchanged" : "; no file was made"));
      if (existed) {
        EXPECT_EQ(ReadBytes(record_.target), "the old drawing");
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{"drawing.txt"});
      } else {
        EXPECT_EQ(dir_.entries(), std::vector<std::string>{});
      }
      // Nothing after the failed step touches the target or flushes the folder.
      for (const std::string& step : record_.steps) {
        EXPECT_NE(step, "open D");
        if (std::string(c.step).rfind("rename", 0) != 0) {
          EXPECT_NE(step, "rename T onto the target");
        }
      }
    }
  }
}

// The folder is flushed after the rename: when that fails, the new file is in place and the
// save says so; a file system that cannot flush a folder at all (EINVAL) is no failure.
TEST_F(UserFileSteps, FolderThatCannotBeFlushedIsReported) {
  WriteBytes(record_.target, "old");
  record_.failStep = "fsync D";
  record_.failError = EIO;
  std::string reason;
  EXPECT_FALSE(SaveText(record_.target, "new text", reason));
  EXPECT_EQ(reason,
            "the new file took the old one's place, but its folder could not be flushed to the "
            "disk (Input/output error), so a crash may yet bring back the old file");
  EXPECT_EQ(ReadBytes(record_.target), "new text");
  EXPECT_EQ(dir_.entries(), std::vector<std::string>{"drawing.txt"});

  record_.failError = EINVAL;
  EXPECT_TRUE(SaveText(record_.target, "newer text", reason)) << reason;
  EXPECT_EQ(ReadBytes(record_.target), "newer text");
}

// A second save of the same file starts while the first is writing: each writes its own new
// file, both end whole, and the one that renames last is the file.
TEST_F(UserFileSteps, TwoSavesOfOneFileAtOnceWriteTheirOwnNewFiles) {
  WriteBytes(record_.target, "old");
  std::string innerReason;
  bool innerSaved = false;
  record_.onFirstWrite = [&] { innerSaved = SaveText(record_.target, "inner", innerReason); };
  std::string reason;
  EXPECT_TRUE(SaveText(record_.target, "outer text", reason)) << reason;
  EXPECT_TRUE(innerSaved) << innerReason;
  ASSERT_EQ(record_.temporaries.size(), 2u);
  EXPECT_NE(record_.temporaries[0], record_.temporaries[1]);
  EXPECT_EQ(ReadBytes(record_.target), "outer text");
  EXPECT_EQ(dir_.entries(), std::vector<std::string>{"drawing.txt"});
}

// A name the folder takes is kept when a new file of that name exists already (another save's).
TEST_F(UserFileSteps, NewFileOfAnotherSaveIsNeitherTakenNorRemoved) {
  WriteBytes(record_.target, "old");
  record_.failStep = "open T";
  record_.failError = EEXIST;  // the first name is taken; the next one is tried
  std::string reason;
  EXPECT_FALSE(SaveText(record_.target, "new text", reason));
  EXPECT_EQ(reason, "no new file can be made beside it (File exists); the file is unchanged");
  EXPECT_EQ(record_.temporaries.size(),
            static_cast<std::size_t>(platform::detail::kTemporaryNameTries));
  EXPECT_EQ(std::set<std::string>(record_.temporaries.begin(), record_.temporaries.end()).size(),
            record_.temporaries.size());
  EXPECT_EQ(ReadBytes(record_.target), "old");
}

// Another save's new file appears under the very name this save drew, just before it makes its
// own: that file is neither written into nor renamed over the target; this save takes another
// name, and the other file keeps its bytes.
TEST_F(UserFileSteps, NewFileThatAppearsUnderTheDrawnNameIsNotWrittenInto) {
  WriteBytes(record_.target, "old");
  std::string taken;
  record_.beforeFirstOpen = [&](const std::string& name) {
    taken = name;
    WriteBytes(name, "another save's new text");
  };
  std::string reason;
  EXPECT_TRUE(SaveText(record_.target, "new text", reason)) << reason;
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(ReadBytes(record_.target), "new text");
  EXPECT_EQ(ReadBytes(taken), "another save's new text");
  ASSERT_EQ(record_.temporaries.size(), 2u);
  EXPECT_NE(record_.temporaries[0], record_.temporaries[1]);
  EXPECT_EQ(dir_.entries(),
            (std::vector<std::string>{taken.substr(dir_.path().size() + 1), "drawing.txt"}));
}

// ---------------------------------------------------------------------------------------------
// Files that the user may not write

// Runs `save` in a child as nobody when the tests run as root, as the user otherwise; the
// child's reason comes back through a pipe. True when the child's save succeeded.
bool SavedAsUnprivileged(const std::string& target, std::string& reason) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      _exit(125);
    }
    std::string childReason;
    const bool saved = SaveText(target, "new text", childReason);
    [[maybe_unused]] const ssize_t sent =
        ::write(pipeFds[1], childReason.data(), childReason.size());
    _exit(saved ? 0 : 1);
  }
  ::close(pipeFds[1]);
  reason.clear();
  char buffer[512];
  for (ssize_t count; (count = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
    reason.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(pipeFds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 125) << "could not become an unprivileged user";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In a folder open to everyone, a file that the user may not write is refused as writing in
// place would be, and keeps its bytes, owner and mode; one that everyone may write is saved.
TEST(UserFilePermission, FileTheUserMayNotWriteIsRefused) {
  const bool root = ::geteuid() == 0;
  const uid_t self = ::geteuid();
  const struct {
    const char* what;
    mode_t mode;
    bool othersFile;  // owned by root, saved by nobody; else the saver's own file
    bool saved;
  } cases[] = {
      {"another user's file of mode 0644", 0644, true, false},
      {"another user's file of mode 0444", 0444, true, false},
      {"the user's own file of mode 0444", 0444, false, false},
      {"the user's own file of mode 0400", 0400, false, false},
      {"another user's file of mode 0666", 0666, true, true},
      {"the user's own file of mode 0644", 0644, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.othersFile && !root) continue;  // only root can give a file to another user
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string target = dir.file("drawing.txt");
    WriteBytes(target, "the old drawing");
    const uid_t owner = root && !c.othersFile ? 65534 : self;
    ASSERT_EQ(::chown(target.c_str(), owner, owner == 65534 ? 65534 : ::getegid()), 0);
    ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);

    std::string reason;
    EXPECT_EQ(SavedAsUnprivileged(target, reason), c.saved) << reason;
    if (c.saved) {
      EXPECT_EQ(ReadBytes(target), "new text");
    } else {
      EXPECT_EQ(reason, "permission denied; the file is unchanged");
      EXPECT_EQ(ReadBytes(target), "the old drawing");
      struct stat after {};
      ASSERT_EQ(::stat(target.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"drawing.txt"});
  }
}

// A folder that the user may add to but not list (mode 0333) cannot be opened to be flushed by
// this user: the new file is saved there all the same, with no word of a failed flush.
TEST(UserFilePermission, FileIsSavedInAFolderTheUserMayNotList) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
  const std::string folder = dir.file("drop");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  ASSERT_EQ(::chmod(folder.c_str(), 0333), 0);
  std::string reason;
  EXPECT_TRUE(SavedAsUnprivileged(folder + "/drawing.txt", reason)) << reason;
  ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
  EXPECT_EQ(ReadBytes(folder + "/drawing.txt"), "new text");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"drop"});
}

// Root may write any file, but a file that nobody may write (no write permission at all) is
// refused to root too, as Windows refuses a read-only file to every user. A file with any write
// permission is saved by root, whoever owns it.
TEST(UserFilePermission, FileThatNobodyMayWriteIsReadOnlyAlsoForRoot) {
  TempDir dir;
  const std::string target = dir.file("drawing.txt");
  const bool root = ::geteuid() == 0;
  for (const mode_t mode : {0444, 0555, 0400, 0000, 0200, 0020, 0002}) {
    SCOPED_TRACE(mode);
    WriteBytes(target, "the old drawing");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    const bool writable = (mode & 0222) != 0 && (root || (mode & 0200) != 0);
    std::string reason;
    EXPECT_EQ(SaveText(target, "new text", reason), writable) << reason;
    if (!writable) {
      EXPECT_EQ(reason, root ? "it is read-only; the file is unchanged"
                             : "permission denied; the file is unchanged");
      EXPECT_EQ(ReadBytes(target), root || (mode & 0400) ? "the old drawing" : "");
    } else {
      struct stat after {};
      ASSERT_EQ(::stat(target.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode & 07777, mode);
    }
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"drawing.txt"});
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    EXPECT_EQ(ReadBytes(target), writable ? "new text" : "the old drawing");
  }
}

// A saved file keeps its owner, group and mode, set-id bits too, where the saver may give them:
// root saving another user's file, or a user saving a file of another of the user's groups. The
// new file is the saver's until it is given the old file's owner, then its mode.
TEST(UserFilePermission, SavedFileKeepsItsOwnerGroupAndMode) {
  const bool root = ::geteuid() == 0;
  uid_t owner = ::geteuid();
  gid_t group = 65534;
  if (root) {
    owner = 65534;
  } else {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    const auto other = std::find_if(groups.begin(), groups.begin() + std::max(count, 0),
                                    [](gid_t g) { return g != ::getegid(); });
    if (other == groups.begin() + std::max(count, 0)) {
      GTEST_SKIP() << "neither root nor in a second group: no other owner can be given";
    }
    group = *other;
  }
  TempDir dir;
  const std::string target = dir.file("drawing.txt");
  for (const mode_t mode : {0640, 06750}) {
    SCOPED_TRACE(mode);
    WriteBytes(target, "the old drawing");
    ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    std::string reason;
    ASSERT_TRUE(SaveText(target, "new text", reason)) << reason;
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, mode);
    EXPECT_EQ(ReadBytes(target), "new text");
  }
}

// A file that did not exist is made as a plain create would make it: 0666 less the umask, so a
// new drawing or picture may be read by the group and by others as the user's other files are.
// (The new file of a save over an old one starts at 0600 and takes the old file's mode.)
TEST(UserFilePermission, NewFileGetsTheModeOfAPlainCreate) {
  TempDir dir;
  for (const mode_t mask : {022, 002, 077}) {
    SCOPED_TRACE(mask);
    const std::string target = dir.file("new-" + std::to_string(mask) + ".txt");
    const mode_t old = ::umask(mask);
    std::string reason;
    const bool saved = SaveText(target, "new text", reason);
    ::umask(old);
    ASSERT_TRUE(saved) << reason;
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0666 & ~mask);
  }
}

// ---------------------------------------------------------------------------------------------
// A file-size limit with SIGXFSZ at its default action

// In a child with RLIMIT_FSIZE below the new file's size and SIGXFSZ not ignored: the save says
// "File too large", the old file stays, no new file is left, the program lives on, and the
// signal's action is the default again after the save.
TEST(UserFileSizeLimit, SaveBeyondTheLimitFailsWithoutKillingTheProgram) {
  TempDir dir;
  const std::string target = dir.file("drawing.txt");
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "old file" : "no old file");
    std::filesystem::remove(target);
    if (existed) WriteBytes(target, "the old drawing");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipeFds[0]);
      ::signal(SIGXFSZ, SIG_DFL);
      const rlimit limit{4096, 4096};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
      std::string reason;
      const bool saved = SaveText(target, std::string(100000, 'x'), reason);
      struct sigaction now {};
      ::sigaction(SIGXFSZ, nullptr, &now);
      if (now.sa_handler != SIG_DFL) reason += " (SIGXFSZ's action was not put back)";
      [[maybe_unused]] const ssize_t sent = ::write(pipeFds[1], reason.data(), reason.size());
      _exit(saved ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string reason;
    char buffer[512];
    for (ssize_t count; (count = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
      reason.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(reason, std::string("File too large") +
                          (existed ? "; the file is unchanged" : "; no file was made"));
    if (existed) {
      EXPECT_EQ(ReadBytes(target), "the old drawing");
      EXPECT_EQ(dir.entries(), std::vector<std::string>{"drawing.txt"});
    } else {
      EXPECT_EQ(dir.entries(), std::vector<std::string>{});
    }
  }
}

#endif  // M726_POSIX

}  // namespace
