// End to end: the example transform mirror-c, written in C on the C interface, run by the host
// stand-in beside the C++ mirror on every example drawing: the same answers, byte for byte, for
// a line that mirrors and for points that make none.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_MIRROR_EXE) && defined(M726_MIRROR_C_EXE)

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;

// Runs `name` (mirror or mirror-c) through the host stand-in on a copy of `drawing`; the
// drawing's bytes afterwards, and the host's transcript.
struct Answer {
  int exitCode = -1;
  std::string drawing;
  std::string transcript;
};

Answer RunThroughHost(const std::string& name, const std::string& program,
                      const std::string& drawing, const std::vector<std::string>& values) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("tool"));
  std::filesystem::copy_file(program, dir.file("tool/" + name));
  std::filesystem::copy_file(M726_SOURCE_DIR "/examples/" + name + "/" + name + ".bat",
                             dir.file("tool/" + name + ".bat"));
  std::filesystem::copy_file(drawing, dir.file("drawing.txt"));
  std::vector<std::string> argv = {M726_HOST_EXE, "--tool-dir", dir.file("tool"), "--drawing",
                                   dir.file("drawing.txt"), "--hand-over", name + ".bat"};
  argv.insert(argv.end(), values.begin(), values.end());
  const testing_support::RunResult r = testing_support::RunProgram(argv);
  Answer a{r.exitCode, ReadBytes(dir.file("drawing.txt")), r.out};
  // The transcript names the tool folder and the batch file; the rest must agree.
  for (const std::string& own : {dir.path(), name + ".bat", name + ".exe"}) {
    for (size_t at; (at = a.transcript.find(own)) != std::string::npos;) a.transcript.erase(at, own.size());
  }
  return a;
}

TEST(MirrorC, AnswersAsTheCppMirrorOnEveryExampleDrawing) {
  // A line askew on every drawing; refusals (no line, not a number, a point missing) on one.
  const std::vector<std::vector<std::string>> refusals = {{"1,1", "1,1"}, {"a,0", "0,1"}, {"0,0"}};
  int drawings = 0;
  for (const auto& entry : std::filesystem::directory_iterator(M726_SOURCE_DIR "/examples")) {
    const std::string drawing = entry.path().string() + "/JWC_TEMP.TXT";
    if (!std::filesystem::exists(drawing)) continue;
    ++drawings;
    std::vector<std::vector<std::string>> valueSets = {{"-3.5,2", "7,1e3"}};
    if (entry.path().filename() == "mirror") valueSets.insert(valueSets.end(), refusals.begin(), refusals.end());
    for (const std::vector<std::string>& values : valueSets) {
      SCOPED_TRACE(drawing + " " + values[0]);
      const Answer cpp = RunThroughHost("mirror", M726_MIRROR_EXE, drawing, values);
      const Answer c = RunThroughHost("mirror-c", M726_MIRROR_C_EXE, drawing, values);
      ASSERT_EQ(cpp.exitCode, 0) << cpp.transcript;
      ASSERT_EQ(c.exitCode, 0) << c.transcript;
      EXPECT_EQ(c.drawing, cpp.drawing);
      EXPECT_EQ(c.transcript, cpp.transcript);
    }
  }
  EXPECT_GE(drawings, 7);
  // The sample answer of the example itself.
  const Answer c = RunThroughHost("mirror-c", M726_MIRROR_C_EXE,
                                  M726_SOURCE_DIR "/examples/mirror-c/JWC_TEMP.TXT", {"50,0", "50,1"});
  EXPECT_EQ(c.drawing, ReadBytes(M726_SOURCE_DIR "/examples/mirror-c/expected.txt"));
  EXPECT_NE(c.transcript.find("  <- h#mirror 50 0 50 1\n"), std::string::npos) << c.transcript;
}

}  // namespace

#endif
