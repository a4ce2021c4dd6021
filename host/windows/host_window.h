// The host window: the browser's window for one embed, filled with the
// program's display. The host attaches itself to that window (its messages
// come here first; what the host does not handle goes on to the handler the
// window had) and detaches before the window goes or the instance ends.
//
// Children, in the host's client coordinates (x, y: the toolbar position):
//   conversation window 1000 (0, 350, 493, 550)   playground window 1001 (0, 100, 493, 350)
//   Play button 1005 at (x, y), Stop button 1006 at (x + 20, y), 20 by 20
//   (x and y within +-kMaxToolbarCoordinate)
//   run-time error window 1111 at (50, 50, 300, 200) while open
#pragma once

#include <cstdint>
#include <memory>

#include "host/windows/child_window_ids.h"
#include "host/windows/conversation_window.h"
#include "host/windows/playground_window.h"
#include "host/windows/runtime_error_window.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows_handler.h"

class kpPluginInstance;

// Child, visible, with a caption bar.
inline constexpr uint32_t kHostChildStyle = 0x50C00000;
// Child, visible, disabled, owner-drawn.
inline constexpr uint32_t kHostButtonStyle = 0x5800000B;
inline constexpr platform::Rect kConversationRect{0, 350, 493, 550};
inline constexpr platform::Rect kPlaygroundRect{0, 100, 493, 350};
inline constexpr int32_t kDefaultToolbarX = 720;
inline constexpr int32_t kDefaultToolbarY = 0;
// The buttons stand at most this far from the host's origin, across and
// down: a toolbar position further out (the attributes take any 32-bit
// number) is brought to that edge, far outside any window still, so that
// the buttons' edges and every conversion of them to the screen and back
// stay within 32-bit numbers.
inline constexpr int32_t kMaxToolbarCoordinate = 32767;
// RedrawWindow: invalidate, erase, update now.
inline constexpr uint32_t kRedrawNow = 0x105;

class kpHostWindow : public platform::WindowHandler {
 public:
  kpHostWindow();
  // Detaches and lets the children go (DestroyChildren when not done).
  ~kpHostWindow() override;
  kpHostWindow(const kpHostWindow&) = delete;
  kpHostWindow& operator=(const kpHostWindow&) = delete;

  // Attaches to the browser's window; false (nothing changed) when it is not a window.
  bool Attach(platform::WindowHandle browser_window);
  // Gives the window back to the handler it had; the host keeps its children.
  void Detach();
  platform::WindowHandle window() const { return window_; }
  bool IsAttached() const { return window_ != nullptr; }

  void SetInstance(kpPluginInstance* instance) { instance_ = instance; }
  kpPluginInstance* instance() const { return instance_; }

  // Makes the conversation window with its edit, the playground window and
  // the two buttons (disabled), and links them.
  void CreateChildren(int32_t toolbar_x, int32_t toolbar_y);
  // Starts the run and redraws the host at once.
  void StartProgram();
  // Opens the run-time error window (at most one exists).
  void ShowRuntimeError();
  // Closes the error window, stops a run, cleans the scene up (the owner
  // only) and destroys the children.
  void DestroyChildren();

  // Play (command 1005), only while the run is stopped: the error window
  // closes, the scene and the conversation are cleared and the program is
  // loaded again from the content package and started. Refused with a message
  // while another instance's program is loaded.
  void OnPlay();
  // Stop (command 1006).
  void OnStop();

  // The error window forgets itself (kpRuntimeErrorWindow::Close).
  void ForgetErrorWindow(kpRuntimeErrorWindow* window);

  kpPlaygroundWindow* playground() const { return playground_.get(); }
  kpConversationWindow* conversation() const { return conversation_.get(); }
  platform::WindowHandle play_button() const { return play_button_; }
  platform::WindowHandle stop_button() const { return stop_button_; }
  kpRuntimeErrorWindow* error_window() const { return error_window_.get(); }

  // The messages of the browser's window.
  bool OnPaint(platform::WindowHandle window) override;
  bool OnCommand(platform::WindowHandle window, int32_t id, uint32_t code, platform::WindowHandle control) override;
  bool OnDestroy(platform::WindowHandle window) override;
  bool OnTimer(platform::WindowHandle window, uint32_t timer_id) override;
  bool OnLButtonDown(platform::WindowHandle window, uint32_t key_flags, platform::Point point) override;
  bool OnRButtonDown(platform::WindowHandle window, uint32_t key_flags, platform::Point point) override;
  bool OnKeyDown(platform::WindowHandle window, uint32_t virtual_key, uint32_t repeat, uint32_t flags) override;
  bool OnChar(platform::WindowHandle window, uint32_t character, uint32_t repeat, uint32_t flags) override;
  bool OnMove(platform::WindowHandle window, platform::Point origin) override;
  bool OnSize(platform::WindowHandle window, platform::Size size) override;

 private:
  // The body of OnPaint between BeginPaint and EndPaint.
  void PaintChildren();
  platform::WindowHandle MakeButton(int32_t id, int32_t x, int32_t y, int32_t up, int32_t down, int32_t disabled);

  kpPluginInstance* instance_ = nullptr;
  std::unique_ptr<kpPlaygroundWindow> playground_;
  std::unique_ptr<kpConversationWindow> conversation_;
  platform::WindowHandle play_button_ = nullptr;
  platform::WindowHandle stop_button_ = nullptr;
  std::unique_ptr<kpRuntimeErrorWindow> error_window_;
  // A closed error window, kept until no handler of it can still be running.
  std::unique_ptr<kpRuntimeErrorWindow> closed_error_window_;
  platform::WindowHandle window_ = nullptr;
  platform::WindowHandler* previous_handler_ = nullptr;
};
