#include "host/windows/input_edit.h"

#include "host/windows/child_window.h"
#include "host/windows/conversation_window.h"
#include "host/windows/handler_guard.h"
#include "platform/conversation_listener.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"

kpInputEdit::kpInputEdit(kpConversationWindow* owner) : owner_(owner) { line_.reserve(kInputLineLimit); }

kpInputEdit::~kpInputEdit() { Destroy(); }

bool kpInputEdit::Create(platform::WindowHandle parent, const platform::Rect& rect) {
  window_ = CreateChildWindow(platform::WindowKind::kEdit, "", kInputEditStyle, rect, parent, kInputEditId, this);
  return window_ != nullptr;
}

void kpInputEdit::Destroy() {
  line_.clear();
  const platform::WindowHandle window = window_;
  window_ = nullptr;
  if (platform::IsWindow(window)) {
    platform::SetWindowHandler(window, nullptr);
    platform::DestroyWindow(window);
  }
}

bool kpInputEdit::OnChar(platform::WindowHandle window, uint32_t character, uint32_t, uint32_t) {
  return GuardHandler([&] { return Typed(window, character); });
}

bool kpInputEdit::Typed(platform::WindowHandle window, uint32_t character) {
  if (!owner_->IsListening()) {
    owner_->ForwardKey(character);
    return true;  // the edit does not show it
  }
  int32_t start = 0;
  int32_t end = 0;
  platform::EditGetSel(window, &start, &end);
  const int32_t length = static_cast<int32_t>(platform::GetWindowCaption(window).size());
  if (start != end || end != length) return true;  // a selection or the caret inside the text: dropped

  switch (character) {
    case 13: {
      const std::string line = line_;
      line_.clear();
      owner_->FinishListening(line);
      // The edit itself shows the line break, if it is still there.
      if (!platform::IsWindow(window)) return true;
      platform::NotifyConversationAppended("\r\n");
      return false;
    }
    case 8:
      if (line_.empty()) return true;  // nothing typed: the output before it stays
      line_.pop_back();
      return false;  // the edit removes the character from view
    default:
      if (character < 32 || character == 127 || character > 255) return true;
      if (line_.size() >= kInputLineLimit) return true;
      line_.push_back(static_cast<char>(character));
      platform::NotifyConversationAppended(std::string(1, static_cast<char>(character)));
      return false;  // the edit shows it
  }
}
