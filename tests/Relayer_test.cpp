// End to end: the example transform "relayer" run by the host stand-in on a drawing that holds
// every entity kind. The stand-in hands the transform only the drawing's header, so a small
// command interpreter in the tool folder hands the entities over (appends them to the
// exchange file, as a host does for the entities it was asked for) and then starts the
// transform as the batch file's start line says.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/JwwGaibu.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

#if defined(M726_HOST_EXE) && defined(M726_RELAYER_EXE)

namespace {

using testing_support::CrLf;
using testing_support::ReadBytes;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteBytes;

// One entity of every kind, a curve of two lines among them.
const std::vector<std::string> kEntities = {"lg1",
                                            "ly2",
                                            "lc3",
                                            "lt4",
                                            "lw5",
                                            "z1",
                                            "0 0 100 0",
                                            "pl",
                                            "0 0 10 0",
                                            "10 0 10 10",
                                            "#",
                                            "ci 5 5 3",
                                            "ci 5 5 3 0 90 1 30",
                                            "cn3",
                                            "ch 0 0 10 0 \"AB CD",
                                            "pt 1 2",
                                            "pt 3 4 2 45 5",
                                            "msg",
                                            "0 0 100 0",
                                            "cs 50 5 10 0 \"100",
                                            "BL 10 20 door",
                                            "lc10 255",
                                            "sl 0 0 5 5",
                                            "sl 0 0 1 0 1 1",
                                            "lc6",
                                            "sl 0 0 1 0 1 1 0 1",
                                            "sc 0 0 5 1 0 0 360 5",
                                            "se 0 0 5 1 0 0 360 100",
                                            "so 0 0 5 1 0 0 360 4",
                                            "sg 0 0 5 1 0 0 360 4",
                                            "c2 1 2 3 4 \"last"};

class RelayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(M726_RELAYER_EXE, dir.file("relayer"));
    WriteBytes(dir.file("relayer.bat"),
               CrLf({"@echo off", "REM #jww", "REM #c layer group", "REM #c layer", "REM #e",
                     "start /w relayer.exe %1 %2"}));
    WriteBytes(dir.file("entities.txt"), CrLf(kEntities));
    WriteBytes(dir.file("handover.sh"),
               "#!/bin/sh\n"
               "# called as: handover.sh /c relayer.bat GROUP LAYER\n"
               "cat entities.txt >> JWC_TEMP.TXT || exit 1\n"
               "exec ./relayer \"$3\" \"$4\"\n");
  }

  testing_support::RunResult Run(const std::vector<std::string>& typed) {
    std::vector<std::string> argv = {
        M726_HOST_EXE,   "--tool-dir",          dir.path(),   "--drawing", dir.file("drawing.txt"),
        "--interpreter", "/bin/sh handover.sh", "relayer.bat"};
    argv.insert(argv.end(), typed.begin(), typed.end());
    RunOptions options;
    options.cwd = dir.path();
    return RunProgram(argv, options);
  }

  TempDir dir;
};

TEST_F(RelayerTest, EveryEntityComesBackOnTheTypedLayer) {
  const auto result = Run({"5", "A"});
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

  // What the transform answered: every entity but the block insertion, the curve last, "hr".
  TJGdata reply;
  ASSERT_TRUE(reply.OpenTempFile(dir.u16file("JWC_TEMP.TXT")));
  std::vector<int> kinds;
  for (int i = 0; i < reply.EntN; ++i) kinds.push_back(reply.EntNo[static_cast<size_t>(i)].yn);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 4, 1, 1}));
  EXPECT_EQ(reply.EntBlkN, 0);
  EXPECT_EQ(reply.EntLine[1].CrvNo, 1);
  EXPECT_EQ(reply.EntLine[2].CrvNo, 1);
  const std::string bytes = ReadBytes(dir.file("JWC_TEMP.TXT"));
  EXPECT_EQ(bytes.rfind("lg5\r\nlyA\r\n", 0), 0u);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "hr\r\n");

  // What the host applied to its drawing: the same entities, all on layer group 5, layer A.
  TJGdata drawing;
  ASSERT_TRUE(drawing.OpenTempFile(dir.u16file("drawing.txt")));
  ASSERT_EQ(drawing.EntN, reply.EntN);
  EXPECT_EQ(drawing.EntDim[0].txt.st, u"100");
  EXPECT_EQ(drawing.EntSld3[0].Color, 255);
  for (const TJwwEntLine& l : {drawing.EntLine[0], drawing.EntLine[1], drawing.EntLine[2]}) {
    EXPECT_EQ(l.att.LGrp, 5);
    EXPECT_EQ(l.att.Lay, 10);
  }
  EXPECT_EQ(drawing.EntSldG[0].att.Lay, 10);
  EXPECT_EQ(drawing.EntText[1].att.LGrp, 5);
}

TEST_F(RelayerTest, LayersThatAreNotTypedStayAsTheyWere) {
  const auto result = Run({"x", "16"});
  ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
  TJGdata reply;
  ASSERT_TRUE(reply.OpenTempFile(dir.u16file("JWC_TEMP.TXT")));
  ASSERT_EQ(reply.EntN, 17);
  EXPECT_EQ(reply.EntCirc[0].att.LGrp, 1);
  EXPECT_EQ(reply.EntCirc[0].att.Lay, 2);
}

}  // namespace

#else
TEST(RelayerTest, NeedsTheHostStandInAndTheExample) {
  GTEST_SKIP() << "m726host or the relayer example is not built";
}
#endif
