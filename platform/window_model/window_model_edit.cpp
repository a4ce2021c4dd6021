// Headless edit controls: text, selection and caret, the text limit, line
// wrapping and scrolling, and the keys and characters an edit handles itself.
#include <algorithm>

#include "platform/window_model/window_model.h"
#include "platform/windows_input.h"

namespace platform {
namespace {

// What EditSetLimitText stores when it is given zero or a negative limit; InsertAtSelection has no
// separate case for "no limit".
constexpr int32_t kLargestLimit = 0x7FFFFFFE;

int32_t Length(const ModelWindow& w) { return static_cast<int32_t>(w.text.size()); }

// The two bytes of a line break count as one step for the caret and for deletion, so every move or
// delete by one character asks this or CrLfAt first. The position is a caret position from 0 to
// the text length.
bool CrLfBefore(const std::string& text, int32_t position) {
  return position >= 2 && text[position - 2] == '\r' && text[position - 1] == '\n';
}

bool CrLfAt(const std::string& text, int32_t position) {
  return position + 1 < static_cast<int32_t>(text.size()) && text[position] == '\r' && text[position + 1] == '\n';
}

// What a view shows of an edit besides its text.
struct EditView {
  int32_t anchor;
  int32_t caret;
  int32_t first_line;
  friend bool operator==(const EditView&, const EditView&) = default;
};

EditView ViewOf(const ModelWindow& w) { return {w.anchor, w.caret, w.first_line}; }

}  // namespace

// Each CR LF paragraph is wrapped on its own. With 5 columns "hello world" gives {0,5,6} and
// {6,11,11}: the blank at 5 belongs to no line's visible part. Empty text gives the one line
// {0,0,0}, and a text ending in CR LF gets an empty last line for the caret to stand on.
std::vector<EditLine> LayoutEditText(const std::string& text, int32_t columns) {
  std::vector<EditLine> lines;
  const int32_t n = static_cast<int32_t>(text.size());
  int32_t start = 0;
  while (true) {
    const size_t found = text.find("\r\n", static_cast<size_t>(start));
    const int32_t end = found == std::string::npos ? n : static_cast<int32_t>(found);
    const int32_t after = found == std::string::npos ? -1 : end + 2;
    int32_t line = start;
    if (columns > 0) {
      while (end - line > columns) {
        int32_t blank = -1;
        // The search starts one past the last column, because a blank there still leaves a full
        // line before it; the loop condition keeps that index below end. It stops before the
        // line's first character, since a break there would make an empty line.
        for (int32_t i = line + columns; i > line; --i) {
          if (text[i] == ' ') {
            blank = i;
            break;
          }
        }
        if (blank > line) {  // the blank ends the line and is not shown
          lines.push_back({line, blank, blank + 1});
          line = blank + 1;
        } else {  // a word longer than the line is cut at the column
          lines.push_back({line, line + columns, line + columns});
          line += columns;
        }
      }
    }
    // Only a break at a blank can bring line up to end, as a cut always leaves at least one
    // character over. So a line has already been pushed here and back() is valid. With 5 columns,
    // "abcde " followed by CR LF gives {0,5,6}, whose next then becomes 8.
    if (line == end && line > start) {
      // A wrap took the line's last blank: no empty line follows it.
      lines.back().next = after < 0 ? end : after;
    } else {
      lines.push_back({line, end, after < 0 ? end : after});
    }
    if (after < 0) break;
    start = after;
  }
  return lines;
}

// Null for a stale handle and for a window of another kind; the edit calls turn that into false or
// 0.
ModelWindow* WindowModel::FindEdit(WindowHandle window) {
  Window* w = Find(window);
  return w != nullptr && w->kind == WindowKind::kEdit ? w : nullptr;
}

const ModelWindow* WindowModel::FindEdit(WindowHandle window) const {
  const Window* w = Find(window);
  return w != nullptr && w->kind == WindowKind::kEdit ? w : nullptr;
}

Rect WindowModel::FormatRect(const Window& w) const { return w.format; }

// 0 means no wrapping, as LayoutEditText takes it. The minimum of 1 keeps a very narrow or still
// empty rectangle from being read as that.
int32_t WindowModel::Columns(const Window& w) const {
  if (w.style & kEsAutoHScroll) return 0;
  return std::max<int32_t>(1, FormatRect(w).Width() / kEditCharWidth);
}

// The layout is worked out afresh from the text on each call, so nothing has to be kept in step
// when text, style or rectangle change. A single-line edit is one line even if its text holds a CR
// LF.
std::vector<EditLine> WindowModel::Lines(const Window& w) const {
  if (!(w.style & kEsMultiline)) return {{0, Length(w), Length(w)}};
  return LayoutEditText(w.text, Columns(w));
}

int32_t WindowModel::VisibleLines(const Window& w) const {
  return std::max<int32_t>(1, FormatRect(w).Height() / kEditLineHeight);
}

int32_t WindowModel::LineOf(const std::vector<EditLine>& lines, int32_t position) const {
  const int32_t last = static_cast<int32_t>(lines.size()) - 1;
  for (int32_t i = 0; i < last; ++i) {
    if (position < lines[i].next) return i;
  }
  return last;
}

// Keeps the last page full: with 10 lines and 4 visible, first_line is at most 6. When all lines
// fit it is 0.
void WindowModel::ClampFirstLine(Window& w) {
  const int32_t most = std::max<int32_t>(0, static_cast<int32_t>(Lines(w).size()) - VisibleLines(w));
  w.first_line = std::clamp<int32_t>(w.first_line, 0, most);
}

void WindowModel::ScrollToCaret(Window& w) {
  const int32_t line = LineOf(Lines(w), w.caret);
  const int32_t visible = VisibleLines(w);
  if (line < w.first_line) w.first_line = line;
  if (line >= w.first_line + visible) w.first_line = line - visible + 1;
  ClampFirstLine(w);
}

// Positions outside the text are allowed and clamped, which DefaultKey relies on when it steps
// left from 0 or right from the end. With extend the anchor stays, so the selection grows or
// shrinks; without it the selection collapses at the caret.
void WindowModel::SetCaret(Window& w, int32_t position, bool extend) {
  const EditView before = ViewOf(w);
  w.caret = std::clamp<int32_t>(position, 0, Length(w));
  if (!extend) w.anchor = w.caret;
  ScrollToCaret(w);
  Invalidate(w, nullptr, false);
  if (ViewOf(w) != before) view_->TextChanged(Handle(w));
}

bool WindowModel::InsertAtSelection(Window& w, std::string_view text, bool typed) {
  if (typed && (w.style & kEsReadOnly)) return false;
  const int32_t lo = std::min(w.anchor, w.caret);
  const int32_t hi = std::max(w.anchor, w.caret);
  // The selection is about to go, so its length counts as free: limit 10, length 8 and 3 selected
  // leave room for 5. Text already over the limit gives 0, not a negative room; an empty
  // insertion, which is how deletion is done, still passes.
  const int64_t room = std::max<int64_t>(0, int64_t{w.limit} - (Length(w) - (hi - lo)));
  if (static_cast<int64_t>(text.size()) > room) {
    if (typed) return false;
    size_t cut = static_cast<size_t>(room);
    // The test of text[cut] is in range because cut is less than the text's size here.
    if (cut > 0 && text[cut - 1] == '\r' && text[cut] == '\n') --cut;  // never half a line break
    text = text.substr(0, cut);
  }
  w.text.replace(static_cast<size_t>(lo), static_cast<size_t>(hi - lo), text);
  // Must follow the replacement and precede the scroll: ScrollToCaret lays out the new text and
  // looks for the caret in it.
  w.anchor = w.caret = lo + static_cast<int32_t>(text.size());
  ScrollToCaret(w);
  Invalidate(w, nullptr, true);
  view_->TextChanged(Handle(w));
  return true;
}

bool WindowModel::EditSetLimitText(WindowHandle edit, int32_t limit) {
  Window* w = FindEdit(edit);
  if (w == nullptr) return false;
  // Only later insertions are held to the limit; text already longer is not cut.
  w->limit = limit <= 0 ? kLargestLimit : limit;
  return true;
}

int32_t WindowModel::EditGetLimitText(WindowHandle edit) const {
  const Window* w = FindEdit(edit);
  return w == nullptr ? 0 : w->limit;
}

// A start of -1 drops the selection and leaves the caret; an end of -1 means the end of the text,
// so 0 and -1 select everything. Start may be greater than end, which puts the caret at the front.
// The view is not scrolled: that takes EditScrollCaret.
bool WindowModel::EditSetSel(WindowHandle edit, int32_t start, int32_t end) {
  Window* w = FindEdit(edit);
  if (w == nullptr) return false;
  const EditView before = ViewOf(*w);
  const int32_t n = Length(*w);
  if (start == -1) {
    w->anchor = w->caret;
  } else {
    if (end == -1) end = n;
    w->anchor = std::clamp<int32_t>(start, 0, n);
    w->caret = std::clamp<int32_t>(end, 0, n);
  }
  Invalidate(*w, nullptr, false);
  if (ViewOf(*w) != before) view_->TextChanged(edit);
  return true;
}

bool WindowModel::EditGetSel(WindowHandle edit, int32_t* start, int32_t* end) const {
  const Window* w = FindEdit(edit);
  if (w == nullptr) return false;
  if (start != nullptr) *start = std::min(w->anchor, w->caret);
  if (end != nullptr) *end = std::max(w->anchor, w->caret);
  return true;
}

int32_t WindowModel::EditGetCaret(WindowHandle edit) const {
  const Window* w = FindEdit(edit);
  return w == nullptr ? 0 : w->caret;
}

bool WindowModel::EditReplaceSel(WindowHandle edit, std::string_view text) {
  Window* w = FindEdit(edit);
  return w != nullptr && InsertAtSelection(*w, text, false);
}

bool WindowModel::EditScrollCaret(WindowHandle edit) {
  Window* w = FindEdit(edit);
  if (w == nullptr) return false;
  const EditView before = ViewOf(*w);
  ScrollToCaret(*w);
  if (ViewOf(*w) != before) view_->TextChanged(edit);
  return true;
}

bool WindowModel::EditSetReadOnly(WindowHandle edit, bool read_only) {
  Window* w = FindEdit(edit);
  if (w == nullptr) return false;
  w->style = read_only ? (w->style | kEsReadOnly) : (w->style & ~kEsReadOnly);
  view_->StateChanged(edit);
  return true;
}

bool WindowModel::EditIsReadOnly(WindowHandle edit) const {
  const Window* w = FindEdit(edit);
  return w != nullptr && (w->style & kEsReadOnly) != 0;
}

bool WindowModel::EditSetRectNP(WindowHandle edit, const Rect& rect) {
  Window* w = FindEdit(edit);
  if (w == nullptr) return false;
  // The conversation window sets the same rectangle on every tick: that is no change.
  if (w->format_set && w->format == rect) return true;
  w->format = rect;
  w->format_set = true;
  // Another width can wrap the text into fewer lines, and another height can show more of them, so
  // the old first line may now be too far down.
  ClampFirstLine(*w);
  view_->TextChanged(edit);
  return true;
}

bool WindowModel::EditGetRect(WindowHandle edit, Rect* rect) const {
  const Window* w = FindEdit(edit);
  if (w == nullptr || rect == nullptr) return false;
  *rect = FormatRect(*w);
  return true;
}

int32_t WindowModel::EditGetLineCount(WindowHandle edit) const {
  const Window* w = FindEdit(edit);
  return w == nullptr ? 0 : static_cast<int32_t>(Lines(*w).size());
}

int32_t WindowModel::EditGetFirstVisibleLine(WindowHandle edit) const {
  const Window* w = FindEdit(edit);
  if (w == nullptr) return 0;
  // The same bound as ClampFirstLine, applied to the returned value only, since a query cannot
  // write the record.
  const int32_t most = std::max<int32_t>(0, static_cast<int32_t>(Lines(*w).size()) - VisibleLines(*w));
  return std::clamp<int32_t>(w->first_line, 0, most);
}

int32_t WindowModel::EditGetVisibleLineCount(WindowHandle edit) const {
  const Window* w = FindEdit(edit);
  return w == nullptr ? 0 : VisibleLines(*w);
}

int32_t WindowModel::EditLineFromChar(WindowHandle edit, int32_t position) const {
  const Window* w = FindEdit(edit);
  if (w == nullptr) return 0;
  return LineOf(Lines(*w), std::clamp<int32_t>(position, 0, Length(*w)));
}

bool WindowModel::ShowScrollBar(WindowHandle window, bool show) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  if (((w->style & kWsVScroll) != 0) == show) return true;
  const Size before = ClientSize(*w);
  w->style = show ? (w->style | kWsVScroll) : (w->style & ~kWsVScroll);
  const uintptr_t id = w->id;
  view_->GeometryChanged(window, w->rect);
  view_->StateChanged(window);
  if (ClientSize(*w) != before) {
    // The surface and formatting rectangle follow the new size before the handler hears of it, so
    // OnSize finds them up to date. The handler comes last because it may destroy the window; w is
    // not touched after it.
    ClientSizeChanged(*w);
    Invalidate(*w, nullptr, true);
    if (w->handler != nullptr) w->handler->OnSize(Handle(id), ClientSize(*w));
  }
  return true;
}

