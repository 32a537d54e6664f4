// icon_png: the application icon's PNG sizes for the desktop's icon theme, rasterised from its
// SVG the way the game draws its art.
//   icon_png ASSET_ROOT SVG OUT_DIR NAME SIZE...
// writes OUT_DIR/<SIZE>x<SIZE>/apps/NAME.png for each size.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/assets.h"
#include "engine/render/png_file.h"
#include "engine/render/svg_raster.h"

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: icon_png ASSET_ROOT SVG OUT_DIR NAME SIZE...\n");
    return 2;
  }
  eng::Assets::SetRoot(argv[1]);
  const std::string svg = argv[2], out = argv[3], name = argv[4];
  for (int i = 5; i < argc; ++i) {
    const int side = std::atoi(argv[i]);
    std::optional<eng::PixelImage> image = eng::SvgRaster::Rasterize(svg, side, side);
    if (!image) return 1;  // logged
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path dir = std::filesystem::path(out) / size / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string why;
    if (!eng::PngFile::Write((dir / (name + ".png")).string(), *image, &why)) {
      std::fprintf(stderr, "icon_png: %s: %s\n", size.c_str(), why.c_str());
      return 1;
    }
  }
  return 0;
}
