// Bitmaps for drawing contexts, block transfers and shapes, all in software.
#include "platform/graphics_draw.h"

#include <algorithm>
#include <optional>

#include "platform/windows_system.h"

namespace platform {
namespace {

// A clipped rectangle in 64-bit coordinates, so that offsets near the ends
// of the 32-bit range cannot overflow.
struct Span {
  int64_t left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};

Span Clip(Span a, const Span& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

Span Bounds(const Bitmap& bitmap) { return {0, 0, bitmap.Width(), bitmap.Height()}; }

bool KnownRop(uint32_t rop) {
  return rop == kSrcCopy || rop == kSrcAnd || rop == kSrcPaint || rop == kDstInvert || rop == kNotSrcErase;
}

Color Apply(uint32_t rop, Color s, Color d) {
  switch (rop) {
    case kSrcCopy:
      return s;
    case kSrcAnd:
      return s & d;
    case kSrcPaint:
      return s | d;
    case kDstInvert:
      return ~d & kWhite;
    case kNotSrcErase:
      return ~(s | d) & kWhite;
    default:
      return d;
  }
}

// Reads source pixels in the destination's format.
class SourceReader {
 public:
  SourceReader(const Bitmap& source, const DC& source_dc, const Bitmap& dest, const DC& dest_dc)
      : source_(&source), to_colour_(source.IsMonochrome() && !dest.IsMonochrome()),
        to_mono_(!source.IsMonochrome() && dest.IsMonochrome()), text_(dest_dc.TextColor()),
        background_(dest_dc.BkColor()), source_background_(source_dc.BkColor()) {
    // A transfer within one bitmap reads the pixels as they were before it.
    if (&source == &dest) {
      copy_ = source;
      source_ = &*copy_;
    }
  }

  Color Read(int64_t x, int64_t y) const {
    const Color c = source_->Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
    if (to_colour_) return c == kWhite ? background_ : text_;
    if (to_mono_) return c == source_background_ ? kWhite : kBlack;
    return c;
  }

 private:
  std::optional<Bitmap> copy_;
  const Bitmap* source_;
  bool to_colour_;
  bool to_mono_;
  Color text_;
  Color background_;
  Color source_background_;
};

void Store(Bitmap& dest, const DC& dest_dc, int64_t x, int64_t y, Color color) {
  const auto px = static_cast<int32_t>(x);
  const auto py = static_cast<int32_t>(y);
  dest.SetPixel(px, py, dest.IsMonochrome() ? color : dest_dc.MapColor(color));
}

// Tells the window system which pixels of a window's surface a drawing call
// changed, so that a backend that shows the window shows them.
void Written(const DC& dest, const Span& area) {
  if (dest.GetKind() != DC::Kind::kWindow || area.Empty()) return;
  CurrentWindowSystem().SurfaceWritten(dest.Window(), Rect{static_cast<int32_t>(area.left), static_cast<int32_t>(area.top),
                                                            static_cast<int32_t>(area.right),
                                                            static_cast<int32_t>(area.bottom)});
}

bool InvertRect(DC& dest, Bitmap& surface, Span area) {
  area = Clip(area, Bounds(surface));
  for (int64_t y = area.top; y < area.bottom; ++y) {
    for (int64_t x = area.left; x < area.right; ++x) {
      Store(surface, dest, x, y, Apply(kDstInvert, 0, surface.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y))));
    }
  }
  Written(dest, area);
  return true;
}

}  // namespace

std::shared_ptr<Bitmap> CreateCompatibleBitmap(const DC& dc, int32_t width, int32_t height) {
  const bool mono = dc.GetKind() == DC::Kind::kMemory && dc.SelectedBitmap() && dc.SelectedBitmap()->IsMonochrome();
  return CreateBitmap(width, height, 1, mono ? 1 : 32);
}

std::shared_ptr<Bitmap> CreateBitmap(int32_t width, int32_t height, int32_t planes, int32_t bits_per_pixel) {
  if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 32)) return nullptr;
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  return std::make_shared<Bitmap>(width, height, bits_per_pixel);
}

