#include "host/windows/key_names.h"

namespace {

// The name of a virtual key that only the playground window sees; null for other codes.
const char* ArrowName(uint32_t virtual_key) {
  switch (virtual_key) {
    case 37: return "left arrow";
    case 38: return "up arrow";
    case 39: return "right arrow";
    case 40: return "down arrow";
    default: return nullptr;
  }
}

}  // namespace

std::string KeyTaskName(uint32_t code, kpKeyCode kind, bool shift, bool control) {
  std::string name;
  if (shift) name += "shift-";
  if (control) name += "ctrl-";
  const char* arrow = kind == kpKeyCode::kVirtualKey ? ArrowName(code) : nullptr;
  if (arrow != nullptr) return name + arrow;
  switch (code) {
    case 13: return name + "return";
    case 27: return name + "escape";
    case 32: return name + "space";
    default:
      if ((code & 0xFF) != 0) name.push_back(static_cast<char>(code & 0xFF));
      return name;
  }
}
