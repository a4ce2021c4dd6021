// The C interface of the built platform layer (platform/host_api.h), loaded
// with dlopen and found by name as a host that knows only the C declarations
// finds it, with helpers that read texts back. Header-only.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host_api.h"
#include "tests/support/dl/library.h"

// The window system the tests of the C interface choose: headless, unless a
// build of them for the desktop view names "gtk".
#ifndef KP_TEST_BACKEND
#define KP_TEST_BACKEND "headless"
#endif

namespace kptest {

class HostApi {
 public:
  HostApi() : library_(Library::Platform()) {}

  // A window's text (through a buffer of exactly its length and terminator).
  std::string Caption(void* window) const {
    const int32_t length = kpplat_GetWindowCaption(window, nullptr, 0);
    if (length < 0) return "<stale>";
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '#');
    kpplat_GetWindowCaption(window, buffer.data(), length + 1);
    return std::string(buffer.data(), static_cast<size_t>(length));
  }
  std::vector<void*> Children(void* parent) const {
    const int32_t count = kpplat_GetChildWindows(parent, nullptr, 0);
    std::vector<void*> children(count > 0 ? static_cast<size_t>(count) : 0);
    kpplat_GetChildWindows(parent, children.data(), count);
    return children;
  }
  // The child of parent whose text is caption; null when there is none.
  void* ChildCalled(void* parent, const std::string& caption) const {
    for (void* child : Children(parent)) {
      if (Caption(child) == caption) return child;
    }
    return nullptr;
  }
  // Box number index as "[caption] text".
  std::string Box(int32_t index) const {
    std::vector<char> text(4096), caption(1024);
    if (kpplat_GetMessageBox(index, text.data(), 4096, caption.data(), 1024, nullptr) < 0) return "<none>";
    return "[" + std::string(caption.data()) + "] " + text.data();
  }

 private:
  Library library_;

 public:
#define KP_DL_PLATFORM(name) decltype(::name)* const name = library_.Need<decltype(::name)>(#name);
  KP_DL_PLATFORM(kpplat_SelectBackend)
  KP_DL_PLATFORM(kpplat_CreateWindow)
  KP_DL_PLATFORM(kpplat_CreateChildWindow)
  KP_DL_PLATFORM(kpplat_DestroyWindow)
  KP_DL_PLATFORM(kpplat_IsWindow)
  KP_DL_PLATFORM(kpplat_MoveWindow)
  KP_DL_PLATFORM(kpplat_ShowWindow)
  KP_DL_PLATFORM(kpplat_GetWindowRect)
  KP_DL_PLATFORM(kpplat_GetClientSize)
  KP_DL_PLATFORM(kpplat_GetWindowStyle)
  KP_DL_PLATFORM(kpplat_GetWindowCaption)
  KP_DL_PLATFORM(kpplat_GetClientOrigin)
  KP_DL_PLATFORM(kpplat_GetParent)
  KP_DL_PLATFORM(kpplat_GetChildWindows)
  KP_DL_PLATFORM(kpplat_GetPixel)
  KP_DL_PLATFORM(kpplat_MouseDown)
  KP_DL_PLATFORM(kpplat_MouseUp)
  KP_DL_PLATFORM(kpplat_KeyDown)
  KP_DL_PLATFORM(kpplat_KeyUp)
  KP_DL_PLATFORM(kpplat_TypeCharacter)
  KP_DL_PLATFORM(kpplat_SetFocus)
  KP_DL_PLATFORM(kpplat_RunEvents)
  KP_DL_PLATFORM(kpplat_RunFor)
  KP_DL_PLATFORM(kpplat_Tick)
  KP_DL_PLATFORM(kpplat_Now)
  KP_DL_PLATFORM(kpplat_FixClocks)
  KP_DL_PLATFORM(kpplat_UseRealClocks)
  KP_DL_PLATFORM(kpplat_InstallMessageBoxRecorder)
  KP_DL_PLATFORM(kpplat_RemoveMessageBoxRecorder)
  KP_DL_PLATFORM(kpplat_MessageBoxCount)
  KP_DL_PLATFORM(kpplat_GetMessageBox)
  KP_DL_PLATFORM(kpplat_ClearMessageBoxes)
  KP_DL_PLATFORM(kpplat_SetMessageBoxAnswer)
  KP_DL_PLATFORM(kpplat_SoundCallCount)
  KP_DL_PLATFORM(kpplat_GetSoundCall)
  KP_DL_PLATFORM(kpplat_ClearSoundCalls)
#undef KP_DL_PLATFORM
};

}  // namespace kptest
