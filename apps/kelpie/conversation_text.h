// The conversation window's text as the headless player writes it out: line
// breaks (CR LF in the edit) become LF, and only what has appeared since the
// last look is written to stdout.
#pragma once

#include <string>
#include <string_view>

namespace kelpie {

// The text with every CR LF turned into LF (a lone CR stays).
std::string WithLineFeeds(std::string_view text);

// Follows the edit's whole text from one look to the next and gives what is
// new, with LF line breaks. What can happen to the text between two looks:
// output and typing appended at the end; characters taken away at the end
// (a backspace); the oldest lines taken away at the front to make room under
// the edit's text limit, with more appended; the text cleared (Play) and
// filled again. A CR at the end is held back until the next look shows
// whether an LF follows it.
class ConversationTracker {
 public:
  // The part of `text` (the edit's whole text now) not written out before.
  std::string Advance(const std::string& text);
  // What is still held back (a CR at the very end).
  std::string Finish();

 private:
  std::string Emit(std::string_view raw);

  std::string seen_;  // the text at the last look
  bool held_cr_ = false;
};

}  // namespace kelpie
