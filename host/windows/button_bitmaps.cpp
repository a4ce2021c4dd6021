#include "host/windows/button_bitmaps.h"

#include <cstdlib>

namespace {

enum class Symbol { kTriangle, kSquare };
enum class Face { kUp, kDown, kDisabled };

// The symbol's box: 10 by 7 for the triangle, 7 by 7 for the square, placed
// in the middle of the up face.
constexpr int32_t kSymbolTop = 6;
constexpr int32_t kTriangleLeft = 5;
constexpr int32_t kSquareLeft = 6;
constexpr int32_t kSymbolHeight = 7;

void DrawSymbol(platform::Bitmap& bitmap, Symbol symbol, int32_t dx, int32_t dy, platform::Color color) {
  for (int32_t row = 0; row < kSymbolHeight; ++row) {
    int32_t left = kSquareLeft;
    int32_t width = 7;
    if (symbol == Symbol::kTriangle) {
      // Pointing right: the full 10 pixels on the middle row, 3 fewer on each
      // row further out, so the point is at the right and the base at the left.
      left = kTriangleLeft;
      width = 10 - 3 * std::abs(row - kSymbolHeight / 2);
    }
    for (int32_t x = 0; x < width; ++x) bitmap.SetPixel(left + x + dx, kSymbolTop + row + dy, color);
  }
}

std::shared_ptr<const platform::Bitmap> Draw(Symbol symbol, Face face) {
  constexpr int32_t n = kButtonBitmapSide;
  auto bitmap = std::make_shared<platform::Bitmap>(n, n, 32);
  bitmap->Fill(kButtonLightGrey);
  if (face == Face::kDown) {
    // Sunken: the shadow along the top and the left edge.
    for (int32_t i = 0; i < n; ++i) {
      bitmap->SetPixel(i, 0, kButtonBlack);
      bitmap->SetPixel(0, i, kButtonBlack);
    }
    for (int32_t i = 1; i < n - 1; ++i) {
      bitmap->SetPixel(i, 1, kButtonDarkGrey);
      bitmap->SetPixel(1, i, kButtonDarkGrey);
    }
  } else {
    // Raised: the shadow along the bottom and the right edge.
    for (int32_t i = 0; i < n; ++i) {
      bitmap->SetPixel(i, n - 1, kButtonBlack);
      bitmap->SetPixel(n - 1, i, kButtonBlack);
    }
    for (int32_t i = 1; i < n - 1; ++i) {
      bitmap->SetPixel(i, n - 2, kButtonDarkGrey);
      bitmap->SetPixel(n - 2, i, kButtonDarkGrey);
    }
  }
  const int32_t shift = face == Face::kDown ? 1 : 0;
  DrawSymbol(*bitmap, symbol, shift, shift, face == Face::kDisabled ? kButtonDarkGrey : kButtonBlack);
  return bitmap;
}

}  // namespace

std::shared_ptr<const platform::Bitmap> LoadButtonBitmap(int32_t number) {
  static const std::shared_ptr<const platform::Bitmap> play_up = Draw(Symbol::kTriangle, Face::kUp);
  static const std::shared_ptr<const platform::Bitmap> play_down = Draw(Symbol::kTriangle, Face::kDown);
  static const std::shared_ptr<const platform::Bitmap> play_disabled = Draw(Symbol::kTriangle, Face::kDisabled);
  static const std::shared_ptr<const platform::Bitmap> stop_up = Draw(Symbol::kSquare, Face::kUp);
  static const std::shared_ptr<const platform::Bitmap> stop_down = Draw(Symbol::kSquare, Face::kDown);
  static const std::shared_ptr<const platform::Bitmap> stop_disabled = Draw(Symbol::kSquare, Face::kDisabled);
  switch (number) {
    case kPlayUpBitmap:
      return play_up;
    case kPlayDownBitmap:
      return play_down;
    case kPlayDisabledBitmap:
      return play_disabled;
    case kStopUpBitmap:
      return stop_up;
    case kStopDownBitmap:
      return stop_down;
    case kStopDisabledBitmap:
      return stop_disabled;
    default:
      return nullptr;
  }
}

platform::ButtonBitmaps LoadButtonBitmaps(int32_t up, int32_t down, int32_t disabled) {
  platform::ButtonBitmaps bitmaps;
  bitmaps.up = LoadButtonBitmap(up);
  bitmaps.down = LoadButtonBitmap(down);
  bitmaps.disabled = LoadButtonBitmap(disabled);
  return bitmaps;
}
