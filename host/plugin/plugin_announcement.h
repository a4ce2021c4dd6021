// What the plug-in plays, as a browser learns it from the library file
// without loading it: the MIME type, the file extension, the file-open text,
// the names and the version. The library carries the block below as data of
// its own (section ".kelpie_announcement"); a host finds it in the file's
// bytes with FindPluginAnnouncement and checks a content file against it with
// AnnouncementAccepts.
//
// The readers below are inline and need only the standard library and
// platform/text.h (libkpplatform.so), so a host such as the player uses them
// by including this header.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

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

// Inside the library only: the block it carries, word for word, and the
// announcement read from it.
std::string_view StoredAnnouncementBlock();
const kpPluginAnnouncement& PluginAnnouncement();

namespace kp_announcement_detail {

inline bool ParseHex16(std::string_view text, uint16_t* value) {
  if (text.size() != 4) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

inline bool ParseVersion(std::string_view text, std::array<uint16_t, 4>* version) {
  for (size_t i = 0; i < 4; ++i) {
    const size_t dot = text.find('.');
    const std::string_view part = i < 3 ? text.substr(0, dot) : text;
    if ((i < 3 && dot == std::string_view::npos) || part.empty()) return false;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), (*version)[i]);
    if (error != std::errc() || end != part.data() + part.size()) return false;
    if (i < 3) text.remove_prefix(dot + 1);
  }
  return true;
}

}  // namespace kp_announcement_detail

// Reads a block that starts at the beginning of `text`; nothing when it is not
// a complete block with every key.
inline std::optional<kpPluginAnnouncement> ParseAnnouncementBlock(std::string_view text) {
  auto next_line = [&text](std::string_view* line) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    *line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
  };
  std::string_view line;
  if (!next_line(&line) || line != kAnnouncementBeginLine) return std::nullopt;
  std::map<std::string, std::string, std::less<>> values;
  bool ended = false;
  // A block has a handful of lines; a longer run is no block of ours.
  for (int count = 0; count < 32 && next_line(&line); ++count) {
    if (line == kAnnouncementEndLine) {
      ended = true;
      break;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    values[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
  }
  if (!ended) return std::nullopt;
  static constexpr std::string_view kKeys[] = {"Translation", "MIMEType",     "FileExtents",
                                               "FileOpenName", "FileDescription", "InternalName",
                                               "FileVersion",  "ProductVersion",  "Version"};
  for (std::string_view key : kKeys) {
    if (values.find(key) == values.end()) return std::nullopt;
  }
  kpPluginAnnouncement announcement;
  const std::string& translation = values["Translation"];
  if (translation.size() != 9 || translation[4] != ' ' ||
      !kp_announcement_detail::ParseHex16(std::string_view(translation).substr(0, 4), &announcement.language) ||
      !kp_announcement_detail::ParseHex16(std::string_view(translation).substr(5, 4), &announcement.code_page)) {
    return std::nullopt;
  }
  if (!kp_announcement_detail::ParseVersion(values["Version"], &announcement.version)) return std::nullopt;
  announcement.mime_type = values["MIMEType"];
  announcement.file_extents = values["FileExtents"];
  announcement.file_open_name = values["FileOpenName"];
  announcement.file_description = values["FileDescription"];
  announcement.internal_name = values["InternalName"];
  announcement.file_version = values["FileVersion"];
  announcement.product_version = values["ProductVersion"];
  return announcement;
}

// The first complete block anywhere in a file's bytes (a library file).
inline std::optional<kpPluginAnnouncement> FindPluginAnnouncement(std::string_view file_bytes) {
  // The begin line may also stand elsewhere in a file (a reader compiled into
  // it holds the text); only a complete block counts.
  size_t at = 0;
  while ((at = file_bytes.find(kAnnouncementBeginLine, at)) != std::string_view::npos) {
    if (auto announcement = ParseAnnouncementBlock(file_bytes.substr(at))) return announcement;
    ++at;
  }
  return std::nullopt;
}

// The extensions of "FileExtents" (separated by '|' or ','), without dots.
inline std::vector<std::string> AnnouncedExtensions(const kpPluginAnnouncement& announcement) {
  std::vector<std::string> extensions;
  std::string_view rest = announcement.file_extents;
  while (!rest.empty()) {
    const size_t end = rest.find_first_of("|,");
    std::string_view part = rest.substr(0, end);
    while (!part.empty() && (part.front() == ' ' || part.front() == '.')) part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (!part.empty()) extensions.emplace_back(part);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return extensions;
}

// True when the file name's extension is one of the announced ones, letter
// case ignored ("game.KPZ" fits "kpz"; "kpz" and "game.kpz.txt" do not).
inline bool AnnouncementAccepts(const kpPluginAnnouncement& announcement, std::string_view file_name) {
  const size_t slash = file_name.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view extension = base.substr(dot + 1);
  for (const std::string& announced : AnnouncedExtensions(announcement)) {
    if (platform::EqualsNoCase(extension, announced)) return true;
  }
  return false;
}
