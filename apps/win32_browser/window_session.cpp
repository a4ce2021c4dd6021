/*
 * Plays one program in real windows and acts as its reader. Run makes a frame with a page inside,
 * hosts the plug-in in the page and hands control to Play, which on each tick delivers due script
 * events, types a line from stdin if one is wanted, and waits in a message loop. The program's
 * state is read from the plug-in's child windows, and Report passes new text and errors to the
 * output streams. Meanwhile a thread timer answers message boxes. The plug-in instance is
 * destroyed before the windows that hold it.
 */
#include "apps/win32_browser/window_session.h"

#include <cstring>
#include <utility>

#include "apps/kelpie/browser.h"
#include "apps/kelpie/host_windows.h"
#include "apps/kelpie/key_names.h"
#include "platform/files.h"
#include "platform/graphics_bitmap.h"
#include "platform/messages.h"
#include "platform/png_file.h"
#include "platform/text.h"
#include "platform/win32/wide.h"

namespace kpbrowser {
namespace {

using platform::win32::Narrow;
using platform::win32::Wide;

// The playground window's timer: each of its messages is one tick of a run.
constexpr UINT_PTR kPlaygroundTimer = 1002;
// How often the browser looks for message boxes, and how long a tick lasts
// while no run goes.
constexpr UINT kWatchMs = 10;

constexpr wchar_t kFrameClass[] = L"KelpieTestBrowserFrame";
constexpr wchar_t kPageClass[] = L"KelpieTestBrowserPage";

// The session whose timers are running (there is one at a time).
WindowSession* g_session = nullptr;
// Set by the heartbeat timer and cleared at the start of each wait in WaitForTick.
bool g_heartbeat = false;

// A timer callback carries no user pointer, so it finds the session through the global. It also
// runs in the modal loop of a message box, where the session's own code is blocked.
void CALLBACK OnWatch(HWND, UINT, UINT_PTR, DWORD) {
  if (g_session != nullptr) g_session->AnswerMessageBoxes();
}

void CALLBACK OnHeartbeat(HWND, UINT, UINT_PTR, DWORD) { g_heartbeat = true; }

// Closing the frame ends the message loop but destroys nothing, so the conversation and the
// playground can still be read for the output files.
LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CLOSE) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

std::string TextOf(HWND window) {
  if (window == nullptr) return {};
  const int length = ::GetWindowTextLengthW(window);
  // One more than the length, for the terminator that the call writes. The resize then cuts the
  // text to what was really copied: a text of 5 characters needs 6 places and ends with 5.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(std::max(::GetWindowTextW(window, text.data(), length + 1), 0)));
  return Narrow(text);
}

// Compares without regard to case, as Windows does with class names. A name longer than 63
// characters is cut, which can't match the short names asked for here.
bool ClassIs(HWND window, const wchar_t* name) {
  wchar_t text[64] = {};
  ::GetClassNameW(window, text, 64);
  return ::lstrcmpiW(text, name) == 0;
}

// The text of a message box: its static with the text id, else its first static with a text.
std::string MessageBoxText(HWND box) {
  if (HWND text = ::GetDlgItem(box, 0xFFFF)) return TextOf(text);
  for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (ClassIs(child, L"Static") && ::GetWindowTextLengthW(child) > 0) return TextOf(child);
  }
  return {};
}

BOOL CALLBACK CollectBox(HWND window, LPARAM found) {
  // #32770 is the system's class for dialogs, message boxes among them.
  if (::IsWindowVisible(window) && ClassIs(window, L"#32770"))
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  // TRUE keeps the enumeration going, so that several open boxes are all collected.
  return TRUE;
}

void PutText(std::FILE* file, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), file);
  // Flushed at once, so that a reader of a pipe sees each piece as it comes and the order between
  // stdout and stderr holds.
  std::fflush(file);
}

