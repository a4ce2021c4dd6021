/*
 * Turns the command line into PlayerOptions or a single error text, and holds the usage text and
 * the default content name. ParseOptions walks the arguments once, sorting them into options and
 * files, and stops at the first fault. Checks that concern the files wait until the walk is over,
 * because options may stand before or after the file. Checks on how options combine, such as
 * --input without --headless, are left to the caller.
 */
#include "apps/kelpie/options.h"

#include <charconv>
#include <string_view>

#include "platform/text.h"

namespace kelpie {
namespace {

// A whole decimal integer in [low, high]: an optional minus sign and digits,
// nothing else.
std::optional<int64_t> ParseInteger(std::string_view text, int64_t low, int64_t high) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Three ways to fail: no number or one beyond 64 bits, characters left over as in "12x", and a
  // value outside the range. Both bounds are allowed.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// "A,B" (toolbar) or "AxB" (size): two integers around a separator.
bool ParsePair(std::string_view text, std::string_view separators, int64_t low, int64_t high, int64_t* a,
               int64_t* b) {
  // Splits at the first character that is in separators, so with "xX" both "800x600" and "800X600"
  // give 800 and 600. A second separator stays in the second part and fails there as no integer.
  const size_t at = text.find_first_of(separators);
  if (at == std::string_view::npos) return false;
  // Nothing is trimmed, so "720, 0" is refused, unlike a point in the input script. Both outputs
  // are written only when both halves are good.
  const auto first = ParseInteger(text.substr(0, at), low, high);
  const auto second = ParseInteger(text.substr(at + 1), low, high);
  if (!first || !second) return false;
  *a = *first;
  *b = *second;
  return true;
}

bool EndsWithPng(std::string_view name) {
  constexpr std::string_view kPng = ".png";
  // The name must be longer than the ending, so ".png" alone is refused; letter case doesn't
  // matter, and "a.PNG" passes.
  return name.size() > kPng.size() && platform::EqualsNoCase(name.substr(name.size() - kPng.size()), kPng);
}

}  // namespace

// An option given twice keeps its last value. The result has options set on success and is without
// them after a refusal, which is what the caller tests.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  PlayerOptions options;
  std::vector<std::string> files;
  bool options_ended = false;
  // Captures result by reference but returns a copy, so each use has to be returned at once to end
  // the parsing.
  auto refuse = [&result](std::string error) {
    result.options.reset();
    result.error = std::move(error);
    return result;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" count as files, and the test for empty has to come before
    // arg[0] is read. After "--" even "--help" is a file name.
    if (options_ended || arg.empty() || arg[0] != '-' || arg == "-") {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // "--option=value" or "--option value".
    std::string name = arg;
    std::optional<std::string> inline_value;
    // Only the long form may carry a value after '=', so "-h=1" ends up as an unknown option. The
    // first '=' splits: "--name=a=b" gives the value "a=b".
    if (const size_t equals = arg.find('='); equals != std::string::npos && arg.rfind("--", 0) == 0) {
      name = arg.substr(0, equals);
      inline_value = arg.substr(equals + 1);
    }
    // Returns false if a value was attached, so "--headless=no" is refused instead of turning
    // headless play on.
    auto flag = [&](bool* target) -> bool {
      if (inline_value) return false;
      *target = true;
      return true;
    };
    // Call it once per option: without an attached value it moves i on, so that the loop doesn't
    // read the value as an argument of its own.
    auto value = [&]() -> std::optional<std::string> {
      if (inline_value) return inline_value;
      if (i + 1 >= args.size()) return std::nullopt;
      // The next argument is taken whatever it looks like. That lets "--toolbar -5,10" work, and
      // also makes "--name --headless" set the name to "--headless".
      return args[++i];
    };

    if (name == "--help" || name == "-h") {
      if (!flag(&options.help)) return refuse(name + " takes no value");
    } else if (name == "--version") {
      if (!flag(&options.version)) return refuse("--version takes no value");
    } else if (name == "--headless") {
      if (!flag(&options.headless)) return refuse("--headless takes no value");
    } else if (name == "--input" || name == "--transcript" || name == "--screenshot" || name == "--name") {
      const auto text = value();
      if (!text) return refuse(name + " needs a value");
      // Catches "--name=" as well as an empty argument after the option.
      if (text->empty()) return refuse(name + " needs a value that is not empty");
      if (name == "--input") options.input = *text;
      if (name == "--transcript") options.transcript = *text;
      if (name == "--screenshot") {
        // The screenshot is always a PNG: a name that says otherwise is a mistake.
        if (!EndsWithPng(*text)) {
          return refuse("--screenshot writes a PNG file: its name must end in .png, not \"" + *text + "\"");
        }
        options.screenshot = *text;
      }
      if (name == "--name") options.name = *text;
    } else if (name == "--ticks") {
      const auto text = value();
      if (!text) return refuse("--ticks needs a number of ticks");
      // 0 is a valid limit and differs from giving none, so options.ticks has to be tested for
      // presence, not for being nonzero.
      const auto ticks = ParseInteger(*text, 0, INT32_MAX);
      if (!ticks) return refuse("--ticks needs a whole number from 0 to 2147483647, not \"" + *text + "\"");
      options.ticks = *ticks;
    } else if (name == "--toolbar") {
      const auto text = value();
      if (!text) return refuse("--toolbar needs a position X,Y");
      int64_t x = 0;
      int64_t y = 0;
      // Negative positions are allowed, over the full 32-bit range, so the casts below lose
      // nothing.
      if (!ParsePair(*text, ",", INT32_MIN, INT32_MAX, &x, &y)) {
        return refuse("--toolbar needs a position X,Y of two whole numbers, not \"" + *text + "\"");
      }
      options.toolbar_x = static_cast<int32_t>(x);
      options.toolbar_y = static_cast<int32_t>(y);
    } else if (name == "--size") {
      const auto text = value();
      if (!text) return refuse("--size needs a size WxH");
      int64_t width = 0;
      int64_t height = 0;
      // Each side must be at least 1, and kMaxWindowSide bounds it above; the message below quotes
      // the same constant, so the two stay in step.
      if (!ParsePair(*text, "xX", 1, kMaxWindowSide, &width, &height)) {
        return refuse("--size needs a size WxH of two whole numbers from 1 to " + std::to_string(kMaxWindowSide) +
                      ", not \"" + *text + "\"");
      }
      options.width = static_cast<int32_t>(width);
      options.height = static_cast<int32_t>(height);
    } else {
      return refuse("unknown option " + name);
    }
  }

  // Neither needs a content file, so they return before the file checks, with content left empty.
  // The whole line has been parsed by then, so "--help --bogus" is still refused.
  if (options.help || options.version) {
    result.options = options;
    return result;
  }
  if (files.empty()) return refuse("no content file given (kelpie [options] FILE.kpz)");
  if (files.size() > 1) return refuse("one content file only, not " + std::to_string(files.size()));
  options.content = files.front();
  result.options = options;
  return result;
}

// The defaults, key names and exit statuses in this text are plain literals: a change to the
// options, the script's events or the key table has to be repeated here by hand.
std::string UsageText() {
  return "Usage: kelpie [options] FILE.kpz\n"
         "Plays a packed Kelpie program the way a browser plays it: loads the\n"
         "plug-in libnpkp32.so (from the library folder beside this program's bin/,\n"
         "else from $KP_LIBRARY), gives it a window and hands it the content.\n"
         "\n"
         "Without --headless the program plays in a desktop window (GTK 3), titled\n"
         "with its name, in real time: clicks, keys and typed lines as a user gives\n"
         "them, sounds through SDL (silent without an audio device), message boxes\n"
         "and the run-time error window as real dialogs and windows. The\n"
         "conversation text also goes to stdout, and a run-time error's details to\n"
         "stderr. Closing the window ends the run, as a browser closes the page. It\n"
         "needs a display (DISPLAY or WAYLAND_DISPLAY).\n"
         "\n"
         "Options:\n"
         "  --headless           run on the headless window system in a terminal, on a\n"
         "                       virtual clock (a tick is 10 ms; the date and time start at\n"
         "                       2000-01-01 12:00:00, so the same input gives the same run):\n"
         "                       conversation text goes to stdout as it appears, and when\n"
         "                       the program waits for a line, one is read from stdin and\n"
         "                       typed into the input line with Enter. Message boxes and the\n"
         "                       run-time error window (with the error's details) go to\n"
         "                       stderr.\n"
         "  --input FILE         (with --headless) replay a script of input events,\n"
         "                       one a line:\n"
         "                         TICK click X,Y          TICK right-click X,Y\n"
         "                         TICK ctrl-click X,Y     TICK ctrl-right-click X,Y\n"
         "                         TICK key NAME           TICK type TEXT\n"
         "                         TICK play | stop | ok\n"
         "                       TICK counts ticks from the start (events in order); X,Y is a\n"
         "                       point of the playground window, and a click there reaches\n"
         "                       what a mouse click would (a window over the playground takes\n"
         "                       it); key presses NAME where the focus is (the playground\n"
         "                       window, or the input line after type and while the program\n"
         "                       waits for a line); NAME is [shift-][ctrl-] and a key: A-Z,\n"
         "                       0-9, F1-F12, return, escape, space, tab, backspace, delete,\n"
         "                       home, end, left arrow, up arrow, right arrow, down arrow;\n"
         "                       type types TEXT (all after one blank) into the input line;\n"
         "                       play, stop and ok click those buttons at their middle;\n"
         "                       # starts a comment.\n"
         "  --ticks N            (with --headless) end after N ticks\n"
         "  --transcript FILE    write the conversation window's whole text at exit\n"
         "  --screenshot FILE    write the playground window's pixels at exit; FILE must\n"
         "                       end in .png\n"
         "  --name NAME          the embed's \"name\" (default: the file's base name):\n"
         "                       the program file in the archive must be NAME.kpp\n"
         "  --toolbar X,Y        where the Play and Stop buttons stand (default 720,0)\n"
         "  --size WxH           the window's client size (default 800x600)\n"
         "  --version            show the player's version and the plug-in's\n"
         "  --help               show this text\n"
         "\n"
         "Headless, the player ends when the run has stopped and the script has no\n"
         "event left, when every process has finished and the script has no event\n"
         "left, when the program waits for a line that neither stdin nor the script\n"
         "can give, or after --ticks; in the last two cases it says so in a line on\n"
         "stderr. In a window it ends when the window is closed. In both modes\n"
         "SIGINT, SIGTERM, SIGHUP and SIGQUIT end the run, and so does a stdout that\n"
         "can't be written any more (its reader has gone); the content's temporary\n"
         "folder is removed in every case. Exit status: 0 after a normal end, 2 after\n"
         "a run-time error, 1 for bad usage, content that can't be played, no display\n"
         "for the window, or an output that can't be written; after a signal the\n"
         "player ends by that signal (SIGQUIT: status 131).\n";
}

// Gives the file's name without folder and last ending: "games/maze.v2.kpz" becomes "maze.v2". A
// path that ends in a slash gives an empty name.
std::string DefaultContentName(const std::string& content_path) {
  // The folder goes first, so that a dot in it can't be taken for the ending: "v1.2/maze" gives
  // "maze".
  const size_t slash = content_path.find_last_of('/');
  std::string base = slash == std::string::npos ? content_path : content_path.substr(slash + 1);
  const size_t dot = base.find_last_of('.');
  // A dot at the very start is part of the name, so ".kpz" stays as it is instead of becoming
  // empty.
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return base;
}

}  // namespace kelpie
