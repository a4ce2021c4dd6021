/*
 * Turns a stop signal into state that a main loop can poll or watch. The handler records the first
 * signal's number and writes a byte to a pipe, whose read end then wakes the loop. EndByStopSignal
 * uses the recorded number later to end the process.
 */
#include "apps/kelpie/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace kelpie {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};

void OnStopSignal(int number) {
  // The first signal wins: SIGTERM after SIGINT still ends the process as SIGINT.
  if (g_signal == 0) g_signal = number;
  if (g_pipe[1] >= 0) {
    const char byte = 1;
    // Nothing to do when the pipe is full: it is readable already.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
  }
}

}  // namespace

void InstallStopSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (pipe(g_pipe) == 0) {
    for (int fd : g_pipe) {
      fcntl(fd, F_SETFD, FD_CLOEXEC);
      // Non-blocking, so that a full pipe can't hang the handler inside write.
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
  } else {
    g_pipe[0] = g_pipe[1] = -1;
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read of stdin returns
  for (int number : kStopSignals) sigaction(number, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

int StopSignal() { return g_signal; }

int StopSignalDescriptor() { return g_pipe[0]; }

void EndByStopSignal() {
  const int number = g_signal;
  if (number == 0) return;
  if (number == SIGQUIT) std::_Exit(128 + number);
  // The default action must be back before raise, or the handler would run and return. The exit
  // below is the fallback: SIGTERM (15) gives 143.
  std::signal(number, SIG_DFL);
  std::raise(number);
  std::_Exit(128 + number);
}

}  // namespace kelpie
