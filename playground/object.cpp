// kpObject: clicks, drawing through the mask, the pixel-exact touching test,
// the changes and the names the debugger reads.
//
// Positions come from program numbers, so their sums wrap at 32 bits as a
// program's numbers do (never undefined behaviour); an object whose
// rectangle wrapped is empty and draws nothing. Widths are taken from the
// pictures, never from a subtraction of edges that may have wrapped.
#include "playground/object.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/process.h"
#include "engine/run_time.h"
#include "engine/runtime_error.h"
#include "engine/task.h"
#include "engine/work_meter.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "playground/object_type.h"
#include "playground/picture.h"

namespace {

// Goes through unsigned arithmetic, which wraps modulo 2^32, because overflow of a signed sum is
// undefined in C++. For example, 2147483647 + 1 gives -2147483648.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// A missing picture counts as 0 by 0, so the callers need no null test of their own and its
// rectangle comes out empty.
int32_t WidthOf(const kpPicture* picture) { return picture != nullptr ? picture->Width() : 0; }
int32_t HeightOf(const kpPicture* picture) { return picture != nullptr ? picture->Height() : 0; }

// The rectangle of a picture whose top-left corner is at (x, y).
platform::Rect PictureRect(int32_t x, int32_t y, const kpPicture* picture) {
  // Right and bottom lie one past the last pixel. With x = 2147483640 and a width of 20 the right
  // edge wraps to -2147483636, left of the left edge, which is what makes the rectangle empty.
  return {x, y, WrapAdd(x, WidthOf(picture)), WrapAdd(y, HeightOf(picture))};
}

void CopyText(char* buffer, const std::string& text) {
  if (buffer == nullptr) return;
  // The extra byte is the terminating zero, so an empty name still writes one byte and leaves an
  // empty C string.
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace

// Covers the old place, to be uncovered, and the new one, to be painted, in one rectangle. A 10 by
// 10 object moved from (10, 10) to (15, 10) gives left 9, top 9, right 26, bottom 21.
platform::Rect kpChangedArea(const platform::Rect& before, const platform::Rect& after) {
  const platform::Rect both = platform::Union(before, after);
  return {WrapSub(both.left, 1), WrapSub(both.top, 1), WrapAdd(both.right, 1), WrapAdd(both.bottom, 1)};
}

// Members are initialised in the order the class declares them, not the order written here. The
// rectangle is measured from picture_, so picture_ must stay declared before position_.
kpObject::kpObject(kpObjectType* type, int32_t id, kpObjectWatcher* watcher)
    : id_(id),
      watcher_(watcher),
      type_(type),
      picture_(type != nullptr ? type->GetPicture() : nullptr),
      position_(PictureRect(type != nullptr ? type->GetX() : 0, type != nullptr ? type->GetY() : 0, picture_)) {}

void kpObject::CheckAlive() const {
  if (killed_ != 0) throw kpRuntimeException(kpRuntimeException::kObjectInACDead);
}

// Compares the flags as true or false, so going from 1 to 5 is no change and the watcher is not
// called. The new flag is stored first, so a watcher that asks IsVisible() gets the new state.
void kpObject::SetVisibleFlag(int32_t flag) {
  const bool changed = (visible_ != 0) != (flag != 0);
  visible_ = flag;
  if (changed && watcher_ != nullptr) watcher_->VisibilityChanged(*this);
}

// ---- Clicks ---------------------------------------------------------------------

int kpObject::Click(int32_t x, int32_t y, int32_t ctrl) {
  if (visible_ == 0 || killed_ != 0) return 0;
  if (!position_.Contains({x, y})) return 0;
  // The point is converted to the picture's own coordinates: with left = 100, a click at x = 103
  // tests column 3. A transparent pixel refuses the click.
  if (picture_ == nullptr || picture_->IsOpaqueAt(x - position_.left, y - position_.top) == 0) return 0;
  if (type_ == nullptr) return 1;
  if (ctrl == 0) return ClickTask(type_->GetClickTask(), &click_process_, 0);
  return ClickTask(type_->GetCtrlClickTask(), &ctrl_click_process_, 1);
}

// Works on whichever process field the caller passes, so both kinds of click share one toggle: the
// first click starts the task, the next ends it. The result is 1 on every path, even with no task
// (-1), because the object has taken the click.
int kpObject::ClickTask(int32_t task, kpProcess** process, int32_t ctrl) {
  if (task == -1) return 1;
  if (*process != nullptr) {
    // A second click ends the process that the first one started. The click
    // process stays known until the run time removes it; the ctrl-click
    // process is forgotten at once.
    (*process)->SetState(kpProcess::kDead);
    // With the field cleared, the next ctrl-click starts a new process at once. After a plain
    // click the field stays set, so further clicks start nothing until ClearClickProcess empties
    // it.
    if (ctrl != 0) *process = nullptr;
    return 1;
  }
  if (kpRunTime* run_time = kpRunTime::Current()) *process = run_time->StartTaskProcess(task, id_, ctrl);
  return 1;
}

void kpObject::ClearClickProcess(int32_t ctrl, const kpProcess* process) {
  kpProcess*& known = ctrl != 0 ? ctrl_click_process_ : click_process_;
  // The comparison protects a newer process: if ctrl-click process A was ended and forgotten and B
  // has since started, the late removal of A must not clear the pointer to B.
  if (process == nullptr || known == process) known = nullptr;
}

// ---- Drawing ----------------------------------------------------------------------

void kpObject::DrawAt(platform::DC& destination, const kpPicture& picture, int32_t x, int32_t y) {
  if (picture.ColorDC() == nullptr || picture.MaskDC() == nullptr) return;
  // The mask is white where the picture is transparent: ANDed onto the
  // destination (text colour black, background white) it blackens the opaque
  // part; the picture, black where transparent, is then ORed in.
  platform::MaskedBlt(destination, x, y, picture.Width(), picture.Height(), picture.MaskDC(), picture.ColorDC(), 0,
                      0);
}

bool kpObject::IsDrawable() const {
  return visible_ != 0 && picture_ != nullptr && picture_->ColorDC() != nullptr && picture_->MaskDC() != nullptr;
}

void kpObject::DrawClipped(platform::DC& destination, const platform::Rect& clip) const {
  if (!IsDrawable()) return;
  // The part is in destination coordinates; subtracting the object's corner gives the matching
  // place in the picture. With the object's left at 100 and the clip's at 130, drawing starts at
  // 130 from picture column 30.
  const platform::Rect part = platform::Intersect(clip, position_);
  if (part.IsEmpty()) return;
  platform::MaskedBlt(destination, part.left, part.top, part.Width(), part.Height(), picture_->MaskDC(),
                      picture_->ColorDC(), part.left - position_.left, part.top - position_.top);
}

int kpObject::Touching(const kpObject& other) const {
  CheckAlive();
  // Both killed checks come before the visibility test. Kill also hides the object, so in the
  // other order a killed object would give 0 instead of the error.
  if (other.killed_ != 0) throw kpRuntimeException(kpRuntimeException::kObjectInBoxDead);
  if (visible_ == 0 || other.visible_ == 0) return 0;
  const platform::Rect overlap = platform::Intersect(position_, other.position_);
  if (overlap.IsEmpty()) return 0;
  if (picture_ == nullptr || other.picture_ == nullptr || picture_->Mask() == nullptr ||
      other.picture_->Mask() == nullptr) {
    return 0;
  }
  // Straight on the two masks: touching where both are black (opaque) at
  // the same place of the overlap, which each mask covers whole.
  const platform::Bitmap& mine = *picture_->Mask();
  const platform::Bitmap& theirs = *other.picture_->Mask();
  // Offsets of the overlap inside each mask, in 64 bits so that the subtraction cannot overflow.
  // With this object's left at 10 and the other's at 25, x0 is 15 and ox0 is 0.
  const int64_t x0 = int64_t{overlap.left} - position_.left;
  const int64_t y0 = int64_t{overlap.top} - position_.top;
  const int64_t ox0 = int64_t{overlap.left} - other.position_.left;
  const int64_t oy0 = int64_t{overlap.top} - other.position_.top;
  // Limited to what remains of each mask from its offset, so the row loops stay inside both
  // bitmaps.
  const int64_t width = std::min<int64_t>({overlap.Width(), mine.Width() - x0, theirs.Width() - ox0});
  const int64_t height = std::min<int64_t>({overlap.Height(), mine.Height() - y0, theirs.Height() - oy0});
  // The whole area is charged before the scan, even if an early row settles the answer. The test
  // keeps a negative size from turning into a huge unsigned amount.
  if (width > 0 && height > 0) kpWorkMeter::Add(static_cast<uint64_t>(width * height));
  for (int64_t row = 0; row < height; ++row) {
    const uint8_t* a = mine.MonoRow(static_cast<int32_t>(y0 + row)) + x0;
    const uint8_t* b = theirs.MonoRow(static_cast<int32_t>(oy0 + row)) + ox0;
    uint8_t both_transparent = 1;
    // The OR is 0 only where both masks are 0, and one such pixel clears the result for the row.
    // Rows 1,0,0 and 1,1,0 give 1,1,0, so the row ends at 0 and the objects touch.
    for (int64_t i = 0; i < width; ++i) both_transparent &= static_cast<uint8_t>(a[i] | b[i]);
    if (both_transparent == 0) return 1;
  }
  return 0;
}

// ---- Changes ------------------------------------------------------------------------

platform::Rect kpObject::Move(int32_t dx, int32_t dy) {
  CheckAlive();
  const platform::Rect before = position_;
  // The far edges are rebuilt from the picture's size instead of being shifted, so a move cannot
  // change the width or height.
  position_ = PictureRect(WrapAdd(position_.left, dx), WrapAdd(position_.top, dy), picture_);
  return kpChangedArea(before, position_);
}

platform::Rect kpObject::Morph(kpPicture* picture) {
  CheckAlive();
  const platform::Rect before = position_;
  // The old centre minus half the new size; this must run before picture_ is replaced, since it
  // needs the old width. At left 100, going from width 50 to 20 gives 100 + 25 - 10 = 115. Each
  // half is rounded down, so odd sizes may sit half a pixel off.
  const int32_t left = WrapSub(WrapAdd(position_.left, WidthOf(picture_) / 2), WidthOf(picture) / 2);
  const int32_t top = WrapSub(WrapAdd(position_.top, HeightOf(picture_) / 2), HeightOf(picture) / 2);
  picture_ = picture;
  position_ = PictureRect(left, top, picture_);
  return kpChangedArea(before, position_);
}

platform::Rect kpObject::Place(int32_t x, int32_t y) {
  CheckAlive();
  const platform::Rect before = position_;
  position_ = PictureRect(x, y, picture_);
  return kpChangedArea(before, position_);
}

platform::Rect kpObject::SetVisible(int32_t flag) {
  CheckAlive();
  SetVisibleFlag(flag);
  // The rectangle is returned even if the flag did not change, and without the one-pixel margin
  // that kpChangedArea adds.
  return position_;
}

platform::Rect kpObject::Kill() {
  // Hiding comes first because SetVisible makes the killed check: with the mark already set it
  // would throw. The watcher therefore hears of the hiding while IsKilled() is still false.
  const platform::Rect area = SetVisible(0);
  killed_ = 1;
  return area;
}

platform::Rect kpObject::SetVisibleUnchecked(int32_t flag) {
  SetVisibleFlag(flag != 0 ? 1 : 0);
  return position_;
}

// Clearing the mark also shows the object, even one that was hidden before it was killed. Unlike
// in Kill, the mark is set before the watcher is told.
platform::Rect kpObject::SetKilled(int32_t flag) {
  killed_ = flag != 0 ? 1 : 0;
  SetVisibleFlag(flag != 0 ? 0 : 1);
  return position_;
}

// ---- Names ------------------------------------------------------------------------

std::string kpObject::GetTypeName() const { return type_ != nullptr ? type_->GetName() : std::string(); }

std::string kpObject::GetPictureName() const { return picture_ != nullptr ? picture_->Name() : std::string(); }

// Gives kNoTask for a task of -1, when there is no current run time, and when the run time finds
// no such task.
std::string kpObject::TaskName(int32_t task) {
  kpRunTime* run_time = kpRunTime::Current();
  const kpTask* found = task != -1 && run_time != nullptr ? run_time->GetTask(task) : nullptr;
  return found != nullptr ? found->GetName() : std::string(kNoTask);
}

std::string kpObject::GetClickTaskName() const { return TaskName(type_ != nullptr ? type_->GetClickTask() : -1); }

std::string kpObject::GetCtrlClickTaskName() const {
  return TaskName(type_ != nullptr ? type_->GetCtrlClickTask() : -1);
}

// Reads the name through the stored pointer, so the run time has to call ClearClickProcess before
// the process goes away. Until then, a process already ended by a second click is still named.
std::string kpObject::GetClickProcessName() const {
  return click_process_ != nullptr ? click_process_->GetName() : std::string(kNotRunning);
}

std::string kpObject::GetCtrlClickProcessName() const {
  return ctrl_click_process_ != nullptr ? ctrl_click_process_->GetName() : std::string(kNotRunning);
}

// Fills the record with a snapshot of texts and the top-left corner; later changes to the object
// do not reach it. A null record is ignored.
void kpObject::GetInfo(kpObjectInfo* record) const {
  if (record == nullptr) return;
  CopyText(record->type_name, GetTypeName());
  CopyText(record->click_task, GetClickTaskName());
  CopyText(record->click_process, GetClickProcessName());
  CopyText(record->ctrl_click_task, GetCtrlClickTaskName());
  CopyText(record->ctrl_click_process, GetCtrlClickProcessName());
  record->left = position_.left;
  record->top = position_.top;
  CopyText(record->picture, GetPictureName());
}
