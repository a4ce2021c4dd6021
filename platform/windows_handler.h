// The message handler of a window: the window class of a host derives from it
// and overrides what its window handles. Each On... returns true when the
// message was handled; false lets the window's own default processing run (an
// edit inserts a typed character, for instance). The handler is not owned by
// the window; it must outlive its attachment (SetWindowHandler, DestroyWindow).
//
// Handlers may create and destroy windows, themselves included, and enter
// nested message loops (a modal message box): the window layer looks every
// window up again after a handler returns.
#pragma once

#include <cstdint>

#include "platform/rect.h"
#include "platform/window_handle.h"

namespace platform {

// Command notification codes.
inline constexpr uint32_t kBnClicked = 0;

class WindowHandler {
 public:
  virtual ~WindowHandler() = default;

  // A timer set with SetTimer on the window came due.
  virtual bool OnTimer(WindowHandle /*window*/, uint32_t /*timer_id*/) { return false; }
  // Mouse buttons; key_flags are kMk... bits (platform/windows_input.h), point in client coordinates.
  virtual bool OnLButtonDown(WindowHandle /*window*/, uint32_t /*key_flags*/, Point /*point*/) { return false; }
  virtual bool OnRButtonDown(WindowHandle /*window*/, uint32_t /*key_flags*/, Point /*point*/) { return false; }
  // A key went down while the window had the focus (virtual-key code, platform/windows_input.h).
  virtual bool OnKeyDown(WindowHandle /*window*/, uint32_t /*virtual_key*/, uint32_t /*repeat*/, uint32_t /*flags*/) {
    return false;
  }
  // A character was typed while the window had the focus (a code page 1252 byte).
  virtual bool OnChar(WindowHandle /*window*/, uint32_t /*character*/, uint32_t /*repeat*/, uint32_t /*flags*/) {
    return false;
  }
  // A child control (or a menu, never here) sent a command: its id, the
  // notification code (kBnClicked for a button) and the control's handle.
  virtual bool OnCommand(WindowHandle /*window*/, int32_t /*id*/, uint32_t /*code*/, WindowHandle /*control*/) {
    return false;
  }
  // The window's client origin moved (in the parent's client coordinates; on the screen for a top-level window).
  virtual bool OnMove(WindowHandle /*window*/, Point /*client_origin*/) { return false; }
  // The client area got a new size.
  virtual bool OnSize(WindowHandle /*window*/, Size /*client_size*/) { return false; }
  // The window has an update area to draw; it is validated after this returns.
  virtual bool OnPaint(WindowHandle /*window*/) { return false; }
  // The window is being destroyed; its handle is still valid during the call.
  virtual bool OnDestroy(WindowHandle /*window*/) { return false; }
};

}  // namespace platform
