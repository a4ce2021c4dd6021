// kpScene: the playground window's place and size. PLACE PLAYGROUND and
// RESIZE PLAYGROUND only record what they ask for; the next draw applies it.
// The playground's y place counts upwards from the bottom edge of the
// parent's client area to the bottom edge of the playground window, as the
// conversation window's place does.
#include <string>

#include "platform/messages.h"
#include "platform/windows.h"
#include "playground/scene.h"
#include "translator/translator.h"

namespace {

// Command ids whose names the range message holds.
constexpr int32_t kPlacePlaygroundCommand = 40;
constexpr int32_t kResizePlaygroundCommand = 51;
// Error strings: "Parameter out of range in" and the "RT Debugging" caption.
constexpr int32_t kOutOfRangeText = 101;
constexpr int32_t kDebuggingCaption = 97;

bool InRange(int32_t value) { return value >= -kpScene::kMaxCoordinate && value <= kpScene::kMaxCoordinate; }

// Window coordinates from the window layer stay far from the 32-bit limits;
// the sums still wrap rather than overflow.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

void kpScene::RangeMessage(int32_t command_id) const {
  const std::string text =
      kpTranslator::ErrorString(kOutOfRangeText) + " " + kpTranslator::CommandName(command_id) + ".";
  platform::ShowMessageBox(nullptr, text, kpTranslator::ErrorString(kDebuggingCaption), platform::kMbOk);
}

void kpScene::PlacePlayground(int32_t x, int32_t y) {
  if (!InRange(x) || !InRange(y)) {
    RangeMessage(kPlacePlaygroundCommand);
    return;
  }
  pending_x_ = x;
  pending_y_ = y;
  pending_move_ = 1;
}

void kpScene::ResizePlayground(int32_t width, int32_t height) {
  if (width > kMaxCoordinate || height > kMaxCoordinate) {
    RangeMessage(kResizePlaygroundCommand);
    return;
  }
  pending_width_ = width < kMinPlaygroundSide ? kMinPlaygroundSide : width;
  pending_height_ = height < kMinPlaygroundSide ? kMinPlaygroundSide : height;
  pending_resize_ = 1;
}

void kpScene::GetPlaygroundSize(platform::Size* size) const {
  if (size == nullptr) return;
  if (pending_resize_ != 0) {
    *size = {pending_width_, pending_height_};
    return;
  }
  platform::Rect client;
  if (window_ == nullptr || !platform::GetClientRect(window_, &client)) {
    *size = {};
    return;
  }
  *size = {client.Width(), client.Height()};
}

void kpScene::GetPlaygroundPlace(platform::Point* point) const {
  if (point == nullptr) return;
  if (pending_move_ != 0) {
    *point = {pending_x_, pending_y_};
    return;
  }
  platform::Rect rect;
  if (!GetWindowRectInParent(&rect)) {
    *point = {};
    return;
  }
  *point = {rect.left, rect.top};
}

bool kpScene::GetWindowRectInParent(platform::Rect* rect) const {
  if (rect == nullptr || window_ == nullptr || !platform::GetWindowRect(window_, rect)) return false;
  if (const platform::WindowHandle parent = platform::GetParent(window_)) {
    platform::Point top_left{rect->left, rect->top};
    platform::Point bottom_right{rect->right, rect->bottom};
    platform::ScreenToClient(parent, &top_left);
    platform::ScreenToClient(parent, &bottom_right);
    *rect = {top_left.x, top_left.y, bottom_right.x, bottom_right.y};
  }
  return true;
}

void kpScene::ApplyPendingResize(platform::WindowHandle window) {
  pending_resize_ = 0;
  platform::Rect outer;
  platform::Rect client;
  if (!platform::GetWindowRect(window, &outer) || !platform::GetClientRect(window, &client)) return;
  // The client area becomes the pending size; the frame stays as it is.
  platform::Point top_left{outer.left, outer.top};
  platform::Point bottom_right{WrapSub(WrapAdd(outer.right, pending_width_), client.right),
                               WrapSub(WrapAdd(outer.bottom, pending_height_), client.bottom)};
  if (const platform::WindowHandle parent = platform::GetParent(window)) {
    platform::ScreenToClient(parent, &top_left);
    platform::ScreenToClient(parent, &bottom_right);
  }
  platform::MoveWindow(window, top_left.x, top_left.y, WrapSub(bottom_right.x, top_left.x),
                       WrapSub(bottom_right.y, top_left.y), true);
}

void kpScene::ApplyPendingMove(platform::WindowHandle window) {
  pending_move_ = 0;
  platform::Rect outer;
  if (!platform::GetWindowRect(window, &outer)) return;
  const int32_t width = WrapSub(outer.right, outer.left);
  const int32_t height = WrapSub(outer.bottom, outer.top);
  const int32_t left = pending_x_;
  int32_t top = pending_y_;
  if (const platform::WindowHandle parent = platform::GetParent(window)) {
    platform::Rect parent_client;
    platform::GetClientRect(parent, &parent_client);
    top = WrapSub(WrapSub(parent_client.Height(), pending_y_), height);
  }
  platform::MoveWindow(window, left, top, width, height, true);
}
