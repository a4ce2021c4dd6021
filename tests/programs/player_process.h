// Runs the built player (kelpie), or another program, as a child process for
// the tests of this folder: arguments, stdin from a file, stdout and stderr
// caught, the exit status. The child gets a private temporary path (TMPDIR), so that content
// folders of tests running at once never meet, and the library the build made.
#pragma once

#include <sys/wait.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/child_process.h"

namespace kptest {

struct PlayerRun {
  int status = -1;  // the exit status; -1 when the player did not end normally
  std::string out;
  std::string err;
};

inline std::string PlayerPath() { return KP_TEST_PLAYER; }

// The environment changes for a child of a test: `work`/tmp as its private
// TMPDIR, the library the build made, then the extra entries ("NAME=value").
inline std::vector<std::string> PlayerEnvironment(const std::string& work,
                                                  const std::vector<std::string>& extra_environment = {}) {
  const std::string tmp = platform::JoinPath(work, "tmp");
  platform::MakePrivateFolder(work, "tmp");
  std::vector<std::string> entries = {"TMPDIR=" + tmp, std::string("KP_LIBRARY=") + KP_TEST_LIBRARY};
  entries.insert(entries.end(), extra_environment.begin(), extra_environment.end());
  return entries;
}

// Runs a program (the player, or a tool a test needs) to its end. `work` is a
// folder of the test's own: the caught output is kept there and `work`/tmp
// becomes the child's TMPDIR.
inline PlayerRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& work, const std::optional<std::string>& stdin_path = std::nullopt,
                            const std::vector<std::string>& extra_environment = {}) {
  ChildOptions options;
  options.environment = PlayerEnvironment(work, extra_environment);
  options.stdin_path = stdin_path;
  ChildProcess child(program, args, work, options);
  PlayerRun run;
  if (!child.Started()) {
    run.err = child.StartError();
    return run;
  }
  // The test's own time limit (ctest's) ends a child that hangs.
  const std::optional<int> wait_status = child.Wait(INT_MAX);
  if (wait_status && WIFEXITED(*wait_status)) run.status = WEXITSTATUS(*wait_status);
  run.out = child.Stdout();
  run.err = child.Stderr();
  return run;
}

// The player: the built one unless another (a copy, an installed one) is named.
inline PlayerRun RunPlayer(const std::vector<std::string>& args, const std::string& work,
                           const std::optional<std::string>& stdin_path = std::nullopt,
                           const std::vector<std::string>& extra_environment = {},
                           const std::string& player = PlayerPath()) {
  return RunProgram(player, args, work, stdin_path, extra_environment);
}

}  // namespace kptest
