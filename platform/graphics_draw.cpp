// Bitmaps for drawing contexts, block transfers and shapes, all in software.
#include "platform/graphics_draw.h"

#include <algorithm>
#include <optional>

#include "platform/graphics_rows.h"
#include "platform/graphics_span.h"
#include "platform/windows_system.h"

namespace platform {

using drawing::BitBltRows;
using drawing::Bounds;
using drawing::Clip;
using drawing::InvertRows;
using drawing::ColorAt;
using drawing::ColorMapper;
using drawing::Span;
using drawing::StoreAt;
using drawing::Written;

void drawing::Written(const DC& dest, const Span& area) {
  // Only a window has to be told that its surface changed; drawing on a memory bitmap ends with
  // the pixels. The callers below pass areas clipped to the surface, so the casts to 32 bits lose
  // nothing.
  if (dest.GetKind() != DC::Kind::kWindow || area.Empty()) return;
  CurrentWindowSystem().SurfaceWritten(dest.Window(), Rect{static_cast<int32_t>(area.left), static_cast<int32_t>(area.top),
                                                            static_cast<int32_t>(area.right),
                                                            static_cast<int32_t>(area.bottom)});
}

namespace {

// Reads source pixels in the destination's format.
class SourceReader {
 public:
  // The two conversions exclude each other, and with equal depths neither applies. The text and
  // background colours for a monochrome source come from the destination context, while the colour
  // that turns white in a monochrome destination comes from the source context.
  SourceReader(const Bitmap& source, const DC& source_dc, const Bitmap& dest, const DC& dest_dc)
      : source_(&source), to_colour_(source.IsMonochrome() && !dest.IsMonochrome()),
        to_mono_(!source.IsMonochrome() && dest.IsMonochrome()), text_(dest_dc.TextColor()),
        background_(dest_dc.BkColor()), source_background_(source_dc.BkColor()) {
    // A transfer within one bitmap reads the pixels as they were before it.
    if (&source == &dest) {
      // Without the copy, an overlapping move would read pixels it had already overwritten. The
      // copy takes the whole bitmap, and from here on source_ points into this object, so a reader
      // must be used where it was built and not copied.
      copy_ = source;
      source_ = &*copy_;
    }
  }

  // The pixel at (x, y), which lies inside the source.
  Color Read(int64_t x, int64_t y) const {
    const Color c = ColorAt(*source_, x, y);
    if (to_colour_) return c == kWhite ? background_ : text_;
    // The match is exact: with a source background of 0xFFFFFF, a pixel 0xFFFFFE already becomes
    // black.
    if (to_mono_) return c == source_background_ ? kWhite : kBlack;
    return c;
  }

