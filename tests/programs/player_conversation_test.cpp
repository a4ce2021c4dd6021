// How the headless player follows the conversation window's text.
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

// Each case: the edit's successive texts, and what the tracker writes out in all.
TEST(PlayerConversation, WritesWhatIsNewAfterEachLook) {
  struct Case {
    const char* what;
    std::vector<std::string> looks;
    std::string written;
  };
  const Case cases[] = {
      {"appended", {"", "Hi", "Hi there\r\n", "Hi there\r\nBye\r\n"}, "Hi there\nBye\n"},
      {"a line break split between looks", {"one\r", "one\r\ntwo"}, "one\ntwo"},
      {"a lone carriage return", {"one\r", "one\rtwo"}, "one\rtwo"},
      {"nothing new", {"same", "same", "same"}, "same"},
      // What was written stays written: stdout cannot take it back.
      {"taken away at the end", {"Name? Bob", "Name? Bo", "Name? Bo\r\n"}, "Name? Bob\n"},
      {"cleared and filled again", {"old text\r\n", "", "new text\r\n"}, "old text\nnew text\n"},
      {"oldest lines removed to make room",
       {"line 1\r\nline 2\r\nline 3\r\n", "line 2\r\nline 3\r\nline 4\r\n"},
       "line 1\nline 2\nline 3\nline 4\n"},
      {"oldest lines removed, repeated lines",
       {"A\r\nA\r\nB\r\n", "A\r\nB\r\nC\r\n"},
       "A\nA\nB\nC\n"},
      {"changed at the end", {"Name? abc", "Name? aX"}, "Name? abcX"},
  };
  for (const Case& c : cases) {
    ConversationTracker tracker;
    std::string written;
    for (const std::string& look : c.looks) written += tracker.Advance(look);
    written += tracker.Finish();
    EXPECT_EQ(written, c.written) << c.what;
  }
}

TEST(PlayerConversation, HeldCarriageReturnComesOutAtTheEnd) {
  ConversationTracker tracker;
  EXPECT_EQ(tracker.Advance("end\r"), "end");
  EXPECT_EQ(tracker.Finish(), "\r");
  EXPECT_EQ(tracker.Finish(), "");
}

}  // namespace
}  // namespace kelpie
