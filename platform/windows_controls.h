// The controls' own operations: edit controls (text, selection, caret, text
// limit, read-only flag, formatting rectangle, lines and scrolling), the
// vertical scroll bar, and buttons. Each refuses a stale handle or a window of
// another kind (false, 0 or nothing done).
//
// Edit model. Positions are byte offsets into the text (0..length). A line
// break is the pair CR LF. A multi-line edit without kEsAutoHScroll wraps its
// lines at word boundaries to the width of its formatting rectangle, with the
// fixed metrics kEditCharWidth by kEditLineHeight per character; the lines in
// view are the formatting rectangle's height / kEditLineHeight (at least 1).
// The formatting rectangle is the client rectangle until EditSetRectNP sets it,
// and becomes the client rectangle again when the client size changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/rect.h"
#include "platform/window_handle.h"

namespace platform {

class Bitmap;

inline constexpr int32_t kEditCharWidth = 8;
inline constexpr int32_t kEditLineHeight = 16;
// The text limit of a new edit.
inline constexpr int32_t kEditDefaultLimit = 30000;

// Text limit: at most that many bytes; 0 sets the largest limit (0x7FFFFFFE).
// A text already longer stays; only insertions are refused or cut.
bool EditSetLimitText(WindowHandle edit, int32_t limit);
int32_t EditGetLimitText(WindowHandle edit);

// Selection: from start to end, both clamped to 0..length; end may be before
// start. start -1 removes the selection and leaves the caret; start 0 and end
// -1 select everything. The caret stands at end.
bool EditSetSel(WindowHandle edit, int32_t start, int32_t end);
// The selection as (smaller, larger); both equal the caret when nothing is selected.
bool EditGetSel(WindowHandle edit, int32_t* start, int32_t* end);
int32_t EditGetCaret(WindowHandle edit);

// Replaces the selection with the text (what fits under the limit), leaves
// the caret after it with nothing selected and scrolls the caret into view.
// Works on a read-only edit too: only typing is refused there.
bool EditReplaceSel(WindowHandle edit, std::string_view text);
// Scrolls so that the caret's line is in view.
bool EditScrollCaret(WindowHandle edit);

bool EditSetReadOnly(WindowHandle edit, bool read_only);  // the kEsReadOnly bit
bool EditIsReadOnly(WindowHandle edit);

// The formatting rectangle (client coordinates), without repainting.
bool EditSetRectNP(WindowHandle edit, const Rect& rect);
bool EditGetRect(WindowHandle edit, Rect* rect);

// Lines after wrapping (1 for an empty text), the first line in view, the
// number of lines the view holds.
int32_t EditGetLineCount(WindowHandle edit);
int32_t EditGetFirstVisibleLine(WindowHandle edit);
int32_t EditGetVisibleLineCount(WindowHandle edit);
// The line that holds a position.
int32_t EditLineFromChar(WindowHandle edit, int32_t position);

// The vertical scroll bar of any window: shown while the window's kWsVScroll
// bit is set (this call sets or clears it), taking kScrollBarWidth from the
// client width. Only the vertical bar exists.
bool ShowScrollBar(WindowHandle window, bool show);
bool IsScrollBarShown(WindowHandle window);
// The bar can scroll (it shows a thumb) when it is shown and an edit's text
// has more lines than its view holds.
bool IsScrollBarActive(WindowHandle window);

// Buttons (push and bitmap): clicking sends the parent OnCommand (id,
// kBnClicked, button) when the button is visible and enabled.
bool ClickButton(WindowHandle button);

// A bitmap button's four pictures; any may be missing. The button shows, on
// its client surface: the disabled picture while disabled, the down picture
// while pressed, the focus picture while it has the focus, else the up
// picture; a missing one falls back to the up picture (and shows nothing
// without one).
struct ButtonBitmaps {
  std::shared_ptr<const Bitmap> up;
  std::shared_ptr<const Bitmap> down;
  std::shared_ptr<const Bitmap> focus;
  std::shared_ptr<const Bitmap> disabled;
};
enum class ButtonImage { kNone, kUp, kDown, kFocus, kDisabled };

bool SetButtonBitmaps(WindowHandle button, const ButtonBitmaps& bitmaps);
// Sizes the button's window to its up picture (its client area, the frame kept).
bool SizeButtonToContent(WindowHandle button);
// Which picture the button shows now (kNone for a stale handle, another kind,
// or no picture to show).
ButtonImage GetButtonImage(WindowHandle button);

}  // namespace platform
