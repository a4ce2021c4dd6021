// What the plug-in plays, as a browser learns it from the library file
// without loading it: the MIME type, the file extension, the file-open text,
// the names and the version. The library carries the block below as data of
// its own (section ".kelpie_announcement"); a host finds it in the file's
// bytes with FindPluginAnnouncement and checks a content file against it with
// AnnouncementAccepts.
//
// This file and its .cpp depend only on the standard library and
// platform/text.h, so a host (the player) may compile them into itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct kpPluginAnnouncement {
  uint16_t language = 0;   // 0x0409
  uint16_t code_page = 0;  // 1252
  std::string mime_type;        // "MIMEType"
  std::string file_extents;     // "FileExtents"
  std::string file_open_name;   // "FileOpenName"
  std::string file_description; // "FileDescription"
  std::string internal_name;    // "InternalName"
  std::string file_version;     // "FileVersion", as text ("1, 0, 0, 1")
  std::string product_version;  // "ProductVersion"
  std::array<uint16_t, 4> version{};  // the file version as numbers (1, 0, 0, 1)

  friend bool operator==(const kpPluginAnnouncement&, const kpPluginAnnouncement&) = default;
};

// The block as the library stores it: the first line is
// kAnnouncementBeginLine, then one "Key=Value" line each ("Translation" holds
// the language and the code page as four hex digits each, "Version" the four
// numbers separated by dots), then kAnnouncementEndLine; lines end with LF.
inline constexpr std::string_view kAnnouncementBeginLine = "[kelpie plug-in announcement]";
inline constexpr std::string_view kAnnouncementEndLine = "[end of kelpie plug-in announcement]";

// The block this library carries, word for word.
std::string_view StoredAnnouncementBlock();
// This library's announcement (read from the stored block).
const kpPluginAnnouncement& PluginAnnouncement();

// Reads a block that starts at the beginning of `text`; nothing when it is not
// a complete block with every key.
std::optional<kpPluginAnnouncement> ParseAnnouncementBlock(std::string_view text);
// The first complete block anywhere in a file's bytes (a library file).
std::optional<kpPluginAnnouncement> FindPluginAnnouncement(std::string_view file_bytes);

// The extensions of "FileExtents" (separated by '|' or ','), without dots.
std::vector<std::string> AnnouncedExtensions(const kpPluginAnnouncement& announcement);
// True when the file name's extension is one of the announced ones, letter
// case ignored ("game.KPZ" fits "kpz"; "kpz" and "game.kpz.txt" do not).
bool AnnouncementAccepts(const kpPluginAnnouncement& announcement, std::string_view file_name);
