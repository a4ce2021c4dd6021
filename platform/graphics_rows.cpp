// The row-wise block transfers: copy, AND, OR and NOTSRCERASE between colour
// and monochrome bitmaps, inversion, the masked draw of a picture and the
// composition of an area, all on whole rows of raw pixels, with no call per
// pixel. Each gives the result of the pixel-by-pixel path on the same input.
#include "platform/graphics_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics_draw.h"

namespace platform::drawing {
namespace {

// The raw row y of a bitmap, of the pixel type T (Color or uint8_t).
template <class T>
T* RowOf(Bitmap& bitmap, int64_t y) {
  if constexpr (sizeof(T) == sizeof(Color)) {
    return bitmap.ColorRow(static_cast<int32_t>(y));
  } else {
    return bitmap.MonoRow(static_cast<int32_t>(y));
  }
}
template <class T>
const T* RowOf(const Bitmap& bitmap, int64_t y) {
  if constexpr (sizeof(T) == sizeof(Color)) {
    return bitmap.ColorRow(static_cast<int32_t>(y));
  } else {
    return bitmap.MonoRow(static_cast<int32_t>(y));
  }
}

// Every bit of a pixel of type T: white for colour, 1 for monochrome.
template <class T>
constexpr T kAll = sizeof(T) == sizeof(Color) ? static_cast<T>(kWhite) : static_cast<T>(1);

// d := op(read(s), d) over the area's rows; source pixel (x - dx, y - dy).
template <class D, class S, class Read, class Op>
void Rows(Bitmap& dest, const Bitmap& source, const Span& area, int64_t dx, int64_t dy, Read read, Op op) {
  const auto count = static_cast<size_t>(area.right - area.left);
  for (int64_t y = area.top; y < area.bottom; ++y) {
    D* d = RowOf<D>(dest, y) + area.left;
    const S* s = RowOf<S>(source, y - dy) + (area.left - dx);
    for (size_t i = 0; i < count; ++i) d[i] = op(read(s[i]), d[i]);
  }
}

template <class D, class S, class Read>
void RowsFor(uint32_t rop, Bitmap& dest, const Bitmap& source, const Span& area, int64_t dx, int64_t dy, Read read) {
  switch (rop) {
    case kCopy:
      Rows<D, S>(dest, source, area, dx, dy, read, [](D s, D) { return s; });
      break;
    case kAnd:
      Rows<D, S>(dest, source, area, dx, dy, read, [](D s, D d) { return static_cast<D>(s & d); });
      break;
    case kPaint:
      Rows<D, S>(dest, source, area, dx, dy, read, [](D s, D d) { return static_cast<D>(s | d); });
      break;
    default:  // kNotErase
      Rows<D, S>(dest, source, area, dx, dy, read, [](D s, D d) { return static_cast<D>(~(s | d) & kAll<D>); });
      break;
  }
}

// Whether a masked draw fits the one pass: a monochrome mask and a picture
// of its size, neither of them the destination.
bool MaskedRowsFit(const Bitmap& dest, const Bitmap* mask, const Bitmap* picture) {
  return mask != nullptr && picture != nullptr && mask->IsMonochrome() && mask->GetSize() == picture->GetSize() &&
         mask != &dest && picture != &dest;
}

// The colour of a monochrome pixel bit (0 or 1) drawn on colour: the
// context's text colour for 0, its background colour for 1 (no table
// lookup, so that the loops below vectorise).
inline Color MonoColor(uint8_t bit, Color text, Color flip) { return text ^ (flip & (0u - uint32_t{bit})); }

// One row of a picture through its mask: d := (d & colour of m) | colour of p,
// where a monochrome pixel takes the destination's text (0) or background (1) colour.
inline void MaskedRow(Color* d, const uint8_t* m, const Bitmap& picture, int64_t py, int64_t px, size_t count,
                      const Color mono[2]) {
  const Color text = mono[0];
  const Color flip = mono[0] ^ mono[1];
  if (picture.IsMonochrome()) {
    const uint8_t* p = picture.MonoRow(static_cast<int32_t>(py)) + px;
    for (size_t i = 0; i < count; ++i) d[i] = (d[i] & MonoColor(m[i], text, flip)) | MonoColor(p[i], text, flip);
  } else {
    const Color* p = picture.ColorRow(static_cast<int32_t>(py)) + px;
    for (size_t i = 0; i < count; ++i) d[i] = (d[i] & MonoColor(m[i], text, flip)) | p[i];
  }
}

// The part of the destination that a masked draw at (x, y) of w by h from
// (sx, sy) of a source of that size covers, and the source offset.
struct MaskedArea {
  Span area;
  int64_t dx;  // destination minus source coordinates
  int64_t dy;
};

MaskedArea MaskedAreaOf(const Bitmap& dest, const Bitmap& source, int64_t x, int64_t y, int64_t width,
                        int64_t height, int64_t sx, int64_t sy) {
  const int64_t dx = x - sx;
  const int64_t dy = y - sy;
  const Span source_area{dx, dy, dx + source.Width(), dy + source.Height()};
  return {Clip(Clip({x, y, x + width, y + height}, Bounds(dest)), source_area), dx, dy};
}

void MaskedRows(Bitmap& dest, const MaskedArea& part, const Bitmap& mask, const Bitmap& picture,
                const Color mono[2]) {
  if (part.area.Empty()) return;
  const auto count = static_cast<size_t>(part.area.right - part.area.left);
  for (int64_t y = part.area.top; y < part.area.bottom; ++y) {
    MaskedRow(dest.ColorRow(static_cast<int32_t>(y)) + part.area.left,
              mask.MonoRow(static_cast<int32_t>(y - part.dy)) + (part.area.left - part.dx), picture, y - part.dy,
              part.area.left - part.dx, count, mono);
  }
}

// The transfer of an area that lies inside both bitmaps, by rows.
void RowsOfTransfer(DC& dest, Bitmap& surface, const Span& area, const DC& source, const Bitmap& from, int64_t dx,
                    int64_t dy, uint32_t rop) {
  if (!surface.IsMonochrome()) {
    if (!from.IsMonochrome()) {
      if (rop == kCopy) {
        // Copies: one memcpy a row.
        const auto bytes = static_cast<size_t>(area.right - area.left) * sizeof(Color);
        for (int64_t y = area.top; y < area.bottom; ++y) {
          std::memcpy(RowOf<Color>(surface, y) + area.left, RowOf<Color>(from, y - dy) + (area.left - dx), bytes);
        }
        return;
      }
      RowsFor<Color, Color>(rop, surface, from, area, dx, dy, [](Color s) { return s; });
      return;
    }
    // A monochrome source takes the destination's text (0) and background (1) colours.
    const Color text = dest.TextColor();
    const Color flip = text ^ dest.BkColor();
    RowsFor<Color, uint8_t>(rop, surface, from, area, dx, dy,
                            [text, flip](uint8_t s) { return MonoColor(s, text, flip); });
    return;
  }
  if (!from.IsMonochrome()) {
    // A colour source gives 1 where it equals the source's background colour.
    const Color background = source.BkColor();
    RowsFor<uint8_t, Color>(rop, surface, from, area, dx, dy,
                            [background](Color s) { return static_cast<uint8_t>(s == background ? 1 : 0); });
    return;
  }
  RowsFor<uint8_t, uint8_t>(rop, surface, from, area, dx, dy, [](uint8_t s) { return s; });
}

}  // namespace

bool WritesAsIs(const DC& dest, const Bitmap& surface) { return ColorMapper(dest, surface).Identity(); }

bool BitBltRows(DC& dest, Bitmap& surface, const Span& wanted, const DC& source, const Bitmap& from, int64_t dx,
                int64_t dy, uint32_t rop) {
  if (&from == &surface || !WritesAsIs(dest, surface)) return false;
  const Span source_area{dx, dy, dx + from.Width(), dy + from.Height()};
  const Span area = Clip(Clip(wanted, Bounds(surface)), source_area);
  if (area.Empty()) return true;
  RowsOfTransfer(dest, surface, area, source, from, dx, dy, rop);
  Written(dest, area);
  return true;
}


bool InvertRows(DC& dest, Bitmap& surface, const Span& area) {
  if (!WritesAsIs(dest, surface)) return false;
  if (area.Empty()) return true;
  const auto count = static_cast<size_t>(area.right - area.left);
  for (int64_t y = area.top; y < area.bottom; ++y) {
    if (surface.IsMonochrome()) {
      uint8_t* d = RowOf<uint8_t>(surface, y) + area.left;
      for (size_t i = 0; i < count; ++i) d[i] ^= 1;
    } else {
      Color* d = RowOf<Color>(surface, y) + area.left;
      for (size_t i = 0; i < count; ++i) d[i] = ~d[i] & kWhite;
    }
  }
  return true;
}

bool StretchRows(DC& dest, Bitmap& surface, const Span& area, const Bitmap& from, const Stretching& stretching,
                 uint32_t rop) {
  if (rop != kCopy || &from == &surface || surface.IsMonochrome() || from.IsMonochrome() ||
      !WritesAsIs(dest, surface)) {
    return false;
  }
  // The source column of every destination column; since they never go
  // back, the columns that find a source pixel are one run.
  std::vector<int32_t> columns;
  int64_t first = area.right;
  for (int64_t x = area.left; x < area.right; ++x) {
    const int64_t column = stretching.SourceX(x);
    if (column < 0 || column >= from.Width()) continue;
    if (columns.empty()) first = x;
    columns.push_back(static_cast<int32_t>(column));
  }
  if (columns.empty()) return true;
  const size_t count = columns.size();
  const int32_t* column = columns.data();
  const Color* last_made = nullptr;
  int64_t last_row = -1;
  for (int64_t y = area.top; y < area.bottom; ++y) {
    const int64_t row = stretching.SourceY(y);
    if (row < 0 || row >= from.Height()) continue;
    Color* d = RowOf<Color>(surface, y) + first;
    if (row == last_row) {
      // The same source row as the row before: the same pixels.
      std::memcpy(d, last_made, count * sizeof(Color));
      continue;
    }
    const Color* s = RowOf<Color>(from, row);
    for (size_t i = 0; i < count; ++i) d[i] = s[column[i]];
    last_made = d;
    last_row = row;
  }
  return true;
}

}  // namespace platform::drawing

