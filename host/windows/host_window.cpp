/*
 * Takes over a browser window's messages and runs a program's display inside it: playground,
 * conversation, two buttons and, after a failure, an error window. Attach must come before
 * CreateChildren, and StartProgram needs the children. Play reloads the content and starts a run;
 * a run-time error comes back through the opener that Attach registers. The scene belongs to the
 * run time and may hold another instance's program, so the playground is asked before it is
 * loaded, cleaned up or painted. Messages not used here go to the handler that the window had
 * before.
 */
#include "host/windows/host_window.h"

#include <algorithm>

#include "host/npkp32.h"
#include "host/plugin/plugin_instance.h"
#include "host/windows/button_bitmaps.h"
#include "host/windows/child_window.h"
#include "host/windows/error_window_hosts.h"
#include "host/windows/handler_guard.h"
#include "platform/graphics_bitmap.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"

namespace {

kpHWND ExportHandle(platform::WindowHandle window) { return reinterpret_cast<kpHWND>(window); }

}  // namespace

kpHostWindow::kpHostWindow() = default;

kpHostWindow::~kpHostWindow() {
  // Detaching first removes the opener and clears window_, so an error raised while the children
  // are destroyed cannot open a new error window on this host.
  Detach();
  DestroyChildren();
}

bool kpHostWindow::Attach(platform::WindowHandle browser_window) {
  // A second Attach is refused as well: it would overwrite previous_handler_ with this object and
  // lose the real one.
  if (window_ != nullptr || !platform::IsWindow(browser_window)) return false;
  previous_handler_ = platform::SetWindowHandler(browser_window, this);
  window_ = browser_window;
  // A run-time error of this host's program opens this host's error window.
  kpRegisterErrorWindowHost(window_, [this] { ShowRuntimeError(); });
  return true;
}

void kpHostWindow::Detach() {
  if (window_ == nullptr) return;
  kpUnregisterErrorWindowHost(window_);
  // The old handler is put back only if this object is still the current one, so a handler
  // installed later by someone else is not thrown out.
  if (platform::GetWindowHandler(window_) == this) platform::SetWindowHandler(window_, previous_handler_);
  window_ = nullptr;
  previous_handler_ = nullptr;
}

platform::WindowHandle kpHostWindow::MakeButton(int32_t id, int32_t x, int32_t y, int32_t up, int32_t down,
                                                int32_t disabled) {
  const platform::WindowHandle button = CreateChildWindow(platform::WindowKind::kBitmapButton, "", kHostButtonStyle,
                                                          platform::Rect{x, y, x + 20, y + 20}, window_, id);
  platform::SetButtonBitmaps(button, LoadButtonBitmaps(up, down, disabled));
  platform::SizeButtonToContent(button);
  return button;
}

// Does nothing before Attach or when the children exist. The conversation is made first because
// the playground takes its pointer; the link back follows once both exist. A toolbar x of 100000
// becomes 32767, which puts Stop at 32787.
void kpHostWindow::CreateChildren(int32_t toolbar_x, int32_t toolbar_y) {
  if (window_ == nullptr || playground_ != nullptr) return;
  toolbar_x = std::clamp(toolbar_x, -kMaxToolbarCoordinate, kMaxToolbarCoordinate);
  toolbar_y = std::clamp(toolbar_y, -kMaxToolbarCoordinate, kMaxToolbarCoordinate);
  conversation_ = std::make_unique<kpConversationWindow>();
  conversation_->Create(kConversationCaption, kHostChildStyle, kConversationRect, window_, kConversationWindowId);
  conversation_->CreateInputEdit();
  playground_ = std::make_unique<kpPlaygroundWindow>(conversation_.get());
  playground_->Create(kPlaygroundCaption, kHostChildStyle, kPlaygroundRect, window_, kPlaygroundWindowId);
  play_button_ = MakeButton(kPlayButtonId, toolbar_x, toolbar_y, kPlayUpBitmap, kPlayDownBitmap, kPlayDisabledBitmap);
  stop_button_ =
      MakeButton(kStopButtonId, toolbar_x + 20, toolbar_y, kStopUpBitmap, kStopDownBitmap, kStopDisabledBitmap);
  conversation_->SetPlaygroundWindow(playground_.get());
  playground_->SetPlayButton(play_button_);
  playground_->SetStopButton(stop_button_);
}

