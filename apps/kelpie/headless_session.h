// One headless play of a content file: the headless window system on a
// virtual clock, the plug-in instance in a top-level window, and the event
// loop that runs tick by tick, replays the input script, answers the
// program's reads from stdin, writes the conversation text to stdout and the
// message boxes and run-time errors to stderr, and ends as the options say.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kelpie/conversation_text.h"
#include "apps/kelpie/input_script.h"
#include "apps/kelpie/options.h"
#include "apps/kelpie/plugin_library.h"
#include "platform/window_handle.h"

namespace kelpie {

// The virtual clock's start: 2000-01-01 12:00:00 (UTC) as calendar seconds,
// and noon as the time of day, whatever the time zone.
inline constexpr int64_t kVirtualCalendarStart = 946728000;
inline constexpr int32_t kVirtualDayStart = 12 * 3600;

class HeadlessSession {
 public:
  HeadlessSession(const PlayerOptions& options, std::vector<InputEvent> events, std::istream& in, std::FILE* out,
                  std::FILE* err);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Plays the content with the plug-in; the exit status.
  int Run(const PluginLibrary& library);

 private:
  // The event loop, tick by tick, until the run is over (see the class comment).
  void Play();
  // The windows by id, looked up afresh each time (the plug-in may make them again).
  platform::WindowHandle Child(int32_t id) const;
  platform::WindowHandle InputLine() const;
  bool IsRunning() const;    // Stop is enabled while a run is going
  bool IsListening() const;  // the input line shows its scroll bar while a read waits
  // The number of processes of the run, or -1 when it can't be told.
  int32_t ProcessCount() const;

  void Deliver(const InputEvent& event);
  // Reads a line from stdin and types it with Enter into the input line;
  // false at the end of stdin.
  bool AnswerFromStdin();
  // After every event and tick: the message boxes, a newly opened error
  // window, and the new conversation text.
  void Report();
  void ReportMessageBoxes();
  void ReportErrorWindow();
  void ReportRuntimeError(std::string_view detailed_text);
  void WriteConversation(bool final);
  void Note(const std::string& text);  // "kelpie: ..." on stderr
  bool WriteOutputs();

  PlayerOptions options_;
  std::vector<InputEvent> events_;
  std::istream& in_;
  std::FILE* out_;
  std::FILE* err_;
  int32_t (*get_all_processes_)(char**, int32_t, int32_t, int32_t*) = nullptr;
  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle announced_error_window_ = nullptr;
  ConversationTracker conversation_;
  bool stdin_ended_ = false;
  bool error_reported_ = false;
};

}  // namespace kelpie
