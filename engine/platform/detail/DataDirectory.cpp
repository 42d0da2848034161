/*
 * Picks the data folder, either the override or SDL's preference path, then makes it absolute,
 * creates it and trims its trailing separators.
 */
#include "engine/platform/detail/DataDirectory.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace ts {
namespace {

std::string WithoutTrailingSeparator(std::filesystem::path path) {
  // For example "/a/b/../c/" normalises to "/a/c/" and the loop cuts it to "/a/c"; the last
  // character is never removed, so the root "/" survives.
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
  return text;
}

std::string PreferencePath(const AppIdentity& identity) {
  char* path = SDL_GetPrefPath(identity.company.c_str(), identity.product.c_str());
  if (!path)
    throw std::runtime_error(fmt::format("no persistent data directory for '{}/{}': {}",
                                         identity.company, identity.product, SDL_GetError()));
  // SDL allocated the string, so it is copied first and then released with SDL_free.
  std::string text(path);
  SDL_free(path);
  return text;
}

}  // namespace

std::string PrepareDataDirectory(const AppIdentity& identity, const std::string& overrideDir) {
  const std::string chosen = overrideDir.empty() ? PreferencePath(identity) : overrideDir;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(chosen, ec);
  if (ec) throw std::runtime_error(fmt::format("data directory '{}': {}", chosen, ec.message()));
  std::filesystem::create_directories(absolute, ec);
  // A false answer from is_directory leaves no error by itself, so one is made for the throw
  // below.
  if (!ec && !std::filesystem::is_directory(absolute, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    throw std::runtime_error(
        fmt::format("data directory '{}': cannot be created: {}", chosen, ec.message()));
  return WithoutTrailingSeparator(absolute);
}

}  // namespace ts
