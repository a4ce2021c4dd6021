/*
 * Polls a running program's console and moves text both ways: output into an edit control, a typed
 * line back to the waiting read. Each Update places the window, ends listening for a read that has
 * gone, appends new output and then starts listening if a read waits. The listening flag steers
 * this: while it is set AppendText adds no text, and FinishListening or EndListening clears it.
 * Create must come before CreateInputEdit. The playground pointer is borrowed and may be null.
 */
#include "host/windows/conversation_window.h"

#include "host/windows/handler_guard.h"

#include <algorithm>

#include "host/npkp32.h"
#include "host/windows/child_window.h"
#include "host/windows/host_window.h"
#include "host/windows/key_names.h"
#include "host/windows/playground_window.h"
#include "platform/conversation_listener.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"
#include "platform/windows_input.h"

namespace {

kpHWND ExportHandle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

}  // namespace

kpConversationWindow::kpConversationWindow() : input_(this) {}

kpConversationWindow::~kpConversationWindow() { Destroy(); }

bool kpConversationWindow::Create(std::string_view caption, uint32_t style, const platform::Rect& rect,
                                  platform::WindowHandle parent, int32_t id) {
  window_ = CreateChildWindow(platform::WindowKind::kGeneric, caption, style, rect, parent, id, this);
  return window_ != nullptr;
}

// Needs the window from Create; if a step fails, the conversation is left without a usable input
// line. AppendText later reads back the text limit set here.
void kpConversationWindow::CreateInputEdit() {
  platform::Rect client;
  if (!platform::GetClientRect(window_, &client)) return;
  if (!input_.Create(window_, client)) return;
  platform::EditSetLimitText(input_.window(), kInputEditTextLimit);
  ClearText();
  platform::ShowScrollBar(input_.window(), false);
}

void kpConversationWindow::DestroyInputEdit() { input_.Destroy(); }

void kpConversationWindow::Destroy() {
  DestroyInputEdit();
  const platform::WindowHandle window = window_;
  window_ = nullptr;
  if (platform::IsWindow(window)) {
    // The member is already null and the handler comes off first, so messages sent while the
    // window is destroyed do not reach this object, which may be in its destructor.
    platform::SetWindowHandler(window, nullptr);
    platform::DestroyWindow(window);
  }
}

void kpConversationWindow::ClearText() {
  platform::SetWindowCaption(input_.window(), "");
  shown_count_ = 0;
}

void kpConversationWindow::Update() {
  Reposition();
  // A read that went away without a line (its process ended) ends listening
  // before the output is fetched: the output it held back must be shown.
  if (IsListening() && cw_GetListen() == 0) EndListening();
  const char* text = cw_GetIOBuffer();
  if (text != nullptr && text[0] != '\0') AppendText(text);
  // This comes last because AppendText adds nothing while listening: a prompt printed just before
  // the read must go in first.
  if (cw_GetListen() != 0) StartListening();
}

void kpConversationWindow::Reposition() {
  if (!platform::IsWindow(window_)) return;
  cw_PositionWindow(ExportHandle(window_));
  platform::Rect a;
  platform::Rect b;
  platform::GetClientRect(window_, &a);
  if (!platform::GetClientRect(input_.window(), &b)) return;
  // The edit's client area leaves out a visible scroll bar, so its width is added before
  // comparing. With the bar hidden the sum is too wide for an edit that already fits, so the move
  // and the raising of the playground run again.
  b.right += platform::kScrollBarWidth;
  if (a == b) return;
  platform::MoveWindow(input_.window(), a.left, a.top, a.Width(), a.Height(), true);
  if (playground_ != nullptr) platform::BringWindowToTop(playground_->window());
  platform::Rect format = a;
  format.bottom += 5;
  format.right -= 15;
  platform::EditSetRectNP(input_.window(), format);
}

