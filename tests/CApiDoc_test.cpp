// The reference's C example, compiled from the text as it stands (tests/CMakeLists.txt), run as
// the host runs a transform: from a folder of its own with JWC_TEMP.TXT beside it. Its answer
// moves everything and doubles the circle's radius; values that are not numbers answer "hq".
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

#ifdef M726_CAPI_GROW_EXE

namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

class CApiDoc : public ::testing::Test {
 protected:
  void SetUp() override {
    program = dir.file(std::filesystem::path(M726_CAPI_GROW_EXE).filename().string());
    std::filesystem::copy_file(testing_support::FsPath(M726_CAPI_GROW_EXE),
                               testing_support::FsPath(program));
#ifdef M726_CAPI_DLL
    std::filesystem::copy_file(testing_support::FsPath(M726_CAPI_DLL),
                               testing_support::FsPath(dir.file("jwwgaibu.dll")));
#endif
    WriteBytes(dir.file("JWC_TEMP.TXT"),
               "\xEF\xBB\xBFhk 0\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw0\r\nci 1 2 5\r\n0 0 10 0\r\n");
  }
  testing_support::RunResult Run(const std::string& dx, const std::string& dy) const {
    testing_support::RunOptions options;
    options.cwd = dir.path();
    return testing_support::RunProgram({program, dx, dy}, options);
  }
  TempDir dir;
  std::string program;
};

TEST_F(CApiDoc, TheGrowExampleMovesAndDoublesCircles) {
  const auto r = Run("10", "-5");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string answer = ReadBytes(dir.file("JWC_TEMP.TXT"));
  EXPECT_NE(answer.find("\r\nci 11 -3 10\r\n10 -5 20 -5\r\n"), std::string::npos) << answer;
  EXPECT_TRUE(answer.ends_with("\r\nh#grow\r\nhr\r\n")) << answer;
  EXPECT_EQ(answer.rfind("\xEF\xBB\xBF", 0), 0u) << "answered in UTF-8 as it came";
}

TEST_F(CApiDoc, ValuesThatAreNotNumbersAnswerHq) {
  const auto r = Run("10", "x");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(ReadBytes(dir.file("JWC_TEMP.TXT")), "hq\r\n");
}

}  // namespace

#endif
