/*
 * Changes case, compares and converts text held as code page 1252 bytes, and reads and prints
 * decimal numbers. Case changes and comparisons look bytes up in two tables built once, at first
 * use. A single table for bytes 0x80 to 0x9F serves both directions of the Unicode conversions:
 * indexed by byte on the way out, searched by code point on the way back. Both conversions from
 * UTF-8 share one decoder and differ only in whether a replaced character makes them fail.
 */
#include "platform/text.h"

#include <array>

namespace platform {
namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  CaseTables() {
    // Every byte starts as its own partner, so those never paired below, such as digits and 0xDF,
    // come through unchanged.
    for (int c = 0; c < 256; ++c) {
      upper[c] = static_cast<unsigned char>(c);
      lower[c] = static_cast<unsigned char>(c);
    }
    auto pair = [this](int up, int low) {
      upper[low] = static_cast<unsigned char>(up);
      lower[up] = static_cast<unsigned char>(low);
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(c - 32, c);
    // Latin-1 letters: 0xE0..0xFE pair with 0xC0..0xDE, except the
    // division and multiplication signs.
    for (int c = 0xE0; c <= 0xFE; ++c) {
      if (c != 0xF7) pair(c - 32, c);
    }
    pair(0x8A, 0x9A);  // S caron
    pair(0x8C, 0x9C);  // OE ligature
    pair(0x8E, 0x9E);  // Z caron
    pair(0x9F, 0xFF);  // Y diaeresis
  }
};

const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

// Unicode code points of 0x80..0x9F in code page 1252; 0 where undefined.
constexpr std::array<uint16_t, 32> kHigh1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are the most needed, as callers pass only code points of the 1252 set or 0xFFFD.
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// With c1_controls, a code point equal to one of the undefined bytes, such as 0x81, maps to that
// byte instead of '?'. This lets the UTF-16 conversions return such bytes unchanged.
char ByteFromCodePoint(uint32_t cp, bool c1_controls = false) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  if (c1_controls && cp >= 0x80 && cp <= 0x9F && kHigh1252[cp - 0x80] == 0) return static_cast<char>(cp);
  for (size_t i = 0; i < kHigh1252.size(); ++i) {
    if (kHigh1252[i] != 0 && kHigh1252[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

unsigned char ToUpper1252(unsigned char c) { return Tables().upper[c]; }
unsigned char ToLower1252(unsigned char c) { return Tables().lower[c]; }

std::string ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(ToUpper1252(static_cast<unsigned char>(c)));
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(ToLower1252(static_cast<unsigned char>(c)));
  return out;
}

// The first differing lower-case byte decides, by byte value rather than by any language's
// sorting; after an equal start the shorter text comes first. "ab" against "ABC" gives -1.
int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const int ca = ToLower1252(static_cast<unsigned char>(a[i]));
    const int cb = ToLower1252(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The length test spares a comparison that could not succeed.
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Skips leading space, takes one optional sign and stops at the first non-digit: "  -12x" gives
// -12, and a text without digits gives 0. Too large a number wraps modulo 2^32, so "4294967297"
// gives 1.
int32_t ParseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint32_t value = 0;  // unsigned arithmetic wraps without undefined behaviour
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    ++i;
  }
  // Negating while unsigned also covers "-2147483648", whose magnitude does not fit in int32_t.
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::string FormatDecimal(int32_t number) {
  // Work on the magnitude in unsigned arithmetic so that INT32_MIN is safe.
  uint32_t magnitude = number < 0 ? 0u - static_cast<uint32_t>(number) : static_cast<uint32_t>(number);
  char digits[16];
  int n = 0;
  // Digits come out lowest first and are copied in reverse below. The test at the end lets 0 still
  // yield one digit; 10 is the most a 32-bit value needs.
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10u);
    magnitude /= 10u;
  } while (magnitude != 0);
  std::string out;
  if (number < 0) out += '-';
  while (n > 0) out += digits[--n];
  return out;
}

std::string Utf8From1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    uint32_t cp = c;
    if (c >= 0x80 && c <= 0x9F) {
      cp = kHigh1252[c - 0x80];
      // An undefined byte becomes the replacement character here, while Utf16From1252 keeps its
      // value.
      if (cp == 0) cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

namespace {

// The 1252 bytes of a UTF-8 text; `exact` tells whether every character was
// valid UTF-8 and had a 1252 byte (the others became '?').
std::string Decode1252(std::string_view text, bool& exact) {
  exact = true;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    uint32_t cp = 0;
    size_t extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out += '?';
      exact = false;
      ++i;
      continue;
    }
    bool valid = true;
    // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC, which then
    // becomes byte 0x80.
    for (size_t k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) {
        valid = false;
        break;
      }
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid) {
      out += '?';
      exact = false;
      // Only the lead byte is skipped, so the bytes after it are examined afresh and a valid
      // character there is not lost. A text cut off after E2 82 gives two '?'.
      ++i;
      continue;
    }
    const char byte = ByteFromCodePoint(cp);
    // A question mark really in the text does not count as a replacement.
    if (byte == '?' && cp != '?') exact = false;
    out += byte;
    i += extra + 1;
  }
  return out;
}

}  // namespace

std::string Cp1252FromUtf8(std::string_view text) {
  bool exact = true;
  return Decode1252(text, exact);
}

std::optional<std::string> Cp1252FromUtf8Exactly(std::string_view text) {
  bool exact = true;
  std::string out = Decode1252(text, exact);
  if (!exact) return std::nullopt;
  return out;
}

std::u16string Utf16From1252(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const uint16_t mapped = c >= 0x80 && c <= 0x9F ? kHigh1252[c - 0x80] : 0;
    // Undefined bytes have 0 in the table and keep their own value.
    out += static_cast<char16_t>(mapped != 0 ? mapped : c);
  }
  return out;
}

std::string Cp1252FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  // Units are converted one by one, so a surrogate pair becomes two '?'.
  for (char16_t unit : text) out += ByteFromCodePoint(unit, true);
  return out;
}

}  // namespace platform
