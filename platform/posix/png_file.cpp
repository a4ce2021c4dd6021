// The PNG writer on libpng.
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics_bitmap.h"

namespace platform {
namespace {

// Callers may pass a null error when they do not want the reason.
void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// libpng reports a failure by calling this, which must not return: it jumps
// back to the setjmp in Encode.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  // This is the string Encode gave to png_create_write_struct. The message is copied before the
  // jump, while it is still valid.
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error != nullptr) *error = message != nullptr ? message : "libpng error";
  png_longjmp(png, 1);
}

// Without this function libpng would print its warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// Kept apart from WritePngFile so that nothing with a destructor lives in the
// frame that setjmp returns to.
bool Encode(std::FILE* file, const std::vector<png_bytep>& rows, int32_t width, int32_t height, std::string* error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // A failure in any libpng call below lands here with a nonzero value. Both structures exist by
  // now and are not reassigned before a jump, so their pointers are still good for the cleanup.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngFile(const std::string& path, const Bitmap& bitmap, std::string* error) {
  const int32_t width = bitmap.Width();
  const int32_t height = bitmap.Height();
  if (width <= 0 || height <= 0) {
    SetError(error, "the picture is empty");
    return false;
  }
  // The factors are widened before multiplying: 50000 by 50000 pixels need 7500000000 bytes, more
  // than 32 bits hold.
  std::vector<png_byte> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    png_bytep row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    // The row pointers point into pixels, which must not be resized or destroyed before Encode
    // returns.
    rows[static_cast<size_t>(y)] = row;
    for (int32_t x = 0; x < width; ++x) {
      const Color color = bitmap.Pixel(x, y);
      row[3 * x] = RedOf(color);
      row[3 * x + 1] = GreenOf(color);
      row[3 * x + 2] = BlueOf(color);
    }
  }
  // Opened only once the pixels are ready, so an empty bitmap leaves an existing file untouched;
  // from here on its old content is gone.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    SetError(error, std::strerror(errno));
    return false;
  }
  std::string reason;
  bool written = Encode(file, rows, width, height, &reason);
  // Buffered data may reach the disk only at fclose, so a full disk can first show here. The file
  // is closed even after a failed Encode, whose own reason is then kept.
  if (std::fclose(file) != 0 && written) {
    written = false;
    reason = std::strerror(errno);
  }
  if (!written) {
    std::remove(path.c_str());
    // The reason is still empty when Encode failed without an error from libpng, as when the info
    // structure could not be made.
    SetError(error, reason.empty() ? "the file could not be written" : reason);
    return false;
  }
  return true;
}

}  // namespace platform