void kpConversationWindow::AppendText(std::string_view text) {
  const platform::WindowHandle edit = input_.window();
  if (!IsListening() && platform::IsWindow(edit)) {
    const std::string_view output = text;
    // The count stops at INT32_MAX instead of overflowing: with 10 left, an output of 25
    // characters adds 10.
    shown_count_ += static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX - shown_count_));
    std::string current = platform::GetWindowCaption(edit);
    // Room under the text limit: the oldest lines go (up to a line break)
    // rather than the new output.
    const size_t limit = static_cast<size_t>(platform::EditGetLimitText(edit));
    if (text.size() > limit) text = text.substr(text.size() - limit);
    if (current.size() + text.size() > limit) {
      // With a limit of 30000, 29990 characters held and 30 new ones, cut is 20. The search starts
      // at 19; a line break at 25 makes cut 27, leaving 29963 + 30 = 29993. If no break follows,
      // all the old text goes.
      size_t cut = current.size() + text.size() - limit;
      const size_t line_end = current.find("\r\n", cut > 0 ? cut - 1 : 0);
      cut = line_end == std::string::npos ? current.size() : line_end + 2;
      platform::EditSetSel(edit, 0, static_cast<int32_t>(cut));
      platform::EditReplaceSel(edit, "");
      current.erase(0, cut);
    }
    // Output always goes at the end of the text, after anything typed.
    const int32_t end = static_cast<int32_t>(current.size());
    platform::EditSetSel(edit, end, end);
    platform::EditScrollCaret(edit);
    platform::EditReplaceSel(edit, text);
    // All of it, even what did not fit under the limit: it was output.
    platform::NotifyConversationAppended(output);
  }
  RedrawSelf();
}

void kpConversationWindow::StartListening() {
  // Update calls this on every tick while a read waits; returning here keeps it from taking the
  // focus again each time.
  if (IsListening()) return;
  const platform::WindowHandle edit = input_.window();
  platform::ShowScrollBar(edit, true);
  platform::SetFocus(edit);
  platform::SetActiveWindow(edit);
  listening_ = 1;
  platform::BringWindowToTop(window_);
  RedrawParent();
}

void kpConversationWindow::FinishListening(const std::string& line) {
  if (!IsListening()) return;
  cw_FinishListen(line.c_str());
  platform::ShowScrollBar(input_.window(), false);
  listening_ = 0;
  if (playground_ != nullptr) {
    platform::SetFocus(playground_->window());
    platform::SetActiveWindow(playground_->window());
    platform::BringWindowToTop(playground_->window());
  }
  RedrawParent();
}

void kpConversationWindow::EndListening() {
  // Cleared before the check, so a typed line goes even when no read waits. Further down, the
  // focus moves only if the edit holds it, so a user working in another window keeps theirs.
  input_.ClearLine();
  if (!IsListening()) return;
  listening_ = 0;
  const platform::WindowHandle edit = input_.window();
  platform::ShowScrollBar(edit, false);
  if (playground_ != nullptr && edit != nullptr && platform::GetFocus() == edit) {
    platform::SetFocus(playground_->window());
    platform::SetActiveWindow(playground_->window());
  }
  RedrawParent();
}

void kpConversationWindow::ForwardKey(uint32_t character) {
  if (playground_ == nullptr || !playground_->IsRunning()) return;
  // GetKeyState is negative while a key is held down, because that state is its top bit.
  const std::string name = KeyTaskName(character, kpKeyCode::kCharacter, platform::GetKeyState(platform::kVkShift) < 0,
                                        platform::GetKeyState(platform::kVkControl) < 0);
  rt_DoKeyDown(name.c_str());
}

bool kpConversationWindow::OnMove(platform::WindowHandle window, platform::Point) {
  return GuardHandler([&] {
    platform::RedrawWindow(platform::GetParent(window), nullptr, kRedrawNow);
    return true;
  });
}

void kpConversationWindow::RedrawParent() {
  if (platform::IsWindow(window_)) platform::RedrawWindow(platform::GetParent(window_), nullptr, kRedrawNow);
}

void kpConversationWindow::RedrawSelf() {
  if (!platform::IsWindow(window_)) return;
  platform::RedrawWindow(input_.window(), nullptr, kRedrawNow);
  platform::RedrawWindow(window_, nullptr, kRedrawNow);
}