namespace platform {

using drawing::Bounds;
using drawing::Clip;
using drawing::Span;

namespace {

// The surfaces of a masked draw onto a colour destination, when the one pass fits them.
struct MaskedSurfaces {
  Bitmap* dest = nullptr;
  const Bitmap* mask = nullptr;
  const Bitmap* picture = nullptr;
};

// Whether colours land as they are on the surface, a colour one.
bool ColourAsIs(const DC& dc, const Bitmap* surface) {
  return surface != nullptr && !surface->IsMonochrome() && drawing::WritesAsIs(dc, *surface);
}

bool OnePassFits(const DC& dest, Bitmap* surface, const DC* mask, const DC* picture, MaskedSurfaces* out) {
  if (!ColourAsIs(dest, surface)) return false;
  const Bitmap* m = mask != nullptr ? mask->Surface() : nullptr;
  const Bitmap* p = picture != nullptr ? picture->Surface() : nullptr;
  if (!drawing::MaskedRowsFit(*surface, m, p)) return false;
  *out = {surface, m, p};
  return true;
}

}  // namespace

bool MaskedBlt(DC& dest, int32_t x, int32_t y, int32_t width, int32_t height, const DC* mask, const DC* picture,
               int32_t sx, int32_t sy) {
  MaskedSurfaces s;
  if (width >= 0 && height >= 0 && OnePassFits(dest, dest.Surface(), mask, picture, &s)) {
    const Color mono[2] = {dest.TextColor(), dest.BkColor()};
    const drawing::MaskedArea part = drawing::MaskedAreaOf(*s.dest, *s.mask, x, y, width, height, sx, sy);
    drawing::MaskedRows(*s.dest, part, *s.mask, *s.picture, mono);
    drawing::Written(dest, part.area);
    return true;
  }
  const bool masked = BitBlt(dest, x, y, width, height, mask, sx, sy, kSrcAnd);
  const bool painted = BitBlt(dest, x, y, width, height, picture, sx, sy, kSrcPaint);
  return masked && painted;
}

void ComposeArea(DC& dest, const Rect& area, const DC& background, const std::vector<Layer>& layers, DC* copy_to) {
  Bitmap* surface = dest.Surface();
  const Bitmap* back = background.Surface();
  Bitmap* window = copy_to != nullptr ? copy_to->Surface() : nullptr;
  bool rows = ColourAsIs(dest, surface) && back != nullptr && back != surface && !back->IsMonochrome() &&
              (copy_to == nullptr || (window != surface && ColourAsIs(*copy_to, window)));
  // Each layer's part of the area and its surfaces, for the one pass.
  struct Part {
    drawing::MaskedArea where;
    MaskedSurfaces surfaces;
  };
  std::vector<Part> parts;
  if (rows) {
    parts.reserve(layers.size());
    for (const Layer& layer : layers) {
      const Rect part = Intersect(area, layer.place);
      if (part.IsEmpty()) continue;
      MaskedSurfaces s;
      if (!OnePassFits(dest, surface, layer.mask, layer.picture, &s)) {
        rows = false;
        break;
      }
      parts.push_back({drawing::MaskedAreaOf(*surface, *s.mask, part.left, part.top, part.Width(), part.Height(),
                                             int64_t{part.left} - layer.place.left,
                                             int64_t{part.top} - layer.place.top),
                       s});
    }
  }
  if (!rows) {
    BitBlt(dest, area.left, area.top, area.Width(), area.Height(), &background, area.left, area.top, kSrcCopy);
    for (const Layer& layer : layers) {
      const Rect part = Intersect(area, layer.place);
      if (part.IsEmpty()) continue;
      MaskedBlt(dest, part.left, part.top, part.Width(), part.Height(), layer.mask, layer.picture,
                part.left - layer.place.left, part.top - layer.place.top);
    }
    if (copy_to != nullptr) {
      BitBlt(*copy_to, area.left, area.top, area.Width(), area.Height(), &dest, area.left, area.top, kSrcCopy);
    }
    return;
  }

  // Row by row: the background, each layer's run on the row, then the copy.
  const Span wanted = drawing::SpanOf(area);
  const Span inside = Clip(wanted, Bounds(*surface));
  const Span from_back = Clip(inside, Bounds(*back));
  const Span to_window = window != nullptr ? Clip(inside, Bounds(*window)) : Span{0, 0, 0, 0};
  const Color mono[2] = {dest.TextColor(), dest.BkColor()};
  for (int64_t y = inside.top; y < inside.bottom; ++y) {
    Color* row = surface->ColorRow(static_cast<int32_t>(y));
    if (y >= from_back.top && y < from_back.bottom && !from_back.Empty()) {
      std::memcpy(row + from_back.left, back->ColorRow(static_cast<int32_t>(y)) + from_back.left,
                  static_cast<size_t>(from_back.right - from_back.left) * sizeof(Color));
    }
    for (const Part& p : parts) {
      const Span& a = p.where.area;
      if (y < a.top || y >= a.bottom || a.Empty()) continue;
      drawing::MaskedRow(row + a.left,
                         p.surfaces.mask->MonoRow(static_cast<int32_t>(y - p.where.dy)) + (a.left - p.where.dx),
                         *p.surfaces.picture, y - p.where.dy, a.left - p.where.dx,
                         static_cast<size_t>(a.right - a.left), mono);
    }
    if (y >= to_window.top && y < to_window.bottom && !to_window.Empty()) {
      std::memcpy(window->ColorRow(static_cast<int32_t>(y)) + to_window.left, row + to_window.left,
                  static_cast<size_t>(to_window.right - to_window.left) * sizeof(Color));
    }
  }
  drawing::Written(dest, inside);
  if (copy_to != nullptr) drawing::Written(*copy_to, to_window);
}

}  // namespace platform
