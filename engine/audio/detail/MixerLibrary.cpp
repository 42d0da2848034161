/*
 * Provides the process-wide table of SDL2_mixer functions, either looked up in a library opened at
 * run time or, with TS_MIXER_LINKED, taken from the linked mixer. OpenMixerLibrary chooses the way
 * at compile time and caches the result, while LoadMixerLibrary does a fresh open and lookup on
 * each call.
 */
#include "engine/audio/detail/MixerLibrary.h"

#include <dlfcn.h>

#ifndef TS_MIXER_LIBRARY
#error "TS_MIXER_LIBRARY must be defined by the build"
#endif

namespace ts {
namespace {

// An empty table means the load failed, and whyNot then holds the reason for every later caller.
struct Opened {
  std::optional<MixerLibrary> table;
  std::string whyNot;
};

template <class Function>
bool Find(void* handle, const char* library, const char* name, Function& out, std::string& whyNot) {
  out = reinterpret_cast<Function>(::dlsym(handle, name));
  if (!out) whyNot = std::string(library) + " has no " + name;
  return out != nullptr;
}

}  // namespace

std::optional<MixerLibrary> LoadMixerLibrary(const char* name, std::string& whyNot) {
  // RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here and
  // not in the middle of playback. RTLD_LOCAL keeps its symbols from resolving references in
  // libraries loaded later.
  void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = ::dlerror();
    whyNot = error ? error : std::string("cannot open ") + name;
    return std::nullopt;
  }
  MixerLibrary t;
  std::string& w = whyNot;
  // Evaluation ends at the first symbol not found, leaving whyNot with that name; a partly filled
  // table is never returned.
  const bool ok = Find(handle, name, "Mix_OpenAudio", t.OpenAudio, w) &&
                  Find(handle, name, "Mix_CloseAudio", t.CloseAudio, w) &&
                  Find(handle, name, "Mix_Init", t.Init, w) &&
                  Find(handle, name, "Mix_Quit", t.Quit, w) &&
                  Find(handle, name, "Mix_AllocateChannels", t.AllocateChannels, w) &&
                  Find(handle, name, "Mix_LoadWAV_RW", t.LoadWAV_RW, w) &&
                  Find(handle, name, "Mix_FreeChunk", t.FreeChunk, w) &&
                  Find(handle, name, "Mix_PlayChannelTimed", t.PlayChannelTimed, w) &&
                  Find(handle, name, "Mix_Volume", t.Volume, w) &&
                  Find(handle, name, "Mix_HaltChannel", t.HaltChannel, w) &&
                  Find(handle, name, "Mix_LoadMUS_RW", t.LoadMUS_RW, w) &&
                  Find(handle, name, "Mix_FreeMusic", t.FreeMusic, w) &&
                  Find(handle, name, "Mix_PlayMusic", t.PlayMusic, w) &&
                  Find(handle, name, "Mix_VolumeMusic", t.VolumeMusic, w) &&
                  Find(handle, name, "Mix_HaltMusic", t.HaltMusic, w);
  if (!ok) {
    ::dlclose(handle);  // nothing of it was used
    return std::nullopt;
  }
  return t;
}

const char* MixerLibraryName() {
  return TS_MIXER_LIBRARY;
}

#ifdef TS_MIXER_LINKED
// Where there is no dlopen (a browser), the mixer is linked and the table names its functions.
std::optional<MixerLibrary> LinkedMixer() {
  // The entries are matched to the fields by position, so they must follow the order of
  // MixerLibrary. Swapping two of the same type, such as Mix_CloseAudio and Mix_Quit, would still
  // compile.
  return MixerLibrary{&Mix_OpenAudio,   &Mix_CloseAudio,       &Mix_Init,
                      &Mix_Quit,        &Mix_AllocateChannels, &Mix_LoadWAV_RW,
                      &Mix_FreeChunk,   &Mix_PlayChannelTimed, &Mix_Volume,
                      &Mix_HaltChannel, &Mix_LoadMUS_RW,       &Mix_FreeMusic,
                      &Mix_PlayMusic,   &Mix_VolumeMusic,      &Mix_HaltMusic};
}
#endif

const MixerLibrary* OpenMixerLibrary(std::string& whyNot) {
  // Once per process, on first use (thread-safe).
  static const Opened opened = [] {
    Opened o;
#ifdef TS_MIXER_LINKED
    o.table = LinkedMixer();
#else
    o.table = LoadMixerLibrary(MixerLibraryName(), o.whyNot);
#endif
    return o;
  }();
  if (!opened.table) {
    whyNot = opened.whyNot;
    return nullptr;
  }
  // The pointer stays valid after the return because `opened` is static.
  return &*opened.table;
}

}  // namespace ts
