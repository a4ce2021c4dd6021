// The conversation window: the text console of a running program. On every
// tick of a run it places itself as the program asked, shows the output the
// conversation manager hands out and, when a read waits, takes the focus for
// its input line (kpInputEdit), which hands the typed line back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/windows/child_window_ids.h"
#include "host/windows/input_edit.h"
#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows_handler.h"

class kpPlaygroundWindow;

inline constexpr std::string_view kConversationCaption = "Conversation Window";
// The edit: visible, vertical scroll bar, multi-line, scrolling with the text, Enter kept.
inline constexpr uint32_t kInputEditStyle = 0x10000000 | 0x00200000 | 0x0004 | 0x0040 | 0x1000;
inline constexpr int32_t kInputEditTextLimit = 30000;

class kpConversationWindow : public platform::WindowHandler {
 public:
  kpConversationWindow();
  ~kpConversationWindow() override;
  kpConversationWindow(const kpConversationWindow&) = delete;
  kpConversationWindow& operator=(const kpConversationWindow&) = delete;

  // Creates this window; false when the parent is gone.
  bool Create(std::string_view caption, uint32_t style, const platform::Rect& rect, platform::WindowHandle parent,
              int32_t id);
  void SetPlaygroundWindow(kpPlaygroundWindow* playground) { playground_ = playground; }
  // The edit over the client area (id 1003, text limit 30000, emptied, its
  // scroll bar hidden).
  void CreateInputEdit();
  // Destroys the edit, then this window.
  void DestroyInputEdit();
  void Destroy();

  // Empties the edit and the count of output shown.
  void ClearText();
  // The per-tick poll: Reposition, the new output, and listening when a read waits.
  void Update();
  // Places this window as the program asked and fits the edit to it.
  void Reposition();
  // Appends program output at the end of the edit's text (only while not
  // listening); the input line and this window are redrawn in any case (not
  // the host: the playground has not changed for it). When the edit's text limit
  // would be passed, the oldest lines make room.
  void AppendText(std::string_view text);
  // A read waits: the scroll bar shows, the edit takes the focus.
  void StartListening();
  // Enter: the read gets the line; the focus goes back to the playground window.
  void FinishListening(const std::string& line);
  // The run stopped or the read went away: listening ends without answering;
  // the scroll bar hides and a half-typed line is forgotten.
  void EndListening();
  // A character typed while no read waits, during a run: the key name goes to the program.
  void ForwardKey(uint32_t character);
  bool IsListening() const { return listening_ != 0; }

  platform::WindowHandle window() const { return window_; }
  platform::WindowHandle edit_window() const { return input_.window(); }
  kpInputEdit& input() { return input_; }
  int32_t shown_count() const { return shown_count_; }

  bool OnMove(platform::WindowHandle window, platform::Point origin) override;

 private:
  void RedrawParent();
  // The input line and this window are redrawn at once, nothing else: new
  // output changes only them, so the playground is not drawn again for it.
  void RedrawSelf();

  kpInputEdit input_;
  kpPlaygroundWindow* playground_ = nullptr;
  int32_t listening_ = 0;
  int32_t shown_count_ = 0;
  platform::WindowHandle window_ = nullptr;
};
