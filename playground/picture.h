// kpPicture: a picture of the playground, made from a .bmp file. Its colour
// bitmap lives in a memory drawing context; its one-bit mask is white (1)
// where the picture is transparent, that is where the file is pure white,
// and black (0) where it is opaque. Once loaded, the transparent pixels of
// the colour bitmap are black, so that the picture lands on anything with
// the mask ANDed and then the picture ORed onto it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics_bitmap.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_palette.h"
#include "platform/rect.h"
#include "platform/window_handle.h"

class kpPixelBudget;

class kpPicture {
 public:
  // Loads folder/file (names_only: keeps only the name). A file that cannot
  // be opened or read gives a picture of 0 by 0 with its name. With a
  // budget, the picture's pixels are taken from it; a picture that would
  // pass it fails as one whose memory cannot be allocated.
  kpPicture(std::string_view folder, std::string_view file, int names_only, platform::WindowHandle window,
            kpPixelBudget* budget = nullptr);
  ~kpPicture();
  kpPicture(const kpPicture&) = delete;
  kpPicture& operator=(const kpPicture&) = delete;

  // Rebuilds the mask from the colour bitmap: 1 where a pixel is pure white.
  void MakeMask(const platform::DC* window_dc);
  // Paints the transparent pixels of the colour bitmap black.
  void BlackenTransparent();
  // Paints them white again.
  void WhitenTransparent();
  // 1 when the mask is opaque at (x, y) of the picture, 0 when it is
  // transparent or the point lies outside the picture.
  int IsOpaqueAt(int32_t x, int32_t y) const;

  const std::string& Name() const { return name_; }
  const platform::Rect& GetSize() const { return size_; }
  int32_t Width() const { return size_.Width(); }
  int32_t Height() const { return size_.Height(); }
  // Null for a names-only picture.
  platform::DC* ColorDC() const { return color_dc_.get(); }
  // Null for a names-only picture or one whose file was not loaded.
  const std::shared_ptr<platform::Bitmap>& Mask() const { return mask_; }
  // A memory context with the mask selected; null when there is no mask.
  const platform::DC* MaskDC() const { return mask_ != nullptr ? mask_dc_.get() : nullptr; }
  // The picture's palette (8-bit files on a palette display); null otherwise.
  const std::shared_ptr<const platform::Palette>& GetPalette() const { return palette_; }
  bool IsNamesOnly() const { return names_only_ != 0; }

 private:
  std::unique_ptr<platform::DC> color_dc_;
  std::shared_ptr<platform::Bitmap> mask_;
  std::unique_ptr<platform::DC> mask_dc_;
  platform::Rect size_{};
  std::string name_;
  std::shared_ptr<const platform::Palette> palette_;
  int names_only_ = 0;
};

// Sets every byte of the bitmap's bits (in the device-bitmap layout) to the value.
void FillBitmapBits(platform::Bitmap* bitmap, uint8_t value);
