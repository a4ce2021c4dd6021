// The bitmap reader: header checks and pixel decoding of .bmp files.
#include "playground/dib_reader.h"

#include <algorithm>
#include <bit>

namespace dib {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kInfoHeaderWithMasksSize = 52;  // the masks follow the 40 bytes inside the header

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// True when [offset, offset + length) lies inside a buffer of size bytes.
bool Inside(size_t offset, uint64_t length, size_t size) { return offset <= size && length <= size - offset; }

// A mask is usable when it is a single run of set bits.
bool ContiguousMask(uint32_t mask) {
  // A zero mask must be refused before the shift: countr_zero gives 32 for it, an undefined shift
  // count, and Channel would divide by zero.
  if (mask == 0) return false;
  const uint32_t shifted = mask >> std::countr_zero(mask);
  // Adding 1 to a solid run of low bits clears them all. 0x03E0 shifts down to 0x1F, and 0x1F &
  // 0x20 is 0, so it passes; 0x05 & 0x06 is 4, so a mask with a gap fails.
  return (shifted & (shifted + 1)) == 0;
}

// Scales a channel of any width to 0..255, rounding to nearest. A 5-bit value of 16 gives (16 *
// 255 + 15) / 31 = 132, and the full value 31 gives 255. The arithmetic is in 64 bits because a
// wide mask times 255 overflows 32. The mask must not be zero.
uint8_t Channel(uint32_t pixel, uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const uint64_t max = uint64_t{mask} >> shift;
  const uint64_t value = (uint64_t{pixel} & mask) >> shift;
  return static_cast<uint8_t>((value * 255 + max / 2) / max);
}

platform::Color MaskedColor(uint32_t pixel, const uint32_t masks[3]) {
  return platform::MakeColor(Channel(pixel, masks[0]), Channel(pixel, masks[1]), Channel(pixel, masks[2]));
}

// The index of pixel x of a packed row of 1, 4 or 8 bits.
uint16_t PackedIndex(const uint8_t* row, int32_t x, int32_t bits) {
  switch (bits) {
    case 1:
      // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
      return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
      return (x % 2 == 0) ? (row[x / 2] >> 4) : (row[x / 2] & 0x0F);
    default:
      return row[x];
  }
}

std::optional<Image> DecodeUncompressed(const uint8_t* data, const Layout& layout) {
  Image image;
  image.width = layout.width;
  image.height = layout.height;
  image.indexed = layout.bit_count <= 8;
  const size_t count = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height);
  if (image.indexed) {
    image.indexes.resize(count);
  } else {
    image.colors.resize(count);
  }
  // Rows are padded to a multiple of 4 bytes. A 24-bit row of 5 pixels has 120 bits, (120 + 31) /
  // 32 = 4 words, so 16 bytes, the last one padding.
  const size_t stride = (static_cast<size_t>(layout.width) * static_cast<size_t>(layout.bit_count) + 31) / 32 * 4;
  if (stride * static_cast<size_t>(layout.height) > layout.bits_size) return std::nullopt;
  for (int32_t stored = 0; stored < layout.height; ++stored) {
    const uint8_t* row = data + layout.bits_offset + stride * static_cast<size_t>(stored);
    // Image rows count from the top, so in a bottom-up file of 3 rows stored row 0 lands in row 2.
    const int32_t y = layout.top_down ? stored : layout.height - 1 - stored;
    const size_t base = static_cast<size_t>(y) * static_cast<size_t>(layout.width);
    for (int32_t x = 0; x < layout.width; ++x) {
      const size_t at = base + static_cast<size_t>(x);
      switch (layout.bit_count) {
        case 1:
        case 4:
        case 8:
          image.indexes[at] = PackedIndex(row, x, layout.bit_count);
          break;
        case 16:
          image.colors[at] = MaskedColor(U16(row + 2 * x), layout.masks);
          break;
        case 24: {
          const uint8_t* p = row + 3 * static_cast<size_t>(x);
          // The file holds blue, green, red; MakeColor takes red first.
          image.colors[at] = platform::MakeColor(p[2], p[1], p[0]);
          break;
        }
        default:
          image.colors[at] = MaskedColor(U32(row + 4 * static_cast<size_t>(x)), layout.masks);
          break;
      }
    }
  }
  return image;
}

