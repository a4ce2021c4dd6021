// One play of a content file in real windows of Windows, as a browser plays
// an embed: a frame window with the plug-in's window inside it, the plug-in
// instance made and given its window and its content, and the browser's
// message loop, which counts the playground window's timer messages as ticks
// and between them replays the input script, types the program's reads from
// stdin into the input line (the real EDIT control), answers the message
// boxes the plug-in shows (while their own loops run), writes the
// conversation text to stdout and the message boxes and the run-time error
// window to stderr, and ends as the options say, with the transcript and the
// playground window's pixels as the screen shows them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "apps/kelpie/conversation_text.h"
#include "apps/kelpie/input_script.h"
#include "apps/kelpie/options.h"
#include "apps/kelpie/plugin_library.h"
#include "host/npkp32.h"

namespace kpbrowser {

class WindowSession {
 public:
  WindowSession(const kelpie::PlayerOptions& options, std::vector<kelpie::InputEvent> events, std::istream& in,
                std::FILE* out, std::FILE* err);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Plays the content with the plug-in; the exit status.
  int Run(const kelpie::PluginLibrary& library);

  // The message boxes of the plug-in: each is written to stderr and answered
  // OK (called from a timer that also runs inside the boxes' own loops).
  void AnswerMessageBoxes();

 private:
  bool MakeWindows();
  void Play();
  // Dispatches messages until the playground window has had one tick (or,
  // while no run goes, until as much time as a tick has passed).
  bool WaitForTick();

  HWND Child(int32_t id) const;
  HWND InputLine() const;
  bool IsRunning() const;
  bool IsListening() const;
  int32_t ProcessCount() const;

  void Deliver(const kelpie::InputEvent& event);
  void Click(const kelpie::InputEvent& event);
  void PressKey(const kelpie::KeyStroke& key);
  void Type(const std::string& text);
  bool AnswerFromStdin();
  void Report();
  void ReportErrorWindow();
  void WriteConversation(bool final);
  void Note(const std::string& text);
  bool WriteOutputs();

  kelpie::PlayerOptions options_;
  std::vector<kelpie::InputEvent> events_;
  std::istream& in_;
  std::FILE* out_;
  std::FILE* err_;
  decltype(&::rt_GetAllProcesses) get_all_processes_ = nullptr;
  HWND frame_ = nullptr;
  HWND host_ = nullptr;  // the window the plug-in is given
  HWND announced_error_window_ = nullptr;
  std::vector<HWND> answered_boxes_;
  kelpie::ConversationTracker conversation_;
  bool stdin_ended_ = false;
  bool error_reported_ = false;
  bool heartbeat_ = false;
};

}  // namespace kpbrowser