bool WindowModel::IsScrollBarShown(WindowHandle window) const {
  const Window* w = Find(window);
  return w != nullptr && (w->style & kWsVScroll) != 0;
}

bool WindowModel::IsScrollBarActive(WindowHandle window) const {
  const Window* w = Find(window);
  if (w == nullptr || !(w->style & kWsVScroll) || w->kind != WindowKind::kEdit) return false;
  return static_cast<int32_t>(Lines(*w).size()) > VisibleLines(*w);
}

// --- What an edit does with input its handler leaves to it -----------------------------

void WindowModel::DefaultChar(Window& w, uint8_t character) {
  // Tested before backspace moves the anchor. InsertAtSelection would also refuse, but by then a
  // character would be left selected.
  if (w.style & kEsReadOnly) return;
  const bool multiline = (w.style & kEsMultiline) != 0;
  switch (character) {
    case 8:  // backspace: the selection, or the character (or line break) before the caret
      if (w.anchor == w.caret) {
        if (w.caret == 0) return;
        // Deletion selects what is to go and then replaces it with nothing. With the caret just
        // after a CR LF, both bytes are selected, so half a line break never remains.
        w.anchor = w.caret - (CrLfBefore(w.text, w.caret) ? 2 : 1);
      }
      InsertAtSelection(w, {}, true);
      return;
    case 10:
    case 13:
      if (multiline) InsertAtSelection(w, "\r\n", true);
      return;
    case 9:
      if (multiline) InsertAtSelection(w, "\t", true);
      return;
    default:
      if (character < 32 || character == 127) return;  // other control characters type nothing
      const char text[1] = {static_cast<char>(character)};
      InsertAtSelection(w, std::string_view(text, 1), true);
      return;
  }
}

