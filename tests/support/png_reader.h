// Reading back the PNG files the game writes (8-bit RGBA, every row with
// filter 0), for comparing them with pictures pixel for pixel.
#pragma once

#include <optional>
#include <string>

#include "picture/raster.h"

namespace gourd::testkit {

// The picture of a PNG file's bytes; nothing if they are no PNG of that kind.
std::optional<picture::Image> decodePng(const std::string& png);
std::optional<picture::Image> readPngFile(const std::string& path);

}  // namespace gourd::testkit
