/*
 * Runs a program from a window timer. StartRun sets the timer, each tick makes one rt_Perform pass
 * and then polls the conversation and draws, and StopRun kills the timer and cleans up. A nonzero
 * timer_id_ is the test for a going run that clicks, keys and ticks all make. The windows share
 * g_owner, which decides whose program the run time holds. Since a pass can re-enter this code,
 * in_tick_ defers a stop and the life token covers destruction.
 */
#include "host/windows/playground_window.h"

#include "engine/runtime_error.h"
#include "host/npkp32.h"
#include "host/windows/child_window.h"
#include "host/windows/conversation_window.h"
#include "host/windows/error_window_hosts.h"
#include "host/windows/handler_guard.h"
#include "host/windows/key_names.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_input.h"

namespace {

kpHWND ExportHandle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

// Not an owning pointer: the destructor resets it, so it never outlives the window it names. It
// stays set after StopRun.
kpPlaygroundWindow* g_owner = nullptr;

}  // namespace

kpPlaygroundWindow::kpPlaygroundWindow(kpConversationWindow* conversation) : conversation_(conversation) {}

kpPlaygroundWindow::~kpPlaygroundWindow() {
  // Only the owner's pass leaves a clean-up behind. The flag goes into the token because Tick
  // can't read this object's members afterwards.
  if (in_tick_ && g_owner == this) life_->clean_up_after_pass = true;
  life_->alive = false;
  Destroy();
  if (g_owner == this) g_owner = nullptr;
}

bool kpPlaygroundWindow::Create(std::string_view caption, uint32_t style, const platform::Rect& rect,
                                platform::WindowHandle parent, int32_t id) {
  window_ = CreateChildWindow(platform::WindowKind::kGeneric, caption, style, rect, parent, id, this);
  return window_ != nullptr;
}

void kpPlaygroundWindow::Destroy() {
  // The members are cleared and the handler detached before the window goes, so messages sent
  // during its destruction find no handler here.
  const platform::WindowHandle window = window_;
  window_ = nullptr;
  timer_id_ = 0;
  if (platform::IsWindow(window)) {
    platform::SetWindowHandler(window, nullptr);
    platform::DestroyWindow(window);
  }
}

void kpPlaygroundWindow::StartRun() {
  // A stop left over from an earlier run would otherwise end this one after its first pass.
  stop_requested_ = false;
  platform::EnableWindow(play_button_, false);
  platform::SetFocus(window_);
  platform::SetActiveWindow(window_);
  platform::BringWindowToTop(window_);
  timer_id_ = platform::SetTimer(window_, kPlaygroundTimerId, kPlaygroundTimerPeriodMs);
  platform::EnableWindow(stop_button_, true);
}

void kpPlaygroundWindow::StopRun() {
  if (in_tick_) {
    // The pass in progress must not lose its run time under it.
    stop_requested_ = true;
    return;
  }
  stop_requested_ = false;
  platform::EnableWindow(stop_button_, false);
  platform::KillTimer(window_, timer_id_);
  timer_id_ = 0;
  platform::EnableWindow(play_button_, true);
  if (conversation_ != nullptr) conversation_->EndListening();
  if (OwnsRunTime()) {
    // Unloaded but still the owner: another window may now load, yet until it claims the run time
    // MayCleanUpPlayground stays false for it.
    program_loaded_ = false;
    rt_CleanUpRunTime();
  }
}

bool kpPlaygroundWindow::MayLoad() const { return g_owner == nullptr || g_owner == this || !g_owner->program_loaded_; }

void kpPlaygroundWindow::ClaimRunTime() {
  g_owner = this;
  program_loaded_ = true;
}

bool kpPlaygroundWindow::OwnsRunTime() const { return g_owner == this; }

bool kpPlaygroundWindow::MayCleanUpPlayground() const { return g_owner == nullptr || g_owner == this; }

const kpPlaygroundWindow* kpPlaygroundWindow::RunTimeOwner() { return g_owner; }

void kpEndRunAfterFailure() noexcept {
  if (g_owner != nullptr) g_owner->FailRun();
}

