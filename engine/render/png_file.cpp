/*
 * Reads and writes PNG files with limits on their size. Read first goes through ReadSize, which
 * looks at the file length and the first 24 bytes, and only then has SDL_image decode the picture
 * and copies it into tightly packed RGBA rows. Both Write overloads end in the raw-pointer one,
 * which encodes into memory before any file is touched, so a failed encoding leaves the old file
 * alone.
 */
#include "engine/render/png_file.h"

#include "engine/platform/files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

// The only place the PNG writer is compiled; static so it cannot clash with libstb's copy.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace eng {
namespace {

// Returns false for Write to pass on; the functions returning an optional discard it with a comma
// and give nullopt.
bool Fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// PNG stores its integers high byte first: 00 00 01 00 is 256. Shifting bytes gives the same
// result on any host.
uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

std::optional<PngFile::Size> PngFile::ReadSize(const std::string& path, std::string* why) {
  std::error_code ec;
  const uintmax_t bytes = std::filesystem::file_size(path, ec);
  // The error_code overload reports a missing path here instead of throwing.
  if (ec) return Fail(why, "missing or unreadable"), std::nullopt;
  if (bytes > kMaxFileBytes) return Fail(why, "file of " + std::to_string(bytes) + " bytes is too large"), std::nullopt;
  // Signature (8), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
  std::array<unsigned char, 24> head{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return Fail(why, "truncated header"), std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
    return Fail(why, "not a PNG"), std::nullopt;
  const uint32_t w = BigEndian32(head.data() + 16), h = BigEndian32(head.data() + 20);
  // Compared while still unsigned, so a huge width cannot turn negative in the cast to int below.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide)
    return Fail(why, "size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range"), std::nullopt;
  return Size{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<PixelImage> PngFile::Read(const std::string& path, std::string* why) {
  auto size = ReadSize(path, why);
  if (!size) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return Fail(why, SDL_GetError()), std::nullopt;
  // The 1 hands rw over: SDL_image closes it on failure as well, so it must not be closed again
  // here.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (!loaded) return Fail(why, std::string("cannot be decoded: ") + IMG_GetError()), std::nullopt;
  // RGBA32 means the bytes lie in the order R, G, B, A on any host, as PixelImage keeps them.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Fail(why, SDL_GetError()), std::nullopt;
  // The limits were checked against the header, so a picture that decodes to another size is
  // refused.
  if (rgba->w != size->width || rgba->h != size->height) {
    SDL_FreeSurface(rgba);
    return Fail(why, "decoded size differs from its header"), std::nullopt;
  }
  PixelImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  // Copied row by row because a surface's pitch may be longer than width * 4.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * image.width * 4, src + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(image.width) * 4);
  SDL_FreeSurface(rgba);
  return image;
}

bool PngFile::Write(const std::string& path, const PixelImage& image, std::string* why) {
  // The overload below gets a bare pointer and cannot check its length, so the buffer is measured
  // here.
  if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return Fail(why, "empty or inconsistent image");
  return Write(path, image.width, image.height, image.rgba.data(), why);
}

bool PngFile::Write(const std::string& path, int width, int height, const uint8_t* rgba, std::string* why) {
  // The caller vouches that rgba holds width * height * 4 bytes, without gaps between rows.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !rgba) return Fail(why, "image size out of range");
  // Pictures are written while the player waits (a painting's Done): a light deflate level and one
  // fixed row filter (instead of trying all five per row) keep that short; flat pastel pictures
  // still shrink well.
  stbi_write_png_compression_level = kCompressionLevel;
  stbi_write_force_png_filter = 1;
  std::string bytes;
  // The encoder takes a plain function pointer, so the lambda captures nothing and gets the string
  // through its first argument.
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba, width * 4)) return Fail(why, "cannot be encoded");
  // Through the data folder's atomic write: a temporary file that is never a link, renamed over.
  std::string error;
  if (!Files::WriteAtomic(path, bytes, true, &error)) return Fail(why, "cannot be written: " + error);
  return true;
}

}  // namespace eng
