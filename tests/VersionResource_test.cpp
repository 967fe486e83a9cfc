// The resources of the built m726.exe as Windows reads them: the version strings of the
// Japanese block, which Explorer shows on the drafters' Japanese Windows, and of the English one
// beside it, the licence named in both, and the application manifest that the loader applies
// (asInvoker, the Windows versions, DPI awareness). Built for Windows only; runs under Wine.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "exchange/JwwGaibuVersion.h"
#include "platform/Encoding.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::U16;
using platform::U8;
using testing_support::ReadBytes;

std::wstring Wide(const std::string& utf8) {
  const std::u16string text = U16(utf8);
  return std::wstring(text.begin(), text.end());
}

std::string Utf8(const wchar_t* text) {
  return U8(std::u16string(reinterpret_cast<const char16_t*>(text)));
}

// The version resource of the program, as GetFileVersionInfoW copies it.
std::vector<char> VersionInfo() {
  const std::wstring path = Wide(M726_EXE);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data.data())) data.clear();
  return data;
}

// One string of a block ("041104B0"), or "(missing)".
std::string VersionString(std::vector<char>& info, const std::string& block,
                          const std::string& name) {
  const std::wstring query = Wide("\\StringFileInfo\\" + block + "\\" + name);
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) {
    return "(missing)";
  }
  return Utf8(static_cast<const wchar_t*>(value));
}

// LICENSE's copyright line: "Copyright (c) YEAR HOLDER".
std::string LicenceCopyright() {
  const std::string licence = ReadBytes(std::string(M726_SOURCE_DIR) + "/LICENSE");
  const size_t at = licence.find("Copyright (c) ");
  if (at == std::string::npos) return "(no copyright line in LICENSE)";
  return licence.substr(at, licence.find('\n', at) - at);
}

TEST(VersionResource, OffersAJapaneseAndAnEnglishBlock) {
  std::vector<char> info = VersionInfo();
  ASSERT_FALSE(info.empty()) << M726_EXE;
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
  const auto* pairs = static_cast<const WORD*>(value);
  std::vector<std::pair<WORD, WORD>> translations;
  for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2) {
    translations.emplace_back(pairs[i], pairs[i + 1]);
  }
  // Japanese first: a reader without a block of its own language takes the first.
  EXPECT_EQ(translations, (std::vector<std::pair<WORD, WORD>>{{0x0411, 1200}, {0x0409, 1200}}));

  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwFileVersionMS,
            static_cast<DWORD>(JWWGAIBU_VERSION_MAJOR << 16 | JWWGAIBU_VERSION_MINOR));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(JWWGAIBU_VERSION_PATCH << 16));
}

struct VersionValue {
  const char* block;
  const char* name;
  std::string expected;
  friend void PrintTo(const VersionValue& v, std::ostream* os) {
    *os << v.block << " " << v.name;
  }
};

TEST(VersionResource, EachBlockNamesTheProgramItsVersionAndItsLicence) {
  std::vector<char> info = VersionInfo();
  ASSERT_FALSE(info.empty()) << M726_EXE;
  const std::string copyright = LicenceCopyright() + ". MIT License.";
  const std::string english = "m726 - command-line drafting for the host CAD program";
  const VersionValue values[] = {
      {"041104B0", "FileDescription", "m726 - コマンドライン"},
      {"040904B0", "FileDescription", english},
  };
  for (const VersionValue& v : values) {
    EXPECT_EQ(VersionString(info, v.block, v.name), v.expected) << v.block << " " << v.name;
  }
  // What was read stands in the XML report (--gtest_output=xml), for a reader to see.
  for (const char* block : {"041104B0", "040904B0"}) {
    for (const char* name : {"CompanyName", "FileDescription", "FileVersion", "LegalCopyright",
                             "OriginalFilename", "ProductName", "ProductVersion"}) {
      RecordProperty(std::string(block) + "." + name, VersionString(info, block, name));
    }
  }
  for (const char* block : {"041104B0", "040904B0"}) {
    SCOPED_TRACE(block);
    EXPECT_EQ(VersionString(info, block, "CompanyName"), "The m726 project");
    EXPECT_EQ(VersionString(info, block, "LegalCopyright"), copyright);
    EXPECT_EQ(VersionString(info, block, "ProductName"), "m726");
    EXPECT_EQ(VersionString(info, block, "OriginalFilename"), "m726.exe");
    EXPECT_EQ(VersionString(info, block, "FileVersion"), JWWGAIBU_VERSION_STRING);
    EXPECT_EQ(VersionString(info, block, "ProductVersion"), JWWGAIBU_VERSION_STRING);
  }
  EXPECT_EQ(copyright, "Copyright (c) 2026 the m726 authors. MIT License.");
}

// The manifest that the loader reads when it starts the program (resource 1 of RT_MANIFEST).
std::string EmbeddedManifest() {
  const HMODULE module = LoadLibraryExW(
      Wide(M726_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return "";
  std::string text;
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  const HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (bytes != nullptr) text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
  FreeLibrary(module);
  return text;
}

TEST(VersionResource, EmbedsTheApplicationManifest) {
  const std::string manifest = EmbeddedManifest();
  ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << M726_EXE;
  RecordProperty("manifest", manifest);
  EXPECT_EQ(manifest, ReadBytes(std::string(M726_SOURCE_DIR) + "/platform/win32/m726.manifest"));
  for (const char* wanted : {
           "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // 10 and 11
           "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // 7
           "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true"
           "</dpiAware>"}) {
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
  }
}

}  // namespace
