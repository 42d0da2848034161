#include "engine/assets/ContentFiles.h"

#include <SDL_rwops.h>

namespace ts {

std::optional<std::string> ContentFiles::ReadFile(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string data;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) {
    data.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < data.size()) {
      const std::size_t n = SDL_RWread(rw, data.data() + got, 1, data.size() - got);
      if (n == 0) break;
      got += n;
    }
    data.resize(got);
    if (got != static_cast<std::size_t>(size)) {
      SDL_RWclose(rw);
      return std::nullopt;
    }
  }
  SDL_RWclose(rw);
  return data;
}

bool ContentFiles::Exists(const std::string& relative) const {
  SDL_RWops* rw = SDL_RWFromFile(PathOf(relative).c_str(), "rb");
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

}  // namespace ts
