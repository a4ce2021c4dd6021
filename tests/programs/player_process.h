// Runs the built player (kelpie), or another program, as a child process for
// the tests of this folder: arguments, stdin from a file, stdout and stderr
// caught, the exit status. The child gets a private temporary path (TMPDIR), so that content
// folders of tests running at once never meet, and the library the build made.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

extern char** environ;

namespace kptest {

struct PlayerRun {
  int status = -1;  // the exit status; -1 when the player did not end normally
  std::string out;
  std::string err;
};

inline std::string PlayerPath() { return KP_TEST_PLAYER; }

// Runs a program (the player, or a tool a test needs). `work` is a folder of
// the test's own: the caught output is kept there and `work`/tmp becomes the
// child's TMPDIR.
inline PlayerRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::string& work, const std::optional<std::string>& stdin_path = std::nullopt,
                            const std::vector<std::string>& extra_environment = {}) {
  const std::string tmp = platform::JoinPath(work, "tmp");
  platform::MakePrivateFolder(work, "tmp");
  const std::string out_path = platform::JoinPath(work, "player.stdout");
  const std::string err_path = platform::JoinPath(work, "player.stderr");
  const std::string in_path = stdin_path.value_or("/dev/null");

  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The parent's environment, then TMPDIR and KP_LIBRARY, then the extra
  // entries ("NAME=value"); a later entry replaces an earlier one of its name.
  std::vector<std::string> env_text;
  auto set = [&env_text](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env_text, [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
    env_text.push_back(entry);
  };
  for (char** e = environ; *e != nullptr; ++e) set(*e);
  set("TMPDIR=" + tmp);
  set(std::string("KP_LIBRARY=") + KP_TEST_LIBRARY);
  for (const std::string& entry : extra_environment) set(entry);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);

  PlayerRun run;
  if (spawned != 0) {
    run.err = std::string("cannot start the player: ") + std::strerror(spawned);
    return run;
  }
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
  run.out = platform::ReadWholeFile(out_path).value_or("");
  run.err = platform::ReadWholeFile(err_path).value_or("");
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
