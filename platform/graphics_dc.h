// Drawing contexts. A memory context draws on the bitmap selected into it
// (at first a 1 by 1 monochrome bitmap of its own); a window context draws
// on the window's client surface, looked up at each call so that a window
// that is gone or resized is handled; an information context only answers
// device-capability questions. Every context keeps a text and a background
// colour (black and white at first; they colour monochrome sources), a
// stretch mode and a palette, and a stack of saved states.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/graphics_bitmap.h"
#include "platform/graphics_palette.h"
#include "platform/window_handle.h"

namespace platform {

// Stretch modes. Every mode stretches by the nearest pixel.
inline constexpr int32_t kBlackOnWhite = 1;
inline constexpr int32_t kWhiteOnBlack = 2;
inline constexpr int32_t kColorOnColor = 3;

// Device-capability indexes and the raster-capability bits.
inline constexpr int32_t kBitsPixel = 12;
inline constexpr int32_t kPlanes = 14;
inline constexpr int32_t kNumColors = 24;
inline constexpr int32_t kRasterCaps = 38;
inline constexpr int32_t kSizePalette = 104;
inline constexpr int32_t kRcBitBlt = 0x0001;
inline constexpr int32_t kRcPalette = 0x0100;
inline constexpr int32_t kRcStretchBlt = 0x0800;

class DC {
 public:
  enum class Kind { kMemory, kWindow, kInformation };

  // A memory context (the reference only says what it is compatible with;
  // every context here draws the display's formats).
  static std::unique_ptr<DC> CreateCompatible(const DC* reference);
  // The context of a window's client area; null for a handle that names no window.
  static std::unique_ptr<DC> ForWindow(WindowHandle window);
  // An information context; only the driver "DISPLAY" (any case) is known, null otherwise.
  static std::unique_ptr<DC> CreateInformation(std::string_view driver);

  DC(const DC&) = delete;
  DC& operator=(const DC&) = delete;
  ~DC();

  Kind GetKind() const { return kind_; }
  WindowHandle Window() const { return window_; }

  // Memory contexts only: selects the bitmap and returns the one selected
  // before; null (and no change) for a null bitmap or another kind of context.
  std::shared_ptr<Bitmap> SelectBitmap(std::shared_ptr<Bitmap> bitmap);
  // The bitmap selected into a memory context; null for other kinds.
  const std::shared_ptr<Bitmap>& SelectedBitmap() const { return bitmap_; }
  // Where drawing lands: the selected bitmap, the window's surface, or null.
  Bitmap* Surface() const;

  Color SetTextColor(Color color);
  Color TextColor() const { return text_color_; }
  Color SetBkColor(Color color);
  Color BkColor() const { return bk_color_; }
  // Returns the previous mode; 0 (and no change) for a mode outside 1..4.
  int32_t SetStretchBltMode(int32_t mode);
  int32_t StretchBltMode() const { return stretch_mode_; }

  // Selects the palette (the default one for null) and returns the previous one.
  std::shared_ptr<const Palette> SelectPalette(std::shared_ptr<const Palette> palette, bool force_background);
  const std::shared_ptr<const Palette>& SelectedPalette() const { return palette_; }
  bool PaletteIsBackground() const { return palette_background_; }
  // Maps the selected palette; gives the number of its entries on a
  // palette display and 0 otherwise.
  int32_t RealizePalette();
  bool PaletteRealized() const { return palette_realized_; }

  // Saves the selections and colours; returns the new state's number (from 1).
  int32_t SaveDC();
  // Restores state n (n > 0) or the n-th latest (n < 0) and drops it and
  // every later one; false when there is no such state.
  bool RestoreDC(int32_t index);

  int32_t GetDeviceCaps(int32_t index) const;

  // The colour that a colour pixel written through this context gets: the
  // colour itself, or on a palette display the nearest palette entry.
  Color MapColor(Color color) const;

 private:
  struct State {
    std::shared_ptr<Bitmap> bitmap;
    Color text_color;
    Color bk_color;
    int32_t stretch_mode;
    std::shared_ptr<const Palette> palette;
    bool palette_background;
  };

  explicit DC(Kind kind, WindowHandle window);

  Kind kind_;
  WindowHandle window_ = nullptr;
  std::shared_ptr<Bitmap> bitmap_;
  Color text_color_ = kBlack;
  Color bk_color_ = kWhite;
  int32_t stretch_mode_ = kBlackOnWhite;
  std::shared_ptr<const Palette> palette_;
  bool palette_background_ = false;
  bool palette_realized_ = false;
  std::vector<State> saved_;
};

}  // namespace platform
