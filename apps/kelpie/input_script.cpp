/*
 * Turns the text of an input script into a list of events, one line at a time. Each line is cut
 * from the front into tick, verb and argument, and the verb decides how the argument is read. The
 * first bad line empties the list and returns its number with the reason, so a caller gets either
 * the whole script or none of it.
 */
#include "apps/kelpie/input_script.h"

#include <charconv>

#include "platform/files.h"
#include "platform/text.h"

namespace kelpie {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The next word (up to a blank) and the text after the blanks that follow it.
std::string_view NextWord(std::string_view* text) {
  size_t end = 0;
  while (end < text->size() && !IsBlank((*text)[end])) ++end;
  const std::string_view word = text->substr(0, end);
  text->remove_prefix(end);
  return word;
}

// Succeeds only if the number uses up the whole text and fits T, so "12x", "" and "+5" fail. After
// a failure the value may already have been changed.
template <typename T>
bool ParseWhole(std::string_view text, T* value) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

// "X,Y", blanks allowed around the comma.
bool ParsePoint(std::string_view text, int32_t* x, int32_t* y) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  // Negative coordinates pass, and "10 , 20" gives 10 and 20; "1,2,3" fails because "2,3" is no
  // number.
  return ParseWhole(TrimBlanks(text.substr(0, comma)), x) && ParseWhole(TrimBlanks(text.substr(comma + 1)), y);
}

}  // namespace

ParsedScript ParseInputScript(std::string_view text) {
  ParsedScript script;
  int64_t last_tick = 0;
  int32_t line_number = 0;
  for (const std::string& whole_line : platform::SplitLines(text)) {
    ++line_number;
    // Leaves ok at false and returns a copy of the result, which the caller returns at once.
    auto refuse = [&](const std::string& why) {
      script.events.clear();
      script.error = "line " + std::to_string(line_number) + ": " + why;
      return script;
    };
    std::string_view rest = whole_line;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    // A '#' counts only at the start of a line; after an event it belongs to the argument.
    if (rest.empty() || rest.front() == '#') continue;

    InputEvent event;
    event.line = line_number;
    const std::string_view tick_word = NextWord(&rest);
    if (!ParseWhole(tick_word, &event.tick) || event.tick < 0) {
      return refuse("\"" + std::string(tick_word) + "\" is not a tick (a whole number from 0)");
    }
    // Equal ticks are allowed and keep their order. The player walks the list once from front to
    // back, so a falling tick would be delivered late.
    if (event.tick < last_tick) {
      return refuse("tick " + std::to_string(event.tick) + " comes before the tick " + std::to_string(last_tick) +
                    " of an earlier line");
    }
    last_tick = event.tick;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    const std::string_view verb = NextWord(&rest);
    const std::string_view argument = TrimBlanks(rest);

    if (verb == "click" || verb == "ctrl-click" || verb == "right-click" || verb == "ctrl-right-click") {
      event.kind = InputEvent::Kind::kClick;
      // Both tests apply to "ctrl-right-click", which sets ctrl and right; plain "click" sets
      // neither.
      event.ctrl = verb.rfind("ctrl-", 0) == 0;
      event.right = verb.find("right-") != std::string_view::npos;
      if (!ParsePoint(argument, &event.x, &event.y)) {
        return refuse(std::string(verb) + " needs a point X,Y, not \"" + std::string(argument) + "\"");
      }
    } else if (verb == "key") {
      event.kind = InputEvent::Kind::kKey;
      const auto key = ParseKeyName(argument);
      if (!key) return refuse("\"" + std::string(argument) + "\" is not a key name");
      event.key = *key;
    } else if (verb == "type") {
      event.kind = InputEvent::Kind::kType;
      // Everything after the one blank behind the word, blanks included.
      if (!rest.empty()) rest.remove_prefix(1);
      if (rest.empty()) return refuse("type needs a text");
      event.text = platform::Cp1252FromUtf8(rest);
    } else if (verb == "play" || verb == "stop" || verb == "ok") {
      event.kind = verb == "play" ? InputEvent::Kind::kPlay
                                  : (verb == "stop" ? InputEvent::Kind::kStop : InputEvent::Kind::kOk);
      if (!argument.empty()) return refuse(std::string(verb) + " takes nothing after it");
    } else if (verb.empty()) {
      return refuse("a tick without an event");
    } else {
      return refuse("unknown event \"" + std::string(verb) + "\"");
    }
    script.events.push_back(std::move(event));
  }
  script.ok = true;
  return script;
}

}  // namespace kelpie
