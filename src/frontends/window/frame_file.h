// Frames saved as PNG files: a new file named by the date and time, never
// one that is there already.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "picture/raster.h"

namespace gourd::window {

// "gourd-feud-20261222-190512.png" for that local time.
std::string frameFileName(const std::tm& local);

// What became of a frame: the file written, or why none was.
struct SavedFrame {
  std::optional<std::string> path;
  std::string failure;  // one sentence, when no file was written
};

// Writes `image` into `folder` under the name for `now` (with -2, -3, ...
// before the extension if that is taken); a file begun but not written
// whole is removed.
SavedFrame saveFrame(const picture::Image& image, const std::string& folder, std::time_t now);

}  // namespace gourd::window
