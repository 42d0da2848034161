#pragma once
// Static ARGB8888 textures of one renderer no longer used, kept for the next use of their size:
// on SDL's software renderer a new texture costs the page faults of its fresh memory (about 2 ms
// for a 720x1280 one, more than a frame can spare), and a game changes its backgrounds, adverts
// and their copies at the same few sizes. Kept within a budget of bytes, the least recently kept
// going first; none are kept under a budget of 0. Small textures cost little to make anew, and
// a game has many of them: kept, they would crowd the large ones out of the budget, so textures
// under a least size are let go.
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace ts {

class SpareTextures {
 public:
  // At most `bytes` kept, each texture of at least `smallestBytes`.
  void SetBudget(std::size_t bytes, std::size_t smallestBytes = 0);
  std::size_t Budget() const { return budget_; }

  // A spare of this size (its pixels, modulation and user data whatever they were), or null.
  TexturePtr Take(int width, int height);
  // Keeps `texture` if it is a static ARGB8888 one of at least the least size that fits the
  // budget; lets it go otherwise.
  // Its user data is cleared.
  void Keep(TexturePtr texture);

  std::size_t Count() const { return spares_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Spare {
    TexturePtr texture;
    int width = 0, height = 0;
    std::size_t bytes = 0;
  };
  void Trim();  // to the budget

  std::vector<Spare> spares_;  // the least recently kept first
  std::size_t bytes_ = 0, budget_ = 0, smallest_ = 0;
};

}  // namespace ts