 private:
  // Filled only for a transfer within one bitmap; otherwise source_ refers to the caller's bitmap,
  // which must outlive the reader.
  std::optional<Bitmap> copy_;
  const Bitmap* source_;
  bool to_colour_;
  bool to_mono_;
  Color text_;
  Color background_;
  Color source_background_;
};

// Inverts the area; whole rows at a time when `rows` allows it and the format is theirs.
bool InvertPixels(DC& dest, Bitmap& surface, Span area, bool rows) {
  // Clipping comes first because both paths, and the report to the window at the end, rely on
  // coordinates inside the surface.
  area = Clip(area, Bounds(surface));
  if (!rows || !InvertRows(dest, surface, area)) {
    ColorMapper map(dest, surface);
    for (int64_t y = area.top; y < area.bottom; ++y) {
      for (int64_t x = area.left; x < area.right; ++x) {
        // Inversion has no source, so 0 stands in for the source pixel. The result still goes
        // through the mapper, since an inverted colour need not be in the palette.
        StoreAt(surface, x, y, map(drawing::Apply(kDstInvert, 0, ColorAt(surface, x, y))));
      }
    }
  }
  Written(dest, area);
  return true;
}

// Whether the bitmaps compatible with the context are monochrome: those of
// a memory context holding a monochrome bitmap.
bool DrawsMonochrome(const DC& dc) {
  // A new memory context holds a 1 by 1 monochrome bitmap, so it counts as monochrome until a
  // colour bitmap is selected into it.
  return dc.GetKind() == DC::Kind::kMemory && dc.SelectedBitmap() && dc.SelectedBitmap()->IsMonochrome();
}

// What a block transfer works on, once its arguments are checked.
struct Transfer {
  Bitmap* surface = nullptr;
  const Bitmap* from = nullptr;
  Span wanted{};
  // Subtracting dx from a destination column gives the source column: with x = 10 and sx = 3, dx
  // is 7, and destination column 12 reads source column 5.
  int64_t dx = 0;  // destination minus source coordinates
  int64_t dy = 0;
};

// The transfer's surfaces and area; nothing (and *result the answer to give)
// when it is refused, or done already because it needs no source (kDstInvert,
// by rows when `rows` allows it).
std::optional<Transfer> Prepare(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source,
                                int32_t sx, int32_t sy, uint32_t rop, bool rows, bool* result) {
  *result = false;
  // An empty width or height is accepted here and ends as a transfer that succeeds without
  // drawing; only negative sizes are refused.
  if (!drawing::KnownRop(rop) || width < 0 || height < 0) return std::nullopt;
  Transfer t;
  t.surface = dest.Surface();
  if (t.surface == nullptr) return std::nullopt;
  // The edges are 64-bit because x + width may pass the 32-bit range when x is near its limit.
  t.wanted = {x, y, int64_t{x} + width, int64_t{y} + height};
  // This has to come before the source check, since an inversion is allowed to have a null source.
  if (rop == kDstInvert) {
    *result = InvertPixels(dest, *t.surface, t.wanted, rows);
    return std::nullopt;
  }
  // Once this check has passed, source is known not to be null, which is why the callers
  // dereference it freely.
  t.from = source ? source->Surface() : nullptr;
  if (t.from == nullptr) return std::nullopt;
  t.dx = int64_t{x} - sx;
  t.dy = int64_t{y} - sy;
  return t;
}

}  // namespace

std::shared_ptr<Bitmap> CreateCompatibleBitmap(const DC& dc, int32_t width, int32_t height) {
  return CreateBitmap(width, height, 1, DrawsMonochrome(dc) ? 1 : 32);
}

std::shared_ptr<Bitmap> CreateBitmap(int32_t width, int32_t height, int32_t planes, int32_t bits_per_pixel) {
  if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 32)) return nullptr;
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  return std::make_shared<Bitmap>(width, height, bits_per_pixel);
}

std::shared_ptr<Bitmap> CreateDIBitmap(const DC& dc, int32_t width, int32_t height, std::vector<Color> pixels) {
  const bool mono = DrawsMonochrome(dc);
  // The range check must precede the multiplication below: a negative side would turn into a huge
  // size_t, while two sides of at most 16384 give a product that fits.
  if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return nullptr;
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return nullptr;
  if (mono) {
    std::shared_ptr<Bitmap> bitmap = CreateBitmap(width, height, 1, 1);
    for (int32_t y = 0; y < height; ++y) {
      const Color* from = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
      uint8_t* row = bitmap->MonoRow(y);
      for (int32_t x = 0; x < width; ++x) row[x] = (from[x] & kWhite) == kWhite ? 1 : 0;
    }
    return bitmap;
  }
  // The colours become the bitmap's own pixels, each through the context's mapping.
  const Bitmap colour_kind(0, 0, 32);
  ColorMapper map(dc, colour_kind);
  // When the mapping changes nothing, the pass over the pixels is skipped and the vector moves
  // into the bitmap untouched.
  if (!map.Identity()) {
    for (Color& c : pixels) c = map(c);
  }
  return std::make_shared<Bitmap>(width, height, std::move(pixels));
}

