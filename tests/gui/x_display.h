// An X server of one test's own (Xvfb, which picks a free display and says
// which through -displayfd, so that tests running at once never share one),
// and what a test does on it as a user would: find a window by its title,
// look at the screen's pixels, move the mouse and click, press keys, close a
// window. Input goes through the XTEST extension, as real device input.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kptest::gui {

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class XDisplay {
 public:
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Whether the server runs and could be opened; why not otherwise.
  bool ok() const { return display_ != nullptr; }
  const std::string& error() const { return error_; }
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }
  // The environment of a GTK program on this display (DISPLAY, GDK_BACKEND=x11,
  // no accessibility bus, scale 1).
  std::vector<std::string> Environment() const;
  // Sets that environment in this process (for GTK opened by the test itself).
  void ExportEnvironment() const;

  // The top-level window with that title, waiting up to the limit; 0 when none came.
  Window WaitForWindow(const std::string& title, int limit_ms) const;
  bool Exists(Window window) const;
  // Where the window's top-left corner is on the screen.
  ScreenPoint Origin(Window window) const;

  // The screen's pixels in a rectangle, 0x00RRGGBB row by row.
  std::vector<uint32_t> Capture(ScreenPoint at, int width, int height) const;
  // Writes a capture as a PNG (for a person looking at a failure).
  static bool SavePng(const std::string& path, const std::vector<uint32_t>& pixels, int width, int height);

  void MoveTo(ScreenPoint point) const;
  // A click of the left (1) or right (3) button where the pointer goes, the control key held when asked.
  void Click(ScreenPoint point, unsigned button = 1, bool control = false) const;
  // A key pressed and let go (an X key symbol), with shift when asked. A
  // symbol the keyboard has not is put on a free key first.
  void Key(unsigned long keysym, bool shift = false) const;
  // Types the text: letters, digits and blanks (upper-case letters with shift).
  void Type(const std::string& text) const;
  // Gives the window the keyboard focus.
  void Focus(Window window) const;
  // Asks the window to close, as a window manager's close button does.
  void Close(Window window) const;

 private:
  void Sync() const;
  KeyCode KeyCodeOf(unsigned long keysym) const;

  int server_pid_ = -1;
  std::string name_;
  std::string error_;
  Display* display_ = nullptr;
};

// Polls until done() is true or the limit has passed; done().
bool WaitUntil(const std::function<bool()>& done, int limit_ms);

}  // namespace kptest::gui
