// The tokenizer of the line parser.
//
// NextToken(text, token, cursor):
//  1. The token is emptied. With an empty text, or the cursor at or past the
//     end, nothing more happens (the cursor is not changed).
//  2. Blanks and tabs are skipped.
//  3. A double quote starts a quoted token: the quote and every character up
//     to the next double quote, which is appended and skipped when found. So a
//     quoted token may hold blanks, tabs, commas and parentheses, but never a
//     double quote of its own.
//  4. Any other token runs up to the first blank, tab, comma or closing
//     parenthesis, or the end. An opening parenthesis is an ordinary
//     character: name(a,b) gives the tokens name(a and b.
//  5. At the end of the text the cursor is left at the end.
//  6. Otherwise every following blank, tab, comma and closing parenthesis is
//     skipped and the cursor left after them.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/command_factory.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool EndsToken(char c) { return IsBlank(c) || c == ',' || c == ')'; }

}  // namespace

void kpCommandFactory::NextToken(std::string_view text, std::string& token, int32_t* cursor) {
  token.clear();
  const std::size_t length = text.size();
  std::size_t position = cursor && *cursor > 0 ? static_cast<std::size_t>(*cursor) : 0;
  if (length == 0 || position >= length) return;

  while (position < length && IsBlank(text[position])) ++position;

  if (position < length && text[position] == '"') {
    const std::size_t start = position++;
    while (position < length && text[position] != '"') ++position;
    if (position < length) ++position;  // the closing quote belongs to the token
    token.assign(text.substr(start, position - start));
  } else {
    const std::size_t start = position;
    while (position < length && !EndsToken(text[position])) ++position;
    token.assign(text.substr(start, position - start));
  }

  while (position < length && EndsToken(text[position])) ++position;
  if (cursor) *cursor = static_cast<int32_t>(position);
}

int32_t kpCommandFactory::StripQuotes(std::string& token, char quote) {
  if (token.empty() || token[0] != quote) return -2;
  const std::size_t start = 1;
  std::size_t end = token.find(quote, start);
  if (end == std::string::npos) end = token.size();
  token = token.substr(start, end - start);
  return 0;
}
