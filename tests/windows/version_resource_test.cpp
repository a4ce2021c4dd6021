// npkp32.dll's version resource read back as a browser reads it
// (GetFileVersionInfo, VerQueryValue): every key of the announcement, its
// language and code page, and the numeric version.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/plugin/plugin_announcement.h"
#include "platform/files.h"
#include "platform/win32/wide.h"
#include "tests/support/dl/library.h"

namespace {

using platform::win32::Narrow;
using platform::win32::Wide;

// Filled by the macro below, which turns the key into a string with # and takes the value as it
// stands.
struct Row {
  const char* key;
  const char* value;
};

// The announcement as the sources give it.
constexpr Row kRows[] = {
#define KP_ANNOUNCEMENT_ROW(key, value) {#key, value},
#include "host/plugin/plugin_announcement.def"
#undef KP_ANNOUNCEMENT_ROW
};

// data_ holds the whole version block. VerQueryValueW gives pointers into it and not copies, so
// the buffer must stay unchanged while they are in use.
class VersionResource : public ::testing::Test {
 protected:
  // The first call asks for the size, the second fills a buffer of that size. A failed ASSERT here
  // keeps the test body from running on an empty block.
  void SetUp() override {
    const std::wstring path = Wide(library_.path());
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &handle);
    ASSERT_GT(size, 0u);
    data_.resize(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, data_.data()));
  }

  // The text of a key of the string table for 0409 and code page 1252.
  std::optional<std::string> Text(const std::string& key) const {
    void* value = nullptr;
    UINT length = 0;
    // The table name is language and code page in hexadecimal: 04E4 is 4*256 + 14*16 + 4 = 1252.
    const std::wstring query = Wide("\\StringFileInfo\\040904E4\\" + key);
    if (!::VerQueryValueW(data_.data(), query.c_str(), &value, &length) || value == nullptr) return std::nullopt;
    // For texts the length counts characters and includes the closing zero, so "kpz" can arrive as
    // 4 characters. The zeros are cut off before the comparison, as a std::wstring would keep
    // them.
    std::wstring text(static_cast<const wchar_t*>(value), length);
    while (!text.empty() && text.back() == L'\0') text.pop_back();
    return Narrow(text);
  }

  kptest::Library library_;
  std::vector<unsigned char> data_;
};

TEST_F(VersionResource, HoldsEveryKeyOfTheAnnouncement) {
  for (const Row& row : kRows) {
    const std::string key = row.key;
    if (key == "Translation" || key == "Version") continue;  // not texts of the string table
    // An absent key gives nullopt, which differs from any string, so a missing row fails even if
    // its value is empty.
    EXPECT_EQ(Text(key), std::string(row.value)) << key;
  }
  EXPECT_EQ(Text("MIMEType"), "application/x-zip");
  EXPECT_EQ(Text("FileExtents"), "kpz");
  EXPECT_EQ(Text("FileOpenName"), "Kelpie Plug-In File (*.kpz)");
  EXPECT_EQ(Text("NoSuchKey"), std::nullopt);
}

TEST_F(VersionResource, OneStringTableForUsEnglishInCodePage1252) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length));
  // Four bytes are exactly one pair of 16-bit words, language and then code page. A second
  // translation would make it eight.
  ASSERT_EQ(length, 4u);
  const auto* words = static_cast<const uint16_t*>(value);
  EXPECT_EQ(words[0], 0x0409);
  EXPECT_EQ(words[1], 1252);
}

TEST_F(VersionResource, NumericVersionIsOneZeroZeroOne) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(::VerQueryValueW(data_.data(), L"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
  // Each half packs two 16-bit numbers, the higher one first: 0x00010000 is 1.0 and 0x00000001 is
  // 0.1, together 1.0.0.1.
  EXPECT_EQ(info->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(info->dwFileVersionLS, 0x00000001u);
  EXPECT_EQ(info->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(info->dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(info->dwFileType, static_cast<DWORD>(VFT_DLL));
}

TEST_F(VersionResource, AgreesWithTheBlockTheLibraryCarries) {
  // The library is read from disk as plain bytes, so the block is found without the version
  // functions of Windows and the two sources can be compared.
  const std::optional<std::string> bytes = platform::ReadWholeFile(library_.path());
  ASSERT_TRUE(bytes);
  const std::optional<kpPluginAnnouncement> carried = FindPluginAnnouncement(*bytes);
  ASSERT_TRUE(carried);
  EXPECT_EQ(Text("MIMEType"), carried->mime_type);
  EXPECT_EQ(Text("FileExtents"), carried->file_extents);
  EXPECT_EQ(Text("FileOpenName"), carried->file_open_name);
  EXPECT_EQ(Text("FileDescription"), carried->file_description);
  EXPECT_EQ(Text("InternalName"), carried->internal_name);
  EXPECT_EQ(Text("FileVersion"), carried->file_version);
  EXPECT_EQ(Text("ProductVersion"), carried->product_version);
  EXPECT_EQ(carried->language, 0x0409);
  EXPECT_EQ(carried->code_page, 1252);
}

}  // namespace
