// The picture's place and the window's first size.
#include "frontends/window/scaling.h"

#include <algorithm>

namespace gourd::window {

namespace {

// Rounds up: 1000 with a unit of 640 gives 2 units, 1280. At least one unit is returned.
int wholeMultipleAbove(int length, int unit) { return std::max(1, (length + unit - 1) / unit) * unit; }

Rect centred(Size output, Size picture) {
  return {(output.width - picture.width) / 2, (output.height - picture.height) / 2, picture.width, picture.height};
}

// The largest picture of `shape`'s proportions that fits `output`.
Size fitted(Size output, Size shape) {
  // Compares the proportions by cross-multiplying, in long against overflow. For 4:3 in 1000 x
  // 600, 480000 exceeds 384000, so the height limits and the picture is 800 x 600.
  if (static_cast<long>(output.width) * shape.height <= static_cast<long>(output.height) * shape.width)
    return {output.width, std::max(1, static_cast<int>(static_cast<long>(output.width) * shape.height / shape.width))};
  return {std::max(1, static_cast<int>(static_cast<long>(output.height) * shape.width / shape.height)), output.height};
}

Size baseOf(PixelShape shape) { return shape == PixelShape::fourByThree ? kFourByThree : kPicture; }

}  // namespace

Placement place(Size output, PixelShape shape) {
  output = {std::max(output.width, 1), std::max(output.height, 1)};
  // The tighter axis decides: 1920 x 1080 allows 3 both ways, a square-pixel picture of 1920 x
  // 1050.
  const int multiple = std::min(output.width / kPicture.width, output.height / kPicture.height);
  // Square pixels in whole multiples; an output smaller than 1x gets the
  // picture shrunk instead of cut.
  const Size picture = shape == PixelShape::square && multiple >= 1
                           ? Size{kPicture.width * multiple, kPicture.height * multiple}
                           : fitted(output, baseOf(shape));
  // The intermediate size counts in units of 640 x 350 even at 4:3, as that is the source: an 800
  // x 600 picture is scaled down from 1280 x 700.
  return {centred(output, picture),
          {wholeMultipleAbove(picture.width, kPicture.width), wholeMultipleAbove(picture.height, kPicture.height)}};
}

Size smallestSize(PixelShape shape) { return baseOf(shape); }

Rect firstPlace(Rect usable, Frame frame, PixelShape shape) {
  const Size base = baseOf(shape);
  const Size room{usable.width - frame.left - frame.right, usable.height - frame.top - frame.bottom};
  // Room too small, or even negative once the frame is taken off, still gives 1x.
  const int multiple = std::max(1, std::min(room.width / base.width, room.height / base.height));
  const Size size{base.width * multiple, base.height * multiple};
  // Without the lower bound of 0, a window larger than the room would move its frame's top left
  // corner out of the usable area.
  return {usable.x + frame.left + std::max(0, (room.width - size.width) / 2),
          usable.y + frame.top + std::max(0, (room.height - size.height) / 2), size.width, size.height};
}

}  // namespace gourd::window
