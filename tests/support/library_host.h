// A host of the run-time library in the library role, for tests of the whole
// road: a content package unpacks a .kpz and hands the program to the run time
// through the exported functions (ml_InitTranslator, rt_InitRunTime,
// rt_LoadMainTask, rt_LoadSubTask, pw_SetPGWindowHandle), and a 1 ms timer on a
// headless playground window drives the run as a host does on each tick:
// rt_Perform, then cw_GetIOBuffer, cw_GetListen and cw_FinishListen with the
// next line the test typed, then pw_DrawThePlayground. When a pass gives -4 or
// 2 the timer stops and the run time is cleaned up.
//
// The host makes a fresh headless window system, records every message box,
// and points the temporary path at a folder of its own (restored when it
// goes), so a test can see what the package left behind.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/content/content_package.h"
#include "platform/messages.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows_handler.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temporary_path.h"

namespace kptest {

class LibraryHost final : public platform::WindowHandler {
 public:
  // How a run stopped.
  enum class Stop {
    kEnded,            // rt_Perform gave -4: the program is over
    kError,            // rt_Perform gave 2: a run-time error was reported
    kBreak,            // rt_Perform gave 1: a breakpoint
    kWaitingForInput,  // the program reads and no typed line is left
    kTimeUp,           // the virtual time given has passed
    kNotRunning,       // nothing was started (the content was refused)
  };

  static constexpr uint32_t kTimerId = 1002;

  // A top-level host window with the playground as its child (playground_width
  // by playground_height at its top-left corner).
  explicit LibraryHost(int32_t playground_width = 320, int32_t playground_height = 240);
  ~LibraryHost() override;
  LibraryHost(const LibraryHost&) = delete;
  LibraryHost& operator=(const LibraryHost&) = delete;

  // Makes a content package with the page's name, unpacks the archive and
  // loads it (the package's Start hands everything to the run time), then
  // starts the timer. False when the package refused the content.
  bool Open(const std::string& archive_path, const std::string& content_name);
  // Play: the run time and the playground are cleaned up, the package's Start
  // sets the run time up again from its lists and reads the task files again,
  // and the timer runs again. The conversation collected is kept.
  void Restart();
  // Closes the package (its temporary folder is deleted); the run, if any,
  // is stopped first.
  void Close();

  // Input between ticks, as the plug-in's windows pass it on while the run
  // goes: a click on the playground (pw_DoClick) and a key (rt_DoKeyDown).
  // Nothing while no run goes.
  void Click(int32_t x, int32_t y, bool ctrl = false);
  void Key(const std::string& key_name);

  // A line to hand to the next read, in the order typed.
  void Type(const std::string& line) { typed_.push_back(line); }

  // Runs the virtual clock until the run stops (again: a run waiting for input
  // or at a breakpoint goes on), at most max_ms. Once the run is over, gives
  // how it ended without running anything.
  Stop Run(uint32_t max_ms = 60000);

  // Everything the program wrote to the conversation, in order.
  const std::string& Conversation() const { return conversation_; }
  // The lines handed to reads so far.
  const std::vector<std::string>& Answered() const { return answered_; }
  // The message boxes shown so far, each as "[caption] text".
  std::vector<std::string> Messages() const;
  // Every result rt_Perform gave, in order.
  const std::vector<int32_t>& PassResults() const { return pass_results_; }
  // The union of the areas pw_DrawThePlayground reported.
  const platform::Rect& Drawn() const { return drawn_; }
  bool running() const { return running_; }

  kpContentPackage* package() { return package_.get(); }
  platform::WindowHandle host_window() const { return host_window_; }
  platform::WindowHandle playground() const { return playground_; }
  // The temporary path the package works below.
  const TempFolder& temporary_path() const { return temporary_path_; }

  bool OnTimer(platform::WindowHandle window, uint32_t timer_id) override;

 private:
  void StartTimer();
  void StopRun();
  void Tick();

  platform::MessageBoxRecorder boxes_;
  TempFolder temporary_path_;
  TemporaryPathOverride temporary_path_override_{temporary_path_.path()};
  platform::WindowHandle host_window_ = nullptr;
  platform::WindowHandle playground_ = nullptr;
  std::unique_ptr<kpContentPackage> package_;
  std::deque<std::string> typed_;
  std::vector<std::string> answered_;
  std::string conversation_;
  std::vector<int32_t> pass_results_;
  platform::Rect drawn_;
  bool running_ = false;
  bool in_tick_ = false;
  std::optional<Stop> stopped_;
};

const char* ToString(LibraryHost::Stop stop);
// For test failure messages.
void PrintTo(LibraryHost::Stop stop, std::ostream* out);

}  // namespace kptest
