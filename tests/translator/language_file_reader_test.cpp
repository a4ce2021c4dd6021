// The line reader of the language files: pieces of long lines, comments,
// blank lines, line ends, the byte-order mark and the number rules.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "translator/language_file_reader.h"

namespace {

// Reads until ReadStringLine returns no value, so the result holds every line the reader hands
// out, in order, and skipped lines leave no trace.
std::vector<std::string> StringLines(const std::string& text) {
  std::istringstream in(text);
  kpLanguageFileReader reader(in);
  std::vector<std::string> lines;
  while (std::optional<std::string> line = reader.ReadStringLine()) lines.push_back(*line);
  return lines;
}

struct StringCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

TEST(LanguageFileReader, StringLines) {
  const std::string long_line(300, 'x');
  // A piece holds at most 254 bytes. 300 bytes split into 254 and 46; with exactly 254 the line
  // feed is left for the next read, where it makes an empty line and is skipped.
  const std::string full_piece(254, 'y');
  // 253 bytes and one line end just fill a piece, so this length shows whether CR LF counts as one
  // byte or two.
  const std::string almost_full(253, 'z');
  const StringCase cases[] = {
      {"comment after blanks is skipped", "   // a note\nnext\n", {"next"}},
      {"text then comment keeps the text", "hello // a note\n", {"hello"}},
      {"a text holding // is cut there", "http://example\n", {"http:"}},
      {"only a comment mark", "//\n\t \n\nlast\n", {"last"}},
      {"leading blanks stay, trailing go", "  indented \t \n", {"  indented"}},
      {"300 bytes come in two pieces", long_line + "\n", {std::string(254, 'x'), std::string(46, 'x')}},
      {"a full piece leaves its line feed as a blank line", full_piece + "\nnext\n", {full_piece, "next"}},
      {"CR LF is one line end, counted once", almost_full + "\r\nnext\r\n", {almost_full, "next"}},
      {"CR LF lines", "a\r\nb\r\n", {"a", "b"}},
      {"a lone CR inside a line stays", "a\rb\n", {"a\rb"}},
      {"last line without line feed", "a\nb", {"a", "b"}},
      {"byte-order mark at the start is skipped", "\xEF\xBB\xBF" "first\n", {"first"}},
      {"byte-order mark later is text", "x\n\xEF\xBB\xBFy\n", {"x", "\xEF\xBB\xBFy"}},
      {"a partial mark at the start is text", "\xEF\xBBz\n", {"\xEF\xBBz"}},
      {"a zero byte ends the line's text", std::string("ab\0cd\n", 6), {"ab"}},
      {"empty file", "", {}},
      {"only blank and comment lines", "\n  \n// x\n", {}},
  };
  for (const StringCase& c : cases) {
    EXPECT_EQ(StringLines(c.text), c.lines) << c.name;
  }
}

TEST(LanguageFileReader, NumberLines) {
  const struct {
    const char* text;
    // No value means the end of the input, which differs from the 0 that a line without digits
    // gives.
    std::optional<int32_t> value;
  } cases[] = {
      {"42\n", 42},
      {"  -7x\n", -7},
      {"abc\n", 0},
      {"+5 // five\n", 5},
      {"4294967297\n", 1},  // wraps at 32 bits
      {"// only a comment\n\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    kpLanguageFileReader reader(in);
    EXPECT_EQ(reader.ReadNumberLine(), c.value) << c.text;
  }
}

TEST(LanguageFileReader, MixedReadsShareTheStream) {
  std::istringstream in("2\n// comment\n0\n  first text  \n1\nsecond\n");
  // One reader serves both kinds of read, since each call goes on where the last one stopped: a
  // number read uses up its whole line, and a comment line is skipped on the way to the next
  // value.
  kpLanguageFileReader reader(in);
  EXPECT_EQ(reader.ReadNumberLine(), 2);
  EXPECT_EQ(reader.ReadNumberLine(), 0);
  EXPECT_EQ(reader.ReadStringLine(), "  first text");
  EXPECT_EQ(reader.ReadNumberLine(), 1);
  EXPECT_EQ(reader.ReadStringLine(), "second");
  EXPECT_EQ(reader.ReadStringLine(), std::nullopt);
}

TEST(LanguageFileReader, TrimAndCommentHelpers) {
  // Cuts at the first mark and keeps the blank before it; trimming is a separate step.
  EXPECT_EQ(StripComment("a // b // c"), "a ");
  EXPECT_EQ(StripComment("no comment"), "no comment");
  EXPECT_TRUE(IsBlankLine(" \t\r\n"));
  EXPECT_TRUE(IsBlankLine(""));
  EXPECT_FALSE(IsBlankLine(" . "));
  EXPECT_EQ(TrimRight("  a b \t\r\n"), "  a b");
  EXPECT_EQ(TrimBoth("\t a b \r\n"), "a b");
  EXPECT_EQ(TrimBoth("   "), "");
}

TEST(LanguageFileReader, Version) {
  const struct {
    const char* text;
    bool is_004;
  } cases[] = {
      {"0.04", true}, {"0.040", true}, {"0.04 beta", true}, {"  +0.04", true}, {"4e-2", true},
      {".04", true},  {"0.03", false}, {"0,04", false},     {"", false},       {"abc", false},
      {"-0.04", false}, {"1e99999", false},
  };
  for (const auto& c : cases) {
    // Only the leading number counts, so "0.04 beta" passes, while "0,04" is not taken as a
    // decimal comma.
    EXPECT_EQ(ParseVersion(c.text) == 0.04f, c.is_004) << c.text;
  }
  EXPECT_EQ(ParseVersion("0.03"), 0.03f);
  EXPECT_EQ(ParseVersion("abc"), 0.0f);
  EXPECT_EQ(ParseVersion("-2.5x"), -2.5f);
}

TEST(LanguageFileReader, VersionIgnoresTheLocale) {
  const char* const comma_locales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "es_ES.UTF-8", "de_DE", "fr_FR"};
  // Copied into a string because the text behind setlocale's pointer may change with the next
  // call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* chosen = nullptr;
  for (const char* name : comma_locales) {
    // An installed locale counts only if it really uses a decimal comma; with a point the test
    // would prove nothing.
    if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) {
    // The loop may have switched to a locale it then rejected, and GTEST_SKIP returns, so the old
    // one is set back first.
    std::setlocale(LC_ALL, previous.c_str());
    GTEST_SKIP() << "no comma-decimal locale is installed";
  }
  const float version = ParseVersion("0.04");
  // The locale belongs to the whole process, so it is restored as soon as the parse is done, and
  // later tests run under the old one.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_EQ(version, 0.04f) << chosen;
}

}  // namespace
