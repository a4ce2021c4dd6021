// kelpie: the player. Plays a packed Kelpie program (.kpz) with the plug-in
// libnpkp32.so, as a browser does. See options.cpp (UsageText) for the options.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/kelpie/headless_session.h"
#include "apps/kelpie/input_script.h"
#include "apps/kelpie/options.h"
#include "apps/kelpie/path_checks.h"
#include "apps/kelpie/plugin_library.h"
#include "apps/kelpie/stop_signals.h"
#include "platform/files.h"
#if KP_HAVE_DESKTOP
#include "apps/kelpie/window_session.h"
#endif

namespace {

// Only prints and returns the status; ending the program is left to the caller's return.
int Fail(const std::string& text) {
  std::fprintf(stderr, "kelpie: %s\n", text.c_str());
  return kelpie::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  const kelpie::ParsedOptions parsed = kelpie::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "kelpie: %s\nTry kelpie --help.\n", parsed.error.c_str());
    return kelpie::kExitUsage;
  }
  const kelpie::PlayerOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(kelpie::UsageText().c_str(), stdout);
    return kelpie::kExitOk;
  }
  std::string error;
  // The player's own version is printed before the plug-in is looked for, so it appears even when
  // that search fails. Help wins when both are asked for.
  if (options.version) {
    std::printf("kelpie %s\n", kelpie::kPlayerVersion);
    const std::optional<std::string> line = kelpie::PluginVersionLine(&error);
    if (!line) return Fail(error);
    std::printf("%s\n", line->c_str());
    return kelpie::kExitOk;
  }
  if (!options.headless && (options.input || options.ticks)) {
    return Fail(std::string(options.input ? "--input" : "--ticks") + " plays on the virtual clock: it needs --headless");
  }
#if !KP_HAVE_DESKTOP
  if (!options.headless) return Fail("this player was built without the desktop window (GTK 3); play with --headless");
#endif

  // Read and checked before the plug-in is loaded, so a faulty script ends the run before any of
  // it plays.
  std::vector<kelpie::InputEvent> events;
  if (options.input) {
    const std::optional<std::string> text = platform::ReadWholeFile(*options.input);
    if (!text) return Fail("cannot read the input script " + *options.input);
    kelpie::ParsedScript script = kelpie::ParseInputScript(*text);
    if (!script.ok) return Fail(*options.input + ": " + script.error);
    events = std::move(script.events);
  }

  const std::vector<std::string> problems = kelpie::PathProblems(options);
  // The returned status is ignored here on purpose: all problems are printed first, and the next
  // line ends the run.
  for (const std::string& problem : problems) Fail(problem);
  if (!problems.empty()) return kelpie::kExitUsage;
  // Declared outside the session's block, so it outlives the session that plays with it.
  kelpie::PluginLibrary library;
  const std::optional<std::string> library_path = kelpie::FindPluginLibrary(&error);
  // Both steps report through the same error text; Open is tried only if a path was found, so the
  // text is that of the step that failed.
  if (!library_path || !library.Open(*library_path, &error)) return Fail(error);
  if (!AnnouncementAccepts(library.announcement(), options.content)) {
    return Fail(options.content + " is no content for this plug-in: it plays " +
                library.announcement().file_open_name);
  }

  // From here on the content folder exists: a signal ends the run the normal way.
  kelpie::InstallStopSignals();
  int status = kelpie::kExitOk;
  if (options.headless) {
    kelpie::HeadlessSession session(options, std::move(events), std::cin, stdout, stderr);
    status = session.Run(library);
  } else {
#if KP_HAVE_DESKTOP
    kelpie::WindowSession session(options, stdout, stderr);
    status = session.Run(library);
#endif
  }
  // The session has gone out of scope by now, so its destructor has run before the process can end
  // by a signal.
  kelpie::EndByStopSignal();
  return status;
}