// Sets the keys held with a key in the thread's keyboard state (which
// GetKeyState reads) while it lives.
class HeldKeys {
 public:
  HeldKeys(uint32_t modifiers, uint32_t key) {
    ::GetKeyboardState(saved_);
    std::memcpy(state_, saved_, sizeof state_);
    // The high bit, 0x80, means that a key is down. Both the general code and the left key's code
    // are set, as with a real press.
    if (modifiers & kelpie::kShiftHeld) state_[VK_SHIFT] = state_[VK_LSHIFT] = 0x80;
    if (modifiers & kelpie::kControlHeld) state_[VK_CONTROL] = state_[VK_LCONTROL] = 0x80;
    // The mask keeps the index inside the 256 entries, and the |= leaves the key's toggle bit as
    // it was.
    if (key != 0) state_[key & 0xFF] |= 0x80;
    ::SetKeyboardState(state_);
  }
  ~HeldKeys() { ::SetKeyboardState(saved_); }
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;
  BYTE* state() { return state_; }

 private:
  BYTE saved_[256] = {};
  BYTE state_[256] = {};
};

}  // namespace

WindowSession::WindowSession(const kelpie::PlayerOptions& options, std::vector<kelpie::InputEvent> events,
                             std::istream& in, std::FILE* out, std::FILE* err)
    : options_(options), events_(std::move(events)), in_(in), out_(out), err_(err) {}

// Run destroys the frame itself and clears frame_, so this acts when Run returned early. Clearing
// the global turns a late timer callback into a no-op.
WindowSession::~WindowSession() {
  if (frame_ != nullptr && ::IsWindow(frame_)) ::DestroyWindow(frame_);
  if (g_session == this) g_session = nullptr;
}

