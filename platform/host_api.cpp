// The platform layer's C interface for hosts (host_api.h).
#include "platform/host_api.h"

#include <cstring>
#include <memory>
#include <string>

#include "platform/graphics_bitmap.h"
#include "platform/window_model/modal_boxes.h"
#include "platform/window_model/virtual_clock.h"
#include "platform/window_model/window_model.h"
#include "platform/windows.h"
#include "platform/windows_system.h"

namespace {

// Never destroyed: at exit the message-box handler it would restore may be gone already.
std::unique_ptr<platform::ModalBoxRecorder>& Recorder() {
  static auto* recorder = new std::unique_ptr<platform::ModalBoxRecorder>();
  return *recorder;
}

platform::WindowHandle AsWindow(void* window) { return static_cast<platform::WindowHandle>(window); }

void CopyText(const std::string& text, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

int32_t kpplat_SelectBackend(const char* name) {
  if (name == nullptr) return 0;
  return platform::SelectWindowSystem(name) ? 1 : 0;
}

void* kpplat_CreateWindow(int32_t client_width, int32_t client_height) {
  return platform::MakeTopLevelWindow(client_width, client_height);
}

int32_t kpplat_DestroyWindow(void* window) { return platform::DestroyWindow(AsWindow(window)) ? 1 : 0; }

int32_t kpplat_IsWindow(void* window) { return platform::IsWindow(AsWindow(window)) ? 1 : 0; }

int32_t kpplat_GetPixel(void* window, int32_t x, int32_t y, uint32_t* color) {
  const platform::Bitmap* surface = platform::WindowSurface(AsWindow(window));
  if (surface == nullptr || color == nullptr || x < 0 || y < 0 || x >= surface->Width() || y >= surface->Height()) {
    return 0;
  }
  *color = surface->Pixel(x, y);
  return 1;
}

int32_t kpplat_RunFor(int32_t ms) {
  platform::WindowModel* model = platform::VirtualClockModel();
  if (ms <= 0 || model == nullptr) return 0;
  return static_cast<int32_t>(platform::RunVirtualClock(*model, static_cast<uint32_t>(ms)));
}

int32_t kpplat_Tick() {
  platform::WindowModel* model = platform::VirtualClockModel();
  return model != nullptr && platform::TickVirtualClock(*model) ? 1 : 0;
}

int64_t kpplat_Now() {
  const platform::WindowModel* model = platform::VirtualClockModel();
  return model != nullptr ? static_cast<int64_t>(model->TimerClockMs()) : 0;
}

int32_t kpplat_InstallMessageBoxRecorder(int32_t answer, int32_t run_ms_while_open) {
  // The old recorder goes first, so the new one chains to the handler beneath it.
  Recorder().reset();
  Recorder() = std::make_unique<platform::ModalBoxRecorder>(
      run_ms_while_open > 0 ? static_cast<uint32_t>(run_ms_while_open) : 0);
  Recorder()->SetAnswer(answer);
  return 1;
}

int32_t kpplat_RemoveMessageBoxRecorder() {
  if (!Recorder()) return 0;
  Recorder().reset();
  return 1;
}

int32_t kpplat_MessageBoxCount() { return Recorder() ? static_cast<int32_t>(Recorder()->Calls().size()) : 0; }

int32_t kpplat_GetMessageBox(int32_t index, char* text, int32_t text_size, char* caption, int32_t caption_size,
                             uint32_t* style) {
  if (!Recorder() || index < 0 || static_cast<size_t>(index) >= Recorder()->Calls().size()) return -1;
  const platform::MessageBoxCall& call = Recorder()->Calls()[static_cast<size_t>(index)];
  CopyText(call.text, text, text_size);
  CopyText(call.caption, caption, caption_size);
  if (style != nullptr) *style = call.style;
  return static_cast<int32_t>(call.text.size());
}

int32_t kpplat_ClearMessageBoxes() {
  if (!Recorder()) return 0;
  Recorder()->Clear();
  return 1;
}
