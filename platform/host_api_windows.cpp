// The windows of the platform's C interface (host_api.h): a host's top-level
// and child windows, changed and read back through the window system's calls,
// so that they work on every window system.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/host_api.h"
#include "platform/host_api_support.h"
#include "platform/windows.h"

namespace {

using platform::host_api::AsWindow;

// Every window a host places stays within this distance of the screen's
// origin, and so does every window inside it: the window system adds and
// subtracts screen coordinates in 32 bits, and then never leaves their range.
constexpr int64_t kScreenReach = int64_t{1} << 29;

bool WithinReach(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  for (const int64_t v : {left, top, right, bottom}) {
    if (v < -kScreenReach || v > kScreenReach) return false;
  }
  return true;
}

// The screen point of (x, y) in the parent's client area (on the screen itself without a parent).
bool ScreenPointOf(platform::WindowHandle parent, int32_t x, int32_t y, int64_t* left, int64_t* top) {
  platform::Point origin{0, 0};
  if (parent != nullptr && !platform::ClientToScreen(parent, &origin)) return false;
  *left = int64_t{origin.x} + x;
  *top = int64_t{origin.y} + y;
  return true;
}

// Whether a window at (x, y) of that size in the parent stays within reach (a negative size counts as 0).
bool PlaceWithinReach(platform::WindowHandle parent, int32_t x, int32_t y, int32_t width, int32_t height) {
  int64_t left = 0;
  int64_t top = 0;
  return ScreenPointOf(parent, x, y, &left, &top) &&
         WithinReach(left, top, left + std::max(width, 0), top + std::max(height, 0));
}

// Whether the window and every window inside it stay within reach when moved by (dx, dy).
bool TreeWithinReach(platform::WindowHandle window, int64_t dx, int64_t dy) {
  platform::Rect r;
  if (!platform::GetWindowRect(window, &r) ||
      !WithinReach(r.left + dx, r.top + dy, int64_t{r.right} + dx, int64_t{r.bottom} + dy)) {
    return false;
  }
  for (const platform::WindowHandle child : platform::GetChildWindows(window)) {
    if (!TreeWithinReach(child, dx, dy)) return false;
  }
  return true;
}

}  // namespace

void* kpplat_CreateWindow(int32_t client_width, int32_t client_height) {
  if (!WithinReach(0, 0, client_width, client_height)) return nullptr;
  return platform::MakeTopLevelWindow(client_width, client_height);
}

void* kpplat_CreateChildWindow(void* parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t framed) {
  if (!platform::IsWindow(AsWindow(parent)) || width < 0 || height < 0 ||
      !PlaceWithinReach(AsWindow(parent), x, y, width, height)) {
    return nullptr;
  }
  platform::WindowCreateParams params;
  params.style = platform::kWsChild | platform::kWsVisible | (framed != 0 ? platform::kWsBorder : 0);
  params.parent = AsWindow(parent);
  params.rect = platform::MakeRect(x, y, x + width, y + height);
  return platform::MakeWindow(params);
}

int32_t kpplat_DestroyWindow(void* window) { return platform::DestroyWindow(AsWindow(window)) ? 1 : 0; }

int32_t kpplat_IsWindow(void* window) { return platform::IsWindow(AsWindow(window)) ? 1 : 0; }

int32_t kpplat_MoveWindow(void* window, int32_t x, int32_t y, int32_t width, int32_t height) {
  const platform::WindowHandle moved = AsWindow(window);
  platform::Rect old;
  if (!platform::GetWindowRect(moved, &old)) return 0;
  const platform::WindowHandle parent = platform::GetParent(moved);
  int64_t left = 0;
  int64_t top = 0;
  if (!PlaceWithinReach(parent, x, y, width, height) || !ScreenPointOf(parent, x, y, &left, &top)) return 0;
  // The windows inside move with it.
  for (const platform::WindowHandle child : platform::GetChildWindows(moved)) {
    if (!TreeWithinReach(child, left - old.left, top - old.top)) return 0;
  }
  return platform::MoveWindow(moved, x, y, width, height, true) ? 1 : 0;
}

int32_t kpplat_ShowWindow(void* window, int32_t show) {
  if (!platform::IsWindow(AsWindow(window))) return 0;
  platform::ShowWindow(AsWindow(window), show != 0);
  return 1;
}

int32_t kpplat_GetWindowRect(void* window, kpplat_Rect* rect) {
  platform::Rect place;
  if (rect == nullptr || !platform::GetWindowRect(AsWindow(window), &place)) return 0;
  if (const platform::WindowHandle parent = platform::GetParent(AsWindow(window))) {
    platform::Point top_left{place.left, place.top};
    if (!platform::ScreenToClient(parent, &top_left)) return 0;
    place = platform::MakeRect(top_left.x, top_left.y, top_left.x + place.Width(), top_left.y + place.Height());
  }
  *rect = {place.left, place.top, place.right, place.bottom};
  return 1;
}

int32_t kpplat_GetClientSize(void* window, int32_t* width, int32_t* height) {
  platform::Rect client;
  if (!platform::GetClientRect(AsWindow(window), &client)) return 0;
  if (width != nullptr) *width = client.Width();
  if (height != nullptr) *height = client.Height();
  return 1;
}

int32_t kpplat_GetWindowStyle(void* window, uint32_t* style) {
  if (style == nullptr || !platform::IsWindow(AsWindow(window))) return 0;
  *style = platform::GetWindowStyle(AsWindow(window));
  return 1;
}

int32_t kpplat_GetWindowCaption(void* window, char* buffer, int32_t size) {
  if (!platform::IsWindow(AsWindow(window))) return -1;
  return platform::host_api::CopyText(platform::GetWindowCaption(AsWindow(window)), buffer, size);
}

int32_t kpplat_GetClientOrigin(void* window, int32_t* x, int32_t* y) {
  platform::WindowHandle top = AsWindow(window);
  while (platform::GetParent(top) != nullptr) top = platform::GetParent(top);
  platform::Point origin, top_origin;
  if (!platform::ClientToScreen(AsWindow(window), &origin) || !platform::ClientToScreen(top, &top_origin)) return 0;
  if (x != nullptr) *x = origin.x - top_origin.x;
  if (y != nullptr) *y = origin.y - top_origin.y;
  return 1;
}

void* kpplat_GetParent(void* window) { return platform::GetParent(AsWindow(window)); }

int32_t kpplat_GetChildWindows(void* parent, void** children, int32_t max) {
  if (parent != nullptr && !platform::IsWindow(AsWindow(parent))) return -1;
  const std::vector<platform::WindowHandle> found = platform::GetChildWindows(AsWindow(parent));
  for (size_t i = 0; children != nullptr && i < found.size() && static_cast<int64_t>(i) < max; ++i) {
    children[i] = found[i];
  }
  return static_cast<int32_t>(found.size());
}

int32_t kpplat_GetPixel(void* window, int32_t x, int32_t y, uint32_t* color) {
  const platform::Bitmap* surface = platform::WindowSurface(AsWindow(window));
  if (surface == nullptr || color == nullptr || x < 0 || y < 0 || x >= surface->Width() || y >= surface->Height()) {
    return 0;
  }
  *color = surface->Pixel(x, y);
  return 1;
}