// Registers both classes and makes the frame and the page. False means that some step failed; a
// frame made by then is left for the destructor.
bool WindowSession::MakeWindows() {
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW frame_class{};
  frame_class.cbSize = sizeof frame_class;
  frame_class.lpfnWndProc = &FrameProcedure;
  frame_class.hInstance = instance;
  frame_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A system color serves as a brush when 1 is added to its index.
  frame_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frame_class.lpszClassName = kFrameClass;
  WNDCLASSEXW page_class = frame_class;
  page_class.lpfnWndProc = &::DefWindowProcW;
  page_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  page_class.lpszClassName = kPageClass;
  if (!::RegisterClassExW(&frame_class) || !::RegisterClassExW(&page_class)) return false;

  // The frame at the screen's corner with the page filling its client area;
  // the page is the window of the embed.
  constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  // Starts as the client size wanted and is grown by the borders and the caption. Left and top
  // become negative, so the frame's size is right minus left and bottom minus top.
  RECT outer{0, 0, options_.width, options_.height};
  ::AdjustWindowRectEx(&outer, kFrameStyle, FALSE, 0);
  const std::wstring caption = Wide(kelpie::DefaultContentName(options_.content) + " - Kelpie test browser");
  frame_ = ::CreateWindowExW(0, kFrameClass, caption.c_str(), kFrameStyle, 0, 0, outer.right - outer.left,
                             outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (frame_ == nullptr) return false;
  host_ = ::CreateWindowExW(0, kPageClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, options_.width, options_.height, frame_,
                            nullptr, instance, nullptr);
  if (host_ == nullptr) return false;
  ::ShowWindow(frame_, SW_SHOWNORMAL);
  ::UpdateWindow(frame_);
  return true;
}

// Returns the exit status. The watch timer starts before the plug-in does, because a message box
// shown during its start or the delivery would otherwise block with nobody to answer it.
int WindowSession::Run(const kelpie::PluginLibrary& library) {
  g_session = this;
  const UINT_PTR watch = ::SetTimer(nullptr, 0, kWatchMs, &OnWatch);
  // Null when the library doesn't export the function; ProcessCount then gives -1, and the ends of
  // play rest on IsRunning.
  get_all_processes_ = reinterpret_cast<decltype(get_all_processes_)>(library.Find("rt_GetAllProcesses"));
  if (!MakeWindows()) {
    Note("cannot make a window of " + std::to_string(options_.width) + "x" + std::to_string(options_.height));
    return kelpie::kExitUsage;
  }

  std::vector<std::pair<std::string, std::string>> attributes;
  attributes.emplace_back(
      "name", platform::Cp1252FromUtf8(options_.name ? *options_.name : kelpie::DefaultContentName(options_.content)));
  // The two coordinates go together: y is read without a test of its own, so the options must set
  // both or neither.
  if (options_.toolbar_x) {
    attributes.emplace_back("toolbarx", platform::FormatDecimal(*options_.toolbar_x));
    attributes.emplace_back("toolbary", platform::FormatDecimal(*options_.toolbar_y));
  }

  int status = kelpie::kExitOk;
  {
    kelpie::Browser browser(library);
    std::string error;
    // The first step that fails stops the chain and leaves its reason in error.
    bool playing = browser.Start(&error) && browser.NewInstance(attributes, &error) &&
                   browser.SetWindow(host_, options_.width, options_.height, &error);
    Report();
    if (playing) {
      playing = browser.DeliverFile(options_.content, &error);
      Report();
    }
    if (!playing) {
      Note(error);
      // Content that was delivered but isn't running gives the run-time status if an error window
      // was seen, else the usage status. An unknown process count of -1 doesn't count as none.
      status = kelpie::kExitUsage;
    } else if (!IsRunning() || ProcessCount() == 0) {
      Note(options_.content + " could not be played");
      status = error_reported_ ? kelpie::kExitRuntimeError : kelpie::kExitUsage;
    } else {
      Play();
      // The last piece of the conversation goes out while the input line still exists, which it
      // doesn't after DestroyInstance.
      WriteConversation(true);
      if (!WriteOutputs()) {
        status = kelpie::kExitUsage;
      } else if (error_reported_) {
        status = kelpie::kExitRuntimeError;
      }
    }
    // The instance lives in the page window, so it goes first, then the plug-in, and the frame
    // after the browser object's scope has ended.
    browser.DestroyInstance();
    Report();
    browser.Shutdown();
  }
  ::KillTimer(nullptr, watch);
  ::DestroyWindow(frame_);
  frame_ = nullptr;
  return status;
}

// Each round does what is due at its tick, checks for an end, and then waits for the next tick.
// The order matters: an event due at the tick of the --ticks limit is still delivered before the
// play ends.
void WindowSession::Play() {
  size_t next_event = 0;
  for (int64_t tick = 0;; ++tick) {
    // Events are taken in list order, several in one tick if they are due. With ticks 0, 3 and 3
    // the first goes out at once and the other two together in round 3.
    while (next_event < events_.size() && events_[next_event].tick <= tick) {
      Deliver(events_[next_event++]);
      Report();
    }
    // At most one line is typed per tick, and the read blocks until stdin has one. After the end
    // of the input stdin isn't asked again.
    if (IsListening() && !stdin_ended_ && AnswerFromStdin()) Report();
    // While events are left the play goes on even if the program has stopped, since a later event
    // may press Play or type the line it waits for.
    if (next_event >= events_.size()) {
      // Nothing the script could still do: end when nothing else can happen.
      if (!IsRunning() || ProcessCount() == 0) return;
      if (IsListening() && stdin_ended_) {
        Note("ended: the program waits for a line, but the input has ended");
        return;
      }
    }
    // The count starts at 0, so a limit of 5 allows five waits, in rounds 0 to 4, and ends round 5
    // before a sixth.
    if (options_.ticks && tick >= *options_.ticks) {
      Note("ended at the --ticks limit of " + std::to_string(*options_.ticks) + " ticks");
      return;
    }
    if (!WaitForTick()) return;
    Report();
  }
}

// Pumps messages until one tick has passed. During a run that is a message of the playground's
// timer; otherwise the heartbeat stands in for it, so that script ticks go on. False means that
// the loop was told to quit.
bool WindowSession::WaitForTick() {
  g_heartbeat = false;
  const UINT_PTR heartbeat = ::SetTimer(nullptr, 0, kWatchMs, &OnHeartbeat);
  bool ticked = false;
  bool open = true;
  while (!ticked) {
    MSG message{};
    // 0 is the quit message and -1 a failure; both end the play.
    if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
      open = false;
      break;
    }
    // Looked up and compared before the message is dispatched, because its handling may destroy
    // the playground window.
    const HWND playground = Child(kelpie::kPlaygroundWindowId);
    const bool tick = message.message == WM_TIMER && playground != nullptr && message.hwnd == playground &&
                      message.wParam == kPlaygroundTimer;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
    // The flag stays set once the heartbeat has fired, so if a run ends during this wait, the next
    // check ends the wait too.
    ticked = tick || (g_heartbeat && !IsRunning());
  }
  ::KillTimer(nullptr, heartbeat);
  return open;
}

