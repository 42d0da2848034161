#pragma once
// What making a kept copy changes of a renderer and a texture (the target, the draw colour and
// blend mode, the texture's modulation and blend mode), put back when it goes out of scope.
#include <SDL.h>

namespace ts {

class SavedRendererState {
 public:
  SavedRendererState(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture), target_(SDL_GetRenderTarget(renderer)) {
    SDL_GetRenderDrawColor(renderer, &r_, &g_, &b_, &a_);
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend_);
    SDL_GetTextureColorMod(texture, &tr_, &tg_, &tb_);
    SDL_GetTextureAlphaMod(texture, &ta_);
    SDL_GetTextureBlendMode(texture, &textureBlend_);
  }
  ~SavedRendererState() {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, r_, g_, b_, a_);
    SDL_SetRenderDrawBlendMode(renderer_, drawBlend_);
    SDL_SetTextureColorMod(texture_, tr_, tg_, tb_);
    SDL_SetTextureAlphaMod(texture_, ta_);
    SDL_SetTextureBlendMode(texture_, textureBlend_);
  }
  SavedRendererState(const SavedRendererState&) = delete;
  SavedRendererState& operator=(const SavedRendererState&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  SDL_Texture* target_;
  Uint8 r_ = 0, g_ = 0, b_ = 0, a_ = 0, tr_ = 255, tg_ = 255, tb_ = 255, ta_ = 255;
  SDL_BlendMode drawBlend_ = SDL_BLENDMODE_NONE, textureBlend_ = SDL_BLENDMODE_BLEND;
};

}  // namespace ts