std::shared_ptr<Bitmap> CreateDIBitmap(const DC& dc, int32_t width, int32_t height,
                                       const std::vector<Color>& pixels) {
  std::shared_ptr<Bitmap> bitmap = CreateCompatibleBitmap(dc, width, height);
  if (!bitmap || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return nullptr;
  std::vector<Color>& target = bitmap->MutablePixels();
  for (size_t i = 0; i < pixels.size(); ++i) {
    const Color c = pixels[i] & kWhite;
    target[i] = bitmap->IsMonochrome() ? (c == kWhite ? kWhite : kBlack) : dc.MapColor(c);
  }
  return bitmap;
}

bool BitBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t sx,
            int32_t sy, uint32_t rop) {
  if (!KnownRop(rop) || width < 0 || height < 0) return false;
  Bitmap* surface = dest.Surface();
  if (surface == nullptr) return false;
  const Span wanted{x, y, int64_t{x} + width, int64_t{y} + height};
  if (rop == kDstInvert) return InvertRect(dest, *surface, wanted);

  const Bitmap* from = source ? source->Surface() : nullptr;
  if (from == nullptr) return false;
  const int64_t dx = int64_t{x} - sx;  // destination minus source coordinates
  const int64_t dy = int64_t{y} - sy;
  const Span source_area{dx, dy, dx + from->Width(), dy + from->Height()};
  const Span area = Clip(Clip(wanted, Bounds(*surface)), source_area);
  if (area.Empty()) return true;
  const SourceReader reader(*from, *source, *surface, dest);
  for (int64_t py = area.top; py < area.bottom; ++py) {
    for (int64_t px = area.left; px < area.right; ++px) {
      const Color d = surface->Pixel(static_cast<int32_t>(px), static_cast<int32_t>(py));
      Store(*surface, dest, px, py, Apply(rop, reader.Read(px - dx, py - dy), d));
    }
  }
  Written(dest, area);
  return true;
}

bool StretchBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t sx,
                int32_t sy, int32_t source_width, int32_t source_height, uint32_t rop) {
  if (!KnownRop(rop) || width <= 0 || height <= 0) return false;
  Bitmap* surface = dest.Surface();
  if (surface == nullptr) return false;
  const Span wanted{x, y, int64_t{x} + width, int64_t{y} + height};
  if (rop == kDstInvert) return InvertRect(dest, *surface, wanted);
  if (source_width <= 0 || source_height <= 0) return false;

  const Bitmap* from = source ? source->Surface() : nullptr;
  if (from == nullptr) return false;
  const Span area = Clip(wanted, Bounds(*surface));
  if (area.Empty()) return true;
  const SourceReader reader(*from, *source, *surface, dest);
  for (int64_t py = area.top; py < area.bottom; ++py) {
    const int64_t from_y = sy + (py - y) * source_height / height;
    if (from_y < 0 || from_y >= from->Height()) continue;
    for (int64_t px = area.left; px < area.right; ++px) {
      const int64_t from_x = sx + (px - x) * source_width / width;
      if (from_x < 0 || from_x >= from->Width()) continue;
      const Color d = surface->Pixel(static_cast<int32_t>(px), static_cast<int32_t>(py));
      Store(*surface, dest, px, py, Apply(rop, reader.Read(from_x, from_y), d));
    }
  }
  Written(dest, area);
  return true;
}

bool FillRect(DC& dest, const Rect& rect, Color color) {
  Bitmap* surface = dest.Surface();
  if (surface == nullptr) return false;
  const Span area = Clip({rect.left, rect.top, rect.right, rect.bottom}, Bounds(*surface));
  for (int64_t py = area.top; py < area.bottom; ++py) {
    for (int64_t px = area.left; px < area.right; ++px) Store(*surface, dest, px, py, color & kWhite);
  }
  Written(dest, area);
  return true;
}

bool Ellipse(DC& dest, const Rect& bounds) {
  Bitmap* surface = dest.Surface();
  if (surface == nullptr) return false;
  if (bounds.IsEmpty()) return true;
  const double cx = (double{1} * bounds.left + bounds.right) / 2;
  const double cy = (double{1} * bounds.top + bounds.bottom) / 2;
  const double rx = (double{1} * bounds.right - bounds.left) / 2;
  const double ry = (double{1} * bounds.bottom - bounds.top) / 2;
  // A pixel belongs to the ellipse when its centre lies inside it.
  const auto inside = [&](int64_t px, int64_t py) {
    if (px < bounds.left || px >= bounds.right || py < bounds.top || py >= bounds.bottom) return false;
    const double ex = (static_cast<double>(px) + 0.5 - cx) / rx;
    const double ey = (static_cast<double>(py) + 0.5 - cy) / ry;
    return ex * ex + ey * ey <= 1.0;
  };
  const Span area = Clip({bounds.left, bounds.top, bounds.right, bounds.bottom}, Bounds(*surface));
  for (int64_t py = area.top; py < area.bottom; ++py) {
    for (int64_t px = area.left; px < area.right; ++px) {
      if (!inside(px, py)) continue;
      const bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
      Store(*surface, dest, px, py, edge ? kBlack : kWhite);
    }
  }
  Written(dest, area);
  return true;
}

}  // namespace platform
