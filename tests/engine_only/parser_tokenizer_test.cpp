#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/command_factory.h"

namespace {

TEST(ParserTokenizer, NextTokenTable) {
  const struct {
    const char* text;
    int32_t cursor;
    const char* token;
    int32_t cursor_after;
  } cases[] = {
      {"", 0, "", 0},
      {"   ", 0, "", 3},                // only blanks: empty token, cursor at the end
      {"abc", 3, "", 3},                // cursor already at the end: left there
      {"abc", 7, "", 7},                // past the end: left there
      {"abc", -4, "abc", 3},            // a negative cursor reads from the start
      {"abc", 0, "abc", 3},
      {" \t abc", 0, "abc", 6},
      {"abc def", 0, "abc", 4},
      {"abc def", 4, "def", 7},
      {"a,b", 0, "a", 2},
      {"a , ,) b", 0, "a", 7},          // every blank, comma and ) after the token is skipped
      {"name(a,b)", 0, "name(a", 7},    // ( is an ordinary character
      {"name(a,b)", 7, "b", 9},
      {"\"Blue Fish\"", 0, "\"Blue Fish\"", 11},
      {"\"a, (b)\" rest", 0, "\"a, (b)\"", 9},
      {"\"open and never closed", 0, "\"open and never closed", 22},
      {"\"\"", 0, "\"\"", 2},
      {"x\"y\"", 0, "x\"y\"", 4},        // a quote inside an unquoted token is kept
      {"\"ab\"cd", 0, "\"ab\"", 4},      // a quoted token ends at its second quote
      {"\t\t", 1, "", 2},
      {",,", 0, "", 2},                  // a delimiter first: an empty token
      {") x", 0, "", 2},
  };
  for (const auto& c : cases) {
    std::string token = "stale";
    int32_t cursor = c.cursor;
    kpCommandFactory::NextToken(c.text, token, &cursor);
    EXPECT_EQ(token, c.token) << "text [" << c.text << "] from " << c.cursor;
    EXPECT_EQ(cursor, c.cursor_after) << "text [" << c.text << "] from " << c.cursor;
  }
}

TEST(ParserTokenizer, WithoutCursorReadsTheFirstToken) {
  std::string token;
  kpCommandFactory::NextToken("  first second", token, nullptr);
  EXPECT_EQ(token, "first");
}

TEST(ParserTokenizer, TokensOfAWholeLine) {
  const std::string text = "mover (Score, \"a b\", -12, TRUE) tail";
  std::vector<std::string> tokens;
  int32_t cursor = 0;
  std::string token;
  while (cursor < static_cast<int32_t>(text.size())) {
    kpCommandFactory::NextToken(text, token, &cursor);
    tokens.push_back(token);
  }
  EXPECT_EQ(tokens, (std::vector<std::string>{"mover", "(Score", "\"a b\"", "-12", "TRUE", "tail"}));
}

TEST(ParserTokenizer, StripQuotesTable) {
  const struct {
    const char* token;
    int32_t result;
    const char* after;
  } cases[] = {
      {"\"Blue Fish\"", 0, "Blue Fish"}, {"\"\"", 0, ""},       {"\"open", 0, "open"}, {"\"", 0, ""},
      {"\"ab\"cd", 0, "ab"},             {"plain", -2, "plain"}, {"", -2, ""},          {"x\"y\"", -2, "x\"y\""},
  };
  for (const auto& c : cases) {
    std::string token = c.token;
    EXPECT_EQ(kpCommandFactory::StripQuotes(token, '"'), c.result) << c.token;
    EXPECT_EQ(token, c.after) << c.token;
  }
  std::string single = "'quoted' text";
  EXPECT_EQ(kpCommandFactory::StripQuotes(single, '\''), 0);
  EXPECT_EQ(single, "quoted");
}

}  // namespace
