// Texts of the system: bytes in code page 1252. Case mapping, case-insensitive
// comparison and decimal conversion all live here, independent of the locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Code page 1252 case mapping of one byte (ASCII letters and the accented
// letters alike, as the Windows 1252 code page maps them).
unsigned char ToUpper1252(unsigned char c);
unsigned char ToLower1252(unsigned char c);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Compares after lower-casing both sides: negative, zero or positive.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Reads a decimal integer as the C library's atol/atoi do: leading
// white space, an optional sign, then digits up to the first other character;
// no digits give 0. The value wraps around at 32 bits (no undefined behaviour).
int32_t ParseDecimal(std::string_view text);

// The number in decimal, with a leading minus sign when negative.
std::string FormatDecimal(int32_t number);

// Conversion at the GUI boundary. Bytes of 1252 that have no character
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD; characters outside 1252
// become '?'. Invalid UTF-8 bytes become '?'.
std::string Utf8From1252(std::string_view text);
std::string Cp1252FromUtf8(std::string_view text);
// The same, but nothing when the text is not valid UTF-8 or holds a character
// that code page 1252 lacks.
std::optional<std::string> Cp1252FromUtf8Exactly(std::string_view text);

// Conversion for the 16-bit interfaces of Windows (file names, window texts),
// as the system's own code page 1252 table maps it: the bytes that have no
// character (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same codes, so that every byte comes back unchanged; characters
// outside 1252 become '?', one for each 16-bit unit.
std::u16string Utf16From1252(std::string_view text);
std::string Cp1252FromUtf16(std::u16string_view text);

}  // namespace platform
