// The Win32 window system: windows, their records, messages and painting.
#include "platform/win32/win32_windows.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "platform/graphics_bitmap.h"
#include "platform/win32/wide.h"

namespace platform::win32 {
namespace {

// Creates windows or adopts the host's, keeps a Record for them and routes their messages to a
// WindowHandler. Messages enter at WindowProcedure and go through g_system to Dispatch and the
// handler; what it does not take goes by CallPrevious to the control's or host's own procedure, or
// to DefWindowProcW. For painting, Dispatch calls Paint, which lets the handler use BeginPaint and
// EndPaint, while Present copies the record's surface to the screen. A record lasts from
// MakeWindow or Ensure until WM_NCDESTROY, or until a host's window loses its handler.
constexpr wchar_t kWindowClass[] = L"KelpieWindow";

// The system whose windows the procedure serves (there is one at a time).
Win32WindowSystem* g_system = nullptr;

HWND Native(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle Handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

RECT NativeRect(const Rect& rect) { return RECT{rect.left, rect.top, rect.right, rect.bottom}; }
Rect FromNative(const RECT& rect) { return Rect{rect.left, rect.top, rect.right, rect.bottom}; }

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Without a system, a window that still uses this procedure gets the default handling.
  if (g_system != nullptr) return g_system->Dispatch(window, message, wparam, lparam);
  return ::DefWindowProcW(window, message, wparam, lparam);
}

// Finds the module by an address inside it, so the answer is right in a DLL as well as in a
// program. The reference count is left as it was, so there is nothing to release.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&WindowProcedure), &module);
  return module;
}

// The parent of a child window; null for a top-level one (whose GetParent is its owner).
HWND ParentOf(HWND window) {
  return (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0 ? ::GetParent(window) : nullptr;
}

const wchar_t* ClassOf(WindowKind kind) {
  switch (kind) {
    case WindowKind::kPushButton:
    case WindowKind::kBitmapButton:
      return L"BUTTON";
    case WindowKind::kStatic:
      return L"STATIC";
    case WindowKind::kEdit:
      return L"EDIT";
    case WindowKind::kGeneric:
      break;
  }
  return kWindowClass;
}

// The 16-bit unit of a typed character as a code page 1252 byte.
uint32_t CharacterOf(WPARAM unit) {
  // Going through unsigned char keeps the high codes positive: the euro sign, U+20AC, is byte 0x80
  // and comes back as 128, where a signed char would widen to 0xFFFFFF80.
  const std::u16string text(1, static_cast<char16_t>(unit));
  return static_cast<unsigned char>(Cp1252FromUtf16(text)[0]);
}

}  // namespace

Win32WindowSystem::Win32WindowSystem() : started_ms_(::GetTickCount64()) { g_system = this; }

Win32WindowSystem::~Win32WindowSystem() {
  // Handlers may be gone already: none is called from here on. Windows of
  // the host's get their own procedure back; windows made here go.
  std::vector<HWND> made;
  // The windows to destroy are collected first: destroying one sends WM_NCDESTROY, whose case in
  // Dispatch erases from records_, and that would invalidate this loop over the same map.
  for (auto& [window, record] : records_) {
    record->handler = nullptr;
    if (record->made_here) {
      made.push_back(window);
    } else if (::IsWindow(window) &&
               ::GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProcedure)) {
      ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->previous));
    }
  }
  for (HWND window : made) {
    // Destroying a parent takes its children along, so a later entry may be gone already. g_system
    // is cleared after this loop, since the last messages still need Dispatch to reach the
    // controls' own procedures.
    if (::IsWindow(window)) ::DestroyWindow(window);
  }
  if (g_system == this) g_system = nullptr;
}

void Win32WindowSystem::RegisterClassOnce() {
  if (window_class_ != 0) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &WindowProcedure;
  window_class.hInstance = ThisModule();
  window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = kWindowClass;
  window_class_ = ::RegisterClassExW(&window_class);
  // The 1 is a marker and no atom. The class can exist already because nothing here unregisters
  // it, as when a second system is made in the same module; its procedure finds the current system
  // through g_system.
  if (window_class_ == 0 && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) window_class_ = 1;
}

