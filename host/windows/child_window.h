// Makes the host's windows and controls: every one is made from the same few
// parts, so they are given in one call instead of filling the create
// parameters field by field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rect.h"
#include "platform/window_handle.h"
#include "platform/windows.h"

// A window of that kind, text, style and rectangle, with `parent` (a child
// window when it is not null; the rectangle is then in the parent's client
// coordinates), the child id `id` and the handler `handler` (not owned; may be
// null). Null when the window could not be made.
inline platform::WindowHandle CreateChildWindow(platform::WindowKind kind, std::string_view caption, uint32_t style,
                                               const platform::Rect& rect, platform::WindowHandle parent, int32_t id,
                                               platform::WindowHandler* handler = nullptr) {
  platform::WindowCreateParams params;
  params.kind = kind;
  params.caption = std::string(caption);
  params.style = style;
  params.rect = rect;
  params.parent = parent;
  params.id = id;
  params.handler = handler;
  return platform::MakeWindow(params);
}
