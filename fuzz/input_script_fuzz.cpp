// Reads arbitrary bytes as the player's input script: nothing may crash, a
// refusal names its line, and accepted events come in script order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "apps/kelpie/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const kelpie::ParsedScript script = kelpie::ParseInputScript(text);
  if (!script.ok) {
    if (script.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  int32_t previous_line = 0;
  for (const kelpie::InputEvent& event : script.events) {
    if (event.line <= previous_line || event.tick < 0) std::abort();
    previous_line = event.line;
  }
  return 0;
}