// Null for a window without a record. The map holds its records by pointer, so a Record* stays
// valid while others come and go, until its own entry is erased.
Win32WindowSystem::Record* Win32WindowSystem::Find(HWND window) {
  auto it = records_.find(window);
  return it != records_.end() ? it->second.get() : nullptr;
}

const Win32WindowSystem::Record* Win32WindowSystem::Find(HWND window) const {
  auto it = records_.find(window);
  return it != records_.end() ? it->second.get() : nullptr;
}

// Adopts a window: WindowProcedure goes in front, and the procedure it replaces is kept for
// CallPrevious. The search comes first because subclassing a window twice would store
// WindowProcedure as its own previous procedure, and CallPrevious would recurse without end.
Win32WindowSystem::Record* Win32WindowSystem::Ensure(HWND window) {
  if (Record* record = Find(window)) return record;
  if (!::IsWindow(window)) return nullptr;
  auto record = std::make_unique<Record>();
  record->previous = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
  Record* kept = record.get();
  records_[window] = std::move(record);
  return kept;
}

// A non-null result promises a live window with a record of that kind, which lets callers use Find
// on the result without a null test.
HWND Win32WindowSystem::Control(WindowHandle window, WindowKind kind) const {
  const HWND native = Native(window);
  const Record* record = Find(native);
  return record != nullptr && record->kind == kind && ::IsWindow(native) ? native : nullptr;
}

// --- Creation and identity ---------------------------------------------------

WindowHandle Win32WindowSystem::MakeWindow(const WindowCreateParams& params) {
  const HWND parent = Native(params.parent);
  if (parent != nullptr && !::IsWindow(parent)) return nullptr;
  RegisterClassOnce();
  uint32_t style = params.style;
  if (parent != nullptr) style |= kWsChild;
  const Rect& r = params.rect;
  auto record = std::make_unique<Record>();
  record->kind = params.kind;
  record->made_here = true;
  // The menu argument is the control id for a child but a menu for a top-level window, so a
  // top-level id is written to GWL_ID afterwards. Messages that reach WindowProcedure during this
  // call find no record and go to DefWindowProcW.
  const HWND window = ::CreateWindowExW(
      params.ex_style, ClassOf(params.kind), Wide(params.caption).c_str(), style, r.left, r.top, std::max(r.Width(), 0),
      std::max(r.Height(), 0), parent,
      parent != nullptr ? reinterpret_cast<HMENU>(static_cast<intptr_t>(params.id)) : nullptr, ThisModule(), nullptr);
  if (window == nullptr) return nullptr;
  // Our procedure in front of the control's own; a window of our class has
  // it already. Messages of the creation itself reach no handler.
  if (params.kind != WindowKind::kGeneric) {
    record->previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
  }
  if (parent == nullptr && params.id != 0) ::SetWindowLongW(window, GWL_ID, params.id);
  // A new window goes to the top of its siblings (Windows puts a new child at the bottom).
  ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  record->handler = params.handler;
  records_[window] = std::move(record);
  // A bitmap button is drawn when its parent is asked to draw it.
  if (params.kind == WindowKind::kBitmapButton) Ensure(parent);
  return Handle(window);
}

bool Win32WindowSystem::DestroyWindow(WindowHandle window) {
  const HWND native = Native(window);
  return native != nullptr && ::IsWindow(native) && ::DestroyWindow(native);
}

bool Win32WindowSystem::IsWindow(WindowHandle window) const { return window != nullptr && ::IsWindow(Native(window)); }

WindowHandle Win32WindowSystem::GetParent(WindowHandle window) const {
  return IsWindow(window) ? Handle(ParentOf(Native(window))) : nullptr;
}

int32_t Win32WindowSystem::GetDlgCtrlID(WindowHandle window) const {
  return IsWindow(window) ? ::GetDlgCtrlID(Native(window)) : 0;
}

WindowHandle Win32WindowSystem::GetDlgItem(WindowHandle parent, int32_t id) const {
  return IsWindow(parent) ? Handle(::GetDlgItem(Native(parent), id)) : nullptr;
}

WindowKind Win32WindowSystem::GetWindowKind(WindowHandle window) const {
  const Record* record = Find(Native(window));
  return record != nullptr && IsWindow(window) ? record->kind : WindowKind::kGeneric;
}

