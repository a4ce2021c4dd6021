/*
 * Turns the window's CR LF line breaks into LF, for whole texts and for text that arrives in
 * pieces. ConversationStream carries one bit between pieces, a CR still waiting for its successor,
 * so pieces must be added in order and Finish called last.
 */
#include "apps/kelpie/conversation_text.h"

namespace kelpie {

std::string WithLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string ConversationStream::Add(std::string_view piece) {
  std::string out;
  if (piece.empty()) return out;
  if (held_cr_) {
    held_cr_ = false;
    if (piece.front() == '\n') {
      out += '\n';
      piece.remove_prefix(1);
    } else {
      out += '\r';
    }
  }
  // Tested again because the LF taken above may have been the whole piece.
  if (!piece.empty() && piece.back() == '\r') {
    held_cr_ = true;
    piece.remove_suffix(1);
  }
  out += WithLineFeeds(piece);
  return out;
}

std::string ConversationStream::Finish() {
  std::string out = held_cr_ ? "\r" : "";
  held_cr_ = false;
  return out;
}

}  // namespace kelpie
