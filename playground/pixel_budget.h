// kpPixelBudget: the decoded pixels that the pictures of one content may
// take in all. A picture file of a few hundred bytes can describe 4096 by
// 4096 pixels (16 Mi, 80 MiB once decoded into its colour bitmap and mask),
// so the scene gives the pictures of each load one budget; a picture whose
// pixels would pass it is refused as a picture whose memory cannot be
// allocated.
#pragma once

#include <cstdint>

class kpPixelBudget {
 public:
  // 64 Mi pixels: four pictures of 4096 by 4096, or about 200 of 640 by 480;
  // at 5 bytes a pixel (colour and mask) 320 MiB.
  static constexpr uint64_t kDefaultLimit = uint64_t{64} << 20;

  explicit kpPixelBudget(uint64_t limit = kDefaultLimit) : limit_(limit) {}

  // Whether that many pixels are left.
  bool Fits(uint64_t pixels) const { return pixels <= limit_ - used_; }
  // Takes that many pixels: true, or false (nothing taken) when fewer are left.
  bool Take(uint64_t pixels) {
    if (!Fits(pixels)) return false;
    used_ += pixels;
    return true;
  }
  uint64_t Used() const { return used_; }
  uint64_t Limit() const { return limit_; }

 private:
  uint64_t limit_;
  uint64_t used_ = 0;
};
