#pragma once
// PNG files the game writes and reads back (pictures, hats, screenshots). Reading checks the
// signature, the header and the size before anything is decoded, so a file that is missing,
// truncated, not a PNG or absurdly large is refused with a reason instead of being decoded.
// Writing replaces the file whole: a temporary file in the same folder renamed over the old one.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/pixel_image.h"

namespace eng {

class PngFile {
 public:
  static constexpr int kMaxSide = 4096;                          // pixels, either way
  static constexpr uintmax_t kMaxFileBytes = 64ull * 1024 * 1024;  // bytes on disk
  static constexpr int kCompressionLevel = 2;                      // deflate, 1 (fast) to 9

  struct Size {
    int width = 0;
    int height = 0;
  };
  // The size from the file's header, without decoding; nullopt with `why` set when the file is
  // missing, not a PNG, or over the limits.
  static std::optional<Size> ReadSize(const std::string& path, std::string* why = nullptr);
  // The whole picture as RGBA; nullopt with `why` set on any fault (also a truncated image).
  static std::optional<PixelImage> Read(const std::string& path, std::string* why = nullptr);
  // Writes atomically; false with `why` set when the folder is not writable or encoding fails.
  static bool Write(const std::string& path, const PixelImage& image, std::string* why = nullptr);
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* why = nullptr);
};

}  // namespace eng