// RLE8 and RLE4: rows from the bottom, runs and escapes (0 0 end of line,
// 0 1 end of bitmap, 0 2 dx dy delta, 0 n absolute run padded to 2 bytes).
std::optional<Image> DecodeRle(const uint8_t* data, const Layout& layout) {
  const bool four = layout.compression == kCompressionRle4;
  Image image;
  image.width = layout.width;
  image.height = layout.height;
  image.indexed = true;
  // Pixels passed over by a delta, an early end of line or an early end of bitmap keep kSkipped,
  // which ResolveColors later turns black.
  image.indexes.assign(static_cast<size_t>(layout.width) * static_cast<size_t>(layout.height), kSkipped);
  const uint8_t* p = data + layout.bits_offset;
  const uint8_t* const end = p + layout.bits_size;
  int64_t x = 0;
  int64_t y = 0;  // counted from the bottom
  // Writes without a bounds check, so fits must have accepted the whole run beforehand.
  const auto put = [&](uint16_t index) {
    const int64_t row = layout.height - 1 - y;
    image.indexes[static_cast<size_t>(row * layout.width + x)] = index;
    ++x;
  };
  // Whether n more pixels fit on the current row.
  const auto fits = [&](int64_t n) { return y < layout.height && x + n <= layout.width; };
  // Data may also simply run out at a code boundary without an end-of-bitmap code; the image
  // decoded so far is then accepted. A single leftover byte is an error.
  while (p != end) {
    if (end - p < 2) return std::nullopt;
    const uint8_t count = p[0];
    const uint8_t value = p[1];
    p += 2;
    if (count > 0) {
      if (!fits(count)) return std::nullopt;
      // In RLE4 the two halves of the byte alternate, high first: count 5 with value 0x12 gives 1
      // 2 1 2 1.
      for (int i = 0; i < count; ++i) put(four ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
      // y may equal the height, because the last row can have its own end-of-line code before the
      // end of the bitmap. A run that follows there is refused by fits.
      if (y > layout.height) return std::nullopt;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (end - p < 2) return std::nullopt;
      x += p[0];
      y += p[1];
      p += 2;
      // Landing exactly on the right or top edge is allowed, since a delta writes nothing; fits
      // guards the next run.
      if (x > layout.width || y > layout.height) return std::nullopt;
    } else {  // absolute run of `value` pixels
      // An RLE4 run of 5 pixels takes 3 bytes and is padded to 4.
      const int64_t bytes = four ? (value + 1) / 2 : value;
      const int64_t padded = (bytes + 1) / 2 * 2;
      if (end - p < bytes || !fits(value)) return std::nullopt;
      for (int i = 0; i < value; ++i) {
        put(four ? ((i % 2 == 0) ? p[i / 2] >> 4 : p[i / 2] & 0x0F) : p[i]);
      }
      // The padding byte may be absent at the very end of the data, so the step is capped to keep
      // p from passing end.
      p += std::min<int64_t>(padded, end - p);
    }
  }
  return image;
}

}  // namespace