void WindowModel::DefaultKey(Window& w, uint32_t virtual_key) {
  const bool shift = keys_[kVkShift];
  const bool control = keys_[kVkControl];
  const int32_t lo = std::min(w.anchor, w.caret);
  const int32_t hi = std::max(w.anchor, w.caret);
  const std::vector<EditLine> lines = Lines(w);
  // Refers into the local lines, so it stays valid while SetCaret changes the window.
  const EditLine& line = lines[LineOf(lines, w.caret)];
  switch (virtual_key) {
    case kVkLeft:
      // Without shift, an arrow key on a selection only collapses it to the edge on that side; the
      // caret does not move a further character.
      if (lo != hi && !shift) return SetCaret(w, lo, false);
      return SetCaret(w, w.caret - (CrLfBefore(w.text, w.caret) ? 2 : 1), shift);
    case kVkRight:
      if (lo != hi && !shift) return SetCaret(w, hi, false);
      return SetCaret(w, w.caret + (CrLfAt(w.text, w.caret) ? 2 : 1), shift);
    case kVkHome:
      return SetCaret(w, control ? 0 : line.start, shift);
    case kVkEnd:
      return SetCaret(w, control ? Length(w) : line.end, shift);
    case kVkUp:
    case kVkDown: {
      const int32_t index = LineOf(lines, w.caret) + (virtual_key == kVkUp ? -1 : 1);
      if (index < 0 || index >= static_cast<int32_t>(lines.size())) return;
      const EditLine& target = lines[index];
      // Keeps the column, cut to the target's length: from column 7 onto a line of 3 characters
      // the caret lands at column 3. The old column is not remembered, so the next step starts
      // from 3.
      return SetCaret(w, std::min(target.start + (w.caret - line.start), target.end), shift);
    }
    case kVkDelete:
      if (w.style & kEsReadOnly) return;
      if (lo == hi) {
        if (w.caret >= Length(w)) return;
        w.anchor = w.caret + (CrLfAt(w.text, w.caret) ? 2 : 1);
      }
      InsertAtSelection(w, {}, true);
      return;
    default:
      return;
  }
}

void WindowModel::DefaultClick(Window& w, Point point) {
  const uintptr_t id = w.id;
  SetFocus(Handle(id));
  // The focus change can run handlers that destroy the window, so the record is looked up again by
  // id and w is not used after SetFocus.
  Window* again = FindId(id);
  if (again == nullptr) return;
  const std::vector<EditLine> lines = Lines(*again);
  const Rect format = FormatRect(*again);
  // A point above the rectangle counts as the first visible row; the division alone could give a
  // negative row and pick a line scrolled out of view.
  const int32_t row = point.y < format.top ? 0 : (point.y - format.top) / kEditLineHeight;
  const int32_t index =
      std::clamp<int32_t>(EditGetFirstVisibleLine(Handle(id)) + row, 0, static_cast<int32_t>(lines.size()) - 1);
  // Half a character is added so that the caret goes to the nearer edge: were characters 8 wide,
  // an offset of 11 would give column 1 and 12 column 2. Left of the rectangle gives column 0.
  const int32_t column = std::max<int32_t>(0, (point.x - format.left + kEditCharWidth / 2) / kEditCharWidth);
  SetCaret(*again, std::min(lines[index].start + column, lines[index].end), keys_[kVkShift]);
}

}  // namespace platform