void kpHostWindow::StartProgram() {
  if (playground_ == nullptr) return;
  playground_->StartRun();
  platform::RedrawWindow(window_, nullptr, kRedrawNow);
}

void kpHostWindow::ShowRuntimeError() {
  if (window_ == nullptr) return;
  if (error_window_ != nullptr) {
    // One error window at a time: the open one comes to the front.
    platform::BringWindowToTop(error_window_->window());
    return;
  }
  platform::Rect rect;
  platform::GetClientRect(window_, &rect);
  rect.left += 50;
  rect.top += 50;
  rect.right = rect.left + 250;
  rect.bottom = rect.top + 150;
  auto error_window = std::make_unique<kpRuntimeErrorWindow>(this);
  if (!error_window->Create(window_, rect)) return;
  // Stored once its window exists, so a failed attempt does not count as an open error window and
  // the next error can try again.
  error_window_ = std::move(error_window);
  error_window_->CreateControls();
  platform::BringWindowToTop(error_window_->window());
  // The host is painted at the end of this tick, which keeps the error window
  // above the playground: the conversation window raises the playground on
  // every tick, and without this paint a tick that shows no output would leave
  // the playground over the error window and its OK button.
  platform::InvalidateRect(window_, nullptr, true);
}

void kpHostWindow::ForgetErrorWindow(kpRuntimeErrorWindow* window) {
  // The closing window may still be running its own code, so it is parked rather than deleted
  // here. It is freed when another closed window takes its place or the host goes. A pointer that
  // is not the current error window changes nothing.
  if (error_window_.get() == window) closed_error_window_ = std::move(error_window_);
}

void kpHostWindow::DestroyChildren() {
  if (error_window_ != nullptr) error_window_->Close();
  if (playground_ != nullptr) {
    // The run is stopped before the scene is cleaned up, and the playground goes before the
    // conversation because it was given a pointer to it.
    if (playground_->IsRunning()) playground_->StopRun();
    // Inside a pass the scene is in use: the playground window cleans up
    // once the pass has returned.
    if (playground_->MayCleanUpPlayground() && !playground_->InTick()) rt_CleanUpPlayground();
    playground_->Destroy();
    playground_.reset();
  }
  if (conversation_ != nullptr) {
    conversation_->DestroyInputEdit();
    conversation_->Destroy();
    conversation_.reset();
  }
  for (platform::WindowHandle* button : {&play_button_, &stop_button_}) {
    if (platform::IsWindow(*button)) platform::DestroyWindow(*button);
    *button = nullptr;
  }
}

void kpHostWindow::OnPlay() {
  if (playground_ == nullptr || playground_->IsRunning()) return;  // Play acts only when stopped
  if (instance_ == nullptr || instance_->content_package() == nullptr || !instance_->content_unpacked()) return;
  // The checks up to here change nothing, so a refused Play leaves the old scene and text in
  // place. After them the old program is cleared before loading, so if LoadContent fails the
  // display stays empty and no run starts.
  if (!playground_->MayLoad()) {
    platform::ShowMessageBox(nullptr, kRunTimeBusyText, kPluginMessageCaption,
                         platform::kMbOk | platform::kMbIconExclamation);
    return;
  }
  if (error_window_ != nullptr) error_window_->Close();
  if (playground_->MayCleanUpPlayground()) rt_CleanUpPlayground();
  conversation_->ClearText();
  if (!instance_->LoadContent()) return;
  StartProgram();
}

void kpHostWindow::OnStop() {
  if (playground_ != nullptr) playground_->StopRun();
}

bool kpHostWindow::OnPaint(platform::WindowHandle window) {
  const platform::PaintInfo paint = platform::BeginPaint(window);
  // The guard covers just the drawing, so EndPaint still follows BeginPaint when a child's
  // painting throws.
  GuardHandler([&] {
    PaintChildren();
    return true;
  });
  platform::UpdateWindow(window);
  platform::EndPaint(window, paint);
  return true;
}

