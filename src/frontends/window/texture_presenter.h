// The picture through SDL's renderer: one streaming texture, scaled
// nearest-neighbour into a whole-multiple target texture and linearly down
// from there, presented with vsync.
#pragma once

#include "frontends/window/presenter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gourd::window {

class TexturePresenter : public Presenter {
 public:
  // Takes `renderer` over; throws WindowUnusable if it cannot hold the picture.
  TexturePresenter(SDL_Renderer* renderer, PixelShape shape);
  ~TexturePresenter() override;
  TexturePresenter(const TexturePresenter&) = delete;
  TexturePresenter& operator=(const TexturePresenter&) = delete;

  void show(const picture::Image& image, const Rect& part) override;
  void redraw(const picture::Image& image) override;
  void reset() override;
  Size outputSize() const override;
  picture::Image readBack(const picture::Image& image) override;
  std::string name() const override;

 private:
  void makeTexture();
  void draw();

  SDL_Renderer* renderer_;
  PixelShape shape_;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* intermediate_ = nullptr;
  Size intermediateSize_;
};

}  // namespace gourd::window
