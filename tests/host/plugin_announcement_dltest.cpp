// The built library file carries the announcement, where a host finds it
// without loading the library.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "host/plugin/plugin_announcement.h"
#include "tests/support/dl/library.h"

namespace {

// Searches the raw file for the block, so it checks that the text really ended up in the built
// binary; the values expected below are the same ones the unit tests expect of the block itself.
TEST(PluginAnnouncementInTheFile, IsFoundInTheBuiltLibrary) {
  kptest::Library library;
  std::ifstream in(library.path(), std::ios::binary);
  ASSERT_TRUE(in) << library.path();
  // Binary mode and the stream buffer iterators keep zeros and whitespace bytes. The extra
  // parentheses around the first iterator stop this line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto announcement = FindPluginAnnouncement(bytes);
  ASSERT_TRUE(announcement.has_value());
  EXPECT_EQ(announcement->mime_type, "application/x-zip");
  EXPECT_EQ(announcement->file_extents, "kpz");
  EXPECT_EQ(announcement->file_open_name, "Kelpie Plug-In File (*.kpz)");
  EXPECT_EQ(announcement->file_description, "npkp32");
  EXPECT_EQ(announcement->internal_name, "npkp32");
  EXPECT_EQ(announcement->file_version, "1, 0, 0, 1");
  EXPECT_EQ(announcement->product_version, "1, 0, 0, 1");
  EXPECT_EQ(announcement->version, (std::array<uint16_t, 4>{1, 0, 0, 1}));
  EXPECT_EQ(announcement->language, 0x0409);
  // The block stores the code page in hexadecimal as 04E4, which is 1252.
  EXPECT_EQ(announcement->code_page, 1252);
  EXPECT_TRUE(AnnouncementAccepts(*announcement, "content.kpz"));
}

}  // namespace
