/*
 * Turns the built-in catalogue into Markdown and splices such text into a guide.
 * CommandListMarkdown builds one string, to which AppendGroups and then AppendCommands add, with
 * Plain and Code converting and escaping the catalogue texts on the way. WithCommandList relies on
 * CommandListSection to find the old text between the marker lines and keeps the rest of the guide
 * byte for byte.
 */
#include "tools/command_list/command_list.h"

#include <string>

#include "platform/text.h"
#include "translator/builtin_catalogue.h"

namespace kelpie {
namespace {

// Catalogue text as Markdown text: UTF-8, with the characters that Markdown
// would read as markup escaped.
std::string Plain(std::string_view text) {
  std::string out;
  for (const char c : platform::Utf8From1252(text)) {
    // The bytes of a multi-byte UTF-8 character all lie above 0x7F, so none matches this ASCII set
    // and no character is split.
    if (std::string_view("\\`*_[]<>|#").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// Catalogue text as a code span (a table cell's bar escaped).
std::string Code(std::string_view text) {
  const std::string utf8 = platform::Utf8From1252(text);
  std::string body;
  for (const char c : utf8) {
    if (c == '|') body += '\\';
    body += c;
  }
  const bool has_tick = utf8.find('`') != std::string::npos;
  // A fence of two backticks lets the text hold a single one; the inner spaces keep a tick at
  // either end of the text apart from the fence.
  return has_tick ? "`` " + body + " ``" : "`" + body + "`";
}

// The example as a task file's content line: the command's number in place of
// its name ("ADD NUMBER 37" is "1 37"); nothing when the example does not
// begin with the name.
std::optional<std::string> TaskFileLine(const kpBuiltinCommand& command) {
  const std::string_view example = command.example;
  const std::string_view name = command.name;
  if (example.substr(0, name.size()) != name) return std::nullopt;
  const std::string_view rest = example.substr(name.size());
  // The name must end at a space or at the example's end, or "ADD NUMBERS 3" would pass for "ADD
  // NUMBER". The space stays in rest and follows the number.
  if (!rest.empty() && rest.front() != ' ') return std::nullopt;
  return std::to_string(command.id) + std::string(rest);
}

bool IsSeparator(const kpBuiltinCategory& category) {
  return std::string_view(category.name).find_first_not_of('_') == std::string_view::npos;
}

void AppendGroups(std::string& out) {
  const auto categories = BuiltinCategories();
  const auto commands = BuiltinCommands();
  out += "### The commands in groups\n\n";
  bool any_in_run = false;
  // Commands refer to categories by position in the full table, so the index must also count the
  // separators and sub-categories that are skipped.
  for (size_t index = 0; index < categories.size(); ++index) {
    const kpBuiltinCategory& category = categories[index];
    if (category.sub_category) continue;
    if (IsSeparator(category)) {
      if (any_in_run) out += "\n";
      any_in_run = false;
      continue;
    }
    out += "- **" + Plain(category.name) + "**:";
    const char* separator = " ";
    for (const kpBuiltinCommand& command : commands) {
      for (const int8_t listed : command.categories) {
        if (listed < 0) break;
        if (static_cast<size_t>(listed) != index) continue;
        out += separator + std::to_string(command.id) + " " + Code(command.name);
        separator = ", ";
      }
    }
    out += "\n";
    any_in_run = true;
  }
  if (any_in_run) out += "\n";
}

void AppendCommands(std::string& out) {
  out += "### Every command by number\n\n";
  // Scanning the table for each id gives number order whatever order the table has; an id without
  // a record adds nothing.
  for (int32_t id = 0; id <= kBuiltinHighestCommandID; ++id) {
    for (const kpBuiltinCommand& command : BuiltinCommands()) {
      if (command.id != id) continue;
      out += "**" + std::to_string(id) + " " + Code(command.name) + "**: " + Plain(command.what_it_does) + "  \n";
      out += "AC: " + Plain(command.ac_is) + "; needs: " + Code(command.data_it_needs) + "; example: " +
             Code(command.example);
      if (const auto line = TaskFileLine(command)) out += ", in a task file " + Code(*line);
      out += "\n\n";
    }
  }
}

// Where the line that holds exactly `marker` starts, from `from` on.
size_t FindMarkerLine(std::string_view text, std::string_view marker, size_t from) {
  for (size_t at = text.find(marker, from); at != std::string_view::npos; at = text.find(marker, at + 1)) {
    const bool starts_line = at == 0 || text[at - 1] == '\n';
    const size_t end = at + marker.size();
    const bool ends_line = end == text.size() || text[end] == '\n';
    if (starts_line && ends_line) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string CommandListMarkdown() {
  std::string out;
  AppendGroups(out);
  AppendCommands(out);
  return out;
}

std::optional<std::string> CommandListSection(std::string_view guide) {
  const size_t begin = FindMarkerLine(guide, kCommandListBegin, 0);
  if (begin == std::string_view::npos) return std::nullopt;
  // The 1 steps over the newline after the marker. When the guide ends right at the marker, body
  // is one past its size, and the next check returns before substr could throw.
  const size_t body = begin + kCommandListBegin.size() + 1;
  if (body > guide.size()) return std::nullopt;
  const size_t end = FindMarkerLine(guide, kCommandListEnd, body);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(guide.substr(body, end - body));
}

std::optional<std::string> WithCommandList(std::string_view guide, std::string_view list) {
  const std::optional<std::string> old = CommandListSection(guide);
  if (!old) return std::nullopt;
  const size_t body = FindMarkerLine(guide, kCommandListBegin, 0) + kCommandListBegin.size() + 1;
  std::string text(guide.substr(0, body));
  // The list has to end with a newline, as CommandListMarkdown's does, or the end marker would no
  // longer start a line and the next update would not find it.
  text += list;
  text += guide.substr(body + old->size());
  return text;
}

}  // namespace kelpie