bool BitBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t sx,
            int32_t sy, uint32_t rop) {
  bool result = false;
  const std::optional<Transfer> t = Prepare(dest, x, y, width, height, source, sx, sy, rop, true, &result);
  if (!t) return result;
  // If the rows refuse the case, the general path starts again from the original arguments.
  // BitBltRows must therefore refuse before it writes anything, or an operation that reads the
  // destination would be applied twice.
  if (BitBltRows(dest, *t->surface, t->wanted, *source, *t->from, t->dx, t->dy, rop)) return true;
  return BitBltPixelByPixel(dest, x, y, width, height, source, sx, sy, rop);
}

bool BitBltPixelByPixel(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source,
                        int32_t sx, int32_t sy, uint32_t rop) {
  bool result = false;
  const std::optional<Transfer> t = Prepare(dest, x, y, width, height, source, sx, sy, rop, false, &result);
  if (!t) return result;
  Bitmap& surface = *t->surface;
  // The source bitmap's extent in destination coordinates. With dx = 7 and a source 5 wide it
  // covers columns 7 to 11, so a transfer wanted at 10 to 19 is cut to columns 10 and 11.
  const Span source_area{t->dx, t->dy, t->dx + t->from->Width(), t->dy + t->from->Height()};
  const Span area = Clip(Clip(t->wanted, Bounds(surface)), source_area);
  if (area.Empty()) return true;
  // The reader is built before the first write, so that its copy for a transfer within one bitmap
  // holds the old pixels. The loops can then run in one fixed direction.
  const SourceReader reader(*t->from, *source, surface, dest);
  ColorMapper map(dest, surface);
  for (int64_t py = area.top; py < area.bottom; ++py) {
    for (int64_t px = area.left; px < area.right; ++px) {
      const Color d = ColorAt(surface, px, py);
      StoreAt(surface, px, py, map(drawing::Apply(rop, reader.Read(px - t->dx, py - t->dy), d)));
    }
  }
  Written(dest, area);
  return true;
}

namespace {

// StretchBlt by rows where StretchRows can (and `rows` allows it), else pixel by pixel.
bool Stretch(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t sx, int32_t sy,
             int32_t source_width, int32_t source_height, uint32_t rop, bool rows) {
  // Unlike BitBlt, a zero extent fails here, because the mapping to source pixels divides by the
  // destination's size.
  if (!drawing::KnownRop(rop) || width <= 0 || height <= 0) return false;
  Bitmap* surface = dest.Surface();
  if (surface == nullptr) return false;
  const Span wanted{x, y, int64_t{x} + width, int64_t{y} + height};
  // An inversion returns before the source extents are looked at, so they may hold anything.
  if (rop == kDstInvert) return InvertPixels(dest, *surface, wanted, rows);
  if (source_width <= 0 || source_height <= 0) return false;

  const Bitmap* from = source ? source->Surface() : nullptr;
  if (from == nullptr) return false;
  const Span area = Clip(wanted, Bounds(*surface));
  if (area.Empty()) return true;
  // The mapping is based on the wanted rectangle, not the clipped one, so clipping doesn't shift
  // the picture. Stretching 3 source pixels over 6 reads columns 0, 0, 1, 1, 2, 2 from sx on.
  const drawing::Stretching stretching{wanted, sx, sy, source_width, source_height};
  if (!rows || !drawing::StretchRows(dest, *surface, area, *from, stretching, rop)) {
    const SourceReader reader(*from, *source, *surface, dest);
    ColorMapper map(dest, *surface);
    for (int64_t py = area.top; py < area.bottom; ++py) {
      const int64_t from_y = stretching.SourceY(py);
      // The source rectangle may reach beyond its bitmap; destination pixels that would read from
      // there keep their value.
      if (from_y < 0 || from_y >= from->Height()) continue;
      for (int64_t px = area.left; px < area.right; ++px) {
        const int64_t from_x = stretching.SourceX(px);
        if (from_x < 0 || from_x >= from->Width()) continue;
        const Color d = ColorAt(*surface, px, py);
        StoreAt(*surface, px, py, map(drawing::Apply(rop, reader.Read(from_x, from_y), d)));
      }
    }
  }
  Written(dest, area);
  return true;
}

}  // namespace