void kpHostWindow::PaintChildren() {
  if (conversation_ != nullptr && playground_ != nullptr) {
    const uint32_t keep = platform::kSwpNoMove | platform::kSwpNoSize;
    // SetWindowPos puts the first window directly below the second. With the matching call at the
    // end, the stack from the top is error window, playground, conversation.
    platform::SetWindowPos(conversation_->window(), playground_->window(), 0, 0, 0, 0, keep);
    platform::RedrawWindow(conversation_->edit_window(), nullptr, kRedrawNow);
    platform::RedrawWindow(conversation_->window(), nullptr, kRedrawNow);
    platform::RedrawWindow(playground_->window(), nullptr, kRedrawNow);
    if (playground_->MayCleanUpPlayground()) {
      pw_RefreshThePlayground(ExportHandle(playground_->window()));
    } else if (const std::unique_ptr<platform::DC> dc = platform::DC::ForWindow(playground_->window())) {
      // The scene shows another instance's program: this playground stays blank.
      platform::Rect client;
      platform::GetClientRect(playground_->window(), &client);
      platform::FillRect(*dc, client, platform::kWhite);
    }
    if (error_window_ != nullptr) {
      platform::RedrawWindow(error_window_->window(), nullptr, kRedrawNow);
      platform::BringWindowToTop(error_window_->window());
      platform::SetWindowPos(playground_->window(), error_window_->window(), 0, 0, 0, 0, keep);
    }
  }
}

bool kpHostWindow::OnCommand(platform::WindowHandle window, int32_t id, uint32_t code, platform::WindowHandle control) {
  // The sender must match as well as the id, so another control using 1005 goes to the previous
  // handler. The null test matters while no button exists, when a command without a control would
  // equal the null play_button_.
  if (id == kPlayButtonId && control == play_button_ && control != nullptr) {
    return GuardHandler([&] {
      OnPlay();
      return true;
    });
  }
  if (id == kStopButtonId && control == stop_button_ && control != nullptr) {
    return GuardHandler([&] {
      OnStop();
      return true;
    });
  }
  return previous_handler_ != nullptr && previous_handler_->OnCommand(window, id, code, control);
}

bool kpHostWindow::OnDestroy(platform::WindowHandle window) {
  // The browser's window is going: the children go with it, so the run
  // stops and the host lets go of the window.
  platform::WindowHandler* previous = previous_handler_;
  GuardHandler([&] {
    if (error_window_ != nullptr) error_window_->Close();
    if (playground_ != nullptr && playground_->IsRunning()) playground_->StopRun();
    return true;
  });
  Detach();
  return previous != nullptr && previous->OnDestroy(window);
}

// Like the handlers below, this passes the message on unchanged and returns false when the window
// had no handler before.
bool kpHostWindow::OnTimer(platform::WindowHandle window, uint32_t timer_id) {
  return previous_handler_ != nullptr && previous_handler_->OnTimer(window, timer_id);
}

bool kpHostWindow::OnLButtonDown(platform::WindowHandle window, uint32_t key_flags, platform::Point point) {
  return previous_handler_ != nullptr && previous_handler_->OnLButtonDown(window, key_flags, point);
}

bool kpHostWindow::OnRButtonDown(platform::WindowHandle window, uint32_t key_flags, platform::Point point) {
  return previous_handler_ != nullptr && previous_handler_->OnRButtonDown(window, key_flags, point);
}

bool kpHostWindow::OnKeyDown(platform::WindowHandle window, uint32_t virtual_key, uint32_t repeat, uint32_t flags) {
  return previous_handler_ != nullptr && previous_handler_->OnKeyDown(window, virtual_key, repeat, flags);
}

bool kpHostWindow::OnChar(platform::WindowHandle window, uint32_t character, uint32_t repeat, uint32_t flags) {
  return previous_handler_ != nullptr && previous_handler_->OnChar(window, character, repeat, flags);
}

bool kpHostWindow::OnMove(platform::WindowHandle window, platform::Point origin) {
  return previous_handler_ != nullptr && previous_handler_->OnMove(window, origin);
}

bool kpHostWindow::OnSize(platform::WindowHandle window, platform::Size size) {
  return previous_handler_ != nullptr && previous_handler_->OnSize(window, size);
}
