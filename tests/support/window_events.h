// A window handler for tests that records every message it gets, in order,
// and can run an action from inside a chosen kind of message.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows_handler.h"

namespace kptest {

enum class WindowEventKind {
  kTimer,
  kLButtonDown,
  kRButtonDown,
  kKeyDown,
  kChar,
  kCommand,
  kMove,
  kSize,
  kPaint,
  kDestroy
};

struct WindowEvent {
  WindowEventKind kind;
  platform::WindowHandle window = nullptr;
  uint32_t code = 0;                         // timer id, key flags, virtual key, character, command id
  uint32_t detail = 0;                       // command notification code
  platform::Point point;                     // click point, client origin, or client size as (cx, cy)
  platform::WindowHandle control = nullptr;  // the command's control
  // The key state while the message was handled: shift and control down.
  bool shift = false;
  bool control_key = false;
  uint64_t time = 0;  // the timer clock at the message
};

class WindowEvents : public platform::WindowHandler {
 public:
  std::vector<WindowEvent> events;
  // Whether the handler claims the messages it gets (false leaves them to the window's own handling).
  bool handled = true;
  // Runs inside each message of that kind, after it is recorded.
  void OnEach(WindowEventKind kind, std::function<void(const WindowEvent&)> action) {
    action_kind_ = kind;
    action_ = std::move(action);
  }

  std::vector<WindowEvent> Of(WindowEventKind kind) const;
  void Clear() { events.clear(); }

  bool OnTimer(platform::WindowHandle w, uint32_t id) override;
  bool OnLButtonDown(platform::WindowHandle w, uint32_t flags, platform::Point p) override;
  bool OnRButtonDown(platform::WindowHandle w, uint32_t flags, platform::Point p) override;
  bool OnKeyDown(platform::WindowHandle w, uint32_t key, uint32_t repeat, uint32_t flags) override;
  bool OnChar(platform::WindowHandle w, uint32_t character, uint32_t repeat, uint32_t flags) override;
  bool OnCommand(platform::WindowHandle w, int32_t id, uint32_t code, platform::WindowHandle control) override;
  bool OnMove(platform::WindowHandle w, platform::Point origin) override;
  bool OnSize(platform::WindowHandle w, platform::Size size) override;
  bool OnPaint(platform::WindowHandle w) override;
  bool OnDestroy(platform::WindowHandle w) override;

 private:
  bool Record(WindowEvent event);
  WindowEventKind action_kind_ = WindowEventKind::kTimer;
  std::function<void(const WindowEvent&)> action_;
};

}  // namespace kptest