HWND WindowSession::Child(int32_t id) const { return host_ != nullptr ? ::GetDlgItem(host_, id) : nullptr; }

HWND WindowSession::InputLine() const {
  const HWND conversation = Child(kelpie::kConversationWindowId);
  return conversation != nullptr ? ::GetDlgItem(conversation, kelpie::kInputLineId) : nullptr;
}

// The enabled Stop button is the sign of a run. Without the button, as before the plug-in has made
// its windows, the answer is no.
bool WindowSession::IsRunning() const {
  const HWND stop = Child(kelpie::kStopButtonId);
  return stop != nullptr && ::IsWindowEnabled(stop);
}

// The vertical scroll bar style on the input line is taken as the sign that the program waits for
// a line.
bool WindowSession::IsListening() const {
  const HWND edit = InputLine();
  return edit != nullptr && (::GetWindowLongW(edit, GWL_STYLE) & WS_VSCROLL) != 0;
}

// Gives -1 when the count can't be had, so that callers comparing with 0 don't take "unknown" for
// "no processes". No buffer is passed, since the count alone is used.
int32_t WindowSession::ProcessCount() const {
  if (get_all_processes_ == nullptr) return -1;
  int32_t longest = 0;
  const int32_t count = get_all_processes_(nullptr, 0, 0, &longest);
  return count >= 0 ? count : -1;
}

// Turns a script event into what a reader would do. An event whose window or button isn't there is
// dropped without a note.
void WindowSession::Deliver(const kelpie::InputEvent& event) {
  using Kind = kelpie::InputEvent::Kind;
  switch (event.kind) {
    case Kind::kClick:
      Click(event);
      break;
    case Kind::kKey:
      PressKey(event.key);
      break;
    case Kind::kType:
      // The reader clicks into the input line and types there.
      if (const HWND edit = InputLine()) {
        if (::GetFocus() != edit) ::SetFocus(edit);
        Type(event.text);
      }
      break;
    case Kind::kPlay:
    case Kind::kStop:
      // BM_CLICK is sent, not posted, so the button's action is done before the next event is
      // delivered.
      if (const HWND button = Child(event.kind == Kind::kPlay ? kelpie::kPlayButtonId : kelpie::kStopButtonId)) {
        ::SendMessageW(button, BM_CLICK, 0, 0);
      }
      break;
    case Kind::kOk:
      if (const HWND window = Child(kelpie::kErrorWindowId)) {
        if (const HWND ok = ::GetDlgItem(window, kelpie::kErrorOkButtonId)) ::SendMessageW(ok, BM_CLICK, 0, 0);
      }
      break;
  }
}

void WindowSession::Click(const kelpie::InputEvent& event) {
  const HWND playground = Child(kelpie::kPlaygroundWindowId);
  if (playground == nullptr) return;
  // The window the mouse is over at that point of the playground window, as
  // the screen shows them; a click on a frame reaches no client area.
  POINT point{event.x, event.y};
  ::ClientToScreen(playground, &point);
  const HWND target = ::WindowFromPoint(point);
  // The hit test takes screen coordinates, while the button messages below take those of the
  // target's client area, hence the second conversion.
  if (target == nullptr || ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTCLIENT) return;
  POINT client = point;
  ::ScreenToClient(target, &client);
  // Control is shown twice, in the key state and in the message's flags, as a handler may look at
  // either. The messages are sent synchronously, so they are handled before the old state returns.
  const HeldKeys held(event.ctrl ? kelpie::kControlHeld : 0, 0);
  const WPARAM ctrl = event.ctrl ? MK_CONTROL : 0;
  const LPARAM where = MAKELPARAM(client.x, client.y);
  if (event.right) {
    ::SendMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON | ctrl, where);
    ::SendMessageW(target, WM_RBUTTONUP, ctrl, where);
  } else {
    ::SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON | ctrl, where);
    ::SendMessageW(target, WM_LBUTTONUP, ctrl, where);
  }
}

