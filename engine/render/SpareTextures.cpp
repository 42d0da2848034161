/*
 * Keep measures an unused texture and appends it; Take hands back the newest of an exact size. The
 * running byte total must change with every insertion and removal, because Trim drops spares from
 * the front by it alone.
 */
#include "engine/render/SpareTextures.h"

#include <iterator>
#include <utility>
#include <vector>

namespace ts {

void SpareTextures::SetBudget(std::size_t bytes, std::size_t smallestBytes) {
  budget_ = bytes;
  smallest_ = smallestBytes;
  std::erase_if(spares_, [&](const Spare& s) {
    if (s.bytes >= smallest_) return false;
    bytes_ -= s.bytes;
    return true;
  });
  Trim();
}

void SpareTextures::Trim() {
  while (bytes_ > budget_) {
    bytes_ -= spares_.front().bytes;
    spares_.erase(spares_.begin());
  }
}

TexturePtr SpareTextures::Take(int width, int height) {
  // The most recently kept of the size: the likeliest to be in memory still.
  for (auto it = spares_.rbegin(); it != spares_.rend(); ++it) {
    if (it->width != width || it->height != height) continue;
    TexturePtr texture = std::move(it->texture);
    bytes_ -= it->bytes;
    // base() of a reverse iterator lies one element past it, hence the step: with three spares, a
    // match on the last erases index 2.
    spares_.erase(std::next(it).base());
    return texture;
  }
  return nullptr;
}

void SpareTextures::Keep(TexturePtr texture) {
  if (!texture || budget_ == 0) return;
  Uint32 format = 0;
  int access = 0, width = 0, height = 0;
  if (SDL_QueryTexture(texture.get(), &format, &access, &width, &height) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STATIC)
    return;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // Refused before it is added: Trim would otherwise drop every older spare and then this one too.
  if (bytes > budget_ || bytes < smallest_) return;
  SDL_SetTextureUserData(texture.get(), nullptr);
  spares_.push_back({std::move(texture), width, height, bytes});
  bytes_ += bytes;
  Trim();
}

}  // namespace ts
