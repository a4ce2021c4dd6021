// The window layer: a small set of calls of a desktop window system, on
// windows named by opaque handles. Every handle is an id that is
// never reused while the process lives; a call with a stale or forged handle
// does nothing and reports failure (false, 0 or a null handle).
//
// Coordinates: a top-level window's rectangle is in screen coordinates, a
// child's in its parent's client coordinates. GetWindowRect always reports
// screen coordinates; GetClientRect reports
// (0, 0, width, height). Right and bottom are exclusive (platform/rect.h).
//
// Frame metrics are fixed and documented (WindowFrame): they decide how the
// window rectangle and the client rectangle of a window relate.
//
// The calls go to the window system chosen at start (platform/windows_system.h);
// on Linux that is the window model (platform/window_model/), which tests
// drive through platform/headless/headless_windows.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"
#include "platform/window_handle.h"

namespace platform {

class Bitmap;
class WindowHandler;

// Style words.
inline constexpr uint32_t kWsOverlapped = 0x00000000;
inline constexpr uint32_t kWsPopup = 0x80000000;
inline constexpr uint32_t kWsChild = 0x40000000;
inline constexpr uint32_t kWsVisible = 0x10000000;
inline constexpr uint32_t kWsDisabled = 0x08000000;
inline constexpr uint32_t kWsClipSiblings = 0x04000000;
inline constexpr uint32_t kWsClipChildren = 0x02000000;
inline constexpr uint32_t kWsCaption = 0x00C00000;  // border and dialog frame together
inline constexpr uint32_t kWsBorder = 0x00800000;
inline constexpr uint32_t kWsDlgFrame = 0x00400000;
inline constexpr uint32_t kWsVScroll = 0x00200000;
inline constexpr uint32_t kWsTabStop = 0x00010000;

// Edit control styles (low word of the style).
inline constexpr uint32_t kEsMultiline = 0x0004;
inline constexpr uint32_t kEsAutoVScroll = 0x0040;
inline constexpr uint32_t kEsAutoHScroll = 0x0080;
inline constexpr uint32_t kEsReadOnly = 0x0800;
inline constexpr uint32_t kEsWantReturn = 0x1000;

// Button styles (low word of the style).
inline constexpr uint32_t kBsPushButton = 0x0000;
inline constexpr uint32_t kBsOwnerDraw = 0x000B;

// Indexes of GetWindowField / SetWindowField.
inline constexpr int kGwlStyle = -16;
inline constexpr int kGwlExStyle = -20;
inline constexpr int kGwlId = -12;

// The class of a window: what it does by itself.
enum class WindowKind {
  kGeneric,       // a window of the host: all it does is done by its handler
  kPushButton,    // a button that sends its parent a command when clicked
  kBitmapButton,  // a push button that shows one of its four bitmaps
  kStatic,        // a text that does nothing
  kEdit,          // an edit control (multi-line with kEsMultiline)
};

// What MakeWindow needs. A non-null parent makes a child window (kWsChild is
// added to the style); the rectangle is then in the parent's client coordinates.
struct WindowCreateParams {
  WindowKind kind = WindowKind::kGeneric;
  std::string caption;  // the window text; an edit's initial text
  uint32_t style = 0;
  uint32_t ex_style = 0;
  Rect rect;  // the window rectangle; a negative width or height counts as 0
  WindowHandle parent = nullptr;
  int32_t id = 0;                    // the child id that GetDlgCtrlID reports
  WindowHandler* handler = nullptr;  // not owned; may be null and set later
};

// The fixed frame metrics, from the style word. Insets are what the frame
// takes from each side of the window rectangle to give the client area:
//   kWsCaption (both bits): 3 on the left, right and bottom; 3 + 18 (caption bar) on top
//   kWsDlgFrame alone: 3 on every side;  kWsBorder alone: 1 on every side
//   kWsVScroll: a further kScrollBarWidth on the right while the scroll bar shows
// Other bits leave the frame alone. The client area never has a negative size.
inline constexpr int32_t kCaptionHeight = 18;
inline constexpr int32_t kDialogFrameWidth = 3;
inline constexpr int32_t kBorderWidth = 1;
inline constexpr int32_t kScrollBarWidth = 16;

struct FrameInsets {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  friend bool operator==(const FrameInsets&, const FrameInsets&) = default;
};
FrameInsets WindowFrame(uint32_t style);

// --- Creation and identity ---------------------------------------------------

// Creates a window; null when the parent is given but is not a window. A new
// window goes to the top of its siblings' z-order. No move or size
// notification is sent at creation.
WindowHandle MakeWindow(const WindowCreateParams& params);
// Destroys the window and its children: OnDestroy goes to the window first,
// then to its children; then every handle of them
// becomes stale, their timers stop, and focus or activation on them is lost.
bool DestroyWindow(WindowHandle window);
bool IsWindow(WindowHandle window);
// A visible top-level window without a frame whose client area is width by
// height at the screen origin (so its window and client rectangles agree):
// the window a test or the player gives a host. Null for a negative size.
WindowHandle MakeTopLevelWindow(int32_t client_width, int32_t client_height, std::string_view caption = {});
WindowHandle GetParent(WindowHandle window);
int32_t GetDlgCtrlID(WindowHandle window);                 // 0 for a stale handle
WindowHandle GetDlgItem(WindowHandle parent, int32_t id);  // the first child with that id
WindowKind GetWindowKind(WindowHandle window);             // kGeneric for a stale handle

// The handler that gets the window's messages; returns the previous one (a
// host that attaches to a window it did not create passes on what it does not
// handle to the previous handler). Null for a stale handle.
WindowHandler* SetWindowHandler(WindowHandle window, WindowHandler* handler);
WindowHandler* GetWindowHandler(WindowHandle window);

// --- Texts and styles --------------------------------------------------------

bool SetWindowCaption(WindowHandle window, std::string_view text);
std::string GetWindowCaption(WindowHandle window);  // empty for a stale handle

// kGwlStyle, kGwlExStyle or kGwlId. Get gives 0 for a stale handle or an
// unknown index; Set returns the previous value (0 on failure). Setting the
// style changes the visible and enabled state with the bits, and the client
// area with the frame bits, at once.
int32_t GetWindowField(WindowHandle window, int index);
int32_t SetWindowField(WindowHandle window, int index, int32_t value);
uint32_t GetWindowStyle(WindowHandle window);
uint32_t GetWindowExStyle(WindowHandle window);

// --- Geometry ----------------------------------------------------------------

bool GetWindowRect(WindowHandle window, Rect* rect);  // screen coordinates
bool GetClientRect(WindowHandle window, Rect* rect);  // (0, 0, width, height)
bool ScreenToClient(WindowHandle window, Point* point);
bool ClientToScreen(WindowHandle window, Point* point);

// Moves and sizes the window (x, y in the parent's client coordinates for a
// child, on the screen otherwise). The window gets OnMove when its client
// origin changed and OnSize when its client size changed; with repaint, the
// window is invalidated whole.
bool MoveWindow(WindowHandle window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);

// SetWindowPos flags and the two special insert-after values.
inline constexpr uint32_t kSwpNoSize = 0x0001;
inline constexpr uint32_t kSwpNoMove = 0x0002;
inline constexpr uint32_t kSwpNoZOrder = 0x0004;
inline constexpr uint32_t kSwpNoRedraw = 0x0008;
inline constexpr uint32_t kSwpNoActivate = 0x0010;
inline constexpr uint32_t kSwpShowWindow = 0x0040;
inline constexpr uint32_t kSwpHideWindow = 0x0080;
inline const WindowHandle kHwndTop = nullptr;
inline const WindowHandle kHwndBottom = reinterpret_cast<WindowHandle>(1);

// Moves, sizes and restacks: without kSwpNoZOrder the window is placed
// directly behind insert_after (a sibling), or at the top (kHwndTop) or the
// bottom (kHwndBottom) of its siblings. An insert_after that is not a sibling
// fails and changes nothing. Neither this nor BringWindowToTop changes the
// focus or the active window.
bool SetWindowPos(WindowHandle window, WindowHandle insert_after, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint32_t flags);
bool BringWindowToTop(WindowHandle window);

// The children of a window from the top of the z-order to the bottom; for null,
// the top-level windows.
std::vector<WindowHandle> GetChildWindows(WindowHandle parent);

// The deepest visible child under a point given in the window's client
// coordinates (the topmost one where siblings overlap), or the window itself;
// null when the point is outside its client area or the handle is stale.
WindowHandle ChildWindowFromPoint(WindowHandle window, Point client_point);

// --- State -------------------------------------------------------------------

// Shows or hides the window (its kWsVisible bit); returns whether it was visible before.
bool ShowWindow(WindowHandle window, bool show);
// True when the window and all its ancestors are visible.
bool IsWindowVisible(WindowHandle window);
// Enables or disables the window (its kWsDisabled bit); returns true when it
// was disabled before.
bool EnableWindow(WindowHandle window, bool enable);
bool IsWindowEnabled(WindowHandle window);

// The keyboard focus: the window that gets key and character messages. Input
// for a window that is hidden or disabled (or has such an ancestor) is dropped.
// SetFocus returns the previous focus window (null on failure or when none).
WindowHandle SetFocus(WindowHandle window);
WindowHandle GetFocus();
// The active window (any window may be made active here). Returns the previous one.
WindowHandle SetActiveWindow(WindowHandle window);
WindowHandle GetActiveWindow();

// --- Painting ----------------------------------------------------------------

// RedrawWindow flags.
inline constexpr uint32_t kRdwInvalidate = 0x0001;
inline constexpr uint32_t kRdwErase = 0x0004;
inline constexpr uint32_t kRdwValidate = 0x0008;
inline constexpr uint32_t kRdwAllChildren = 0x0080;
inline constexpr uint32_t kRdwUpdateNow = 0x0100;

// Adds a rectangle in client coordinates (null: the whole client area) to the
// window's update area, which is kept as one bounding rectangle. Invalidation
// never erases the window's surface: what was drawn stays until drawn over.
bool InvalidateRect(WindowHandle window, const Rect* rect, bool erase);
bool ValidateRect(WindowHandle window, const Rect* rect);
// The update area (empty when none); false when there is none or the handle is stale.
bool GetUpdateRect(WindowHandle window, Rect* rect);
// Sends OnPaint at once when the update area is not empty; the area is
// validated after the handler returns, whether or not it called BeginPaint.
bool UpdateWindow(WindowHandle window);
// Invalidates (kRdwInvalidate) or validates (kRdwValidate) the rectangle or
// the whole window, with its children under kRdwAllChildren, then with
// kRdwUpdateNow paints what is invalid at once (the window before its children).
bool RedrawWindow(WindowHandle window, const Rect* rect, uint32_t flags);

struct PaintInfo {
  Rect paint;  // the update area at BeginPaint, client coordinates
  bool erase = false;
};
// Inside OnPaint: takes the update area and validates it.
PaintInfo BeginPaint(WindowHandle window);
void EndPaint(WindowHandle window, const PaintInfo& info);

// The window's client surface: a 32-bit bitmap of the client size, white until
// drawn on, that a window display context draws into. A change of the client
// size keeps the pixels of the overlap and makes the rest white (the bitmap
// object stays the same). Null for a stale handle; valid until the window is destroyed.
Bitmap* WindowSurface(WindowHandle window);

}  // namespace platform
