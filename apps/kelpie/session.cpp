/*
 * Runs one play from window to exit status and reports what happens on the way. The listeners set
 * in Run collect conversation text in appended_ and print run-time error details at once; Report,
 * called after each stage, prints message boxes, a new error window and the collected text. Run
 * starts the browser side, delivers the file, hands control to the mode's Play, then writes the
 * outputs while the windows still exist. The flags error_reported_ and output_failed_ carry what
 * was seen along the way into the exit status.
 */
#include "apps/kelpie/session.h"

#include <utility>
#include <vector>

#include "apps/kelpie/browser.h"
#include "host/windows/child_window_ids.h"
#include "apps/kelpie/stop_signals.h"
#include "platform/conversation_listener.h"
#include "platform/files.h"
#include "platform/graphics_bitmap.h"
#include "platform/host_api.h"
#include "platform/messages.h"
#include "platform/png_file.h"
#include "platform/runtime_error_listener.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "platform/windows_controls.h"

namespace kelpie {
namespace {

// Longest caption of a message box the player reads.
constexpr int32_t kCaptionRoom = 1024;

}  // namespace

Session::Session(const PlayerOptions& options, std::FILE* out, std::FILE* err)
    : options_(options), out_(out), err_(err) {}

// Both listeners hold this session's address, so they must be gone before the object is; a later
// call would reach freed memory.
Session::~Session() {
  platform::SetRuntimeErrorListener({});
  platform::SetConversationListener({});
}

int Session::Run(const PluginLibrary& library) {
  if (!Prepare()) return kExitUsage;
  platform::SetRuntimeErrorListener([this](std::string_view text) { ReportRuntimeError(text); });
  // The window says what it adds; its text is never compared with an earlier one.
  platform::SetConversationListener([this](std::string_view piece) { appended_ += piece; });
  // The lookup may give null; ProcessCount then answers -1.
  get_all_processes_ =
      reinterpret_cast<int32_t (*)(char**, int32_t, int32_t, int32_t*)>(library.Find("rt_GetAllProcesses"));

  host_ = platform::MakeTopLevelWindow(options_.width, options_.height, platform::Cp1252FromUtf8(WindowCaption()));
  if (host_ == nullptr) {
    Note("cannot make a window of " + std::to_string(options_.width) + "x" + std::to_string(options_.height));
    return kExitUsage;
  }

  std::vector<std::pair<std::string, std::string>> attributes;
  attributes.emplace_back("name", platform::Cp1252FromUtf8(ContentName()));
  // Only the x is tested, so toolbar_y must be set whenever toolbar_x is.
  if (options_.toolbar_x) {
    attributes.emplace_back("toolbarx", platform::FormatDecimal(*options_.toolbar_x));
    attributes.emplace_back("toolbary", platform::FormatDecimal(*options_.toolbar_y));
  }

  int status = kExitOk;
  {
    // The inner block ends the browser's life before the window it plays in is destroyed below.
    Browser browser(library);
    std::string error;
    // The first step that fails leaves its reason in error and the later ones are skipped.
    bool playing = browser.Start(&error) && browser.NewInstance(attributes, &error) &&
                   browser.SetWindow(host_, options_.width, options_.height, &error);
    // Comes before the failure is noted, so the plug-in's own messages stand above the player's.
    Report();
    if (playing) {
      playing = browser.DeliverFile(options_.content, &error);
      Report();
    }
    if (!playing) {
      Note(error);
      // A count of -1 is not 0, so when the number of processes can't be told, the Stop button
      // alone decides.
      status = kExitUsage;
    } else if (!IsRunning() || ProcessCount() == 0) {
      // The plug-in has said why (its message boxes above).
      Note(options_.content + " could not be played");
      status = error_reported_ ? kExitRuntimeError : kExitUsage;
    } else {
      // A stop signal during the start skips the loop, but the text and output files are still
      // written.
      if (!Interrupted()) Play();
      WriteConversation(true);
      // WriteOutputs stands first so that the files are written even when stdout has failed. A
      // failed output outranks a run-time error in the status.
      if (!WriteOutputs() || output_failed_) {
        status = kExitUsage;
      } else if (error_reported_) {
        status = kExitRuntimeError;
      }
    }
    // The end of the page: the instance goes, and its content folder with it.
    browser.DestroyInstance();
    // Destroying the instance can still bring up messages, and the host window is there to be
    // looked through.
    Report();
    browser.Shutdown();
  }
  platform::DestroyWindow(host_);
  host_ = nullptr;
  // With the host window gone, only message boxes are left to report.
  ReportMessageBoxes();
  return status;
}

std::string Session::ContentName() const {
  return options_.name ? *options_.name : DefaultContentName(options_.content);
}

bool Session::Interrupted() const { return StopSignal() != 0 || output_failed_; }

platform::WindowHandle Session::Child(int32_t id) const {
  return host_ != nullptr ? platform::GetDlgItem(host_, id) : nullptr;
}

// The edit is a child of the conversation window, not of the host, so it takes two lookups, and
// either may find nothing.
platform::WindowHandle Session::InputLine() const {
  const platform::WindowHandle conversation = Child(kConversationWindowId);
  return conversation != nullptr ? platform::GetDlgItem(conversation, kInputEditId) : nullptr;
}

bool Session::IsRunning() const {
  const platform::WindowHandle stop = Child(kStopButtonId);
  return stop != nullptr && platform::IsWindowEnabled(stop);
}

bool Session::IsListening() const {
  const platform::WindowHandle edit = InputLine();
  return edit != nullptr && platform::IsScrollBarShown(edit);
}

int32_t Session::ProcessCount() const {
  if (get_all_processes_ == nullptr) return -1;
  int32_t longest = 0;
  // With no buffer and no room, only the count is wanted; a negative answer becomes -1.
  const int32_t count = get_all_processes_(nullptr, 0, 0, &longest);
  return count >= 0 ? count : -1;
}

void Session::Report() {
  ReportMessageBoxes();
  ReportErrorWindow();
  WriteConversation(false);
}

void Session::ReportMessageBoxes() {
  const int32_t count = kpplat_MessageBoxCount();
  for (int32_t i = 0; i < count; ++i) {
    // The first call, without buffers, only asks for the text's length; the second fills a buffer
    // with one more byte for the ending zero. A box with a negative length is skipped.
    const int32_t length = kpplat_GetMessageBox(i, nullptr, 0, nullptr, 0, nullptr);
    if (length < 0) continue;
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::string caption(kCaptionRoom, '\0');
    kpplat_GetMessageBox(i, text.data(), length + 1, caption.data(), kCaptionRoom, nullptr);
    text.resize(static_cast<size_t>(length));
    // The caption's length isn't asked for, so the text is cut at its first zero byte.
    caption.resize(caption.find('\0'));
    const std::string line = platform::Utf8From1252(platform::MessageBoxLine(text, caption)) + "\n";
    std::fwrite(line.data(), 1, line.size(), err_);
  }
  if (count > 0) {
    // Cleared only after the loop, so the indexes hold while reading and no box is printed twice.
    kpplat_ClearMessageBoxes();
    std::fflush(err_);
  }
}

void Session::ReportErrorWindow() {
  const platform::WindowHandle window = Child(kRuntimeErrorWindowId);
  // Report runs many times while the same window is open; remembering its handle announces it
  // once, and a window with another handle is announced again.
  if (window == nullptr || window == announced_error_window_) return;
  announced_error_window_ = window;
  error_reported_ = true;
  const platform::WindowHandle message = platform::GetDlgItem(window, kRuntimeErrorMessageId);
  const std::string line = platform::Utf8From1252(platform::MessageBoxLine(
                               message != nullptr ? platform::GetWindowCaption(message) : std::string(),
                               platform::GetWindowCaption(window))) +
                           "\n";
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

void Session::ReportRuntimeError(std::string_view detailed_text) {
  // In the order shown: boxes of this pass, the window, then its details.
  ReportMessageBoxes();
  ReportErrorWindow();
  // Set here as well, since the window may be absent or already announced when the details arrive.
  error_reported_ = true;
  for (const std::string& line : platform::SplitLines(detailed_text)) {
    const std::string text = "  " + platform::Utf8From1252(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), err_);
  }
  std::fflush(err_);
}

void Session::WriteConversation(bool final) {
  std::string fresh = conversation_.Add(appended_);
  // Emptied even when stdout has failed, so the text doesn't pile up for the rest of the run.
  appended_.clear();
  if (output_failed_) return;
  // Only the last write asks the stream for what it still holds back.
  if (final) fresh += conversation_.Finish();
  if (fresh.empty()) return;
  const std::string text = platform::Utf8From1252(fresh);
  std::fwrite(text.data(), 1, text.size(), out_);
  // A reader that has gone (a closed pipe) ends the run: nobody sees the rest.
  if (std::fflush(out_) != 0 || std::ferror(out_)) output_failed_ = true;
}

void Session::Note(const std::string& text) {
  const std::string line = "kelpie: " + text + "\n";
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

// Tries both files even if the first fails, so one bad path doesn't cost the other output.
bool Session::WriteOutputs() {
  bool ok = true;
  if (options_.transcript) {
    const platform::WindowHandle edit = InputLine();
    // Without an input line the transcript is still written, as an empty file.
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
    // This text stands when there is no window or no surface; WritePngFile gets the same string
    // for its own reason.
    std::string error = "there is no playground window";
    if (surface == nullptr || !platform::WritePngFile(*options_.screenshot, *surface, &error)) {
      Note("cannot write the screenshot " + *options_.screenshot + ": " + error);
      ok = false;
    }
  }
  return ok;
}

}  // namespace kelpie
