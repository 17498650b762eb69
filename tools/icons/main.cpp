// gourd-icons: the desktop's icons of the game, drawn from the bean's own
// sprite by the game's rasteriser: the bean's cells cut out of the screen,
// shown at 4:3 as the window shows them, on a transparent ground, and
// scaled to each size with 4 x 4 samples a pixel.
//   gourd-icons DIR  writes DIR/NxN/apps/gourd-feud.png for each size.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "core/console.h"
#include "frontends/headless/headless_platform.h"
#include "game/sprites/sprites.h"
#include "picture/png.h"
#include "picture/raster.h"

namespace {

using gourd::picture::Image;
using gourd::picture::kBytesPerPixel;

constexpr std::array<int, 7> kSizes = {16, 24, 32, 48, 64, 128, 256};
constexpr const char* kColour = "GREEN";
// The bean's cells: rows 9 to 13, columns 8 to 18.
constexpr int kFirstRow = 9;
constexpr int kRows = 5;
constexpr int kFirstColumn = 8;
constexpr int kColumns = 11;
// A pixel of the 640 x 350 screen is this much taller than wide at 4:3.
constexpr double kPixelHeight = 480.0 / 350.0;
constexpr double kMargin = 1.0 / 16;  // of the icon, on each side
constexpr int kSamples = 4;           // a pixel's samples each way

// The screen with the bean drawn on it, as pixels.
Image beanScreen(const gourd::picture::Font& font) {
  gourd::headless::HeadlessPlatform platform({});
  gourd::Console console(platform);
  gourd::Game game{console, {}};
  game.state.beanColour = kColour;
  console.setScreenMode(9);
  gourd::drawBean(game);
  return gourd::picture::rasterise(console.screen(), {}, font);
}

// The bean's cells at `size` x `size`; what is background is transparent.
Image icon(const Image& screen, int size) {
  const int left = (kFirstColumn - 1) * gourd::picture::kCellWidth;
  const int top = (kFirstRow - 1) * gourd::picture::kCellHeight;
  const double width = kColumns * gourd::picture::kCellWidth;
  const double height = kRows * gourd::picture::kCellHeight * kPixelHeight;
  const double scale = size * (1 - 2 * kMargin) / std::max(width, height);
  const double offsetX = (size - width * scale) / 2;
  const double offsetY = (size - height * scale) / 2;
  Image out;
  out.width = out.height = size;
  out.rgba.assign(static_cast<std::size_t>(size * size * kBytesPerPixel), 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<int, 3> sum{};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double px = (x + (sx + 0.5) / kSamples - offsetX) / scale;
          const double py = (y + (sy + 0.5) / kSamples - offsetY) / scale / kPixelHeight;
          if (px < 0 || py < 0 || px >= width || py >= kRows * gourd::picture::kCellHeight) continue;
          const std::uint8_t* p = &screen.rgba[static_cast<std::size_t>(
              ((top + static_cast<int>(py)) * screen.width + left + static_cast<int>(px)) * kBytesPerPixel)];
          if (p[0] == 0 && p[1] == 0 && p[2] == 0) continue;  // the black background
          for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += p[c];
          ++covered;
        }
      }
      std::uint8_t* q = &out.rgba[static_cast<std::size_t>((y * size + x) * kBytesPerPixel)];
      if (covered == 0) continue;
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(sum[static_cast<std::size_t>(c)] / covered);
      q[3] = static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gourd-icons DIR\n";
    return 2;
  }
  std::string error;
  const std::optional<gourd::picture::Font> font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
  if (!font) {
    std::cerr << "gourd-icons: " << error << "\n";
    return 1;
  }
  const Image screen = beanScreen(*font);
  for (const int size : kSizes) {
    const std::string side = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "gourd-feud.png", std::ios::binary);
    out << gourd::picture::encodePng(icon(screen, size));
    if (!out.flush()) {
      std::cerr << "gourd-icons: cannot write " << (folder / "gourd-feud.png").string() << "\n";
      return 1;
    }
  }
  return 0;
}
