/*
 * Drives a program through the run time on a virtual clock. Open loads the content and starts a
 * timer on the playground; Run turns the headless loop, whose timer messages reach OnTimer and
 * then Tick for one pass each. Tick records what the pass produced and sets stopped_, which ends
 * the loop in Run. The timer and running_ change together in StartTimer and StopRun, and Close
 * stops the run before it lets the package go.
 */
#include "tests/support/library_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "host/content/content_sink.h"
#include "host/npkp32.h"
#include "host/windows/child_window_ids.h"
#include "platform/headless/headless_windows.h"
#include "platform/timers.h"
#include "platform/windows.h"

namespace kptest {

namespace {


kpHWND ExportHandle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

}  // namespace

const char* ToString(LibraryHost::Stop stop) {
  switch (stop) {
    case LibraryHost::Stop::kEnded:
      return "ended";
    case LibraryHost::Stop::kError:
      return "error";
    case LibraryHost::Stop::kBreak:
      return "break";
    case LibraryHost::Stop::kWaitingForInput:
      return "waiting for input";
    case LibraryHost::Stop::kTimeUp:
      return "time up";
    case LibraryHost::Stop::kNotRunning:
      return "not running";
  }
  return "?";
}

void PrintTo(LibraryHost::Stop stop, std::ostream* out) { *out << ToString(stop); }

// The headless system is installed before any window is made, so that both windows belong to it.
LibraryHost::LibraryHost(int32_t playground_width, int32_t playground_height) {
  platform::headless::Install();
  host_window_ = platform::MakeTopLevelWindow(playground_width + 200, playground_height + 200, "library host");
  platform::WindowCreateParams params;
  params.style = platform::kWsChild | platform::kWsVisible;
  params.rect = platform::MakeRect(0, 0, playground_width, playground_height);
  params.parent = host_window_;
  params.id = kPlaygroundWindowId;
  params.handler = this;
  playground_ = platform::MakeWindow(params);
  EXPECT_NE(playground_, nullptr);
}

// The handler is detached before the windows are destroyed, so their destruction calls nothing on
// this object.
LibraryHost::~LibraryHost() {
  Close();
  if (playground_ != nullptr) platform::SetWindowHandler(playground_, nullptr);
  platform::headless::DestroyAllWindows();
}

// A refused archive starts no timer, but its package stays held until the next Open or Close.
bool LibraryHost::Open(const std::string& archive_path, const std::string& content_name) {
  Close();
  package_ = std::make_unique<kpContentPackage>(content_name, ExportsContentSink());
  package_->SetPlaygroundWindow(playground_);
  if (!package_->Unzip(archive_path)) return false;
  package_->Load();
  StartTimer();
  return true;
}

void LibraryHost::Restart() {
  if (package_ == nullptr || !package_->is_unpacked()) return;
  StopRun();
  rt_CleanUpPlayground();
  package_->Start();
  StartTimer();
}

void LibraryHost::Close() {
  StopRun();
  if (package_ == nullptr) return;
  rt_CleanUpPlayground();
  package_->Close();
  package_.reset();
}

// Clearing stopped_ keeps an earlier run's ending from stopping the new one at once. If the timer
// can't be had under the id asked for, running_ stays false and Run won't turn the clock.
void LibraryHost::StartTimer() {
  stopped_.reset();
  running_ = platform::SetTimer(playground_, kTimerId, 1) == kTimerId;
}

// The guard makes repeated calls harmless: when Tick has already ended the run, a later Close or
// Restart does not clean up the run time a second time.
void LibraryHost::StopRun() {
  if (!running_) return;
  platform::KillTimer(playground_, kTimerId);
  running_ = false;
  rt_CleanUpRunTime();
}

void LibraryHost::Click(int32_t x, int32_t y, bool ctrl) {
  if (running_) pw_DoClick(x, y, ctrl ? 1 : 0);
}

void LibraryHost::Key(const std::string& key_name) {
  if (running_) rt_DoKeyDown(key_name.c_str());
}

// After an end or an error running_ is false, so the stored stop is given again. A breakpoint or a
// wait for input leaves it true, so the stop is cleared and the clock goes on.
LibraryHost::Stop LibraryHost::Run(uint32_t max_ms) {
  if (!running_) return stopped_.value_or(Stop::kNotRunning);
  stopped_.reset();
  const bool done = platform::headless::RunUntil([this] { return stopped_.has_value(); }, max_ms);
  if (!done) return Stop::kTimeUp;
  return *stopped_;
}

bool LibraryHost::OnTimer(platform::WindowHandle window, uint32_t timer_id) {
  if (window != playground_ || timer_id != kTimerId) return false;
  // A message box shown during a pass runs the clock in its modal loop; the
  // run time itself refuses a nested pass, and so does this host.
  if (in_tick_ || !running_) return true;
  in_tick_ = true;
  Tick();
  in_tick_ = false;
  return true;
}

void LibraryHost::Tick() {
  platform::Rect rect;
  platform::GetWindowRect(playground_, &rect);
  const kpHWND handle = ExportHandle(playground_);
  // The height goes in as top minus bottom and is therefore negative: a playground of 320 by 240
  // passes -240 and then 320.
  const int32_t result = rt_Perform(handle, 0, rect.left, rect.top, rect.top - rect.bottom, rect.Width());
  pass_results_.push_back(result);

  conversation_ += cw_GetIOBuffer();
  const bool listening = cw_GetListen() == 1;
  // At most one typed line is handed over in a pass, so later lines wait for later ticks.
  if (listening && !typed_.empty()) {
    const std::string line = typed_.front();
    typed_.pop_front();
    answered_.push_back(line);
    cw_FinishListen(line.c_str());
  }

  kpRect shown{0, 0, 0, 0};
  pw_DrawThePlayground(handle, &shown);
  drawn_ = platform::Union(drawn_, platform::MakeRect(shown.left, shown.top, shown.right, shown.bottom));

  if (result == -4 || result == 2 || result == 1) {
    stopped_ = result == -4 ? Stop::kEnded : result == 2 ? Stop::kError : Stop::kBreak;
    // A breakpoint keeps the timer and the run time, so the next Run can carry on from it.
    if (result != 1) StopRun();
  } else if (listening && typed_.empty() && cw_GetListen() == 1) {
    stopped_ = Stop::kWaitingForInput;
  }
}

std::vector<std::string> LibraryHost::Messages() const {
  std::vector<std::string> lines;
  for (const platform::MessageBoxCall& call : boxes_.Calls()) lines.push_back("[" + call.caption + "] " + call.text);
  return lines;
}

}  // namespace kptest