bool StretchBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source, int32_t sx,
                int32_t sy, int32_t source_width, int32_t source_height, uint32_t rop) {
  return Stretch(dest, x, y, width, height, source, sx, sy, source_width, source_height, rop, true);
}

bool StretchBltPixelByPixel(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* source,
                            int32_t sx, int32_t sy, int32_t source_width, int32_t source_height, uint32_t rop) {
  return Stretch(dest, x, y, width, height, source, sx, sy, source_width, source_height, rop, false);
}

bool FillRect(DC& dest, const Rect& rect, Color color) {
  Bitmap* surface = dest.Surface();
  if (surface == nullptr) return false;
  const Span area = Clip(drawing::SpanOf(rect), Bounds(*surface));
  if (area.Empty()) return true;
  ColorMapper map(dest, *surface);
  // One colour fills the whole area, so it is mapped once and the rows are then filled directly.
  color = map(color);
  const auto count = static_cast<size_t>(area.right - area.left);
  for (int64_t py = area.top; py < area.bottom; ++py) {
    const auto row = static_cast<int32_t>(py);
    if (surface->IsMonochrome()) {
      std::fill_n(surface->MonoRow(row) + area.left, count, color == kWhite ? 1 : 0);
    } else {
      std::fill_n(surface->ColorRow(row) + area.left, count, color);
    }
  }
  Written(dest, area);
  return true;
}

bool Ellipse(DC& dest, const Rect& bounds) {
  Bitmap* surface = dest.Surface();
  if (surface == nullptr) return false;
  if (bounds.IsEmpty()) return true;
  // The factor of 1.0 turns the sum into floating point before the addition, so large coordinates
  // can't overflow 32 bits.
  const double cx = (double{1} * bounds.left + bounds.right) / 2;
  const double cy = (double{1} * bounds.top + bounds.bottom) / 2;
  const double rx = (double{1} * bounds.right - bounds.left) / 2;
  const double ry = (double{1} * bounds.bottom - bounds.top) / 2;
  // A pixel belongs to the ellipse when its centre lies inside it.
  const auto inside = [&](int64_t px, int64_t py) {
    // Pixels outside the rectangle count as outside the ellipse, so the neighbour test below works
    // at its borders too.
    if (px < bounds.left || px >= bounds.right || py < bounds.top || py >= bounds.bottom) return false;
    const double ex = (static_cast<double>(px) + 0.5 - cx) / rx;
    const double ey = (static_cast<double>(py) + 0.5 - cy) / ry;
    // For a 4 by 4 rectangle at the origin, centre and radius are 2. Pixel (0, 0) gives 0.5625 +
    // 0.5625 = 1.125 and stays out; pixel (1, 0) gives 0.0625 + 0.5625 = 0.625 and is in.
    return ex * ex + ey * ey <= 1.0;
  };
  const Span area = Clip(drawing::SpanOf(bounds), Bounds(*surface));
  ColorMapper map(dest, *surface);
  for (int64_t py = area.top; py < area.bottom; ++py) {
    for (int64_t px = area.left; px < area.right; ++px) {
      if (!inside(px, py)) continue;
      // An inside pixel with one of its four direct neighbours outside forms the outline. The test
      // uses the ellipse, not the clipped area, so an ellipse cut off by the surface's edge gets
      // no black line along the cut.
      const bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
      StoreAt(*surface, px, py, map(edge ? kBlack : kWhite));
    }
  }
  Written(dest, area);
  return true;
}

}  // namespace platform
