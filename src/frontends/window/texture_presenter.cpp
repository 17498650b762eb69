// Uploading what changed, the two scaling passes, presenting.
#include "frontends/window/texture_presenter.h"

#include <SDL.h>

#include "frontends/window/window_display.h"

namespace gourd::window {

namespace {

// Draws the picture through an SDL renderer that the presenter owns. show() uploads the changed
// rectangle into picture_, then draw() composes the whole output from that texture before it is
// presented. picture_ must therefore hold a complete picture: after reset() has made a new
// texture, a redraw() has to come before partial updates make sense. intermediate_ is created by
// draw() when first needed and kept until another size is called for.
constexpr int kPitch = picture::kWidth * picture::kBytesPerPixel;

}  // namespace

TexturePresenter::TexturePresenter(SDL_Renderer* renderer, PixelShape shape) : renderer_(renderer), shape_(shape) {
  makeTexture();
}

TexturePresenter::~TexturePresenter() {
  // Textures go before their renderer, since destroying the renderer frees the textures that
  // belong to it.
  if (intermediate_) SDL_DestroyTexture(intermediate_);
  if (picture_) SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
}

void TexturePresenter::makeTexture() {
  if (intermediate_) SDL_DestroyTexture(intermediate_);
  if (picture_) SDL_DestroyTexture(picture_);
  // Forgetting the old target and its size makes the next draw() that needs one create it again.
  intermediate_ = nullptr;
  intermediateSize_ = {};
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, picture::kWidth,
                               picture::kHeight);
  if (picture_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    throw WindowUnusable(std::string("it cannot open its window: no texture (") + SDL_GetError() + ").");
  }
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
}

void TexturePresenter::show(const picture::Image& image, const Rect& part) {
  const SDL_Rect changed{part.x, part.y, part.width, part.height};
  // The pointer is to the first changed pixel, while the pitch stays that of a full image row, so
  // SDL skips the unchanged pixels between rows. With 640 pixels of 4 bytes, a part at x 8, y 14
  // starts at byte 14 * 2560 + 32 = 35872.
  SDL_UpdateTexture(picture_, &changed,
                    &image.rgba[static_cast<std::size_t>(part.y * kPitch + part.x * picture::kBytesPerPixel)], kPitch);
  draw();
  SDL_RenderPresent(renderer_);
}

void TexturePresenter::redraw(const picture::Image& image) { show(image, {0, 0, picture::kWidth, picture::kHeight}); }

void TexturePresenter::reset() { makeTexture(); }

// Nearest-neighbour into the whole multiple, then linear down into the
// picture's place; straight in when the place is itself a whole multiple.
void TexturePresenter::draw() {
  const Placement placement = place(outputSize(), shape_);
  SDL_Texture* source = picture_;
  if (placement.needsLinear()) {
    if (intermediate_ == nullptr || !(intermediateSize_ == placement.intermediate)) {
      if (intermediate_) SDL_DestroyTexture(intermediate_);
      intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        placement.intermediate.width, placement.intermediate.height);
      intermediateSize_ = placement.intermediate;
      if (intermediate_) SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
    }
    // Without render targets the picture is scaled in one pass.
    if (intermediate_ && SDL_SetRenderTarget(renderer_, intermediate_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      // Drawing must return to the window here, or the clear and the final copy would land in the
      // intermediate texture.
      SDL_SetRenderTarget(renderer_, nullptr);
      source = intermediate_;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // The whole output is cleared and drawn every time, since SDL does not promise to keep its
  // contents after a present. This also makes the bars.
  SDL_RenderClear(renderer_);
  const SDL_Rect where{placement.picture.x, placement.picture.y, placement.picture.width, placement.picture.height};
  SDL_RenderCopy(renderer_, source, nullptr, &where);
}

Size TexturePresenter::outputSize() const {
  Size size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

picture::Image TexturePresenter::readBack(const picture::Image&) {
  // Composes the frame again without presenting it, because the pixels can be read reliably only
  // before a present.
  draw();
  picture::Image image;
  const Size size = outputSize();
  image.width = size.width;
  image.height = size.height;
  image.rgba.assign(static_cast<std::size_t>(size.width * size.height * picture::kBytesPerPixel), 0);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                       size.width * picture::kBytesPerPixel);
  return image;
}

std::string TexturePresenter::name() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return info.name ? info.name : "renderer";
}

}  // namespace gourd::window
