#include "sdk/analytics/JsonLinesFile.h"

#include <SDL_error.h>
#include <SDL_rwops.h>

namespace ts {

bool JsonLinesFile::Append(std::string_view line, std::string& whyNot) const {
  SDL_RWops* rw = SDL_RWFromFile(path_.c_str(), "ab");
  if (!rw) {
    whyNot = SDL_GetError();
    return false;
  }
  std::string text(line);
  text += '\n';
  const bool allWritten = SDL_RWwrite(rw, text.data(), 1, text.size()) == text.size();
  if (!allWritten) whyNot = SDL_GetError();
  // Closing flushes; a failed flush is a failed write too.
  const bool closed = SDL_RWclose(rw) == 0;
  if (allWritten && !closed) whyNot = SDL_GetError();
  return allWritten && closed;
}

}  // namespace ts
