// Screens into numbered PNG files.
#include "tools/replay/png_screens.h"

#include <array>
#include <cerrno>
#include <cstdio>

#include "picture/png.h"
#include "tools/replay/output_file.h"

namespace gourd {

PngScreens::PngScreens(ConsoleObserver& next, const picture::Font& font, std::string folder, bool clears)
    : next_(next), font_(font), folder_(std::move(folder)), clears_(clears) {}

// A line is being read at "readLine": its cursor shows, as in the window.
void PngScreens::screen(std::string_view at, double t, const Screen& screen) {
  next_.screen(at, t, screen);
  if ((at == "clearScreen" && !clears_) || !failed_.empty()) return;
  picture::rasterise(screen, {true, at == "readLine"}, font_, image_);
  std::array<char, 16> number{};
  std::snprintf(number.data(), number.size(), "%04d", ++written_);
  const std::string path = folder_ + "/" + number.data() + "-" + std::string(at) + ".png";
  // Only a new file: nothing that is there is written over.
  const std::string png = picture::encodePng(image_);
  std::FILE* out = std::fopen(path.c_str(), "wbx");
  bool whole = out != nullptr && std::fwrite(png.data(), 1, png.size(), out) == png.size();
  if (out != nullptr && std::fclose(out) != 0) whole = false;
  if (whole) return;
  failed_ = replay::cannotWrite(path, errno);
  if (out != nullptr) std::remove(path.c_str());
}

}  // namespace gourd
