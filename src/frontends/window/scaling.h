// Where the 640 x 350 picture goes in a window: at 4:3, as the screen mode
// was shown on its monitor, or in whole multiples of square pixels, centred
// with black bars around it. Sharp scaling: nearest-neighbour up to the next
// whole multiple on each axis, then linear down to the picture's size, so
// pixels stay crisp at any size. Plain arithmetic on sizes in pixels.
#pragma once

namespace gourd::window {

struct Size {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class PixelShape { fourByThree, square };

struct Placement {
  Rect picture;       // where the picture goes in the output
  Size intermediate;  // the whole-multiple picture it is scaled down from
  // When the picture is itself a whole multiple, nearest-neighbour alone.
  bool needsLinear() const { return intermediate.width != picture.width || intermediate.height != picture.height; }
};

inline constexpr Size kPicture{640, 350};
// The picture's shape at 4:3: 640 x 480 at 1x.
inline constexpr Size kFourByThree{640, 480};

// The picture's place in an output of `output` pixels (at least 1 x 1).
Placement place(Size output, PixelShape shape);

// What the window manager puts around a window, in pixels.
struct Frame {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  friend constexpr bool operator==(const Frame&, const Frame&) = default;
};

// The window's smallest size: 1x, where the characters are still whole.
Size smallestSize(PixelShape shape);

// The window's first place and size (without its frame) in the desktop's
// usable area `usable`: the largest whole multiple of the picture (at 4:3
// or in square pixels) that fits there with its frame, never less than 1x
// (nor on a desktop of unknown size), centred, and with its frame's top
// left corner inside the area even when the rest does not fit.
Rect firstPlace(Rect usable, Frame frame, PixelShape shape);

}  // namespace gourd::window
