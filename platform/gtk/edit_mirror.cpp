#include "platform/gtk/edit_mirror.h"

#include <algorithm>

#include "platform/text.h"

namespace platform::gtk {

std::string ShownEditText(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      lines += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return Utf8From1252(lines);
}

int32_t ShownEditPosition(std::string_view text, int32_t position) {
  const size_t end = static_cast<size_t>(std::clamp<int64_t>(position, 0, static_cast<int64_t>(text.size())));
  int32_t shown = 0;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      if (i + 1 == end) break;  // between the CR and its LF: at the line break
      ++i;
    }
    ++shown;
  }
  return shown;
}

EditTextChange ShownEditChange(std::string_view old_text, std::string_view new_text) {
  // A CR at the old end may become the start of a CR LF, which shows as one
  // line break: only then is an addition not a plain append.
  const bool adds = new_text.size() >= old_text.size() && new_text.substr(0, old_text.size()) == old_text &&
                    (old_text.empty() || old_text.back() != '\r');
  if (adds) return {true, ShownEditText(new_text.substr(old_text.size()))};
  return {false, ShownEditText(new_text)};
}

}  // namespace platform::gtk
