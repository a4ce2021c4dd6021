// The conversation window's input line: a multi-line edit over the whole
// window. While a read waits it collects the typed line (Enter hands it on);
// while none waits, typed characters become key names for the program's key
// tasks and do not reach the edit.
#pragma once

#include <cstdint>
#include <string>

#include "host/windows/child_window_ids.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows_handler.h"

class kpConversationWindow;

// The collected line holds at most this many characters (its buffer was 29000 bytes).
inline constexpr size_t kInputLineLimit = 28999;

class kpInputEdit : public platform::WindowHandler {
 public:
  explicit kpInputEdit(kpConversationWindow* owner);
  ~kpInputEdit() override;
  kpInputEdit(const kpInputEdit&) = delete;
  kpInputEdit& operator=(const kpInputEdit&) = delete;

  // Creates the edit's window as a child of `parent` over `rect`; false when
  // the parent is gone.
  bool Create(platform::WindowHandle parent, const platform::Rect& rect);
  // Destroys the edit's window and forgets the collected line.
  void Destroy();

  platform::WindowHandle window() const { return window_; }
  // The line typed so far while listening.
  const std::string& line() const { return line_; }
  void ClearLine() { line_.clear(); }

  // A typed character:
  //  - not listening: the owner forwards it as a key name; the edit does not show it;
  //  - listening, nothing selected and the caret at the end of the text:
  //    Enter hands the collected line to the owner (FinishListening), empties
  //    it and lets the edit show the line break; a backspace removes the last
  //    collected character (and the edit removes it from view) and does nothing
  //    when no character is collected; other control characters are dropped; a
  //    printable character is collected and shown until the line is full;
  //  - listening otherwise (a selection, or the caret inside the text): dropped.
  bool OnChar(platform::WindowHandle window, uint32_t character, uint32_t repeat, uint32_t flags) override;

 private:
  // The body of OnChar.
  bool Typed(platform::WindowHandle window, uint32_t character);
  kpConversationWindow* owner_;
  platform::WindowHandle window_ = nullptr;
  std::string line_;
};
