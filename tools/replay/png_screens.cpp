// Screens into numbered PNG files.
#include "tools/replay/png_screens.h"

#include <array>
#include <cstdio>
#include <fstream>

#include "picture/png.h"

namespace gourd {

PngScreens::PngScreens(ConsoleObserver& next, const picture::Font& font, std::string folder, bool clears)
    : next_(next), font_(font), folder_(std::move(folder)), clears_(clears) {}

// A line is being read at "readLine": its cursor shows, as in the window.
void PngScreens::screen(std::string_view at, double t, const Screen& screen) {
  next_.screen(at, t, screen);
  if (at == "clearScreen" && !clears_) return;
  picture::rasterise(screen, {true, at == "readLine"}, font_, image_);
  std::array<char, 16> number{};
  std::snprintf(number.data(), number.size(), "%04d", ++written_);
  const std::string path = folder_ + "/" + number.data() + "-" + std::string(at) + ".png";
  std::ofstream out(path, std::ios::binary);
  out << picture::encodePng(image_);
  if (!out.flush() && failed_.empty()) failed_ = path;
}

}  // namespace gourd