// Sends key down, the characters it types, and key up to the window that has the focus at the
// start, even if the key moves the focus.
void WindowSession::PressKey(const kelpie::KeyStroke& key) {
  const HWND target = ::GetFocus();
  if (target == nullptr) return;
  HeldKeys held(key.modifiers, key.virtual_key);
  const UINT scan = ::MapVirtualKeyW(key.virtual_key, MAPVK_VK_TO_VSC);
  // The codes from VK_PRIOR to VK_DOWN are the paging, End, Home and arrow keys, which carry the
  // extended flag to set them apart from the number pad.
  const bool extended = key.virtual_key >= VK_PRIOR && key.virtual_key <= VK_DOWN;
  // Bit 0 is a repeat count of 1, the scan code starts at bit 16 and bit 24 is the extended flag.
  // Enter, with scan code 0x1C, gives 0x1C0001; its key up adds bits 30 and 31 for "was down" and
  // "released".
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (extended ? (1 << 24) : 0);
  ::SendMessageW(target, WM_KEYDOWN, key.virtual_key, down);
  // What the key types goes to the window that got the key, as keyboard translation sends it.
  wchar_t typed[4] = {};
  // Translates with the held keys' state, so Shift and Control change the result. A key that types
  // nothing gives 0 and a dead key a negative count; the loop then sends no character.
  const int count = ::ToUnicode(key.virtual_key, scan, held.state(), typed, 4, 0);
  for (int i = 0; i < count; ++i) ::SendMessageW(target, WM_CHAR, typed[i], down);
  ::SendMessageW(target, WM_KEYUP, key.virtual_key, down | (static_cast<LPARAM>(3) << 30));
}

// Takes Windows-1252 text, in which one byte is one character, so each byte can be converted and
// sent by itself.
void WindowSession::Type(const std::string& text) {
  for (char c : text) {
    // Asked again for each character, since handling one may move the focus; without a focus the
    // rest is dropped.
    const HWND target = ::GetFocus();
    if (target == nullptr) return;
    const std::u16string unit = platform::Utf16From1252(std::string(1, c));
    ::SendMessageW(target, WM_CHAR, unit[0], 1);
  }
}

// Types one line and presses Enter. True means that a line was entered; at the end of the input it
// sets stdin_ended_, which Play uses to end a program that still waits.
bool WindowSession::AnswerFromStdin() {
  // The prompt is out before the reader is asked.
  std::fflush(out_);
  std::string line;
  if (!std::getline(in_, line)) {
    stdin_ended_ = true;
    return false;
  }
  // Input with CR LF line ends leaves the CR on the line, where it would be typed as a character
  // of its own.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const HWND edit = InputLine();
  if (edit == nullptr) return false;
  // The reader clicks into the input line first if it has lost the focus.
  if (::GetFocus() != edit) ::SetFocus(edit);
  // Stdin is UTF-8, but Type expects Windows-1252.
  Type(platform::Cp1252FromUtf8(line));
  PressKey(kelpie::KeyStroke{VK_RETURN, 0});
  return true;
}

// Called from the watch timer every 10 ms or so. It remembers the boxes it has dealt with, so that
// one still open at the next call isn't reported and answered twice.
void WindowSession::AnswerMessageBoxes() {
  std::vector<HWND> boxes;
  ::EnumThreadWindows(::GetCurrentThreadId(), &CollectBox, reinterpret_cast<LPARAM>(&boxes));
  // Windows may give a closed box's handle to a new one, which would go unanswered if the old
  // handle stayed in the list.
  std::erase_if(answered_boxes_, [](HWND box) { return !::IsWindow(box); });
  for (HWND box : boxes) {
    if (std::find(answered_boxes_.begin(), answered_boxes_.end(), box) != answered_boxes_.end()) continue;
    answered_boxes_.push_back(box);
    PutText(err_, platform::Utf8From1252(platform::MessageBoxLine(MessageBoxText(box), TextOf(box))) + "\n");
    // Answered as the reader who presses OK (or the first button of another kind of box).
    for (const int button : {IDOK, IDYES, IDCANCEL}) {
      if (const HWND control = ::GetDlgItem(box, button)) {
        ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(control));
        break;
      }
    }
  }
}