WindowHandler* Win32WindowSystem::SetWindowHandler(WindowHandle window, WindowHandler* handler) {
  const HWND native = Native(window);
  // Setting a handler adopts an unknown window, but clearing one does not. A null result can mean
  // a dead window, an unknown one or no earlier handler.
  Record* record = IsWindow(window) ? (handler != nullptr ? Ensure(native) : Find(native)) : nullptr;
  if (record == nullptr) return nullptr;
  WindowHandler* previous = record->handler;
  record->handler = handler;
  // A window of the host's without a handler gets its own procedure back.
  if (handler == nullptr && !record->made_here &&
      ::GetWindowLongPtrW(native, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProcedure)) {
    ::SetWindowLongPtrW(native, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->previous));
    // The surface goes with the record. If another procedure has been put in front of ours
    // meanwhile, the record stays, because that one may still call WindowProcedure, which needs it
    // to find the host's.
    records_.erase(native);
  }
  return previous;
}

WindowHandler* Win32WindowSystem::GetWindowHandler(WindowHandle window) const {
  const Record* record = Find(Native(window));
  return record != nullptr && IsWindow(window) ? record->handler : nullptr;
}

// --- Texts and styles --------------------------------------------------------

bool Win32WindowSystem::SetWindowCaption(WindowHandle window, std::string_view text) {
  return IsWindow(window) && ::SetWindowTextW(Native(window), Wide(text).c_str());
}

std::string Win32WindowSystem::GetWindowCaption(WindowHandle window) const {
  if (!IsWindow(window)) return {};
  const int length = ::GetWindowTextLengthW(Native(window));
  // The extra unit is room for the terminator that GetWindowTextW writes. The reported length can
  // exceed the real one, so the text is cut to what was copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = ::GetWindowTextW(Native(window), text.data(), length + 1);
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return Narrow(text);
}

int32_t Win32WindowSystem::GetWindowField(WindowHandle window, int index) const {
  // The index goes to Windows as it is, so other slots of the window are refused. 0 can also be a
  // real field value and does not prove a failure.
  if (!IsWindow(window) || (index != kGwlStyle && index != kGwlExStyle && index != kGwlId)) return 0;
  return ::GetWindowLongW(Native(window), index);
}

