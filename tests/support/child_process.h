// A program started as a child process for a test, without waiting for it:
// its arguments, its environment (the test's own plus changes), stdin from a
// file or from a pipe the test holds open, stdout to a file or a pipe the
// test reads, stderr to a file. The test may signal it and wait for its end
// (with a limit, after which it is killed).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kptest {

struct ChildOptions {
  // "NAME=value" entries that replace the parent's of that name.
  std::vector<std::string> environment;
  // stdin: this file (default /dev/null), or a pipe held open by the test.
  std::optional<std::string> stdin_path;
  bool stdin_pipe = false;
  // stdout to a pipe the test reads (ReadStdout) instead of a file.
  bool stdout_pipe = false;
};

class ChildProcess {
 public:
  // Starts the program; stdout and stderr go to `work`/NAME.stdout and
  // .stderr (NAME: the program's file name).
  ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& work,
               const ChildOptions& options = {});
  // Kills the child if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  const std::string& StartError() const { return start_error_; }
  void Signal(int number) const;
  // The wait status once the child has ended within the limit; nothing when
  // it has not (it is killed then).
  std::optional<int> Wait(int limit_ms);
  // Closes the test's ends of the pipes.
  void CloseStdin();
  void CloseStdout();
  // Reads what the child has written to its stdout pipe, up to a line feed
  // or the limit.
  std::string ReadStdoutLine(int limit_ms);

  std::string Stdout() const;  // the stdout file
  std::string Stderr() const;

 private:
  pid_t pid_ = -1;
  std::string start_error_;
  std::string out_path_;
  std::string err_path_;
  int stdin_fd_ = -1;
  int stdout_fd_ = -1;
  std::optional<int> status_;
};

// The environment for a child: the parent's, then the entries ("NAME=value"),
// each replacing an earlier one of its name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& entries);

// A description of a wait status: "exit 0", "signal 15".
std::string DescribeWaitStatus(int status);

}  // namespace kptest
