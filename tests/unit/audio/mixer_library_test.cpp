// The mixer library opened at run time: what is found, and what a missing library or function
// reports.
#include <gtest/gtest.h>

#include "engine/audio/detail/MixerLibrary.h"

namespace ts::testing {
namespace {

// Covers two ways to fail: a library that cannot be opened, and one that opens but lacks the
// mixer's functions. The C library serves for the second, since it is present on a glibc system
// and has no Mix_OpenAudio.
TEST(MixerLibrary, AMissingLibraryOrFunctionIsReportedByName) {
  struct Case {
    const char* library;
    std::string reasonHas;
  };
  for (const Case& c : {Case{"libts-no-such-mixer.so.0", "libts-no-such-mixer.so.0"},
                        Case{"libc.so.6", "libc.so.6 has no Mix_OpenAudio"}}) {
    std::string whyNot;
    EXPECT_FALSE(LoadMixerLibrary(c.library, whyNot)) << c.library;
    EXPECT_NE(whyNot.find(c.reasonHas), std::string::npos) << c.library << ": " << whyNot;
  }
}

// Goes through the function table entry by entry, so a function added to the table needs a line
// here to be covered. The casts give pointers of different signatures one type for the list.
TEST(MixerLibrary, TheBuildsLibraryHasEveryFunctionAndIsOpenedOnce) {
  std::string whyNot;
  const MixerLibrary* mix = OpenMixerLibrary(whyNot);
  // Stops the test on failure, because the loop below reads through the pointer.
  ASSERT_NE(mix, nullptr) << MixerLibraryName() << ": " << whyNot;
  for (const void* f :
       {reinterpret_cast<const void*>(mix->OpenAudio),
        reinterpret_cast<const void*>(mix->CloseAudio), reinterpret_cast<const void*>(mix->Init),
        reinterpret_cast<const void*>(mix->Quit),
        reinterpret_cast<const void*>(mix->AllocateChannels),
        reinterpret_cast<const void*>(mix->LoadWAV_RW),
        reinterpret_cast<const void*>(mix->FreeChunk),
        reinterpret_cast<const void*>(mix->PlayChannelTimed),
        reinterpret_cast<const void*>(mix->Volume), reinterpret_cast<const void*>(mix->HaltChannel),
        reinterpret_cast<const void*>(mix->LoadMUS_RW),
        reinterpret_cast<const void*>(mix->FreeMusic),
        reinterpret_cast<const void*>(mix->PlayMusic),
        reinterpret_cast<const void*>(mix->VolumeMusic),
        reinterpret_cast<const void*>(mix->HaltMusic)})
    EXPECT_NE(f, nullptr);
  // The same address on a second call shows that the table is kept and not built again.
  EXPECT_EQ(OpenMixerLibrary(whyNot), mix);
}

}  // namespace
}  // namespace ts::testing
