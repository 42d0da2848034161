/*
 * Opens the SDL2_mixer shared library with dlopen and fills a table of function pointers from it.
 * OpenMixerLibrary runs Load once and keeps the outcome, good or bad, for all later callers. The
 * table is handed out only if every function was found.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#ifndef TS_MIXER_LIBRARY
#error "TS_MIXER_LIBRARY must be defined by the build"
#endif

namespace ts {
namespace {

struct Opened {
  MixerLibrary table;
  bool ok = false;
  std::string whyNot;
};

// Looks up one symbol and stores it with the type of `out`; on a miss it writes the reason and
// returns false.
template <class Function>
bool Find(void* handle, const char* name, Function& out, std::string& whyNot) {
  out = reinterpret_cast<Function>(::dlsym(handle, name));
  if (!out) whyNot = std::string(MixerLibraryName()) + " has no " + name;
  return out != nullptr;
}

Opened Load() {
  Opened o;
  void* handle = ::dlopen(MixerLibraryName(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message when read and may return null, so it is called once and has a
    // fallback text.
    const char* error = ::dlerror();
    o.whyNot = error ? error : std::string("cannot open ") + MixerLibraryName();
    return o;
  }
  MixerLibrary& t = o.table;
  std::string& w = o.whyNot;
  // The && chain stops at the first missing function, so the reason names that one and later
  // entries stay null.
  o.ok = Find(handle, "Mix_OpenAudio", t.OpenAudio, w) &&
         Find(handle, "Mix_CloseAudio", t.CloseAudio, w) && Find(handle, "Mix_Init", t.Init, w) &&
         Find(handle, "Mix_Quit", t.Quit, w) &&
         Find(handle, "Mix_AllocateChannels", t.AllocateChannels, w) &&
         Find(handle, "Mix_LoadWAV_RW", t.LoadWAV_RW, w) &&
         Find(handle, "Mix_FreeChunk", t.FreeChunk, w) &&
         Find(handle, "Mix_PlayChannelTimed", t.PlayChannelTimed, w) &&
         Find(handle, "Mix_Volume", t.Volume, w) &&
         Find(handle, "Mix_HaltChannel", t.HaltChannel, w) &&
         Find(handle, "Mix_LoadMUS_RW", t.LoadMUS_RW, w) &&
         Find(handle, "Mix_FreeMusic", t.FreeMusic, w) &&
         Find(handle, "Mix_PlayMusic", t.PlayMusic, w) &&
         Find(handle, "Mix_VolumeMusic", t.VolumeMusic, w) &&
         Find(handle, "Mix_HaltMusic", t.HaltMusic, w);
  if (!o.ok) ::dlclose(handle);  // nothing of it was used
  return o;
}

}  // namespace

const char* MixerLibraryName() { return TS_MIXER_LIBRARY; }

const MixerLibrary* OpenMixerLibrary(std::string& whyNot) {
  static const Opened opened = Load();  // once per process, on first use (thread-safe)
  if (!opened.ok) {
    whyNot = opened.whyNot;
    return nullptr;
  }
  return &opened.table;
}

}  // namespace ts
