// CDib: a device-independent bitmap file held whole in memory, checked by
// the bitmap reader when it is read, and turned into a device bitmap for a
// drawing context.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/binary_file.h"
#include "platform/graphics_dc.h"
#include "platform/graphics_palette.h"
#include "playground/dib_reader.h"

class kpPixelBudget;

class CDib {
 public:
  // Texts of the reader's message boxes.
  static constexpr const char* kAllocateMessage = "Unable to allocate DIB memory";
  static constexpr const char* kReadMessage = "Read error";
  static constexpr const char* kInvalidMessage = "Invalid bitmap file";
  static constexpr const char* kWriteMessage = "Write error--possible disk full condition";
  // The caption of those boxes: the library's application name.
  static constexpr const char* kMessageCaption = "npkp32";
  // The longest file read (a 4096 by 4096 picture of 32 bits and room to spare).
  static constexpr uint32_t kMaxFileLength = 80u * 1024u * 1024u;

  CDib() = default;
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // Reads the whole file from its start and checks it: 1 read, 0 failed
  // (with the message of the failing step). With a budget, the image's
  // pixels are taken from it before they are decoded; when too few are left
  // the read fails as an allocation does (kAllocateMessage, the length and
  // bit count 0, the buffer freed).
  int Read(platform::BinaryFile* file, kpPixelBudget* budget = nullptr);
  // Reads from a buffer as Read does from a file of those bytes.
  int ReadBytes(const uint8_t* bytes, size_t count, kpPixelBudget* budget = nullptr);
  // Writes the whole file buffer: 1 written, 0 failed (with its message).
  int Write(platform::BinaryFile* file) const;
  // Makes (flag 0) or resizes (flag 1) the file buffer to the length field's
  // size, zero-filled: 1, or 0 with its message and the length and bit count 0.
  int AllocateMemory(int reallocate);

  // Creates the device bitmap, fills it with the file's pixels and selects it
  // into the context. Gives the bitmap that the context held before, or null
  // (size untouched, nothing selected) when there is no checked image. On a
  // palette display an 8-bit file also gives a 256-entry palette, selected
  // into the context as a background palette and realised.
  std::shared_ptr<platform::Bitmap> MakeBitmap(platform::DC* dc, platform::Size* size,
                                               std::shared_ptr<const platform::Palette>* palette);

  int32_t GetBitCount() const { return bit_count_; }
  // For a 1-bit file: 1 and colour-table entries 0 and 1 as stored (blue,
  // green, red, reserved as one little-endian word); else 0.
  int GetMonoColors(uint32_t* color0, uint32_t* color1) const;
  // For a 1-bit file: overwrites entries 0 and 1; otherwise nothing.
  void SetMonoColors(uint32_t color0, uint32_t color1);
  // For an 8-bit file: 1 and 256 entries, the first taken from the colour
  // table (as many as it lists, at most 256) and the rest black; else 0.
  int FillPalette(std::vector<platform::Color>* entries) const;

  uint32_t Length() const { return length_; }

 private:
  static void Message(const char* text);
  int Check(kpPixelBudget* budget);
  // The failure of an allocation: its message, no data.
  int AllocationFailed();

  std::vector<uint8_t> buffer_;
  uint32_t length_ = 0;
  int32_t bit_count_ = 0;
  std::optional<dib::Layout> layout_;
  std::optional<dib::Image> image_;
};
