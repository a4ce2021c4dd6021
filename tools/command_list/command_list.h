// The command list of the guide docs/writing-programs.md, made from the
// built-in command catalogue: the catalogue's groups with the number and name
// of each command, then every command by number with its help texts and its
// line as a task file holds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelpie {

// The lines that stand around the list in the guide.
inline constexpr std::string_view kCommandListBegin =
    "<!-- BEGIN COMMAND LIST: made from the built-in catalogue by kp_command_list; do not edit -->";
inline constexpr std::string_view kCommandListEnd = "<!-- END COMMAND LIST -->";

// The list in Markdown (UTF-8), without the two marker lines.
std::string CommandListMarkdown();

// The text between the marker lines of a guide (each on a line of its own),
// or nothing when the guide lacks them.
std::optional<std::string> CommandListSection(std::string_view guide);

// The guide with the text between its marker lines replaced by `list`, or
// nothing when the guide lacks them.
std::optional<std::string> WithCommandList(std::string_view guide, std::string_view list);

}  // namespace kelpie
