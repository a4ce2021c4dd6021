// The pw_ exports, kp_InvalidateRect, the playground's clean-up and palette
// exports, and the two debugging stubs. Each is a thin entry over the
// process-wide run-time manager's scene; without a run time or a scene each
// does what its row of the export table says. No exception leaves the library.
#include <cstdint>

#include "engine/run_time.h"
#include "host/exports/export.h"
#include "host/exports/export_guard.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_draw.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "playground/scene.h"

namespace {

platform::WindowHandle ToWindow(kpHWND window) { return reinterpret_cast<platform::WindowHandle>(window); }

kpScene* Scene() { return kpScene::Of(kpLibraryRunTime()); }

// The debugging stubs' ellipse of 100 by 100 with its top-left corner at (x, y).
void DrawCircleAt(platform::WindowHandle window, int32_t x, int32_t y) {
  const std::unique_ptr<platform::DC> dc = platform::DC::ForWindow(window);
  if (dc == nullptr) return;
  const auto wrap = [](int32_t a) { return static_cast<int32_t>(static_cast<uint32_t>(a) + 100u); };
  platform::Ellipse(*dc, {x, y, wrap(x), wrap(y)});
}

}  // namespace

KP_EXPORT void KP_CALLCONV pw_DrawThePlayground(kpHWND playground, kpRect* shown) {
  kpGuardExport([&] {
    kpScene* scene = Scene();
    if (scene == nullptr) return;
    platform::Rect drawn;
    if (scene->Draw(ToWindow(playground), &drawn, 0) != 0 && shown != nullptr) {
      *shown = {drawn.left, drawn.top, drawn.right, drawn.bottom};
    }
  });
}

KP_EXPORT void KP_CALLCONV pw_RefreshThePlayground(kpHWND playground) {
  kpGuardExport([&] {
    if (kpScene* scene = Scene()) {
      scene->Draw(ToWindow(playground), nullptr, 1);
      return;
    }
    // No scene to show: the whole window is painted white.
    platform::Rect client;
    if (!platform::GetClientRect(ToWindow(playground), &client)) return;
    if (const std::unique_ptr<platform::DC> dc = platform::DC::ForWindow(ToWindow(playground))) {
      platform::FillRect(*dc, client, platform::kWhite);
    }
  });
}

KP_EXPORT void KP_CALLCONV pw_SetPGWindowHandle(kpHWND playground) {
  kpGuardExport([&] {
    if (kpScene* scene = Scene()) scene->SetWindow(ToWindow(playground));
  });
}

KP_EXPORT void KP_CALLCONV pw_DoClick(int32_t x, int32_t y, int32_t ctrl) {
  kpGuardExport([&] {
    if (kpScene* scene = Scene()) scene->DoClick(x, y, ctrl);
  });
}

KP_EXPORT int32_t KP_CALLCONV kp_InvalidateRect(kpHWND window, int32_t erase) {
  return kpGuardExport(int32_t{0},
                       [&] { return platform::InvalidateRect(ToWindow(window), nullptr, erase != 0) ? 1 : 0; });
}

KP_EXPORT void KP_CALLCONV rt_CleanUpPlayground(void) {
  kpGuardExport([] {
    if (kpRunTime* run_time = kpLibraryRunTime()) run_time->CleanUpPlayground();
  });
}

KP_EXPORT kpPaletteHandle KP_CALLCONV rt_RestorePalettes(void) {
  return kpGuardExport(kpPaletteHandle{nullptr}, [] {
    kpRunTime* run_time = kpLibraryRunTime();
    return run_time != nullptr ? static_cast<kpPaletteHandle>(run_time->RestorePalettes()) : nullptr;
  });
}

KP_EXPORT void KP_CALLCONV rt_DrawCircle(kpHWND window) {
  kpGuardExport([&] { DrawCircleAt(ToWindow(window), 0, 0); });
}

KP_EXPORT void KP_CALLCONV rt_SendPlayClick(int32_t x, int32_t y, kpHWND window) {
  kpGuardExport([&] {
    platform::ShowMessageBox(nullptr, "In rt_SendPlayClick()", "RT Debugging", platform::kMbOk);
    platform::Point point{x, y};
    platform::ScreenToClient(ToWindow(window), &point);
    DrawCircleAt(ToWindow(window), point.x, point.y);
  });
}
