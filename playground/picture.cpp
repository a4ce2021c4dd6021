// kpPicture: loading, masking and hit testing.
#include "playground/picture.h"

#include <vector>

#include "platform/binary_file.h"
#include "platform/files.h"
#include "platform/graphics_draw.h"
#include "platform/text.h"
#include "playground/dib.h"

kpPicture::kpPicture(std::string_view folder, std::string_view file, int names_only, platform::WindowHandle window,
                     kpPixelBudget* budget)
    : name_(platform::ToLower(file)), names_only_(names_only) {
  if (names_only_) return;
  const std::string path = platform::JoinPath(folder, file);
  // Only a regular file is opened: a folder, a device or a pipe of that name is passed over.
  platform::BinaryFile bitmap_file;
  if (!bitmap_file.Open(path, platform::BinaryFile::Mode::kRead)) return;

  const std::unique_ptr<platform::DC> window_dc = platform::DC::ForWindow(window);
  color_dc_ = platform::DC::CreateCompatible(window_dc.get());
  color_dc_->SaveDC();
  platform::Size size;
  {
    // The file and its decoded image go as soon as the bitmap holds the pixels.
    CDib dib;
    const bool read = dib.Read(&bitmap_file, budget) == 1;
    bitmap_file.Close();
    // A file that failed to read has no image: the picture stays 0 by 0.
    if (!read) return;
    if (!dib.MakeBitmap(color_dc_.get(), &size, &palette_)) return;
  }
  size_ = {0, 0, size.cx, size.cy};
  MakeMask(window_dc.get());
  BlackenTransparent();
}

kpPicture::~kpPicture() = default;

void kpPicture::MakeMask(const platform::DC* window_dc) {
  mask_.reset();
  mask_dc_.reset();
  if (!color_dc_) return;
  mask_ = platform::CreateBitmap(Width(), Height(), 1, 1);
  if (!mask_) return;
  // The mask keeps its own context, so that drawing needs none per draw.
  mask_dc_ = platform::DC::CreateCompatible(window_dc);
  mask_dc_->SelectBitmap(mask_);
  const platform::Color background = color_dc_->SetBkColor(platform::kWhite);
  platform::BitBlt(*mask_dc_, 0, 0, Width(), Height(), color_dc_.get(), 0, 0, platform::kSrcCopy);
  color_dc_->SetBkColor(background);
}

void kpPicture::BlackenTransparent() {
  if (!color_dc_ || !mask_) return;
  // The inverted mask is white where the picture is opaque: the AND keeps
  // those pixels and clears the transparent ones (text colour black,
  // background colour white in the colour context).
  platform::BitBlt(*mask_dc_, 0, 0, Width(), Height(), nullptr, 0, 0, platform::kDstInvert);
  platform::BitBlt(*color_dc_, 0, 0, Width(), Height(), mask_dc_.get(), 0, 0, platform::kSrcAnd);
  platform::BitBlt(*mask_dc_, 0, 0, Width(), Height(), nullptr, 0, 0, platform::kDstInvert);
}

void kpPicture::WhitenTransparent() {
  if (!color_dc_ || !mask_) return;
  platform::BitBlt(*color_dc_, 0, 0, Width(), Height(), mask_dc_.get(), 0, 0, platform::kSrcPaint);
}

int kpPicture::IsOpaqueAt(int32_t x, int32_t y) const {
  if (!mask_ || x < 0 || y < 0 || x >= mask_->Width() || y >= mask_->Height()) return 0;
  // Read from the mask itself on every call: a black bit is opaque.
  return mask_->MonoRow(y)[x] == 0 ? 1 : 0;
}

void FillBitmapBits(platform::Bitmap* bitmap, uint8_t value) {
  if (bitmap == nullptr) return;
  const std::vector<uint8_t> bits(static_cast<size_t>(bitmap->WidthBytes()) * static_cast<size_t>(bitmap->Height()),
                                  value);
  bitmap->SetBits(bits.data(), bits.size());
}
