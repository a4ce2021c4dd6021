// The announcement of what the plug-in plays: the block the library carries,
// how a host reads it from a file's bytes, and how a content file is checked.
#include "host/plugin/plugin_announcement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The single set of expected values for this file. A change to the stored block has to be repeated
// here and in the test on the built library.
kpPluginAnnouncement Expected() {
  kpPluginAnnouncement announcement;
  announcement.language = 0x0409;
  announcement.code_page = 1252;
  announcement.mime_type = "application/x-zip";
  announcement.file_extents = "kpz";
  announcement.file_open_name = "Kelpie Plug-In File (*.kpz)";
  announcement.file_description = "npkp32";
  announcement.internal_name = "npkp32";
  announcement.file_version = "1, 0, 0, 1";
  announcement.product_version = "1, 0, 0, 1";
  announcement.version = {1, 0, 0, 1};
  return announcement;
}

TEST(PluginAnnouncement, TheLibraryAnnouncesKelpieContent) {
  EXPECT_EQ(PluginAnnouncement(), Expected());
  EXPECT_TRUE(StoredAnnouncementBlock().starts_with(kAnnouncementBeginLine));
}

TEST(PluginAnnouncement, IsFoundInAFilesBytesOnlyAsAWholeBlock) {
  const std::string block(StoredAnnouncementBlock());
  // The decoy opens like a real block and then breaks off without an end line. It stands before
  // the real block in the file, so a search that gave up at the first begin line would fail.
  const std::string decoy = std::string(kAnnouncementBeginLine) + "\nMIMEType=text/plain\n";
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the E of
  // ELF would become part of the escape.
  const std::string file = std::string("\x7f" "ELF", 4) + std::string(100, '\0') + decoy + std::string(7, '\0') +
                           block + std::string(20, '\xff');
  EXPECT_EQ(FindPluginAnnouncement(file), Expected());
  EXPECT_EQ(FindPluginAnnouncement(decoy), std::nullopt);
  EXPECT_EQ(FindPluginAnnouncement(""), std::nullopt);

  struct Case {
    const char* what;
    std::string from;
    std::string to;
  };
  // Each row spoils one place of an otherwise good block, so a refusal can only come from that
  // change.
  const Case broken[] = {
      {"no end line", "[end of kelpie plug-in announcement]\n", ""},
      {"a key missing", "InternalName=npkp32\n", ""},
      {"a line without =", "FileExtents=kpz\n", "FileExtents kpz\n"},
      {"a bad translation", "Translation=0409 04E4", "Translation=0409,04E4"},
      {"a short version", "Version=1.0.0.1", "Version=1.0.1"},
      {"a version that is no number", "Version=1.0.0.1", "Version=1.0.x.1"},
  };
  for (const Case& c : broken) {
    std::string text = block;
    const size_t at = text.find(c.from);
    // Stops if the block no longer contains the text to spoil; otherwise the replace would throw
    // instead of naming the row.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    EXPECT_EQ(ParseAnnouncementBlock(text), std::nullopt) << c.what;
  }
}

TEST(PluginAnnouncement, AcceptsContentFilesByTheirExtension) {
  struct Case {
    const char* file;
    bool accepted;
  };
  // Case is ignored and only the last extension of the last path part counts: "a.b.kPz" passes,
  // "game.kpz.txt" and "dir.kpz/game" do not. A bare ".kpz" has no name before the dot and is
  // refused.
  const Case cases[] = {
      {"game.kpz", true},      {"/home/me/Games/Maze.KPZ", true}, {"a.b.kPz", true},
      {"kpz", false},          {".kpz", false},                   {"game.kpz.txt", false},
      {"game.zip", false},     {"game.", false},                  {"dir.kpz/game", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnnouncementAccepts(Expected(), c.file), c.accepted) << c.file;
  }
  kpPluginAnnouncement several = Expected();
  // Both the bar and the comma separate entries, and surrounding spaces and a leading dot are
  // dropped. The list keeps the case as written, so KPX matches "x.kpx" only because the
  // comparison ignores case.
  several.file_extents = "kpz| KPX ,.kpq";
  EXPECT_EQ(AnnouncedExtensions(several), (std::vector<std::string>{"kpz", "KPX", "kpq"}));
  EXPECT_TRUE(AnnouncementAccepts(several, "x.kpx"));
  EXPECT_TRUE(AnnouncementAccepts(several, "x.KPQ"));
}

}  // namespace
