/*
 * Spawns a program with its standard streams tied to files or pipes, then tracks that process
 * until it has been reaped. The constructor does all the set-up and leaves either a pid or an
 * error text. Wait stores the result in status_ once waitpid has reaped the child; Signal and the
 * destructor check it first, because the system may by then have given the pid to another process.
 * The pipe ends have their own lifetime: a child that reads its piped stdin to the end needs
 * CloseStdin before Wait, or it runs into the limit.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "platform/files.h"

extern char** environ;

namespace kptest {

std::vector<std::string> ChildEnvironment(const std::vector<std::string>& entries) {
  std::vector<std::string> env;
  auto set = [&env](const std::string& entry) {
    // The "=" stays in the prefix, so that an entry for A= replaces A= and leaves AB= alone.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&name](const std::string& e) { return e.rfind(name, 0) == 0; });
    env.push_back(entry);
  };
  for (char** e = environ; *e != nullptr; ++e) set(*e);
  for (const std::string& entry : entries) set(entry);
  return env;
}

std::string DescribeWaitStatus(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& work,
                           const ChildOptions& options) {
  const std::string name = program.substr(program.find_last_of('/') + 1);
  out_path_ = platform::JoinPath(work, name + ".stdout");
  err_path_ = platform::JoinPath(work, name + ".stderr");

  std::vector<std::string> argv_text = {program};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of argv_text, which must not change or go away before
  // posix_spawn returns.
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_text = ChildEnvironment(options.environment);
  std::vector<char*> envp;
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);

  int in_pipe[2] = {-1, -1};
  int out_pipe[2] = {-1, -1};
  // O_CLOEXEC keeps the test's ends out of the child; a child holding the write end of its own
  // stdin would never see end of input. The copies made by dup2 stay open across the exec.
  if (options.stdin_pipe && pipe2(in_pipe, O_CLOEXEC) != 0) in_pipe[0] = in_pipe[1] = -1;
  if (options.stdout_pipe && pipe2(out_pipe, O_CLOEXEC) != 0) out_pipe[0] = out_pipe[1] = -1;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (in_pipe[0] >= 0) {
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, options.stdin_path.value_or("/dev/null").c_str(), O_RDONLY, 0);
  }
  if (out_pipe[1] >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The child starts with every signal at its default action.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends, since as long as it held the write end of stdout, a read
  // would not report end of file after the child's exit.
  if (in_pipe[0] >= 0) close(in_pipe[0]);
  if (out_pipe[1] >= 0) close(out_pipe[1]);
  stdin_fd_ = in_pipe[1];
  stdout_fd_ = out_pipe[0];
  if (spawned != 0) {
    pid_ = -1;
    start_error_ = std::string("cannot start ") + program + ": " + std::strerror(spawned);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  CloseStdin();
  CloseStdout();
}

void ChildProcess::Signal(int number) const {
  if (pid_ > 0 && !status_) kill(pid_, number);
}

// Asks every 10 ms, and at least once even with a limit of 0. After a timeout the killed child is
// reaped and its status kept, so this call gives nothing but a later one returns that status.
std::optional<int> ChildProcess::Wait(int limit_ms) {
  if (status_ || pid_ <= 0) return status_;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (true) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = status;
      return status_;
    }
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  status_ = status;
  return std::nullopt;
}

void ChildProcess::CloseStdin() {
  if (stdin_fd_ >= 0) close(stdin_fd_);
  stdin_fd_ = -1;
}

void ChildProcess::CloseStdout() {
  if (stdout_fd_ >= 0) close(stdout_fd_);
  stdout_fd_ = -1;
}

// Reads one byte at a time so that nothing after the line feed is taken from the pipe. The line
// feed is part of the result; on the limit or end of file the text so far is returned without it.
std::string ChildProcess::ReadStdoutLine(int limit_ms) {
  std::string line;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (stdout_fd_ >= 0 && (line.empty() || line.back() != '\n')) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{stdout_fd_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    if (read(stdout_fd_, &c, 1) != 1) break;
    line += c;
  }
  return line;
}

std::string ChildProcess::Stdout() const { return platform::ReadWholeFile(out_path_).value_or(""); }
std::string ChildProcess::Stderr() const { return platform::ReadWholeFile(err_path_).value_or(""); }

}  // namespace kptest
