// The message box: one call (owner, text, caption, style) that returns the
// button the user chose. The default handler writes one line to stderr,
// "[caption] text" with line breaks written as \n, and answers OK at once;
// the desktop backend installs a modal dialog, tests install a recorder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace platform {

// Styles: buttons in the low nibble, the icon in the next one.
inline constexpr uint32_t kMbOk = 0x00000000;
inline constexpr uint32_t kMbOkCancel = 0x00000001;
inline constexpr uint32_t kMbYesNo = 0x00000004;
inline constexpr uint32_t kMbIconHand = 0x00000010;
inline constexpr uint32_t kMbIconQuestion = 0x00000020;
inline constexpr uint32_t kMbIconExclamation = 0x00000030;
inline constexpr uint32_t kMbIconAsterisk = 0x00000040;

// Results: the button chosen.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

using MessageBoxHandler =
    std::function<int(WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style)>;

// Shows a message box through the installed handler.
int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption, uint32_t style);

// Installs a handler (an empty one restores the default) and returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The default handler's line: "[caption] text", line feeds and carriage
// returns written as the two characters \n and \r.
std::string MessageBoxLine(std::string_view text, std::string_view caption);

struct MessageBoxCall {
  WindowHandle owner;
  std::string text;
  std::string caption;
  uint32_t style;
};

// Keeps every message box shown while it lives, in order, and answers each
// with a chosen button (OK unless set). Restores the previous handler when destroyed.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  const std::vector<MessageBoxCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  void SetAnswer(int button) { answer_ = button; }

 private:
  std::vector<MessageBoxCall> calls_;
  int answer_ = kIdOk;
  MessageBoxHandler previous_;
};

}  // namespace platform
