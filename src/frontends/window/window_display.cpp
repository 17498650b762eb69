// The SDL side of the window: creating it, choosing what draws, the rows
// that changed, fullscreen.
#include "frontends/window/window_display.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <string_view>

#include "core/printable.h"
#include "frontends/window/surface_presenter.h"
#include "frontends/window/texture_presenter.h"

namespace gourd::window {

namespace {

constexpr const char* kTitle = "Gourd-Kidney Feud of Ruin";
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
// OpenGL drivers that draw on the CPU: the CPU's own scaler is cheaper.
constexpr std::array<std::string_view, 4> kCpuOpenGl = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"};

// The desktop less its panels and docks; nothing where it is not known.
Rect usableArea() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
  return {usable.x, usable.y, usable.w, usable.h};
}

[[noreturn]] void refuse(const std::string& what) {
  throw WindowUnusable("it cannot open its window: " + what + " (" + SDL_GetError() + ").");
}

// Whether the renderer SDL made runs on the graphics card.
bool onTheGraphicsCard(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_ACCELERATED) == 0) return false;
  if (std::string_view(info.name).substr(0, 6) != "opengl") return true;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) return true;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (const std::string_view cpu : kCpuOpenGl)
    if (gl.find(cpu) != std::string_view::npos) return false;
  return true;
}

// The graphics card's renderer with vsync, any renderer SDL_RENDER_DRIVER
// names, or the CPU's scaler into the window's 32-bit pixels.
std::unique_ptr<Presenter> presenterFor(SDL_Window* window, PixelShape shape) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool named = asked != nullptr && *asked != '\0';
  const Uint32 flags = SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE | (named ? 0 : SDL_RENDERER_ACCELERATED);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer != nullptr && (named || onTheGraphicsCard(renderer)))
    return std::make_unique<TexturePresenter>(renderer, shape);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(window)) == 4) {
    // The window's pixels straight to the display, not through a renderer
    // of SDL's own that would draw on the CPU once more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::make_unique<SurfacePresenter>(window, shape);
  }
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer == nullptr) refuse("no renderer");
  return std::make_unique<TexturePresenter>(renderer, shape);
}

constexpr Rect kWhole{0, 0, picture::kWidth, picture::kHeight};

std::size_t offsetOf(int x, int y) {
  return static_cast<std::size_t>((y * picture::kWidth + x) * picture::kBytesPerPixel);
}

// `part` less its first and last rows in which two pictures are the same.
Rect changedRows(const picture::Image& before, const picture::Image& after, Rect part) {
  const auto bytes = static_cast<std::size_t>(part.width * picture::kBytesPerPixel);
  const auto same = [&](int row) {
    return std::memcmp(&before.rgba[offsetOf(part.x, row)], &after.rgba[offsetOf(part.x, row)], bytes) == 0;
  };
  while (part.height > 0 && same(part.y)) ++part.y, --part.height;
  while (part.height > 0 && same(part.y + part.height - 1)) --part.height;
  return part;
}

}  // namespace

void WindowDisplay::caption(std::string_view text) {
  const std::string title = text.empty() ? std::string(kTitle) : std::string(kTitle) + ": " + printable(text);
  SDL_SetWindowTitle(window_, title.c_str());
}

std::string WindowDisplay::title() const { return SDL_GetWindowTitle(window_); }

// Until the frame is known, the first place is the one without it.
WindowDisplay::WindowDisplay(const DisplayOptions& options) : shape_(options.shape) {
  const Rect usable = usableArea();
  const Rect first = firstPlace(usable, {}, options.shape);
  const bool placed = !options.size && usable.width > 0;
  firstSize_ = options.size.value_or(Size{first.width, first.height});
  fitting_ = placed;
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(kTitle, placed ? first.x : SDL_WINDOWPOS_CENTERED,
                             placed ? first.y : SDL_WINDOWPOS_CENTERED, firstSize_.width, firstSize_.height, flags);
  if (window_ == nullptr) refuse("no window");
  const Size smallest = smallestSize(options.shape);
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  try {
    presenter_ = presenterFor(window_, options.shape);
  } catch (const WindowUnusable&) {
    SDL_DestroyWindow(window_);
    throw;
  }
}

WindowDisplay::~WindowDisplay() {
  presenter_.reset();
  SDL_DestroyWindow(window_);
}

bool WindowDisplay::show(const picture::Image& image, const Rect& part) {
  const Rect changed = shown_ ? changedRows(kept_, image, part) : kWhole;
  if (changed.height == 0) return false;
  const auto bytes = static_cast<std::size_t>(changed.width * picture::kBytesPerPixel);
  for (int row = changed.y; row < changed.y + changed.height; ++row)
    std::memcpy(&kept_.rgba[offsetOf(changed.x, row)], &image.rgba[offsetOf(changed.x, row)], bytes);
  const bool first = !shown_;
  shown_ = true;
  if (first) {
    presenter_->redraw(kept_);
  } else {
    presenter_->show(kept_, changed);
  }
  SDL_ShowWindow(window_);
  return true;
}

void WindowDisplay::redraw() {
  if (shown_) presenter_->redraw(kept_);
}

void WindowDisplay::reset() {
  presenter_->reset();
  redraw();
}

void WindowDisplay::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw();
}

void WindowDisplay::fitToFrame() {
  // Started in fullscreen, the window waits for its frame until it leaves it.
  if (!fitting_ || fullscreen()) return;
  Frame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
    fitting_ = false;
    return;
  }
  if (frame == Frame{}) return;
  fitting_ = false;
  Size size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  if (size != firstSize_) return;
  const Rect place = firstPlace(usableArea(), frame, shape_);
  if (place.width != size.width || place.height != size.height) SDL_SetWindowSize(window_, place.width, place.height);
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if (x != place.x || y != place.y) SDL_SetWindowPosition(window_, place.x, place.y);
}

bool WindowDisplay::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

}  // namespace gourd::window
