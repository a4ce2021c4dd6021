// Helpers shared by the scene's source files: the client rectangle of the
// playground window and the off-screen buffers made for it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics_bitmap.h"
#include "platform/rect.h"
#include "platform/window_handle.h"

namespace platform {
class DC;
}

// The window's client rectangle; (0, 0, 0, 0) for a null or stale window.
platform::Rect kpSceneClientRect(platform::WindowHandle window);
// The size of the off-screen buffers for that client rectangle: its own size,
// at most kpScene::kMaxBufferSide across and down, so that a playground as
// large as a program may ask for cannot take gigabytes of buffers.
platform::Size kpSceneBufferSize(const platform::Rect& client);
// A colour buffer of that size in the reference context's format (colour
// when there is no reference); null for a size the drawing layer refuses.
std::shared_ptr<platform::Bitmap> kpSceneBuffer(const platform::DC* reference, int32_t width, int32_t height);
