// One play of a content file, as a browser plays it: a top-level window, the
// plug-in instance in it, the content handed over, the run, and the end (the
// instance destroyed, which removes its content folder). What the player
// writes is the same in every mode: the conversation text to stdout as it
// appears, the run-time error window and the error's details to stderr, the
// transcript and the screenshot at exit. The modes differ in their window
// system and loop: HeadlessSession (a virtual clock, scripted input) and
// WindowSession (a desktop window, real time).
//
// A run also ends when a stop signal came (stop_signals.h) or stdout can no
// longer be written (its reader has gone).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "apps/kelpie/conversation_text.h"
#include "apps/kelpie/options.h"
#include "apps/kelpie/plugin_library.h"
#include "platform/window_handle.h"

namespace kelpie {

class Session {
 public:
  Session(const PlayerOptions& options, std::FILE* out, std::FILE* err);
  virtual ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Plays the content with the plug-in; the exit status.
  int Run(const PluginLibrary& library);

 protected:
  // The mode's window system, clocks and message boxes; false, after saying
  // why, when the mode cannot start here.
  virtual bool Prepare() = 0;
  // The caption of the window the content plays in.
  virtual std::string WindowCaption() const { return {}; }
  // The loop, until the run is over.
  virtual void Play() = 0;

  // The embed's "name" (UTF-8): --name, else the content file's base name.
  std::string ContentName() const;
  // The windows by id, looked up afresh each time (the plug-in may make them again).
  platform::WindowHandle Child(int32_t id) const;
  platform::WindowHandle InputLine() const;
  bool IsRunning() const;    // Stop is enabled while a run is going
  bool IsListening() const;  // the input line shows its scroll bar while a read waits
  // The number of processes of the run, or -1 when it can't be told.
  int32_t ProcessCount() const;
  // A stop signal came, or stdout can't be written: the run must end.
  bool Interrupted() const;

  // After every event and tick: the message boxes, a newly opened error
  // window, and the new conversation text.
  void Report();
  void ReportMessageBoxes();
  void Note(const std::string& text);  // "kelpie: ..." on stderr

  const PlayerOptions options_;
  std::FILE* const out_;
  std::FILE* const err_;

 private:
  void ReportErrorWindow();
  void ReportRuntimeError(std::string_view detailed_text);
  void WriteConversation(bool final);
  bool WriteOutputs();

  int32_t (*get_all_processes_)(char**, int32_t, int32_t, int32_t*) = nullptr;
  platform::WindowHandle host_ = nullptr;
  platform::WindowHandle announced_error_window_ = nullptr;
  ConversationStream conversation_;
  // What the conversation window has handed on since the last write.
  std::string appended_;
  bool error_reported_ = false;
  bool output_failed_ = false;
};

}  // namespace kelpie
