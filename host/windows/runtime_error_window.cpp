/*
 * Shows a fixed error message in a child window and takes it down again on OK. Create must succeed
 * before CreateControls, which does nothing without a window. The OK button's command arrives at
 * OnCommand and leads to Close, which ends by telling the host.
 */
#include "host/windows/runtime_error_window.h"

#include "host/windows/child_window.h"
#include "host/windows/handler_guard.h"
#include "host/windows/host_window.h"
#include "platform/windows.h"

kpRuntimeErrorWindow::kpRuntimeErrorWindow(kpHostWindow* host) : host_(host) {}

// Unlike Close, this doesn't call the host. After Close the handle is null and nothing is left to
// destroy.
kpRuntimeErrorWindow::~kpRuntimeErrorWindow() {
  if (platform::IsWindow(window_)) {
    platform::SetWindowHandler(window_, nullptr);
    platform::DestroyWindow(window_);
  }
}

bool kpRuntimeErrorWindow::Create(platform::WindowHandle parent, const platform::Rect& rect) {
  window_ = CreateChildWindow(platform::WindowKind::kGeneric, kRuntimeErrorCaption, kRuntimeErrorWindowStyle, rect,
                              parent, kRuntimeErrorWindowId, this);
  return window_ != nullptr;
}

void kpRuntimeErrorWindow::CreateControls() {
  if (!platform::IsWindow(window_)) return;
  platform::Rect client;
  platform::GetClientRect(window_, &client);
  // The controls get no handler of their own.
  auto make = [this](platform::WindowKind kind, std::string_view text, const platform::Rect& rect, int32_t id) {
    return CreateChildWindow(kind, text, kRuntimeErrorControlStyle, rect, window_, id);
  };
  background_ = make(platform::WindowKind::kStatic, "", client, kRuntimeErrorBackgroundId);
  message_ = make(platform::WindowKind::kStatic, kRuntimeErrorText, platform::Rect{25, 10, 225, 80},
                  kRuntimeErrorMessageId);
  // 50 wide and centred at x = 125, as the message above it is.
  ok_ = make(platform::WindowKind::kPushButton, "OK", platform::Rect{100, 95, 150, 120}, kRuntimeErrorOkId);
}

void kpRuntimeErrorWindow::Close() {
  // The handles are cleared first, so a call arriving during the destruction sees a window already
  // closed.
  const platform::WindowHandle window = window_;
  window_ = nullptr;
  ok_ = background_ = message_ = nullptr;
  if (window != nullptr) {
    platform::SetWindowHandler(window, nullptr);
    platform::DestroyWindow(window);
  }
  // Last: the host may let this object go once it has forgotten it.
  if (host_ != nullptr) host_->ForgetErrorWindow(this);
}

void kpRuntimeErrorWindow::OnOK() { Close(); }

bool kpRuntimeErrorWindow::OnCommand(platform::WindowHandle, int32_t id, uint32_t, platform::WindowHandle) {
  if (id != kRuntimeErrorOkId) return false;
  return GuardHandler([&] {
    // This object may be gone when OnOK returns, so nothing after it may touch a member.
    OnOK();
    return true;
  });
}

bool kpRuntimeErrorWindow::OnMove(platform::WindowHandle window, platform::Point) {
  return GuardHandler([&] {
    platform::RedrawWindow(platform::GetParent(window), nullptr, kRedrawNow);
    return true;
  });
}
