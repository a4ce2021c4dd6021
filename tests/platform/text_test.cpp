/*
 * Pins the text helpers to exact byte values: case mapping and comparison in Windows-1252, decimal
 * parsing and formatting, and conversion between 1252, UTF-8 and UTF-16. Tables hold an input
 * beside its expected output, and the conversion tests also go there and back, so a loss in either
 * direction shows. The tests share no state and can run in any order.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace {

using platform::ParseDecimal;

// 0xE9, 0xF1 and 0xFE lie 0x20 above their capitals like the ASCII letters, but 0x9A lies only
// 0x10 above 0x8A and 0xFF maps down to 0x9F, so no single offset covers the table. 0xF7 and 0xD7
// are 0x20 apart as well, yet must not map to each other.
TEST(Text, CaseMapping1252) {
  struct Case {
    unsigned char lower, upper;
  };
  const Case cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {0xE9, 0xC9} /* e acute */, {0xF1, 0xD1} /* n tilde */,
      {0xFE, 0xDE} /* thorn */, {0x9A, 0x8A} /* s caron */, {0x9C, 0x8C} /* oe */,
      {0x9E, 0x8E} /* z caron */, {0xFF, 0x9F} /* y diaeresis */,
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ToUpper1252(c.lower), c.upper) << int(c.lower);
    EXPECT_EQ(platform::ToLower1252(c.upper), c.lower) << int(c.upper);
  }
  // Signs and letters without a case partner stay as they are.
  for (int c : {0xF7, 0xD7, 0xDF, 0xB5, int('1'), int('@'), int('[')}) {
    EXPECT_EQ(platform::ToUpper1252(c), c) << int(c);
    EXPECT_EQ(platform::ToLower1252(c), c) << int(c);
  }
}

TEST(Text, CaseInsensitiveCompare) {
  EXPECT_TRUE(platform::EqualsNoCase("Score", "SCORE"));
  EXPECT_TRUE(platform::EqualsNoCase("\xC9T\xC9", "\xE9t\xE9"));
  EXPECT_FALSE(platform::EqualsNoCase("Score", "Scores"));
  EXPECT_LT(platform::CompareNoCase("apple", "Banana"), 0);
  EXPECT_GT(platform::CompareNoCase("b", "A"), 0);
  EXPECT_EQ(platform::ToUpper("Ni\xF1o"), "NI\xD1O");
}

// Overflow wraps modulo 2^32 and does not saturate: 99999999999 - 23 * 4294967296 = 1215752191. A
// blank after the sign means no digits follow it, so "- 5" gives 0.
TEST(Text, ParseDecimalLikeAtol) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"42", 42},           {"  -17", -17},       {"\t+8x", 8},
      {"12abc", 12},        {"abc", 0},           {"", 0},
      {"- 5", 0},           {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},                   {"-2147483648", INT32_MIN},
      {"99999999999", 1215752191},                 {"4294967297", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(Text, FormatDecimal) {
  EXPECT_EQ(platform::FormatDecimal(0), "0");
  EXPECT_EQ(platform::FormatDecimal(-42), "-42");
  // INT32_MIN has no positive int32_t counterpart, so a formatter that simply negates its argument
  // would overflow here.
  EXPECT_EQ(platform::FormatDecimal(INT32_MIN), "-2147483648");
  EXPECT_EQ(platform::FormatDecimal(INT32_MAX), "2147483647");
}

TEST(Text, Utf8RoundTrip) {
  const std::string cp1252 = "caf\xE9 \x80 \x9C";
  const std::string utf8 = platform::Utf8From1252(cp1252);
  EXPECT_EQ(utf8, "caf\xC3\xA9 \xE2\x82\xAC \xC5\x93");
  EXPECT_EQ(platform::Cp1252FromUtf8(utf8), cp1252);
  EXPECT_EQ(platform::Cp1252FromUtf8("\xE4\xB8\xAD"), "?");  // not in 1252
  EXPECT_EQ(platform::Cp1252FromUtf8("a\xC3"), "a?");        // cut short
}

TEST(Text, Utf16KeepsEveryByte) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::u16string wide = platform::Utf16From1252(all);
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(wide[0x80], u'\u20AC');
  EXPECT_EQ(wide[0x81], u'\u0081');  // no character in 1252: the control code of the same number
  EXPECT_EQ(wide[0x9F], u'\u0178');
  EXPECT_EQ(wide[0xE9], u'\u00E9');
  EXPECT_EQ(platform::Cp1252FromUtf16(wide), all);
  // U+1F600 takes two UTF-16 units, a surrogate pair, hence the two question marks at the end.
  EXPECT_EQ(platform::Cp1252FromUtf16(u"\u4E2D\u0152\U0001F600"), "?\x8C??");  // one '?' per unit outside 1252
}

}  // namespace
