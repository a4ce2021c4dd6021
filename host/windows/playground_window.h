// The playground window: the program's picture area, whose timer drives a
// run (one scheduler pass a tick), and which turns clicks and keys into
// program input while a run is going.
//
// One run time serves the process. The playground window whose program the
// run time holds is its owner: only the owner cleans the run time and the
// scene up, and while the owner's program is loaded no other playground
// window may load one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/windows/child_window_ids.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows_handler.h"

class kpConversationWindow;

inline constexpr uint32_t kPlaygroundTimerId = 1002;
inline constexpr uint32_t kPlaygroundTimerPeriodMs = 1;
inline constexpr std::string_view kPlaygroundCaption = "Playground Window";
// rt_Perform's results that end a run.
inline constexpr int32_t kPassProgramEnded = -4;
inline constexpr int32_t kPassErrorReported = 2;
inline constexpr int32_t kPassFailed = -2;

class kpPlaygroundWindow : public platform::WindowHandler {
 public:
  explicit kpPlaygroundWindow(kpConversationWindow* conversation);
  ~kpPlaygroundWindow() override;
  kpPlaygroundWindow(const kpPlaygroundWindow&) = delete;
  kpPlaygroundWindow& operator=(const kpPlaygroundWindow&) = delete;

  bool Create(std::string_view caption, uint32_t style, const platform::Rect& rect, platform::WindowHandle parent,
              int32_t id);
  void Destroy();
  platform::WindowHandle window() const { return window_; }

  void SetPlayButton(platform::WindowHandle button) { play_button_ = button; }
  void SetStopButton(platform::WindowHandle button) { stop_button_ = button; }

  // Play off, the focus and activation here, brought to the top, the 1 ms
  // timer set, Stop on.
  void StartRun();
  // Stop off, the timer killed, Play on, listening ended and, for the owner,
  // the run time cleaned up. A stop asked for while a tick is in progress
  // happens when that tick is done.
  void StopRun();
  // Something thrown in a handler (memory ran out) ends the run: the error
  // window with kLowMemory, then StopRun. Nothing escapes it.
  void FailRun() noexcept;
  // Non-zero exactly while a run is going.
  uint32_t timer_id() const { return timer_id_; }
  bool IsRunning() const { return timer_id_ != 0; }
  // True while a tick's scheduler pass is in progress. A window destroyed
  // then does its clean-up of the run time once the pass has returned.
  bool InTick() const { return in_tick_; }

  // --- The run time's owner ---------------------------------------------------
  // True unless another playground window's program is loaded.
  bool MayLoad() const;
  // This window's program is about to be loaded: it becomes the owner.
  void ClaimRunTime();
  // True when this window is the owner.
  bool OwnsRunTime() const;
  // True when cleaning up the scene may not hurt another window's program:
  // this window is the owner, or there is none.
  bool MayCleanUpPlayground() const;
  // The owner, or null.
  static const kpPlaygroundWindow* RunTimeOwner();

  // One tick of the run: a scheduler pass, the conversation's poll, the
  // playground's changed part drawn, the host updated; a pass that ends the
  // program (-4), reports an error (2) or fails (-2) stops the run. A tick
  // that arrives while one is in progress is ignored.
  bool OnTimer(platform::WindowHandle window, uint32_t timer_id) override;
  // While a run is going: the click goes to the scene, with ctrl when the
  // control key was held; the right button acts as the left one. The click
  // also gives this window the keyboard focus.
  bool OnLButtonDown(platform::WindowHandle window, uint32_t key_flags, platform::Point point) override;
  bool OnRButtonDown(platform::WindowHandle window, uint32_t key_flags, platform::Point point) override;
  // While a run is going: the key's name goes to the program.
  bool OnKeyDown(platform::WindowHandle window, uint32_t virtual_key, uint32_t repeat, uint32_t flags) override;
  // The host is invalidated over this window's rectangle, in the host's client coordinates.
  bool OnMove(platform::WindowHandle window, platform::Point origin) override;

 private:
  // The bodies of OnTimer and OnMove.
  bool Tick(platform::WindowHandle window, uint32_t timer_id);
  bool Moved(platform::WindowHandle window);
  void Click(uint32_t key_flags, platform::Point point);

  // Outlives the window object for a tick in progress: a window destroyed
  // inside its own pass (from a message box's loop) leaves the run time's
  // clean-up to the end of that pass.
  struct LifeToken {
    bool alive = true;
    bool clean_up_after_pass = false;
  };
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();

  platform::WindowHandle play_button_ = nullptr;
  platform::WindowHandle stop_button_ = nullptr;
  uint32_t timer_id_ = 0;
  kpConversationWindow* conversation_;
  platform::WindowHandle window_ = nullptr;
  bool in_tick_ = false;
  bool stop_requested_ = false;
  // The owner's program is in the run time (from ClaimRunTime to StopRun).
  bool program_loaded_ = false;
};
