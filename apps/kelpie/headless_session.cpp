#include "apps/kelpie/headless_session.h"

#include <utility>

#include "apps/kelpie/browser.h"
#include "apps/kelpie/host_windows.h"
#include "platform/files.h"
#include "platform/graphics_bitmap.h"
#include "platform/headless/headless_windows.h"
#include "platform/host_api.h"
#include "platform/messages.h"
#include "platform/png_file.h"
#include "platform/runtime_error_listener.h"
#include "platform/text.h"
#include "platform/timers.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"

namespace kelpie {
namespace {

static_assert(kShiftHeld == platform::headless::kModShift && kControlHeld == platform::headless::kModControl);

// Longest caption of a message box the player reads.
constexpr int32_t kCaptionRoom = 1024;

}  // namespace

HeadlessSession::HeadlessSession(const PlayerOptions& options, std::vector<InputEvent> events, std::istream& in,
                                 std::FILE* out, std::FILE* err)
    : options_(options), events_(std::move(events)), in_(in), out_(out), err_(err) {}

HeadlessSession::~HeadlessSession() {
  platform::SetRuntimeErrorListener({});
  kpplat_UseRealClocks();
  kpplat_RemoveMessageBoxRecorder();
}

int HeadlessSession::Run(const PluginLibrary& library) {
  // A fresh headless window system; its clock starts at 0 and moves only by
  // the ticks below, and the program's clock and random seed follow it.
  if (kpplat_SelectBackend("headless") != 1) {
    Note("the headless window system is not available");
    return kExitUsage;
  }
  kpplat_FixClocks(kVirtualCalendarStart, kVirtualDayStart * 1000);
  // Message boxes are answered OK at once and written out after each step.
  kpplat_InstallMessageBoxRecorder(platform::kIdOk, 0);
  platform::SetRuntimeErrorListener([this](std::string_view text) { ReportRuntimeError(text); });
  get_all_processes_ =
      reinterpret_cast<int32_t (*)(char**, int32_t, int32_t, int32_t*)>(library.Find("rt_GetAllProcesses"));

  host_ = static_cast<platform::WindowHandle>(kpplat_CreateWindow(options_.width, options_.height));
  if (host_ == nullptr) {
    Note("cannot make a window of " + std::to_string(options_.width) + "x" + std::to_string(options_.height));
    return kExitUsage;
  }

  std::vector<std::pair<std::string, std::string>> attributes;
  attributes.emplace_back("name",
                          platform::Cp1252FromUtf8(options_.name ? *options_.name : DefaultContentName(options_.content)));
  if (options_.toolbar_x) {
    attributes.emplace_back("toolbarx", platform::FormatDecimal(*options_.toolbar_x));
    attributes.emplace_back("toolbary", platform::FormatDecimal(*options_.toolbar_y));
  }

  int status = kExitOk;
  {
    Browser browser(library);
    std::string error;
    bool playing = browser.Start(&error) && browser.NewInstance(attributes, &error) &&
                   browser.SetWindow(host_, options_.width, options_.height, &error);
    Report();
    if (playing) {
      playing = browser.DeliverFile(options_.content, &error);
      Report();
    }
    if (!playing) {
      Note(error);
      status = kExitUsage;
    } else if (!IsRunning() || ProcessCount() == 0) {
      // The plug-in has said why (its message boxes above).
      Note(options_.content + " could not be played");
      status = error_reported_ ? kExitRuntimeError : kExitUsage;
    } else {
      Play();
      WriteConversation(true);
      if (!WriteOutputs()) {
        status = kExitUsage;
      } else if (error_reported_) {
        status = kExitRuntimeError;
      }
    }
    browser.DestroyInstance();
    Report();
    browser.Shutdown();
  }
  kpplat_DestroyWindow(host_);
  host_ = nullptr;
  ReportMessageBoxes();
  return status;
}

void HeadlessSession::Play() {
  const uint32_t step = platform::MinimumTimerPeriod();
  size_t next_event = 0;
  for (int64_t tick = 0;; ++tick) {
    while (next_event < events_.size() && events_[next_event].tick <= tick) {
      Deliver(events_[next_event++]);
      Report();
    }
    if (IsListening() && !stdin_ended_ && AnswerFromStdin()) Report();
    if (next_event >= events_.size()) {
      // Nothing the script could still do: end when nothing else can happen.
      if (!IsRunning() || ProcessCount() == 0) return;
      if (IsListening() && stdin_ended_) {
        Note("ended: the program waits for a line, but the input has ended");
        return;
      }
    }
    if (options_.ticks && tick >= *options_.ticks) {
      Note("ended at the --ticks limit of " + std::to_string(*options_.ticks) + " ticks");
      return;
    }
    kpplat_RunFor(static_cast<int32_t>(step));
    Report();
  }
}

platform::WindowHandle HeadlessSession::Child(int32_t id) const {
  return host_ != nullptr ? platform::GetDlgItem(host_, id) : nullptr;
}

platform::WindowHandle HeadlessSession::InputLine() const {
  const platform::WindowHandle conversation = Child(kConversationWindowId);
  return conversation != nullptr ? platform::GetDlgItem(conversation, kInputLineId) : nullptr;
}

bool HeadlessSession::IsRunning() const {
  const platform::WindowHandle stop = Child(kStopButtonId);
  return stop != nullptr && platform::IsWindowEnabled(stop);
}

bool HeadlessSession::IsListening() const {
  const platform::WindowHandle edit = InputLine();
  return edit != nullptr && platform::IsScrollBarShown(edit);
}

int32_t HeadlessSession::ProcessCount() const {
  if (get_all_processes_ == nullptr) return -1;
  int32_t longest = 0;
  const int32_t count = get_all_processes_(nullptr, 0, 0, &longest);
  return count >= 0 ? count : -1;
}

void HeadlessSession::Deliver(const InputEvent& event) {
  using platform::headless::MouseButton;
  // Clicks go where a user's click at that place goes: the model's hit test
  // picks the window under the point, whatever else stands there.
  auto click_centre = [](platform::WindowHandle window) {
    platform::Rect client;
    if (!platform::GetClientRect(window, &client)) return;
    platform::headless::ClickAt(window, {client.Width() / 2, client.Height() / 2});
  };
  switch (event.kind) {
    case InputEvent::Kind::kClick:
      if (const platform::WindowHandle playground = Child(kPlaygroundWindowId)) {
        platform::headless::ClickAt(playground, {event.x, event.y},
                                    event.right ? MouseButton::kRight : MouseButton::kLeft,
                                    event.ctrl ? platform::headless::kModControl : 0);
      }
      break;
    case InputEvent::Kind::kKey:
      platform::headless::PressKey(event.key.virtual_key, event.key.modifiers);
      break;
    case InputEvent::Kind::kType:
      // The reader clicks into the input line and types there.
      if (const platform::WindowHandle edit = InputLine()) {
        if (platform::GetFocus() != edit) platform::SetFocus(edit);
        platform::headless::TypeText(event.text);
      }
      break;
    case InputEvent::Kind::kPlay:
    case InputEvent::Kind::kStop:
      if (const platform::WindowHandle button =
              Child(event.kind == InputEvent::Kind::kPlay ? kPlayButtonId : kStopButtonId)) {
        click_centre(button);
      }
      break;
    case InputEvent::Kind::kOk:
      if (const platform::WindowHandle window = Child(kErrorWindowId)) {
        if (const platform::WindowHandle ok = platform::GetDlgItem(window, kErrorOkButtonId)) click_centre(ok);
      }
      break;
  }
}

bool HeadlessSession::AnswerFromStdin() {
  // The prompt is out before the reader is asked.
  std::fflush(out_);
  std::string line;
  if (!std::getline(in_, line)) {
    stdin_ended_ = true;
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const platform::WindowHandle edit = InputLine();
  if (edit == nullptr) return false;
  // The reader clicks into the input line first if it has lost the focus.
  if (platform::GetFocus() != edit) platform::SetFocus(edit);
  platform::headless::TypeLine(platform::Cp1252FromUtf8(line));
  return true;
}

void HeadlessSession::Report() {
  ReportMessageBoxes();
  ReportErrorWindow();
  WriteConversation(false);
}

void HeadlessSession::ReportMessageBoxes() {
  const int32_t count = kpplat_MessageBoxCount();
  for (int32_t i = 0; i < count; ++i) {
    const int32_t length = kpplat_GetMessageBox(i, nullptr, 0, nullptr, 0, nullptr);
    if (length < 0) continue;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::string caption(kCaptionRoom, '\0');
    kpplat_GetMessageBox(i, text.data(), length + 1, caption.data(), kCaptionRoom, nullptr);
    text.resize(static_cast<size_t>(length));
    caption.resize(caption.find('\0'));
    const std::string line = platform::Utf8From1252(platform::MessageBoxLine(text, caption)) + "\n";
    std::fwrite(line.data(), 1, line.size(), err_);
  }
  if (count > 0) kpplat_ClearMessageBoxes();
  std::fflush(err_);
}

void HeadlessSession::ReportErrorWindow() {
  const platform::WindowHandle window = Child(kErrorWindowId);
  if (window == nullptr || window == announced_error_window_) return;
  announced_error_window_ = window;
  error_reported_ = true;
  const platform::WindowHandle message = platform::GetDlgItem(window, kErrorMessageId);
  const std::string line = platform::Utf8From1252(platform::MessageBoxLine(
                               message != nullptr ? platform::GetWindowCaption(message) : std::string(),
                               platform::GetWindowCaption(window))) +
                           "\n";
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

void HeadlessSession::ReportRuntimeError(std::string_view detailed_text) {
  // In the order shown: boxes of this pass, the window, then its details.
  ReportMessageBoxes();
  ReportErrorWindow();
  error_reported_ = true;
  for (const std::string& line : platform::SplitLines(detailed_text)) {
    const std::string text = "  " + platform::Utf8From1252(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), err_);
  }
  std::fflush(err_);
}

void HeadlessSession::WriteConversation(bool final) {
  const platform::WindowHandle edit = InputLine();
  std::string fresh = edit != nullptr ? conversation_.Advance(platform::GetWindowCaption(edit)) : std::string();
  if (final) fresh += conversation_.Finish();
  if (fresh.empty()) return;
  const std::string text = platform::Utf8From1252(fresh);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

void HeadlessSession::Note(const std::string& text) {
  const std::string line = "kelpie: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

bool HeadlessSession::WriteOutputs() {
  bool ok = true;
  if (options_.transcript) {
    const platform::WindowHandle edit = InputLine();
    const std::string text =
        edit != nullptr ? platform::Utf8From1252(WithLineFeeds(platform::GetWindowCaption(edit))) : std::string();
    if (!platform::WriteWholeFile(*options_.transcript, text)) {
      Note("cannot write the transcript " + *options_.transcript);
      ok = false;
    }
  }
  if (options_.screenshot) {
    const platform::WindowHandle playground = Child(kPlaygroundWindowId);
    const platform::Bitmap* surface = playground != nullptr ? platform::WindowSurface(playground) : nullptr;
    std::string error = "there is no playground window";
    if (surface == nullptr || !platform::WritePngFile(*options_.screenshot, *surface, &error)) {
      Note("cannot write the screenshot " + *options_.screenshot + ": " + error);
      ok = false;
    }
  }
  return ok;
}

}  // namespace kelpie
