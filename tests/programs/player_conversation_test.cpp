// How the headless player writes out what the conversation window adds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/kelpie/conversation_text.h"

namespace kelpie {
namespace {

TEST(PlayerConversation, LineBreaksBecomeLineFeeds) {
  EXPECT_EQ(WithLineFeeds("a\r\nb\r\n"), "a\nb\n");
  EXPECT_EQ(WithLineFeeds("a\rb\n\r"), "a\rb\n\r");
  EXPECT_EQ(WithLineFeeds(""), "");
}

// Each case: the pieces the window hands on, in order, and what is written out in all.
TEST(PlayerConversation, WritesEveryPieceOnceWithLineFeeds) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::string written;
  };
  const Case cases[] = {
      {"appended", {"", "Hi", " there\r\n", "Bye\r\n"}, "Hi there\nBye\n"},
      {"a line break split between pieces", {"one\r", "\ntwo"}, "one\ntwo"},
      {"a lone carriage return", {"one\r", "two"}, "one\rtwo"},
      {"typed, then the line break", {"Name? ", "B", "o", "b", "\r\n"}, "Name? Bob\n"},
      // The window's text stays the same once its oldest lines make room:
      // every line still comes out once.
      {"repeated identical lines", {"A\r\n", "A\r\n", "A\r\n"}, "A\nA\nA\n"},
  };
  for (const Case& c : cases) {
    ConversationStream stream;
    std::string written;
    for (const std::string& piece : c.pieces) written += stream.Add(piece);
    written += stream.Finish();
    EXPECT_EQ(written, c.written) << c.what;
  }
}

TEST(PlayerConversation, HeldCarriageReturnComesOutAtTheEnd) {
  ConversationStream stream;
  EXPECT_EQ(stream.Add("end\r"), "end");
  EXPECT_EQ(stream.Finish(), "\r");
  EXPECT_EQ(stream.Finish(), "");
}

}  // namespace
}  // namespace kelpie
