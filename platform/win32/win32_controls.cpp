// The Win32 window system: the controls' own operations (through the edit
// and button messages of Windows), bitmap buttons, timers and key states.
#include <algorithm>

#include "platform/graphics_bitmap.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_windows.h"

namespace platform::win32 {
namespace {

// Turns calls on window handles into Windows messages and calls for edits, scroll bars, buttons,
// timers and keys. Control operations get the native handle from Control, which is null unless the
// window has a record of the right kind; the failure then comes back as false, 0 or kNone. Bitmap
// buttons keep their pictures in that record: SetButtonBitmaps stores them and invalidates the
// button, and the draw request reaches DrawButton through Dispatch. RunEvents pumps the thread's
// messages, so timers and handlers run inside it.
HWND Native(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// Which picture a bitmap button shows in that state; a missing picture falls
// back to the up picture.
ButtonImage ImageFor(const ButtonBitmaps& bitmaps, bool disabled, bool pressed, bool focused) {
  // The order is the priority: a state without its own picture is passed over and the next test
  // decides. A disabled, focused button with no disabled picture but a focus one gives kFocus.
  if (disabled && bitmaps.disabled) return ButtonImage::kDisabled;
  if (pressed && bitmaps.down) return ButtonImage::kDown;
  if (focused && bitmaps.focus) return ButtonImage::kFocus;
  return bitmaps.up ? ButtonImage::kUp : ButtonImage::kNone;
}

const Bitmap* PictureOf(const ButtonBitmaps& bitmaps, ButtonImage image) {
  switch (image) {
    case ButtonImage::kUp:
      return bitmaps.up.get();
    case ButtonImage::kDown:
      return bitmaps.down.get();
    case ButtonImage::kFocus:
      return bitmaps.focus.get();
    case ButtonImage::kDisabled:
      return bitmaps.disabled.get();
    case ButtonImage::kNone:
      break;
  }
  return nullptr;
}

}  // namespace

// --- Edits -------------------------------------------------------------------

bool Win32WindowSystem::EditSetLimitText(WindowHandle edit, int32_t limit) {
  // A negative limit becomes 0, which an edit takes as its largest possible limit rather than as
  // no text.
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr) return false;
  ::SendMessageW(native, EM_SETLIMITTEXT, static_cast<WPARAM>(std::max(limit, 0)), 0);
  return true;
}

int32_t Win32WindowSystem::EditGetLimitText(WindowHandle edit) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  return native != nullptr ? static_cast<int32_t>(::SendMessageW(native, EM_GETLIMITTEXT, 0, 0)) : 0;
}

bool Win32WindowSystem::EditSetSel(WindowHandle edit, int32_t start, int32_t end) {
  // The signed values go through unchanged, so the message's own conventions hold: 0 and -1 select
  // all the text, and a start of -1 drops the selection.
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr) return false;
  ::SendMessageW(native, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
  return true;
}

bool Win32WindowSystem::EditGetSel(WindowHandle edit, int32_t* start, int32_t* end) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr) return false;
  // The edit writes both ends through these pointers as full 32-bit values, while the message's
  // return value has 16 bits for either.
  DWORD from = 0;
  DWORD to = 0;
  ::SendMessageW(native, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  if (start != nullptr) *start = static_cast<int32_t>(from);
  if (end != nullptr) *end = static_cast<int32_t>(to);
  return true;
}

int32_t Win32WindowSystem::EditGetCaret(WindowHandle edit) const {
  int32_t start = 0;
  int32_t end = 0;
  if (!EditGetSel(edit, &start, &end)) return 0;
  // EM_GETSEL gives the lower end first whichever way the selection was made, so it cannot tell
  // where the caret is. Without the focus there is no caret of this edit to ask for.
  if (start == end || ::GetFocus() != Native(edit)) return end;
  // With a selection the caret stands at one of its ends: the character at the caret's place.
  POINT caret{};
  if (!::GetCaretPos(&caret)) return end;
  // The result holds the character index in its low word and the line in its high word. With a
  // selection from 3 to 8, an index of 3 returns 3 and anything else returns 8.
  const LRESULT found = ::SendMessageW(Native(edit), EM_CHARFROMPOS, 0, MAKELPARAM(caret.x, caret.y));
  const int32_t at = LOWORD(found);
  return at == start ? start : end;
}

bool Win32WindowSystem::EditReplaceSel(WindowHandle edit, std::string_view text) {
  // FALSE means the user cannot undo the replacement. The temporary wide string lives until
  // SendMessageW returns, which is enough because the call is synchronous; a posted message would
  // read freed memory.
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr) return false;
  ::SendMessageW(native, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  ::SendMessageW(native, EM_SCROLLCARET, 0, 0);
  return true;
}

