// The opaque, pointer-sized handle of a window. The window layer hands out
// ids that are never reused, so a stale or forged handle is refused.
#pragma once

namespace platform {

struct WindowTag;
using WindowHandle = WindowTag*;

}  // namespace platform
