// The "Runtime Error" window that the host window opens over its children
// when a program fails: a background, a fixed message and an OK button. The
// message is the same for every error. OK closes the window.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/windows/child_window_ids.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows_handler.h"

class kpHostWindow;

inline constexpr uint32_t kRuntimeErrorWindowStyle = 0x50C00000;
inline constexpr uint32_t kRuntimeErrorControlStyle = 0x50000000;
inline constexpr std::string_view kRuntimeErrorCaption = "Runtime Error";
inline constexpr std::string_view kRuntimeErrorText =
    "There has been an error in your Kelpie Program. Please try again or contact the owner of the program.";

class kpRuntimeErrorWindow : public platform::WindowHandler {
 public:
  // `host` is told when the window closes (it forgets its error window).
  explicit kpRuntimeErrorWindow(kpHostWindow* host);
  ~kpRuntimeErrorWindow() override;
  kpRuntimeErrorWindow(const kpRuntimeErrorWindow&) = delete;
  kpRuntimeErrorWindow& operator=(const kpRuntimeErrorWindow&) = delete;

  // Creates the window (caption "Runtime Error", the error window's style and
  // id) over `rect` of the parent's client area. False when the parent is gone.
  bool Create(platform::WindowHandle parent, const platform::Rect& rect);
  // The background static over the whole client area, the message static and
  // the OK button, in that order.
  void CreateControls();
  // The host forgets this window and the window is destroyed. The object
  // stays alive until the host lets it go (it may be running a handler).
  void Close();

  platform::WindowHandle window() const { return window_; }
  platform::WindowHandle ok_button() const { return ok_; }
  platform::WindowHandle background() const { return background_; }
  platform::WindowHandle message() const { return message_; }

  // OK (command 1010).
  void OnOK();

  bool OnCommand(platform::WindowHandle window, int32_t id, uint32_t code, platform::WindowHandle control) override;
  bool OnMove(platform::WindowHandle window, platform::Point origin) override;

 private:
  kpHostWindow* host_;
  platform::WindowHandle window_ = nullptr;
  platform::WindowHandle ok_ = nullptr;
  platform::WindowHandle background_ = nullptr;
  platform::WindowHandle message_ = nullptr;
};
