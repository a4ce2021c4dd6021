// CDib: reading, checking, writing and converting bitmap files.
#include "playground/dib.h"

#include <algorithm>
#include <new>

#include "platform/graphics_draw.h"
#include "platform/messages.h"
#include "playground/pixel_budget.h"

namespace {

// Writes the lowest byte first whatever the host's byte order, and needs no alignment of p:
// 0x00FF8040 becomes the bytes 40 80 FF 00, which a colour table reads as blue, green, red,
// reserved.
void StoreWord(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}
// Inverse of StoreWord. Each byte is widened to uint32_t before its shift, so a top byte of 0x80
// or more never reaches the sign bit of an int.
uint32_t LoadWord(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

void CDib::Message(const char* text) {
  // The class library's message box: no owner, OK with the exclamation icon.
  platform::ShowMessageBox(nullptr, text, kMessageCaption, platform::kMbOk | platform::kMbIconExclamation);
}

// The size comes from length_, which must be set before the call. A length of 0 or above
// kMaxFileLength fails without an allocation being tried; Read and ReadBytes rely on this by
// storing kMaxFileLength + 1 for input that is too long.
int CDib::AllocateMemory(int reallocate) {
  bool ok = length_ != 0 && length_ <= kMaxFileLength;
  if (ok) {
    try {
      if (reallocate) {
        // resize keeps the bytes already held and zeroes only the added ones, while assign below
        // clears the whole buffer.
        buffer_.resize(length_, 0);
      } else {
        buffer_.assign(length_, 0);
      }
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  if (!ok) return AllocationFailed();
  return 1;
}

int CDib::AllocationFailed() {
  Message(kAllocateMessage);
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(buffer_);
  length_ = 0;
  bit_count_ = 0;
  return 0;
}

int CDib::Read(platform::BinaryFile* file, kpPixelBudget* budget) {
  // The old layout and image go first, so after a failure at any later step MakeBitmap,
  // GetMonoColors and FillPalette find nothing to work on.
  layout_.reset();
  image_.reset();
  const std::optional<uint64_t> file_length = file != nullptr ? file->LengthFromStart() : std::nullopt;
  if (!file_length) {
    Message(kReadMessage);
    return 0;
  }
  // A file too long to hold is refused as an allocation that fails.
  length_ = *file_length > kMaxFileLength ? kMaxFileLength + 1 : static_cast<uint32_t>(*file_length);
  if (!AllocateMemory(0)) return 0;
  if (file->Read(buffer_.data(), length_) != length_) {
    Message(kReadMessage);
    return 0;
  }
  return Check(budget);
}

int CDib::ReadBytes(const uint8_t* bytes, size_t count, kpPixelBudget* budget) {
  layout_.reset();
  image_.reset();
  // The comparison is made in size_t, before narrowing, so a count beyond 32 bits can't wrap to a
  // small length.
  length_ = count > kMaxFileLength ? kMaxFileLength + 1 : static_cast<uint32_t>(count);
  if (!AllocateMemory(0)) return 0;
  std::copy(bytes, bytes + length_, buffer_.begin());
  return Check(budget);
}

int CDib::Check(kpPixelBudget* budget) {
  if (length_ < 2 || buffer_[0] != 'B' || buffer_[1] != 'M') {
    Message(kInvalidMessage);
    return 0;
  }
  std::optional<dib::Layout> layout = dib::ReadLayout(buffer_.data(), length_);
  // The pixels must fit the budget before they are decoded; a file that
  // turns out invalid takes none.
  const uint64_t pixels = layout ? static_cast<uint64_t>(layout->width) * static_cast<uint64_t>(layout->height) : 0;
  // An invalid layout skips this test and ends at the invalid-file message below, not at the
  // allocation message.
  if (layout && budget != nullptr && !budget->Fits(pixels)) return AllocationFailed();
  std::optional<dib::Image> image;
  if (layout) image = dib::DecodePixels(buffer_.data(), length_, *layout);
  if (!image) {
    Message(kInvalidMessage);
    return 0;
  }
  // The budget is charged only once decoding has succeeded: a 640 by 480 file takes 307200 pixels.
  // The members are set after that too, so layout_ and image_ are filled together or not at all.
  if (budget != nullptr) budget->Take(pixels);
  layout_ = std::move(layout);
  image_ = std::move(image);
  bit_count_ = layout_->bit_count;
  return 1;
}

int CDib::Write(platform::BinaryFile* file) const {
  if (file == nullptr || !file->Write(buffer_.data(), length_)) {
    Message(kWriteMessage);
    return 0;
  }
  return 1;
}

int CDib::GetMonoColors(uint32_t* color0, uint32_t* color1) const {
  // Core-header files have 3-byte entries, which a 4-byte word would overrun into the next colour,
  // so they are refused. ReadLayout has checked that two entries fit in the file, even when the
  // header lists one.
  if (!layout_ || bit_count_ != 1 || layout_->table_entry_size != 4) return 0;
  const uint8_t* table = buffer_.data() + layout_->table_offset;
  if (color0) *color0 = LoadWord(table);
  if (color1) *color1 = LoadWord(table + 4);
  return 1;
}

void CDib::SetMonoColors(uint32_t color0, uint32_t color1) {
  if (!layout_ || bit_count_ != 1 || layout_->table_entry_size != 4) return;
  uint8_t* table = buffer_.data() + layout_->table_offset;
  // Only the file buffer changes. Write saves the new colours, but MakeBitmap still draws a 1-bit
  // file in black and white.
  StoreWord(table, color0);
  StoreWord(table + 4, color1);
}

int CDib::FillPalette(std::vector<platform::Color>* entries) const {
  if (!layout_ || bit_count_ != 8 || entries == nullptr) return 0;
  std::vector<platform::Color> table = dib::ColorTable(buffer_.data(), length_, *layout_);
  table.resize(platform::kMaxPaletteEntries, platform::kBlack);
  *entries = std::move(table);
  return 1;
}

std::shared_ptr<platform::Bitmap> CDib::MakeBitmap(platform::DC* dc, platform::Size* size,
                                                   std::shared_ptr<const platform::Palette>* palette) {
  if (length_ == 0 || !layout_ || !image_ || dc == nullptr) {
    if (size) *size = {0, 0};
    return nullptr;
  }
  // A placeholder of the target format: monochrome for a 1-bit file, else
  // colour (colour bitmaps hold 32 bits whatever the display's depth; a
  // palette display maps their colours through the palette).
  std::shared_ptr<platform::Bitmap> previous =
      dc->SelectBitmap(platform::CreateBitmap(1, 1, 1, bit_count_ == 1 ? 1 : 32));

  const std::unique_ptr<platform::DC> display = platform::DC::CreateInformation("DISPLAY");
  if (display && display->GetDeviceCaps(platform::kBitsPixel) == 8 && bit_count_ == 8) {
    std::vector<platform::Color> entries;
    FillPalette(&entries);
    auto made = std::make_shared<const platform::Palette>(std::move(entries));
    if (palette) *palette = made;
    // The palette is selected and realised before the context is handed to CreateDIBitmap below.
    dc->SelectPalette(made, true);
    dc->RealizePalette();
  }

  // A 1-bit file is drawn black for colour 0 and white for colour 1,
  // whatever its colour table says.
  const std::vector<platform::Color> table = bit_count_ == 1
                                                 ? std::vector<platform::Color>{platform::kBlack, platform::kWhite}
                                                 : dib::ColorTable(buffer_.data(), length_, *layout_);
  std::shared_ptr<platform::Bitmap> bitmap =
      platform::CreateDIBitmap(*dc, image_->width, image_->height, dib::ResolveColors(*image_, table));
  if (!bitmap) {
    // Puts the caller's bitmap back in place of the placeholder, so a failed creation leaves the
    // context holding what it held before.
    dc->SelectBitmap(previous);
    return nullptr;
  }
  if (size) *size = bitmap->GetSize();
  dc->SelectBitmap(bitmap);
  return previous;
}
