// The driving calls of headless_windows.h.
#include "platform/headless/headless_windows.h"

#include <memory>

#include "platform/headless/headless_view.h"
#include "platform/window_model/virtual_clock.h"
#include "platform/windows.h"
#include "platform/windows_input.h"

namespace platform::headless {
namespace {

WindowModel* Model() { return CurrentWindowModel(); }

// The character a key types, as keyboard translation gives it; 0 for none.
uint8_t TranslateKey(uint32_t virtual_key, uint32_t modifiers) {
  const bool shift = (modifiers & kModShift) != 0;
  const bool control = (modifiers & kModControl) != 0;
  if (virtual_key >= 'A' && virtual_key <= 'Z') {
    // Control is tested before shift, so it wins when both are held: 'C' gives 67 - 65 + 1 = 3.
    if (control) return static_cast<uint8_t>(virtual_key - 'A' + 1);
    return static_cast<uint8_t>(shift ? virtual_key : virtual_key - 'A' + 'a');
  }
  if (virtual_key >= '0' && virtual_key <= '9') {
    // 0 stands for no character, so PressKey sends only the key for control with a digit.
    if (control) return 0;
    // Indexed by the digit's value, so it begins with the sign on the 0 key: shift with '2' takes
    // index 2, '@'.
    static constexpr char kShifted[] = ")!@#$%^&*(";
    return static_cast<uint8_t>(shift ? kShifted[virtual_key - '0'] : virtual_key);
  }
  switch (virtual_key) {
    case kVkSpace:
      return ' ';
    case kVkReturn:
      return control ? 10 : 13;
    case kVkEscape:
      return 27;
    case kVkBack:
      return 8;
    case kVkTab:
      return 9;
    default:
      return 0;
  }
}

}  // namespace

void Install() { SetWindowSystem(std::make_unique<WindowModel>(std::make_unique<HeadlessView>())); }
bool IsCurrent() { return VirtualClockModel() != nullptr; }

uint64_t Now() { return VirtualClockModel() ? VirtualClockModel()->TimerClockMs() : 0; }
bool Tick() { return VirtualClockModel() && TickVirtualClock(*VirtualClockModel()); }
uint32_t RunFor(uint32_t ms) { return VirtualClockModel() ? RunVirtualClock(*VirtualClockModel(), ms) : 0; }
bool RunUntil(const std::function<bool()>& done, uint32_t max_ms) {
  // Without a virtual clock no time is run here: the condition is asked once and its answer
  // returned, so the result can still be true.
  return VirtualClockModel() ? RunVirtualClockUntil(*VirtualClockModel(), done, max_ms) : done();
}
void DispatchPendingPaints() {
  if (Model()) Model()->DispatchPendingPaints();
}

void SetKeyDown(uint32_t virtual_key, bool down) {
  if (Model()) Model()->SetKeyDown(virtual_key, down);
}
void ReleaseAllKeys() {
  if (Model()) Model()->ReleaseAllKeys();
}

bool KeyDown(uint32_t virtual_key, uint32_t modifiers) {
  WindowModel* model = Model();
  if (model == nullptr) return false;
  // A key held before stays held; the key pressed here is let go after.
  const bool held = GetKeyState(virtual_key) < 0;
  const bool delivered = model->KeyDown(virtual_key, modifiers);
  if (!held) model->KeyUp(virtual_key, modifiers);
  return delivered;
}

bool TypeChar(uint8_t character, uint32_t modifiers) { return Model() && Model()->TypeCharacter(character, modifiers); }

bool PressKey(uint32_t virtual_key, uint32_t modifiers) {
  WindowModel* model = Model();
  if (model == nullptr) return false;
  // Read before KeyDown puts the key down; read afterwards, the key would look held already and
  // would not be let go at the end.
  const bool held = GetKeyState(virtual_key) < 0;
  const bool delivered = model->KeyDown(virtual_key, modifiers);
  const uint8_t character = TranslateKey(virtual_key, modifiers);
  // A key that was not delivered types nothing. 'A' without modifiers sends key 65, then character
  // 97; with shift the character is 65.
  if (delivered && character != 0) model->TypeCharacter(character, modifiers);
  // The key goes up only after the character: while it is down, the character goes to the window
  // that got the key, even if handling the key moved the focus.
  if (!held) model->KeyUp(virtual_key, modifiers);
  return delivered;
}

bool TypeText(std::string_view text) {
  for (char c : text) {
    // Stops at the first character refused; those before it stay typed. An empty text succeeds
    // without sending anything.
    if (!TypeChar(static_cast<uint8_t>(c))) return false;
  }
  return true;
}

// Enter is sent only when the whole text was taken; an empty text types Enter alone.
bool TypeLine(std::string_view text) { return TypeText(text) && TypeChar(13); }

bool Click(WindowHandle window, Point client_point, MouseButton button, uint32_t modifiers) {
  return Model() && Model()->SendClick(window, client_point, button, modifiers);
}

bool ClickAt(WindowHandle window, Point client_point, MouseButton button, uint32_t modifiers) {
  WindowModel* model = Model();
  if (model == nullptr || !IsWindow(window)) return false;
  // The top-level window that holds the point, and the point in its client area.
  WindowHandle top = window;
  while (GetParent(top) != nullptr) top = GetParent(top);
  // The point goes through screen coordinates because the hit test starts from the top-level
  // window: if the window's client area begins at (10, 20) in that of top, (3, 4) becomes (13,
  // 24).
  Point point = client_point;
  ClientToScreen(window, &point);
  ScreenToClient(top, &point);
  const bool down = model->MouseDown(top, point, button, modifiers);
  // Sent even when the press was refused; joining the two calls with || directly would skip the
  // release after a successful press.
  const bool up = model->MouseUp(top, point, button, modifiers);
  return down || up;
}

bool PressButton(WindowHandle button) { return Model() && Model()->PressButton(button); }
bool ReleaseButton(WindowHandle button) { return Model() && Model()->ReleaseButton(button); }
int32_t PaintCount(WindowHandle window) { return Model() ? Model()->PaintCount(window) : 0; }
Rect LastPaintRect(WindowHandle window) { return Model() ? Model()->LastPaintRect(window) : Rect{}; }
uint32_t TimerPeriod(WindowHandle window, uint32_t timer_id) {
  return Model() ? Model()->TimerPeriod(window, timer_id) : 0;
}
void DestroyAllWindows() {
  if (Model()) Model()->DestroyAllWindows();
}

}  // namespace platform::headless