int32_t Win32WindowSystem::SetWindowField(WindowHandle window, int index, int32_t value) {
  if (!IsWindow(window) || (index != kGwlStyle && index != kGwlExStyle && index != kGwlId)) return 0;
  const HWND native = Native(window);
  const int32_t previous = ::GetWindowLongW(native, index);
  if (index != kGwlStyle) {
    ::SetWindowLongW(native, index, value);
  } else {
    // The visible and disabled bits take effect through their own calls.
    constexpr uint32_t kStateBits = kWsVisible | kWsDisabled;
    const auto wanted = static_cast<uint32_t>(value);
    ::SetWindowLongW(native, GWL_STYLE,
                     static_cast<LONG>((wanted & ~kStateBits) | (static_cast<uint32_t>(previous) & kStateBits)));
    // The XOR leaves the bits that change. To hide a visible window, the write above keeps
    // kWsVisible and ShowWindow then clears it; had the bit been cleared directly, Windows would
    // take the window for hidden already.
    if ((wanted ^ static_cast<uint32_t>(previous)) & kWsVisible)
      ::ShowWindow(native, wanted & kWsVisible ? SW_SHOWNA : SW_HIDE);
    if ((wanted ^ static_cast<uint32_t>(previous)) & kWsDisabled) ::EnableWindow(native, (wanted & kWsDisabled) == 0);
  }
  // Windows caches what the frame styles imply, and SWP_FRAMECHANGED makes it work the frame out
  // again. An id has no effect on the frame.
  if (index != kGwlId) {
    ::SetWindowPos(native, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return previous;
}

// --- Geometry ----------------------------------------------------------------

bool Win32WindowSystem::GetWindowRect(WindowHandle window, Rect* rect) const {
  RECT native{};
  if (rect == nullptr || !IsWindow(window) || !::GetWindowRect(Native(window), &native)) return false;
  *rect = FromNative(native);
  return true;
}

bool Win32WindowSystem::GetClientRect(WindowHandle window, Rect* rect) const {
  RECT native{};
  if (rect == nullptr || !IsWindow(window) || !::GetClientRect(Native(window), &native)) return false;
  *rect = FromNative(native);
  return true;
}

bool Win32WindowSystem::ScreenToClient(WindowHandle window, Point* point) const {
  // The copy is built before the tests, hence the guards against a null point. The caller's point
  // changes on success alone.
  POINT native{point != nullptr ? point->x : 0, point != nullptr ? point->y : 0};
  if (point == nullptr || !IsWindow(window) || !::ScreenToClient(Native(window), &native)) return false;
  *point = Point{native.x, native.y};
  return true;
}

bool Win32WindowSystem::ClientToScreen(WindowHandle window, Point* point) const {
  POINT native{point != nullptr ? point->x : 0, point != nullptr ? point->y : 0};
  if (point == nullptr || !IsWindow(window) || !::ClientToScreen(Native(window), &native)) return false;
  *point = Point{native.x, native.y};
  return true;
}

bool Win32WindowSystem::MoveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height,
                                   bool repaint) {
  return IsWindow(window) &&
         ::MoveWindow(Native(window), x, y, std::max(width, 0), std::max(height, 0), repaint ? TRUE : FALSE);
}

bool Win32WindowSystem::SetWindowPos(WindowHandle window, WindowHandle insert_after, int32_t x, int32_t y,
                                     int32_t width, int32_t height, uint32_t flags) {
  if (!IsWindow(window)) return false;
  const HWND native = Native(window);
  const HWND after = Native(insert_after);
  // kHwndTop and kHwndBottom are markers and not windows, so they skip the test. ParentOf gives
  // null for top-level windows, which makes them siblings of one another here. With kSwpNoZOrder
  // insert_after does not matter.
  if ((flags & kSwpNoZOrder) == 0 && insert_after != kHwndTop && insert_after != kHwndBottom) {
    // Only a sibling can be the window to go behind.
    if (!::IsWindow(after) || after == native || ParentOf(after) != ParentOf(native)) return false;
  }
  return ::SetWindowPos(native, after, x, y, std::max(width, 0), std::max(height, 0), flags | SWP_NOACTIVATE);
}

bool Win32WindowSystem::BringWindowToTop(WindowHandle window) {
  return IsWindow(window) &&
         ::SetWindowPos(Native(window), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::vector<WindowHandle> Win32WindowSystem::GetChildWindows(WindowHandle parent) const {
  std::vector<WindowHandle> children;
  if (parent == nullptr) {
    // The top-level windows of this thread, from the top of the z-order.
    const DWORD thread = ::GetCurrentThreadId();
    for (HWND w = ::GetTopWindow(nullptr); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
      if (::GetWindowThreadProcessId(w, nullptr) == thread) children.push_back(Handle(w));
    }
    return children;
  }
  if (!IsWindow(parent)) return children;
  // Direct children, topmost first. The list is a snapshot, so a caller that destroys windows as
  // it goes must expect later entries to be dead.
  for (HWND w = ::GetWindow(Native(parent), GW_CHILD); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
    children.push_back(Handle(w));
  }
  return children;
}

WindowHandle Win32WindowSystem::ChildWindowFromPoint(WindowHandle window, Point client_point) const {
  if (!IsWindow(window)) return nullptr;
  HWND current = Native(window);
  RECT client{};
  ::GetClientRect(current, &client);
  POINT point{client_point.x, client_point.y};
  if (!::PtInRect(&client, point)) return nullptr;
  // Goes down one level per round until no visible child is hit, when the call returns current
  // itself. The point is converted before current changes: in a borderless child at 10, 20 the
  // point 15, 30 becomes 5, 10. Disabled children can be hit.
  for (;;) {
    const HWND child = ::ChildWindowFromPointEx(current, point, CWP_SKIPINVISIBLE);
    if (child == nullptr || child == current) break;
    ::MapWindowPoints(current, child, &point, 1);
    current = child;
  }
  return Handle(current);
}

// --- State -------------------------------------------------------------------

bool Win32WindowSystem::ShowWindow(WindowHandle window, bool show) {
  // The result is the state before the call, so false can mean a dead handle or a window that was
  // hidden.
  return IsWindow(window) && ::ShowWindow(Native(window), show ? SW_SHOWNA : SW_HIDE) != 0;
}

bool Win32WindowSystem::IsWindowVisible(WindowHandle window) const {
  return IsWindow(window) && ::IsWindowVisible(Native(window));
}

bool Win32WindowSystem::EnableWindow(WindowHandle window, bool enable) {
  // Nonzero from Windows means the window was disabled before, so enabling an enabled window
  // returns false.
  return IsWindow(window) && ::EnableWindow(Native(window), enable ? TRUE : FALSE) != 0;
}

bool Win32WindowSystem::IsWindowEnabled(WindowHandle window) const {
  return IsWindow(window) && ::IsWindowEnabled(Native(window));
}

WindowHandle Win32WindowSystem::SetFocus(WindowHandle window) {
  if (!IsWindow(window)) return nullptr;
  return Handle(::SetFocus(Native(window)));
}

WindowHandle Win32WindowSystem::GetFocus() const { return Handle(::GetFocus()); }

WindowHandle Win32WindowSystem::SetActiveWindow(WindowHandle window) {
  if (!IsWindow(window)) return nullptr;
  return Handle(::SetActiveWindow(Native(window)));
}

WindowHandle Win32WindowSystem::GetActiveWindow() const { return Handle(::GetActiveWindow()); }

// --- Painting ----------------------------------------------------------------

bool Win32WindowSystem::InvalidateRect(WindowHandle window, const Rect* rect, bool erase) {
  if (!IsWindow(window)) return false;
  // Null stands for the whole client area and must reach Windows as null; an empty RECT would mean
  // no area.
  const RECT native = rect != nullptr ? NativeRect(*rect) : RECT{};
  return ::InvalidateRect(Native(window), rect != nullptr ? &native : nullptr, erase ? TRUE : FALSE);
}

bool Win32WindowSystem::ValidateRect(WindowHandle window, const Rect* rect) {
  if (!IsWindow(window)) return false;
  const RECT native = rect != nullptr ? NativeRect(*rect) : RECT{};
  return ::ValidateRect(Native(window), rect != nullptr ? &native : nullptr);
}

bool Win32WindowSystem::GetUpdateRect(WindowHandle window, Rect* rect) const {
  if (!IsWindow(window)) return false;
  RECT native{};
  const bool any = ::GetUpdateRect(Native(window), &native, FALSE) != 0;
  if (rect != nullptr) *rect = any ? FromNative(native) : Rect{};
  return any;
}

bool Win32WindowSystem::UpdateWindow(WindowHandle window) { return IsWindow(window) && ::UpdateWindow(Native(window)); }

bool Win32WindowSystem::RedrawWindow(WindowHandle window, const Rect* rect, uint32_t flags) {
  if (!IsWindow(window)) return false;
  const RECT native = rect != nullptr ? NativeRect(*rect) : RECT{};
  return ::RedrawWindow(Native(window), rect != nullptr ? &native : nullptr, nullptr, flags);
}

PaintInfo Win32WindowSystem::BeginPaint(WindowHandle window) {
  const HWND native = Native(window);
  Record* record = IsWindow(window) ? Find(native) : nullptr;
  // The first call inside a WM_PAINT, marked by Paint through painting, takes the real
  // PAINTSTRUCT. The record keeps it because EndPaint has to give Windows the same structure back.
  // Other calls fall through to the code below.
  if (record != nullptr && record->painting && !record->paint_begun) {
    const HDC dc = ::BeginPaint(native, &record->paint);
    record->paint_begun = true;
    // The surface is the window's background: what the handler draws comes over it.
    if (dc != nullptr) Present(native, *record, dc, record->paint.rcPaint);
    return PaintInfo{FromNative(record->paint.rcPaint), record->paint.fErase != FALSE};
  }
  // Outside its paint message the update area is taken and validated all the same.
  PaintInfo info;
  if (!IsWindow(window)) return info;
  RECT update{};
  if (::GetUpdateRect(native, &update, FALSE)) info.paint = FromNative(update);
  ::ValidateRect(native, nullptr);
  return info;
}

void Win32WindowSystem::EndPaint(WindowHandle window, const PaintInfo&) {
  const HWND native = Native(window);
  Record* record = Find(native);
  // A BeginPaint outside the paint message left paint_begun false, so there is nothing to end. A
  // second EndPaint is ignored in the same way.
  if (record == nullptr || !record->paint_begun) return;
  ::EndPaint(native, &record->paint);
  record->paint_begun = false;
}

Bitmap* Win32WindowSystem::SizedSurface(HWND window, Record& record) {
  RECT client{};
  ::GetClientRect(window, &client);
  const Size size{client.right - client.left, client.bottom - client.top};
  // The surface is made on first use. The comparison below caps the window's size at
  // kMaxSurfaceSide: against the plain size of a larger window, a surface held to the cap would
  // never match and would be resized on every call.
  if (!record.surface) {
    record.surface = NewSurface(size);
  } else if (record.surface->GetSize() !=
             Size{std::min(size.cx, kMaxSurfaceSide), std::min(size.cy, kMaxSurfaceSide)}) {
    ResizeSurface(record.surface, size);
  }
  return record.surface.get();
}

Bitmap* Win32WindowSystem::WindowSurface(WindowHandle window) {
  const HWND native = Native(window);
  // Asking for a surface adopts a host's window. The pointer belongs to the record and dies with
  // it.
  Record* record = IsWindow(window) ? Ensure(native) : nullptr;
  return record != nullptr ? SizedSurface(native, *record) : nullptr;
}

void Win32WindowSystem::Present(HWND window, Record& record, HDC dc, const RECT& area) {
  // Controls draw themselves, bitmap buttons excepted.
  if (record.kind != WindowKind::kGeneric && record.kind != WindowKind::kBitmapButton) return;
  Bitmap* surface = SizedSurface(window, record);
  if (surface == nullptr || surface->IsEmpty()) return;
  // At 32 bits a pixel the rows need no padding. The single copy below counts on the surface
  // holding its rows one after another from ColorRow(0).
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = surface->Width();
  info.bmiHeader.biHeight = -surface->Height();  // rows from the top, as the surface holds them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The clip must not outlive this call, since the context is the caller's and may be drawn on
  // afterwards. The whole surface is sent, and the clip picks out the area.
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  // A colour 0x00RRGGBB lies in memory as the blue, green, red and unused
  // bytes of a 32-bit DIB pixel.
  ::SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(surface->Width()), static_cast<DWORD>(surface->Height()), 0, 0, 0,
                      static_cast<UINT>(surface->Height()), surface->ColorRow(0), &info, DIB_RGB_COLORS);
  ::RestoreDC(dc, saved);
}

void Win32WindowSystem::SurfaceWritten(WindowHandle window, const Rect& area) {
  const HWND native = Native(window);
  Record* record = IsWindow(window) ? Find(native) : nullptr;
  if (record == nullptr || area.IsEmpty()) return;
  // Drawing on a window's context shows at once, as it does on the screen.
  const HDC dc = ::GetDC(native);
  if (dc == nullptr) return;
  // The update area is left alone, so a WM_PAINT already due still comes.
  Present(native, *record, dc, NativeRect(area));
  ::ReleaseDC(native, dc);
}

LRESULT Win32WindowSystem::Paint(HWND window, Record& record, UINT message, WPARAM wparam, LPARAM lparam) {
  // A control paints itself (a bitmap button by asking its parent to draw it, WM_DRAWITEM).
  const bool drawn_by_window_class = record.kind != WindowKind::kGeneric;
  // Copied up front because record may dangle once OnPaint returns; from there on the record found
  // again is used.
  WindowHandler* handler = record.handler;
  record.painting = true;
  record.paint_begun = false;
  const bool handled = handler != nullptr && handler->OnPaint(Handle(window));
  Record* still = Find(window);  // the handler may have destroyed the window
  if (still == nullptr) return 0;
  if (still->paint_begun) {
    // The handler began a paint and left it open, so it is closed here to give the context back to
    // Windows.
    EndPaint(Handle(window), {});
  } else if (!handled && (drawn_by_window_class || !still->made_here)) {
    // A control, or a window of the host's: its own procedure paints it.
    still->painting = false;
    // painting was cleared before this call, since the procedure may destroy the window and its
    // record with it.
    return CallPrevious(window, message, wparam, lparam);
  } else {
    // The surface is all there is to show (and the update area must go).
    const PaintInfo info = BeginPaint(Handle(window));
    // If the handler has already begun and ended a paint, the update area is normally empty here
    // and Present's clip lets nothing through.
    EndPaint(Handle(window), info);
  }
  still->painting = false;
  return 0;
}

LRESULT Win32WindowSystem::CallPrevious(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const Record* record = Find(window);
  if (record != nullptr && record->previous != nullptr) {
    // CallWindowProcW is needed rather than a direct call, because Windows may hand out a special
    // handle in place of a procedure's address when Unicode and ANSI windows meet. Windows of our
    // own class have no previous procedure and fall to DefWindowProcW.
    return ::CallWindowProcW(record->previous, window, message, wparam, lparam);
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32WindowSystem::Dispatch(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  Record* record = Find(window);
  if (record == nullptr) return ::DefWindowProcW(window, message, wparam, lparam);
  const WindowHandle handle = Handle(window);
  WindowHandler* handler = record->handler;
  // The halves are taken as signed, since a position left of or above the origin is negative: -10
  // arrives as 0xFFF6, which LOWORD would make 65526.
  const Point point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  // A handler that returns true ends the message in the input, command, move and size cases.
  // Otherwise break leads to CallPrevious, which looks the record up again because the handler may
  // have destroyed the window; record must not be used after a handler call.
  switch (message) {
    case WM_TIMER:
      if (handler != nullptr && handler->OnTimer(handle, static_cast<uint32_t>(wparam))) return 0;
      break;
    case WM_LBUTTONDOWN:
      if (handler != nullptr && handler->OnLButtonDown(handle, static_cast<uint32_t>(wparam & 0xFFFF), point)) return 0;
      break;
    case WM_RBUTTONDOWN:
      if (handler != nullptr && handler->OnRButtonDown(handle, static_cast<uint32_t>(wparam & 0xFFFF), point)) return 0;
      break;
    case WM_KEYDOWN:
      if (handler != nullptr &&
          handler->OnKeyDown(handle, static_cast<uint32_t>(wparam), LOWORD(lparam), HIWORD(lparam))) {
        return 0;
      }
      break;
    case WM_CHAR:
      if (handler != nullptr && handler->OnChar(handle, CharacterOf(wparam), LOWORD(lparam), HIWORD(lparam))) return 0;
      break;
    case WM_COMMAND:
      if (handler != nullptr &&
          handler->OnCommand(handle, LOWORD(wparam), HIWORD(wparam), Handle(reinterpret_cast<HWND>(lparam)))) {
        return 0;
      }
      break;
    case WM_MOVE:
      if (handler != nullptr && handler->OnMove(handle, point)) return 0;
      break;
    case WM_SIZE:
      // The surface is resized before the handler hears of it, so OnSize can draw at the new size.
      if (record->surface) ResizeSurface(record->surface, Size{LOWORD(lparam), HIWORD(lparam)});
      if (handler != nullptr && handler->OnSize(handle, Size{LOWORD(lparam), HIWORD(lparam)})) return 0;
      break;
    case WM_PAINT:
      return Paint(window, *record, message, wparam, lparam);
    case WM_ERASEBKGND:
      // The surface, shown in the paint, is the background.
      if (record->kind == WindowKind::kGeneric) return 1;
      break;
    case WM_DRAWITEM:
      // The message comes to the parent, so DrawButton finds the button by the item's own window
      // and not by this one.
      if (DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam))) return TRUE;
      break;
    case WM_DESTROY:
      // The handler has no say here: the message goes on to the previous procedure regardless.
      // Child windows still exist at this point.
      if (handler != nullptr) handler->OnDestroy(handle);
      break;
    case WM_NCDESTROY: {
      // This is the last message a window gets. The previous procedure must run before the erase,
      // because CallPrevious takes its address from the record.
      const LRESULT result = CallPrevious(window, message, wparam, lparam);
      records_.erase(window);
      return result;
    }
    default:
      break;
  }
  return CallPrevious(window, message, wparam, lparam);
}

std::unique_ptr<WindowSystem> MakeWindowSystem() { return std::make_unique<Win32WindowSystem>(); }

namespace {

// Known by name wherever the platform is linked; npkp32.dll makes it current
// when it loads (platform/win32/library_defaults.cpp).
struct Registrar {
  // Passes the factory and not an instance, since constructing one sets g_system. As a static
  // object it registers during initialization, before main or DllMain runs.
  Registrar() { RegisterWindowSystem("win32", &MakeWindowSystem); }
} registrar;

}  // namespace

}  // namespace platform::win32