void kpPlaygroundWindow::FailRun() noexcept {
  // Must come before StopRun, which would otherwise only note the request and return, leaving the
  // timer running and later ticks dropped.
  in_tick_ = false;  // the tick that failed is over
  try {
    kpRuntimeException error(kpRuntimeException::kLowMemory);
    kpHostDiagnostics().ReportRuntimeError(error, window_);
  } catch (...) {
    // Not even the window could be made: the run still ends.
  }
  // A try of its own, so that a throw while reporting can't skip the stop.
  try {
    StopRun();
  } catch (...) {
  }
}

bool kpPlaygroundWindow::OnTimer(platform::WindowHandle window, uint32_t timer_id) {
  return GuardHandler([&] { return Tick(window, timer_id); });
}

bool kpPlaygroundWindow::Tick(platform::WindowHandle window, uint32_t) {
  // A tick inside a tick (a message box's loop during a pass) is dropped, as
  // is one that was already queued when the run stopped.
  if (in_tick_ || timer_id_ == 0) return true;
  in_tick_ = true;
  // A local share of the token keeps it readable after the pass even if this object is gone.
  const std::shared_ptr<LifeToken> life = life_;
  platform::Rect rect;
  platform::GetWindowRect(window, &rect);
  // The height goes in negative: a window at (100, 50) to (500, 350) passes 100, 50, -300, 400.
  const int32_t result =
      rt_Perform(ExportHandle(window), 0, rect.left, rect.top, rect.top - rect.bottom, rect.right - rect.left);
  if (!life->alive) {
    // This window went during the pass; nothing of it may be touched now.
    if (life->clean_up_after_pass) {
      rt_CleanUpRunTime();
      rt_CleanUpPlayground();
    }
    return true;
  }
  // The object can outlive its window, so the handle is checked again before each use that needs
  // it.
  if (conversation_ != nullptr && platform::IsWindow(window)) conversation_->Update();
  kpRect shown{};
  if (platform::IsWindow(window)) pw_DrawThePlayground(ExportHandle(window), &shown);
  platform::UpdateWindow(platform::GetParent(window));
  // Cleared before the check below, because StopRun called with it set would only defer again.
  // This is also where a stop requested during the pass takes effect.
  in_tick_ = false;
  if (result == kPassProgramEnded || result == kPassErrorReported || result == kPassFailed || stop_requested_) {
    StopRun();
  }
  return true;
}

void kpPlaygroundWindow::Click(uint32_t key_flags, platform::Point point) {
  if (timer_id_ == 0) return;
  platform::SetFocus(window_);
  pw_DoClick(point.x, point.y, (key_flags & platform::kMkControl) != 0 ? 1 : 0);
}

bool kpPlaygroundWindow::OnLButtonDown(platform::WindowHandle, uint32_t key_flags, platform::Point point) {
  return GuardHandler([&] {
    Click(key_flags, point);
    return true;
  });
}

bool kpPlaygroundWindow::OnRButtonDown(platform::WindowHandle, uint32_t key_flags, platform::Point point) {
  return GuardHandler([&] {
    Click(key_flags, point);
    return true;
  });
}

bool kpPlaygroundWindow::OnKeyDown(platform::WindowHandle, uint32_t virtual_key, uint32_t, uint32_t) {
  return GuardHandler([&] {
    if (timer_id_ == 0) return true;
    // A negative key state means the key is held. Shift with virtual key 37 gives "shift-left
    // arrow".
    const std::string name = KeyTaskName(virtual_key, kpKeyCode::kVirtualKey, platform::GetKeyState(platform::kVkShift) < 0,
                                               platform::GetKeyState(platform::kVkControl) < 0);
    rt_DoKeyDown(name.c_str());
    return true;
  });
}

bool kpPlaygroundWindow::OnMove(platform::WindowHandle window, platform::Point) {
  return GuardHandler([&] { return Moved(window); });
}

bool kpPlaygroundWindow::Moved(platform::WindowHandle window) {
  const platform::WindowHandle host = platform::GetParent(window);
  platform::Rect rect;
  if (!platform::GetWindowRect(window, &rect)) return true;
  platform::Point top_left{rect.left, rect.top};
  platform::Point bottom_right{rect.right, rect.bottom};
  // The window rectangle is in screen coordinates. With the host's client origin at (200, 100), a
  // window at (210, 120) to (410, 270) invalidates (10, 20) to (210, 170).
  platform::ScreenToClient(host, &top_left);
  platform::ScreenToClient(host, &bottom_right);
  const platform::Rect area{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
  platform::InvalidateRect(host, &area, true);
  return true;
}