bool Win32WindowSystem::EditScrollCaret(WindowHandle edit) {
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr) return false;
  ::SendMessageW(native, EM_SCROLLCARET, 0, 0);
  return true;
}

bool Win32WindowSystem::EditSetReadOnly(WindowHandle edit, bool read_only) {
  const HWND native = Control(edit, WindowKind::kEdit);
  return native != nullptr && ::SendMessageW(native, EM_SETREADONLY, read_only ? TRUE : FALSE, 0) != 0;
}

bool Win32WindowSystem::EditIsReadOnly(WindowHandle edit) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  return native != nullptr && (::GetWindowLongW(native, GWL_STYLE) & ES_READONLY) != 0;
}

bool Win32WindowSystem::EditSetRectNP(WindowHandle edit, const Rect& rect) {
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr) return false;
  RECT format{rect.left, rect.top, rect.right, rect.bottom};
  ::SendMessageW(native, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
  return true;
}

bool Win32WindowSystem::EditGetRect(WindowHandle edit, Rect* rect) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr || rect == nullptr) return false;
  RECT format{};
  ::SendMessageW(native, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  *rect = Rect{format.left, format.top, format.right, format.bottom};
  return true;
}

int32_t Win32WindowSystem::EditGetLineCount(WindowHandle edit) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  return native != nullptr ? static_cast<int32_t>(::SendMessageW(native, EM_GETLINECOUNT, 0, 0)) : 0;
}

int32_t Win32WindowSystem::EditGetFirstVisibleLine(WindowHandle edit) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  return native != nullptr ? static_cast<int32_t>(::SendMessageW(native, EM_GETFIRSTVISIBLELINE, 0, 0)) : 0;
}

