// The cw_ exports behind the conversation window: the output not yet handed
// out, whether a read waits for a typed line, the typed line itself, and the
// place and size of the window. Each is a thin entry over the conversation
// manager of the process-wide run-time manager; without one, each does nothing
// (an empty text, no read waiting). No exception leaves the library.
#include <cstdint>
#include <string_view>

#include "engine/conversation_manager.h"
#include "engine/run_time.h"
#include "host/exports/export.h"
#include "host/exports/export_guard.h"
#include "host/exports/library_run_time.h"
#include "host/npkp32.h"

namespace {

kpConversationManager* Conversation() {
  kpRunTime* run_time = kpLibraryRunTime();
  return run_time != nullptr ? run_time->GetConversationManager() : nullptr;
}

platform::WindowHandle ToWindow(kpHWND window) { return reinterpret_cast<platform::WindowHandle>(window); }

}  // namespace

KP_EXPORT int32_t KP_CALLCONV cw_GetListen(void) {
  return kpGuardExport(int32_t{0}, [] {
    const kpConversationManager* conversation = Conversation();
    return conversation != nullptr ? conversation->GetListen() : 0;
  });
}

KP_EXPORT const char* KP_CALLCONV cw_GetIOBuffer(void) {
  static const char kEmpty[] = "";
  return kpGuardExport(static_cast<const char*>(kEmpty), [] {
    kpConversationManager* conversation = Conversation();
    const char* text = conversation != nullptr ? conversation->GetIOBuffer() : nullptr;
    return text != nullptr ? text : kEmpty;
  });
}

KP_EXPORT void KP_CALLCONV cw_FinishListen(const char* line) {
  // With no read waiting the line is dropped.
  kpGuardExport([&] {
    if (kpConversationManager* conversation = Conversation()) {
      conversation->FinishListen(line != nullptr ? std::string_view(line) : std::string_view());
    }
  });
}

KP_EXPORT void KP_CALLCONV cw_PositionWindow(kpHWND conversation_window) {
  kpGuardExport([&] {
    if (kpConversationManager* conversation = Conversation())
      conversation->PositionWindow(ToWindow(conversation_window));
  });
}

KP_EXPORT void KP_CALLCONV cw_ResizeConversation(kpHWND conversation_window) {
  kpGuardExport([&] {
    if (kpConversationManager* conversation = Conversation()) {
      conversation->ResizeConversation(ToWindow(conversation_window));
    }
  });
}
