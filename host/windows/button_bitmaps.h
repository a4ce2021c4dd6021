// The pictures of the Play and Stop buttons, drawn by code: 20 by 20 pixels
// in colours of the 16-colour palette (black, dark grey and light grey). Each
// button has an up, a pressed and a disabled picture and no focus picture.
// The up picture is a raised light-grey face with a black symbol (Play: a
// triangle pointing right, 7 pixels high and 10 wide; Stop: a 7 by 7 square);
// the pressed picture shows the face sunken with the symbol one pixel lower
// and further right; the disabled picture draws the symbol in dark grey.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics_bitmap.h"
#include "platform/windows_controls.h"

// The pictures' numbers (the ids the host asks the bitmap loader for).
inline constexpr int32_t kPlayUpBitmap = 117;
inline constexpr int32_t kStopUpBitmap = 118;
inline constexpr int32_t kPlayDownBitmap = 121;
inline constexpr int32_t kPlayDisabledBitmap = 123;
inline constexpr int32_t kStopDownBitmap = 124;
inline constexpr int32_t kStopDisabledBitmap = 125;

inline constexpr int32_t kButtonBitmapSide = 20;
inline constexpr platform::Color kButtonBlack = 0x000000;
inline constexpr platform::Color kButtonDarkGrey = 0x808080;
inline constexpr platform::Color kButtonLightGrey = 0xC0C0C0;

// The picture of that number, made once and shared; null for any other number.
std::shared_ptr<const platform::Bitmap> LoadButtonBitmap(int32_t number);

// A bitmap button's pictures from their numbers (up, pressed, disabled; no
// focus picture); a number that names no picture leaves that picture out.
platform::ButtonBitmaps LoadButtonBitmaps(int32_t up, int32_t down, int32_t disabled);
