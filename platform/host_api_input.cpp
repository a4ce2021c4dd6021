// Input and the event loop of the platform's C interface (host_api.h): events
// from a host go into the window model through its one input entry point, as
// a view's real events do, and the window system's loop runs for a host that
// has none of its own.
#include "platform/host_api.h"
#include "platform/host_api_support.h"
#include "platform/window_model/window_model.h"
#include "platform/windows.h"
#include "platform/windows_system.h"

namespace {

using platform::host_api::AsWindow;

// Modifiers passes the host's bits on without translating them, so the build must stop if the two
// sets of values ever differ.
static_assert(KPPLAT_SHIFT == platform::kModShift && KPPLAT_CONTROL == platform::kModControl);

// Unknown modifier bits are dropped and the event still goes through, while an unknown button or
// key makes the whole call return 0.
uint32_t Modifiers(int32_t modifiers) {
  return static_cast<uint32_t>(modifiers) & (platform::kModShift | platform::kModControl);
}

// Tested on the signed value, before the callers cast it, so a negative code is refused and does
// not turn into a huge unsigned one.
bool IsKey(int32_t virtual_key) { return virtual_key > 0 && virtual_key <= 255; }

bool IsButton(int32_t button) { return button == KPPLAT_BUTTON_LEFT || button == KPPLAT_BUTTON_RIGHT; }

// Everything except the right button maps to left, so callers must check IsButton first.
platform::MouseButton Button(int32_t button) {
  return button == KPPLAT_BUTTON_RIGHT ? platform::MouseButton::kRight : platform::MouseButton::kLeft;
}

}  // namespace

// A result of 0 covers three cases alike: no window model is current, the button is unknown, or
// the model returned false.
int32_t kpplat_MouseDown(void* window, int32_t x, int32_t y, int32_t button, int32_t modifiers) {
  platform::WindowModel* model = platform::CurrentWindowModel();
  if (model == nullptr || !IsButton(button)) return 0;
  return model->MouseDown(AsWindow(window), {x, y}, Button(button), Modifiers(modifiers)) ? 1 : 0;
}

int32_t kpplat_MouseUp(void* window, int32_t x, int32_t y, int32_t button, int32_t modifiers) {
  platform::WindowModel* model = platform::CurrentWindowModel();
  if (model == nullptr || !IsButton(button)) return 0;
  return model->MouseUp(AsWindow(window), {x, y}, Button(button), Modifiers(modifiers)) ? 1 : 0;
}

int32_t kpplat_KeyDown(int32_t virtual_key, int32_t modifiers) {
  platform::WindowModel* model = platform::CurrentWindowModel();
  if (model == nullptr || !IsKey(virtual_key)) return 0;
  return model->KeyDown(static_cast<uint32_t>(virtual_key), Modifiers(modifiers)) ? 1 : 0;
}

int32_t kpplat_KeyUp(int32_t virtual_key, int32_t modifiers) {
  platform::WindowModel* model = platform::CurrentWindowModel();
  if (model == nullptr || !IsKey(virtual_key)) return 0;
  return model->KeyUp(static_cast<uint32_t>(virtual_key), Modifiers(modifiers)) ? 1 : 0;
}

// The range is checked before the value is narrowed to 8 bits; otherwise 321 would arrive as 65,
// and 256 as 0.
int32_t kpplat_TypeCharacter(int32_t character, int32_t modifiers) {
  platform::WindowModel* model = platform::CurrentWindowModel();
  if (model == nullptr || character < 1 || character > 255) return 0;
  return model->TypeCharacter(static_cast<uint8_t>(character), Modifiers(modifiers)) ? 1 : 0;
}

// Success is read back from GetFocus, so the host gets 0 when the focus ended up on another
// window.
int32_t kpplat_SetFocus(void* window) {
  if (!platform::IsWindow(AsWindow(window))) return 0;
  platform::SetFocus(AsWindow(window));
  return platform::GetFocus() == AsWindow(window) ? 1 : 0;
}

// A negative time counts as 0. A null condition reads as not yet done at each check, and context
// is handed back to the host's function untouched.
int32_t kpplat_RunEvents(int32_t max_ms, kpplat_Condition done, void* context) {
  const uint32_t ms = max_ms > 0 ? static_cast<uint32_t>(max_ms) : 0;
  return platform::CurrentWindowSystem().RunEvents(ms, [done, context] { return done != nullptr && done(context) != 0; })
             ? 1
             : 0;
}