int32_t Win32WindowSystem::EditGetVisibleLineCount(WindowHandle edit) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  if (native == nullptr) return 0;
  // The formatting rectangle's height in lines of the edit's font.
  RECT format{};
  ::SendMessageW(native, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  // Text metrics depend on the font selected into the context, so the edit's font goes in first
  // and the old one comes back before the release. A null WM_GETFONT means the system font, which
  // a new context already has.
  const HDC dc = ::GetDC(native);
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(native, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  if (old != nullptr) ::SelectObject(dc, old);
  ::ReleaseDC(native, dc);
  // The inner clamp prevents a division by zero, and the outer one reports at least one line for
  // an existing edit. A rectangle 100 high with lines of 16 gives 6: a partly visible line is not
  // counted.
  const LONG line = std::max<LONG>(metrics.tmHeight, 1);
  return std::max<int32_t>(1, static_cast<int32_t>((format.bottom - format.top) / line));
}

int32_t Win32WindowSystem::EditLineFromChar(WindowHandle edit, int32_t position) const {
  const HWND native = Control(edit, WindowKind::kEdit);
  return native != nullptr
             ? static_cast<int32_t>(::SendMessageW(native, EM_LINEFROMCHAR, static_cast<WPARAM>(position), 0))
             : 0;
}

bool Win32WindowSystem::ShowScrollBar(WindowHandle window, bool show) {
  return IsWindow(window) && ::ShowScrollBar(Native(window), SB_VERT, show ? TRUE : FALSE);
}

bool Win32WindowSystem::IsScrollBarShown(WindowHandle window) const {
  return IsWindow(window) && (::GetWindowLongW(Native(window), GWL_STYLE) & WS_VSCROLL) != 0;
}

bool Win32WindowSystem::IsScrollBarActive(WindowHandle window) const {
  if (!IsScrollBarShown(window)) return false;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  if (!::GetScrollInfo(Native(window), SB_VERT, &info)) return false;
  // nMax is inclusive, hence the 1: a range of 0 to 99 with a page of 100 fits and gives false,
  // while a page of 20 gives true.
  return info.nMax - info.nMin + 1 > static_cast<int>(info.nPage);
}

// --- Buttons -----------------------------------------------------------------

bool Win32WindowSystem::ClickButton(WindowHandle button) {
  // True means the window is one of the two button kinds, whether or not a click was sent.
  // BM_CLICK is synchronous, so a handler may destroy the button before it returns; the record is
  // not touched afterwards.
  const HWND native = Native(button);
  const Record* record = Find(native);
  if (record == nullptr || !IsWindow(button) ||
      (record->kind != WindowKind::kPushButton && record->kind != WindowKind::kBitmapButton)) {
    return false;
  }
  // The button's own click: a disabled or hidden one sends nothing.
  if (::IsWindowVisible(native) && ::IsWindowEnabled(native)) ::SendMessageW(native, BM_CLICK, 0, 0);
  return true;
}

bool Win32WindowSystem::SetButtonBitmaps(WindowHandle button, const ButtonBitmaps& bitmaps) {
  const HWND native = Control(button, WindowKind::kBitmapButton);
  if (native == nullptr) return false;
  Find(native)->bitmaps = bitmaps;
  ::InvalidateRect(native, nullptr, TRUE);
  return true;
}

bool Win32WindowSystem::SizeButtonToContent(WindowHandle button) {
  const HWND native = Control(button, WindowKind::kBitmapButton);
  if (native == nullptr) return false;
  const Bitmap* up = Find(native)->bitmaps.up.get();
  if (up == nullptr) return false;
  // The picture is to fill the client area, so the window must be larger by its frame. If the
  // styles add 2 pixels on each side, 80 by 24 becomes -2, -2, 82, 26 and the window 84 by 28.
  RECT frame{0, 0, up->Width(), up->Height()};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(native, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongW(native, GWL_EXSTYLE)));
  return ::SetWindowPos(native, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ButtonImage Win32WindowSystem::GetButtonImage(WindowHandle button) const {
  const HWND native = Control(button, WindowKind::kBitmapButton);
  if (native == nullptr) return ButtonImage::kNone;
  const bool pressed = (::SendMessageW(native, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  return ImageFor(Find(native)->bitmaps, !::IsWindowEnabled(native), pressed, ::GetFocus() == native);
}

// False makes Dispatch pass WM_DRAWITEM on, so owner-drawn items that are not bitmap buttons still
// reach the window's previous procedure.
bool Win32WindowSystem::DrawButton(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return false;
  Record* record = Find(item.hwndItem);
  if (record == nullptr || record->kind != WindowKind::kBitmapButton) return false;
  const ButtonImage image = ImageFor(record->bitmaps, (item.itemState & ODS_DISABLED) != 0,
                                     (item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0);
  // The picture in the top-left corner of a white face, shown from the button's surface.
  Bitmap* surface = SizedSurface(item.hwndItem, *record);
  if (surface != nullptr) ShowPicture(*surface, PictureOf(record->bitmaps, image));
  Present(item.hwndItem, *record, item.hDC, item.rcItem);
  return true;
}

// --- Timers, keys and the message loop ---------------------------------------

uint32_t Win32WindowSystem::SetTimer(WindowHandle window, uint32_t timer_id, uint32_t period_ms) {
  // An id of 0 is refused because 0 is the failure result. Without a callback the ticks arrive as
  // WM_TIMER and go through Dispatch to OnTimer. A minimum of 50 turns a period of 10 into 50 and
  // leaves 200 alone.
  if (timer_id == 0 || !IsWindow(window)) return 0;
  const UINT_PTR id = ::SetTimer(Native(window), timer_id, std::max(period_ms, minimum_period_), nullptr);
  return static_cast<uint32_t>(id);
}

bool Win32WindowSystem::KillTimer(WindowHandle window, uint32_t timer_id) {
  return IsWindow(window) && ::KillTimer(Native(window), timer_id);
}

void Win32WindowSystem::SetMinimumTimerPeriod(uint32_t period_ms) {
  minimum_period_ = period_ms == 0 ? kDefaultMinimumTimerPeriod : period_ms;
}

uint64_t Win32WindowSystem::TimerClockMs() const { return ::GetTickCount64() - started_ms_; }

int16_t Win32WindowSystem::GetKeyState(uint32_t virtual_key) const {
  if (virtual_key > 255) return 0;
  // Down or up only: the toggle bit is left out.
  return (::GetKeyState(static_cast<int>(virtual_key)) & 0x8000) != 0 ? static_cast<int16_t>(-128) : 0;
}

bool Win32WindowSystem::RunEvents(uint32_t max_ms, const std::function<bool()>& done) {
  // The condition is asked before the clock, and again after a message or a wake. With max_ms of 0
  // no message is taken: now has reached end in the first round.
  const uint64_t end = ::GetTickCount64() + max_ms;
  while (!done()) {
    const uint64_t now = ::GetTickCount64();
    if (now >= end) break;
    MSG message{};
    if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));  // left for the loop that owns the thread
        break;
      }
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
      // Goes back for the next message instead of waiting, so the wait starts with an empty queue.
      // That matters because it wakes for input that is new since the queue was last looked at.
      continue;
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
  }
  // The condition may have become true just as time ran out or WM_QUIT arrived, so it is asked
  // once more.
  return done();
}

}  // namespace platform::win32
