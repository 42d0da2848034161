#pragma once
// SDL2_mixer, opened at run time. The mixer and its decoders are a dozen shared libraries; linking
// them would make every start load them, although only a run that opens an audio device uses
// them. So the library is opened with dlopen the first time a device is opened, and the few
// functions the backend calls are looked up into this table.
//
// A build without dlopen (the browser) links the mixer instead (TS_MIXER_LINKED).
//
// The library stays loaded for the rest of the process once opened (it is never closed: the
// mixer's decoders may have registered state with SDL), so the table is process-wide.
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace ts {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
};

// The name the library is opened by (the build's TS_MIXER_LIBRARY).
const char* MixerLibraryName();

// Opens the library named `name` and looks its functions up, every call anew; the library stays
// loaded when every function is found. Nullopt with `whyNot` set otherwise.
std::optional<MixerLibrary> LoadMixerLibrary(const char* name, std::string& whyNot);

// The table of MixerLibraryName(), opening the library on the first call. Null with `whyNot` set
// when the library or one of its functions cannot be found; a failure is final for the process (it
// is not retried), and every later call gives the same reason.
const MixerLibrary* OpenMixerLibrary(std::string& whyNot);

}  // namespace ts