void WindowSession::Report() {
  ReportErrorWindow();
  WriteConversation(false);
}

void WindowSession::ReportErrorWindow() {
  const HWND window = Child(kelpie::kErrorWindowId);
  // The same window is reported once, though Report runs many times while it is open.
  if (window == nullptr || window == announced_error_window_) return;
  announced_error_window_ = window;
  // Stays set for the rest of the session and turns the exit status into the run-time one.
  error_reported_ = true;
  const std::string message = TextOf(::GetDlgItem(window, kelpie::kErrorMessageId));
  PutText(err_, platform::Utf8From1252(platform::MessageBoxLine(message, TextOf(window))) + "\n");
}

// Advance gets the input line's whole text and gives back what is to be written now. At the end
// Finish adds what it still holds, even when the input line is gone.
void WindowSession::WriteConversation(bool final) {
  const HWND edit = InputLine();
  std::string fresh = edit != nullptr ? conversation_.Advance(TextOf(edit)) : std::string();
  if (final) fresh += conversation_.Finish();
  if (!fresh.empty()) PutText(out_, platform::Utf8From1252(fresh));
}

void WindowSession::Note(const std::string& text) { PutText(err_, "kpbrowser: " + text + "\n"); }

// Each output is tried even if the other failed, and the result is true only when all that were
// asked for are written.
bool WindowSession::WriteOutputs() {
  bool ok = true;
  if (options_.transcript) {
    const std::string text = platform::Utf8From1252(kelpie::WithLineFeeds(TextOf(InputLine())));
    if (!platform::WriteWholeFile(*options_.transcript, text)) {
      Note("cannot write the transcript " + *options_.transcript);
      ok = false;
    }
  }
  if (options_.screenshot) {
    std::string error = "there is no playground window";
    const HWND playground = Child(kelpie::kPlaygroundWindowId);
    bool written = false;
    if (playground != nullptr) {
      // The playground window's client area as the screen shows it.
      ::UpdateWindow(frame_);
      RECT client{};
      ::GetClientRect(playground, &client);
      const int width = client.right;
      const int height = client.bottom;
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = width;
      // A negative height stores the top row first, so that row y of the pixels is row y of the
      // picture.
      info.bmiHeader.biHeight = -height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      const HDC screen = ::GetDC(playground);
      const HDC memory = ::CreateCompatibleDC(screen);
      void* bits = nullptr;
      const HBITMAP shot = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      // The copy must be complete before the pixels are read directly, hence the flush between
      // BitBlt and the loop.
      if (shot != nullptr && bits != nullptr) {
        const HGDIOBJ old = ::SelectObject(memory, shot);
        ::BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        ::GdiFlush();
        platform::Bitmap picture(width, height, 32);
        const auto* pixels = static_cast<const uint32_t*>(bits);
        for (int y = 0; y < height; ++y) {
          platform::Color* row = picture.ColorRow(y);
          // Rows of 32-bit pixels have no padding, so with a width of 300 the pixel (5, 2) is at
          // index 605. The mask drops the unused top byte and keeps the color.
          for (int x = 0; x < width; ++x) row[x] = pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
        }
        ::SelectObject(memory, old);
        written = platform::WritePngFile(*options_.screenshot, picture, &error);
      }
      // The old bitmap was selected back above, because one that is still selected into a device
      // context can't be deleted.
      if (shot != nullptr) ::DeleteObject(shot);
      ::DeleteDC(memory);
      ::ReleaseDC(playground, screen);
    }
    if (!written) {
      Note("cannot write the screenshot " + *options_.screenshot + ": " + error);
      ok = false;
    }
  }
  return ok;
}

}  // namespace kpbrowser
