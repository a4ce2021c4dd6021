/*
 * Stores the plug-in's announcement as a text block and reads such blocks back, from this library
 * or from another file's bytes. FindPluginAnnouncement looks for the begin line and hands each
 * candidate to ParseAnnouncementBlock, which gives a filled kpPluginAnnouncement or nothing.
 * PluginAnnouncement sends the stored block through the same parser, so the text is the single
 * source of the values. AnnouncementAccepts then compares a file name with the extensions split
 * out by AnnouncedExtensions.
 */
#include "host/plugin_announcement.h"

#include <charconv>
#include <map>

#include "platform/text.h"

namespace {

// Kept in a section of its own so that it is easy to find in the file; never
// removed by the linker even though nothing refers to it by name.
__attribute__((used, section(".kelpie_announcement"))) const char kStoredBlock[] =
    "[kelpie plug-in announcement]\n"
    "Translation=0409 04E4\n"
    "MIMEType=application/x-zip\n"
    "FileExtents=kpz\n"
    "FileOpenName=Kelpie Plug-In File (*.kpz)\n"
    "FileDescription=npkp32\n"
    "InternalName=npkp32\n"
    "FileVersion=1, 0, 0, 1\n"
    "ProductVersion=1, 0, 0, 1\n"
    "Version=1.0.0.1\n"
    "[end of kelpie plug-in announcement]\n";

// from_chars stops quietly at the first character that is no hex digit, so the end is compared
// too: "04E4" gives 1252, while "04G4" fails.
bool ParseHex16(std::string_view text, uint16_t* value) {
  if (text.size() != 4) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value, 16);
  return error == std::errc() && end == text.data() + text.size();
}

bool ParseVersion(std::string_view text, std::array<uint16_t, 4>* version) {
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

}  // namespace

// The size is reduced by one to leave out the literal's closing zero byte.
std::string_view StoredAnnouncementBlock() { return std::string_view(kStoredBlock, sizeof(kStoredBlock) - 1); }

const kpPluginAnnouncement& PluginAnnouncement() {
  // Parsed once, on the first call. value() throws if the stored block does not parse, so an edit
  // of the block must keep every key and both number formats.
  static const kpPluginAnnouncement announcement = ParseAnnouncementBlock(StoredAnnouncementBlock()).value();
  return announcement;
}

std::optional<kpPluginAnnouncement> ParseAnnouncementBlock(std::string_view text) {
  auto next_line = [&text](std::string_view* line) {
    // A line counts only when its LF is there, so the end line needs one as well.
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
    // Splits at the first '=', so a value may hold further ones or be empty. A repeated key keeps
    // its last value.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    values[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
  }
  if (!ended) return std::nullopt;
  static constexpr std::string_view kKeys[] = {"Translation", "MIMEType",     "FileExtents",
                                               "FileOpenName", "FileDescription", "InternalName",
                                               "FileVersion",  "ProductVersion",  "Version"};
  // Only presence is tested; keys outside this list are ignored.
  for (std::string_view key : kKeys) {
    if (values.find(key) == values.end()) return std::nullopt;
  }
  kpPluginAnnouncement announcement;
  const std::string& translation = values["Translation"];
  // The length is tested first, which keeps the index and both substr calls in range. "0409 04E4"
  // has 9 characters with the space at index 4.
  if (translation.size() != 9 || translation[4] != ' ' ||
      !ParseHex16(std::string_view(translation).substr(0, 4), &announcement.language) ||
      !ParseHex16(std::string_view(translation).substr(5, 4), &announcement.code_page)) {
    return std::nullopt;
  }
  if (!ParseVersion(values["Version"], &announcement.version)) return std::nullopt;
  announcement.mime_type = values["MIMEType"];
  announcement.file_extents = values["FileExtents"];
  announcement.file_open_name = values["FileOpenName"];
  announcement.file_description = values["FileDescription"];
  announcement.internal_name = values["InternalName"];
  announcement.file_version = values["FileVersion"];
  announcement.product_version = values["ProductVersion"];
  return announcement;
}

std::optional<kpPluginAnnouncement> FindPluginAnnouncement(std::string_view file_bytes) {
  // The begin line may also stand elsewhere in a file (a reader compiled into
  // it holds the text); only a complete block counts.
  size_t at = 0;
  while ((at = file_bytes.find(kAnnouncementBeginLine, at)) != std::string_view::npos) {
    if (auto announcement = ParseAnnouncementBlock(file_bytes.substr(at))) return announcement;
    // Steps past this match only, so a later begin line is still found.
    ++at;
  }
  return std::nullopt;
}

std::vector<std::string> AnnouncedExtensions(const kpPluginAnnouncement& announcement) {
  std::vector<std::string> extensions;
  std::string_view rest = announcement.file_extents;
  while (!rest.empty()) {
    // "kpz| .zip" gives "kpz" and "zip"; parts left empty after trimming are dropped.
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

bool AnnouncementAccepts(const kpPluginAnnouncement& announcement, std::string_view file_name) {
  const size_t slash = file_name.find_last_of('/');
  const std::string_view base = slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  // A name such as ".kpz" counts as having no extension. The folder is cut off before this, so a
  // dot in "dir.kpz/game" does not count either.
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view extension = base.substr(dot + 1);
  for (const std::string& announced : AnnouncedExtensions(announcement)) {
    if (platform::EqualsNoCase(extension, announced)) return true;
  }
  return false;
}
