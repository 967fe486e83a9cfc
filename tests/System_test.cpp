// The operating system as the tool sees it: arguments, its own name, files, the Escape key and
// casing that does not depend on the environment's locale.
#include "platform/System.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Encoding.h"
#include "tests/support/PosixOnly.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using platform::U16;
using testing_support::TempDir;
using testing_support::WriteBytes;

// An empty entry is dropped, as Windows skips an empty quoted argument; bytes that are not UTF-8
// are read as Windows reads code page 932.
TEST(CommandLine, EachNonEmptyArgvEntryIsOneArgument) {
  M726_POSIX_ONLY("the argument vector is POSIX's; Windows splits its own command line");
  testing_support::UnsetEnv("M726_CODEPAGE");
  std::string entries[] = {
      "/somewhere/m726",
      "/C",
      "L",
      "two words",
      "",
      "\xE3\x82\xB3",  // UTF-8
      "\x83\x52",      // code page 932, not UTF-8
      "\xFF\xFF",      // bytes that code page 932 leaves undefined: still an argument
  };
  std::vector<char*> argv;
  for (std::string& entry : entries) argv.push_back(entry.data());
  argv.push_back(nullptr);
  platform::InitCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
  EXPECT_EQ(platform::CommandLineArguments(),
            (std::vector<std::u16string>{u"/C", u"L", u"two words", u"\u30B3", u"\u30B3",
                                         u"\uF8F3\uF8F3"}));

  platform::InitCommandLine(1, argv.data());
  EXPECT_TRUE(platform::CommandLineArguments().empty());
}

TEST(ProgramFileName, IsTheAbsoluteNameOfThisProgram) {
  const std::u16string name = platform::ProgramFileName();
  ASSERT_FALSE(name.empty());
#ifdef _WIN32
  ASSERT_GE(name.size(), 3u);
  EXPECT_EQ(name.substr(1, 2), u":\\") << platform::U8(name);
  EXPECT_TRUE(name.ends_with(u"\\System_test.exe")) << platform::U8(name);
  EXPECT_EQ(platform::PathDelimiter(), u'\\');
#else
  EXPECT_EQ(name.front(), u'/');
  EXPECT_TRUE(name.ends_with(u"/System_test")) << platform::U8(name);
  EXPECT_EQ(platform::PathDelimiter(), u'/');
#endif
  EXPECT_TRUE(platform::FileExists(name));
}

TEST(Files, ExistsFollowsLinksAndIsFalseForFolders) {
  TempDir dir;
  WriteBytes(dir.file("file"), "x");
  fs::create_directory(dir.file("folder"));
#ifndef _WIN32  // links: create_symlink is not there on Windows
  fs::create_symlink(dir.file("file"), dir.file("link"));
  fs::create_symlink(dir.file("gone"), dir.file("dangling"));
#endif
  struct Case {
    std::u16string name;
    bool exists;
  };
  const Case cases[] = {
      {u"", false},
      {dir.u16file("file"), true},
#ifndef _WIN32
      {dir.u16file("link"), true},
      {dir.u16file("dangling"), false},
#endif
      {dir.u16file("missing"), false},
      {dir.u16file("folder"), false},
      {dir.u16file("file/below"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FileExists(c.name), c.exists) << platform::U8(c.name);
}

TEST(Files, DeleteRemovesFilesOnly) {
  TempDir dir;
  WriteBytes(dir.file("file"), "x");
  fs::create_directory(dir.file("folder"));
  EXPECT_TRUE(platform::DeleteFile(dir.u16file("file")));
  EXPECT_FALSE(testing_support::PathExists(dir.file("file")));
  EXPECT_FALSE(platform::DeleteFile(dir.u16file("file")));
  EXPECT_FALSE(platform::DeleteFile(dir.u16file("folder")));
  EXPECT_TRUE(testing_support::PathExists(dir.file("folder")));
  EXPECT_FALSE(platform::DeleteFile(u""));
}

TEST(EscapeKey, IsUpUnlessTheHookSaysOtherwise) {
  EXPECT_FALSE(platform::EscapeKeyDown());
  int calls = 0;
  platform::SetEscapeKeyHook([&calls] { return ++calls >= 2; });
  EXPECT_FALSE(platform::EscapeKeyDown());
  EXPECT_TRUE(platform::EscapeKeyDown());
  platform::SetEscapeKeyHook({});
  EXPECT_FALSE(platform::EscapeKeyDown());
  EXPECT_EQ(calls, 2);
}

// The test program runs in the "C" locale, so these also show that the environment's locale
// does not matter.
TEST(UpperCaseByLocale, UsesFullUnicodeCasing) {
  struct Case {
    std::u16string text;
    std::u16string upper;
  };
  const Case cases[] = {
      {u"", u""},
      {u"/c l", u"/C L"},
      {u"\uFF41\uFF5A", u"\uFF21\uFF3A"},  // full-width stays full-width
      {u"\u00E9\u03B1\u0434", u"\u00C9\u0391\u0414"},
      {u"\u30B3\uFF71 1.5@", u"\u30B3\uFF71 1.5@"},
      {u"\U00010428", u"\U00010400"},  // a surrogate pair cased as one code point
      {std::u16string(1, char16_t(0xD801)) + u"a", std::u16string(1, char16_t(0xD801)) + u"A"},
      {u"a" + std::u16string(1, char16_t(0xDC28)), u"A" + std::u16string(1, char16_t(0xDC28))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::UpperCaseByLocale(c.text), c.upper) << platform::U8(c.text);
  }
}

}  // namespace
