// The conversation as the headless player writes it out: the pieces the
// conversation window hands on as it adds them at the end of its text
// (platform/conversation_listener.h), in order, with line breaks (CR LF in
// the window) as LF.
#pragma once

#include <string>
#include <string_view>

namespace kelpie {

// The text with every CR LF turned into LF (a lone CR stays).
std::string WithLineFeeds(std::string_view text);

// Turns the pieces into what is written out. A CR at the end of a piece is
// held back until the next piece shows whether an LF follows it.
class ConversationStream {
 public:
  // What to write out for the next piece.
  std::string Add(std::string_view piece);
  // What is still held back (a CR at the very end).
  std::string Finish();

 private:
  bool held_cr_ = false;
};

}  // namespace kelpie
