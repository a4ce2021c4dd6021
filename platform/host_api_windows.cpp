// The windows of the platform's C interface (host_api.h): a host's top-level
// and child windows, changed and read back through the window system's calls,
// so that they work on every window system.
#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/host_api.h"
#include "platform/host_api_support.h"
#include "platform/windows.h"

namespace {

using platform::host_api::AsWindow;
using platform::host_api::PlaceFits;

}  // namespace

void* kpplat_CreateWindow(int32_t client_width, int32_t client_height) {
  return platform::MakeTopLevelWindow(client_width, client_height);
}

void* kpplat_CreateChildWindow(void* parent, int32_t x, int32_t y, int32_t width, int32_t height, int32_t framed) {
  if (!platform::IsWindow(AsWindow(parent)) || width < 0 || height < 0 || !PlaceFits(x, y, width, height)) {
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
  if (!PlaceFits(x, y, width, height)) return 0;
  return platform::MoveWindow(AsWindow(window), x, y, width, height, true) ? 1 : 0;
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
