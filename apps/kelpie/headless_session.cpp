#include "apps/kelpie/headless_session.h"

#include <string>
#include <utility>

#include "host/windows/child_window_ids.h"
#include "apps/kelpie/stop_signals.h"
#include "platform/headless/headless_windows.h"
#include "platform/host_api.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"

namespace kelpie {

static_assert(kShiftHeld == platform::headless::kModShift && kControlHeld == platform::headless::kModControl);

HeadlessSession::HeadlessSession(const PlayerOptions& options, std::vector<InputEvent> events, std::istream& in,
                                 std::FILE* out, std::FILE* err)
    : Session(options, out, err), events_(std::move(events)), in_(in) {}

HeadlessSession::~HeadlessSession() {
  kpplat_UseRealClocks();
  kpplat_RemoveMessageBoxRecorder();
}

bool HeadlessSession::Prepare() {
  // A fresh headless window system; its clock starts at 0 and moves only by
  // the ticks below, and the program's clock and random seed follow it.
  if (kpplat_SelectBackend("headless") != 1) {
    Note("the headless window system is not available");
    return false;
  }
  kpplat_FixClocks(kVirtualCalendarStart, kVirtualDayStart * 1000);
  // Message boxes are answered OK at once and written out after each step.
  kpplat_InstallMessageBoxRecorder(platform::kIdOk, 0);
  return true;
}

void HeadlessSession::Play() {
  const uint32_t step = platform::MinimumTimerPeriod();
  size_t next_event = 0;
  for (int64_t tick = 0;; ++tick) {
    if (Interrupted()) return;
    while (next_event < events_.size() && events_[next_event].tick <= tick) {
      Deliver(events_[next_event++]);
      Report();
    }
    if (IsListening() && !stdin_ended_ && AnswerFromStdin()) Report();
    if (next_event >= events_.size()) {
      // Nothing the script could still do: end when nothing else can happen.
      if (!IsRunning() || ProcessCount() == 0) return;
      if (IsListening() && stdin_ended_) {
        Note("ended: the program waits for a line, but the input has ended");
        return;
      }
    }
    if (options_.ticks && tick >= *options_.ticks) {
      Note("ended at the --ticks limit of " + std::to_string(*options_.ticks) + " ticks");
      return;
    }
    kpplat_RunFor(static_cast<int32_t>(step));
    Report();
  }
}

void HeadlessSession::Deliver(const InputEvent& event) {
  using platform::headless::MouseButton;
  // Clicks go where a user's click at that place goes: the model's hit test
  // picks the window under the point, whatever else stands there.
  auto click_centre = [](platform::WindowHandle window) {
    platform::Rect client;
    if (!platform::GetClientRect(window, &client)) return;
    platform::headless::ClickAt(window, {client.Width() / 2, client.Height() / 2});
  };
  switch (event.kind) {
    case InputEvent::Kind::kClick:
      if (const platform::WindowHandle playground = Child(kPlaygroundWindowId)) {
        platform::headless::ClickAt(playground, {event.x, event.y},
                                    event.right ? MouseButton::kRight : MouseButton::kLeft,
                                    event.ctrl ? platform::headless::kModControl : 0);
      }
      break;
    case InputEvent::Kind::kKey:
      platform::headless::PressKey(event.key.virtual_key, event.key.modifiers);
      break;
    case InputEvent::Kind::kType:
      // The reader clicks into the input line and types there.
      if (const platform::WindowHandle edit = InputLine()) {
        if (platform::GetFocus() != edit) platform::SetFocus(edit);
        platform::headless::TypeText(event.text);
      }
      break;
    case InputEvent::Kind::kPlay:
    case InputEvent::Kind::kStop:
      if (const platform::WindowHandle button =
              Child(event.kind == InputEvent::Kind::kPlay ? kPlayButtonId : kStopButtonId)) {
        click_centre(button);
      }
      break;
    case InputEvent::Kind::kOk:
      if (const platform::WindowHandle window = Child(kRuntimeErrorWindowId)) {
        if (const platform::WindowHandle ok = platform::GetDlgItem(window, kRuntimeErrorOkId)) click_centre(ok);
      }
      break;
  }
}

bool HeadlessSession::AnswerFromStdin() {
  // The prompt is out before the reader is asked.
  std::fflush(out_);
  std::string line;
  if (!std::getline(in_, line)) {
    // A stop signal interrupts the wait for a line; that is no end of the input.
    if (StopSignal() == 0) stdin_ended_ = true;
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const platform::WindowHandle edit = InputLine();
  if (edit == nullptr) return false;
  // The reader clicks into the input line first if it has lost the focus.
  if (platform::GetFocus() != edit) platform::SetFocus(edit);
  platform::headless::TypeLine(platform::Cp1252FromUtf8(line));
  return true;
}

}  // namespace kelpie
