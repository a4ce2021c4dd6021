// Writes a bitmap's pixels to a PNG file (8-bit RGB, no alpha): the headless
// player's screenshots of the playground window.
#pragma once

#include <string>

namespace platform {

class Bitmap;

// Writes (replacing) the file. False, with the reason in *error when given,
// when the bitmap is empty or the file cannot be written; a file that could
// not be written whole is removed.
bool WritePngFile(const std::string& path, const Bitmap& bitmap, std::string* error = nullptr);

}  // namespace platform
