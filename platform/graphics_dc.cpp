// Drawing contexts.
#include "platform/graphics_dc.h"

#include "platform/text.h"
#include "platform/windows_system.h"

namespace platform {

// A memory context gets a bitmap at once, and SelectBitmap refuses null, so Surface can count on
// one being there. The other kinds leave bitmap_ null.
DC::DC(Kind kind, WindowHandle window) : kind_(kind), window_(window), palette_(DefaultPalette()) {
  if (kind_ == Kind::kMemory) bitmap_ = std::make_shared<Bitmap>(1, 1, 1);
}

DC::~DC() = default;

std::unique_ptr<DC> DC::CreateCompatible(const DC* /*reference*/) {
  return std::unique_ptr<DC>(new DC(Kind::kMemory, nullptr));
}

std::unique_ptr<DC> DC::ForWindow(WindowHandle window) {
  if (window == nullptr || !CurrentWindowSystem().IsWindow(window)) return nullptr;
  return std::unique_ptr<DC>(new DC(Kind::kWindow, window));
}

std::unique_ptr<DC> DC::CreateInformation(std::string_view driver) {
  if (!EqualsNoCase(driver, "DISPLAY")) return nullptr;
  return std::unique_ptr<DC>(new DC(Kind::kInformation, nullptr));
}

// The context shares ownership of the selected bitmap, so it lives on even if the caller lets go
// of it. The previous one is handed back so that the caller can select it again.
std::shared_ptr<Bitmap> DC::SelectBitmap(std::shared_ptr<Bitmap> bitmap) {
  if (kind_ != Kind::kMemory || bitmap == nullptr) return nullptr;
  std::shared_ptr<Bitmap> previous = std::move(bitmap_);
  bitmap_ = std::move(bitmap);
  return previous;
}

// The pointer is borrowed and looked up afresh on each call. Fetch it for each drawing operation
// instead of keeping it, since a window may go or a bitmap be replaced in between.
Bitmap* DC::Surface() const {
  switch (kind_) {
    case Kind::kMemory:
      return bitmap_.get();
    case Kind::kWindow:
      return CurrentWindowSystem().IsWindow(window_) ? CurrentWindowSystem().WindowSurface(window_) : nullptr;
    case Kind::kInformation:
      break;
  }
  return nullptr;
}

Color DC::SetTextColor(Color color) {
  const Color previous = text_color_;
  // The mask drops the top byte, so that the colour can be compared directly with pixels held as
  // 0x00RRGGBB.
  text_color_ = color & kWhite;
  return previous;
}

Color DC::SetBkColor(Color color) {
  const Color previous = bk_color_;
  bk_color_ = color & kWhite;
  return previous;
}

int32_t DC::SetStretchBltMode(int32_t mode) {
  // 0 can't be mistaken for a previous mode, because the stored mode starts at 1 and stays within
  // 1 to 4.
  if (mode < 1 || mode > 4) return 0;
  const int32_t previous = stretch_mode_;
  stretch_mode_ = mode;
  return previous;
}

std::shared_ptr<const Palette> DC::SelectPalette(std::shared_ptr<const Palette> palette, bool force_background) {
  std::shared_ptr<const Palette> previous = std::move(palette_);
  // Null turns into the default palette, so palette_ is never null and RealizePalette and MapColor
  // use it unchecked.
  palette_ = palette ? std::move(palette) : DefaultPalette();
  palette_background_ = force_background;
  // A newly selected palette counts as unrealized until RealizePalette is called again.
  palette_realized_ = false;
  return previous;
}

int32_t DC::RealizePalette() {
  palette_realized_ = true;
  return DisplayBitsPerPixel() == 8 ? static_cast<int32_t>(palette_->Size()) : 0;
}

int32_t DC::SaveDC() {
  saved_.push_back({bitmap_, text_color_, bk_color_, stretch_mode_, palette_, palette_background_});
  return static_cast<int32_t>(saved_.size());
}

bool DC::RestoreDC(int32_t index) {
  const int64_t count = static_cast<int64_t>(saved_.size());
  // With three states saved, index 2 gives position 1 and index -1 gives 3 - 1 = 2, the latest.
  // The 64-bit sum keeps extreme indexes from overflowing.
  const int64_t position = index > 0 ? int64_t{index} - 1 : count + index;
  if (index == 0 || position < 0 || position >= count) return false;
  State& state = saved_[static_cast<size_t>(position)];
  // Moving out of the state is fine because the resize below drops it together with the later
  // ones.
  if (kind_ == Kind::kMemory) bitmap_ = std::move(state.bitmap);
  text_color_ = state.text_color;
  bk_color_ = state.bk_color;
  stretch_mode_ = state.stretch_mode;
  palette_ = std::move(state.palette);
  palette_background_ = state.palette_background;
  saved_.resize(static_cast<size_t>(position));
  return true;
}

int32_t DC::GetDeviceCaps(int32_t index) const {
  const bool palette_display = DisplayBitsPerPixel() == 8;
  switch (index) {
    case kBitsPixel:
      return DisplayBitsPerPixel();
    case kPlanes:
      return 1;
    case kNumColors:
      return palette_display ? static_cast<int32_t>(DefaultPalette()->Size()) : -1;
    case kSizePalette:
      return palette_display ? static_cast<int32_t>(kMaxPaletteEntries) : 0;
    case kRasterCaps:
      return kRcBitBlt | kRcStretchBlt | (palette_display ? kRcPalette : 0);
    default:
      return 0;
  }
}

Color DC::MapColor(Color color) const {
  // The top byte is cleared even when no palette applies, so the result is a plain 0x00RRGGBB.
  color &= kWhite;
  if (DisplayBitsPerPixel() != 8) return color;
  return palette_->Nearest(color);
}

}  // namespace platform
