// kpbrowser: the test browser of Windows. Plays a packed Kelpie program
// (.kpz) with npkp32.dll in real windows, as a browser plays an embedded
// one; its options are those of the Linux player where they apply.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/kelpie/input_script.h"
#include "apps/kelpie/options.h"
#include "apps/kelpie/path_checks.h"
#include "apps/kelpie/plugin_library.h"
#include "apps/win32_browser/window_session.h"
#include "platform/files.h"

namespace {

constexpr const char* kUsage =
    "Usage: kpbrowser [options] FILE.kpz\n"
    "Plays FILE.kpz with the plug-in npkp32.dll (beside kpbrowser.exe, else $KP_LIBRARY)\n"
    "in windows of its own, as a browser plays an embedded program.\n"
    "Options, as the Linux player's (kelpie --help):\n"
    "  --input FILE         replay a script of input events (TICK click|ctrl-click|right-click X,Y,\n"
    "                       TICK key NAME, TICK type TEXT, TICK play|stop|ok)\n"
    "  --ticks N            end after N ticks of the playground window's timer\n"
    "  --transcript FILE    write the conversation window's whole text at exit\n"
    "  --screenshot FILE    write the playground window's pixels, as the screen shows them, at exit (PNG)\n"
    "  --name NAME          the embed's \"name\" (default: the file's base name)\n"
    "  --toolbar X,Y        where the Play and Stop buttons stand (default 720,0)\n"
    "  --size WxH           the client size of the plug-in's window (default 800x600)\n"
    "  --version            show the plug-in's version\n"
    "  --help               show this text\n"
    "Lines the program reads are taken from stdin and typed into the input line.\n"
    "Exit status: 0, 1 for bad usage or content that can't be played, 2 after a run-time error.\n";

// Returns the usage status besides printing, so that a caller can write "return Fail(...)". The
// loop over path problems ignores the result and uses it just to print.
int Fail(const std::string& text) {
  std::fprintf(stderr, "kpbrowser: %s\n", text.c_str());
  return kelpie::kExitUsage;
}

}  // namespace

// Goes from the checks that need least to those that need most: options, script, paths, the
// plug-in file, and last the session with its windows. A mistake in an early step is thus reported
// before a plug-in is opened or a window appears.
int main(int argc, char** argv) {
  // The texts written are UTF-8 bytes with LF line ends, as on Linux.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const kelpie::ParsedOptions parsed = kelpie::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  // An empty optional means bad usage, with the reason in parsed.error. After this test the
  // reference to the options holds for the rest of main.
  if (!parsed.options) {
    std::fprintf(stderr, "kpbrowser: %s\nTry kpbrowser --help.\n", parsed.error.c_str());
    return kelpie::kExitUsage;
  }
  const kelpie::PlayerOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kelpie::kExitOk;
  }
  std::string error;
  // Answered before the script, the paths and the content are looked at, so none of them can make
  // --version fail.
  if (options.version) {
    const std::optional<std::string> line = kelpie::PluginVersionLine(&error);
    if (!line) return Fail(error);
    std::printf("%s\n", line->c_str());
    return kelpie::kExitOk;
  }
  // The parser is shared with the other player and accepts --headless, so the refusal has to stand
  // here.
  if (options.headless) return Fail("the test browser plays in windows: --headless is the Linux player's");

  std::vector<kelpie::InputEvent> events;
  // Without --input the list stays empty, and the session then plays with no scripted events.
  if (options.input) {
    const std::optional<std::string> text = platform::ReadWholeFile(*options.input);
    if (!text) return Fail("cannot read the input script " + *options.input);
    kelpie::ParsedScript script = kelpie::ParseInputScript(*text);
    if (!script.ok) return Fail(*options.input + ": " + script.error);
    events = std::move(script.events);
  }
  const std::vector<std::string> problems = kelpie::PathProblems(options);
  // Each problem gets its own line before the exit, so that a user with two bad paths sees both in
  // one run.
  for (const std::string& problem : problems) Fail(problem);
  if (!problems.empty()) return kelpie::kExitUsage;

  // What the plug-in plays is read from its version resource before it is loaded.
  kelpie::PluginLibrary library;
  const std::optional<std::string> library_path = kelpie::FindPluginLibrary(&error);
  // The test stops at the first step that fails, so error holds the text of the search or of Open,
  // whichever went wrong.
  if (!library_path || !library.Open(*library_path, &error)) return Fail(error);
  if (!AnnouncementAccepts(library.announcement(), options.content)) {
    return Fail(options.content + " is no content for this plug-in: it plays " + library.announcement().file_open_name);
  }
  // Declared after the library and so destroyed before it. The session reads std::cin by reference
  // and takes the events over.
  kpbrowser::WindowSession session(options, std::move(events), std::cin, stdout, stderr);
  return session.Run(library);
}