std::optional<Layout> ReadLayout(const uint8_t* data, size_t size) {
  // 18 bytes cover the file header and the header-size field, which is all that is read before
  // that size is itself checked against the file.
  if (data == nullptr || size < kFileHeaderSize + 4) return std::nullopt;
  if (U16(data) != 0x4D42) return std::nullopt;
  Layout layout;
  const uint32_t off_bits = U32(data + 10);
  layout.header_size = U32(data + kFileHeaderSize);
  if (!Inside(kFileHeaderSize, layout.header_size, size)) return std::nullopt;
  const uint8_t* h = data + kFileHeaderSize;
  int64_t height = 0;
  uint32_t planes = 0;
  uint32_t size_image = 0;
  if (layout.header_size == kCoreHeaderSize) {
    // Core-header sizes are unsigned 16-bit values, so such a file is never top-down. It has no
    // compression field either, and the layout keeps its default of uncompressed.
    layout.width = U16(h + 4);
    height = U16(h + 6);
    planes = U16(h + 8);
    layout.bit_count = U16(h + 10);
    layout.table_entry_size = 3;
    if (layout.bit_count != 1 && layout.bit_count != 4 && layout.bit_count != 8 && layout.bit_count != 24) {
      return std::nullopt;
    }
  } else if (layout.header_size >= kInfoHeaderSize) {
    const auto width = static_cast<int32_t>(U32(h + 4));
    if (width < 1 || width > kMaxSide) return std::nullopt;  // also keeps a negative width out
    layout.width = width;
    height = static_cast<int32_t>(U32(h + 8));
    planes = U16(h + 12);
    layout.bit_count = U16(h + 14);
    layout.compression = U32(h + 16);
    size_image = U32(h + 20);
    layout.colors_used = U32(h + 32);
  } else {
    return std::nullopt;
  }
  if (layout.width < 1 || layout.width > kMaxSide) return std::nullopt;
  layout.top_down = height < 0;
  // height is 64 bits wide so that negating the smallest 32-bit value, -2147483648, doesn't
  // overflow before the range check refuses it.
  height = height < 0 ? -height : height;
  if (height < 1 || height > kMaxSide) return std::nullopt;
  layout.height = static_cast<int32_t>(height);
  if (planes != 1) return std::nullopt;
  const int32_t bits = layout.bit_count;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;

  size_t table_offset = kFileHeaderSize + layout.header_size;
  switch (layout.compression) {
    case kCompressionRgb:
      if (bits == 16) {
        // Without masks of its own, a 16-bit file has 5 bits per channel and the top bit is
        // ignored; a 32-bit file has 8 per channel and the top byte is ignored.
        layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
      } else if (bits == 32) {
        layout.masks[0] = 0xFF0000, layout.masks[1] = 0x00FF00, layout.masks[2] = 0x0000FF;
      }
      break;
    case kCompressionRle8:
    case kCompressionRle4:
      // RLE8 needs 8 bits and RLE4 needs 4. Top-down files are refused because DecodeRle always
      // counts rows from the bottom.
      if (bits != (layout.compression == kCompressionRle8 ? 8 : 4) || layout.top_down) return std::nullopt;
      break;
    case kCompressionBitFields: {
      if (bits != 16 && bits != 32) return std::nullopt;
      // The masks start at byte 54 in either case: right after a 40-byte header, or inside a
      // longer one.
      const size_t masks_offset = kFileHeaderSize + kInfoHeaderSize;
      if (!Inside(masks_offset, 12, size)) return std::nullopt;
      for (int i = 0; i < 3; ++i) {
        layout.masks[i] = U32(data + masks_offset + 4 * static_cast<size_t>(i));
        // Channel relies on each mask being nonzero. A 16-bit pixel has no bits above 0xFFFF, so a
        // mask reaching higher is refused.
        if (!ContiguousMask(layout.masks[i]) || (bits == 16 && layout.masks[i] > 0xFFFF)) return std::nullopt;
      }
      // With a 40-byte header the masks lie between header and colour table, moving the table from
      // byte 54 to 66. From 52 bytes on, the header already contains them.
      if (layout.header_size < kInfoHeaderWithMasksSize) table_offset = masks_offset + 12;
      break;
    }
    default:
      return std::nullopt;
  }

  layout.table_offset = table_offset;
  if (bits <= 8) {
    const uint64_t depth_entries = uint64_t{1} << bits;
    // A count of 0 means a full table, and one above the depth's limit is cut: 300 colours listed
    // in an 8-bit file become 256.
    const uint64_t listed = layout.colors_used == 0 ? depth_entries : layout.colors_used;
    layout.table_entries = static_cast<size_t>(std::min(listed, depth_entries));
    // The two colours of a monochrome file are read and rewritten in place.
    const size_t room = bits == 1 ? std::max<size_t>(layout.table_entries, 2) : layout.table_entries;
    if (!Inside(table_offset, uint64_t{room} * layout.table_entry_size, size)) return std::nullopt;
  }

  layout.bits_offset = off_bits;
  // The upper limit also keeps the subtraction below from wrapping around.
  if (layout.bits_offset < kFileHeaderSize + layout.header_size || layout.bits_offset > size) return std::nullopt;
  const size_t available = size - layout.bits_offset;
  if (layout.compression == kCompressionRle8 || layout.compression == kCompressionRle4) {
    // The header's image size is used only when it is nonzero and smaller than what remains in the
    // file; otherwise the data runs to the end of the file.
    layout.bits_size = (size_image != 0 && size_image < available) ? size_image : available;
  } else {
    const uint64_t stride = (uint64_t(layout.width) * uint64_t(bits) + 31) / 32 * 4;
    const uint64_t needed = stride * uint64_t(layout.height);
    if (needed > available) return std::nullopt;
    layout.bits_size = static_cast<size_t>(needed);
  }
  return layout;
}

std::optional<Image> DecodePixels(const uint8_t* data, size_t size, const Layout& layout) {
  // The layout arrives separately from the data, so its pixel range and sides are checked again
  // before the decoders index with them.
  if (data == nullptr || !Inside(layout.bits_offset, layout.bits_size, size)) return std::nullopt;
  if (layout.width < 1 || layout.width > kMaxSide || layout.height < 1 || layout.height > kMaxSide) return std::nullopt;
  if (layout.compression == kCompressionRle8 || layout.compression == kCompressionRle4) {
    return DecodeRle(data, layout);
  }
  return DecodeUncompressed(data, layout);
}

std::vector<platform::Color> ColorTable(const uint8_t* data, size_t size, const Layout& layout) {
  std::vector<platform::Color> table;
  for (size_t i = 0; i < layout.table_entries; ++i) {
    const size_t at = layout.table_offset + i * layout.table_entry_size;
    // Three bytes are enough, as the reserved fourth is not read. Stopping at the first entry
    // outside the file can leave the table shorter than table_entries.
    if (!Inside(at, 3, size)) break;
    table.push_back(platform::MakeColor(data[at + 2], data[at + 1], data[at]));
  }
  return table;
}

std::vector<platform::Color> ResolveColors(const Image& image, const std::vector<platform::Color>& table) {
  if (!image.indexed) return image.colors;
  const size_t count = image.indexes.size();
  std::vector<platform::Color> colors(count, platform::kBlack);
  const uint16_t* index = image.indexes.data();
  platform::Color* color = colors.data();
  const platform::Color* entries = table.data();
  const size_t entry_count = table.size();
  for (size_t i = 0; i < count; ++i) {
    // One test covers both black cases: kSkipped is 65535, above any index a table of at most 256
    // entries can hold, and an index of 20 in a 16-colour table fails it as well.
    if (index[i] < entry_count) color[i] = entries[index[i]];
  }
  return colors;
}

}  // namespace dib
