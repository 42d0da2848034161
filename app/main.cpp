#include <SDL.h>
#include <SDL_main.h>  // on Android (or with SDL_MAIN_NEEDED) main becomes SDL's entry point, SDL_main

#include <cstdio>
#include <fstream>

#include "app/Host.h"
#include "app/Options.h"
#include "app/ProcessSetup.h"

int main(int argc, char** argv) {
  ts::app::PrepareProcess();
  // Android's back key comes to the game (as SDLK_AC_BACK) instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  const auto parsed = ts::app::ParseOptions(argc, argv);
  switch (parsed.kind) {
    case ts::app::ParseResult::Kind::Help:
      std::printf("%s", parsed.message.c_str());
      return ts::app::kExitOk;
    case ts::app::ParseResult::Kind::Error:
      std::fprintf(stderr, "error: %s\n", parsed.message.c_str());
      // The log file asked for gets the line too, though the run never started.
      if (!parsed.options.log.empty())
        std::ofstream(parsed.options.log) << "error: " << parsed.message << '\n';
      return ts::app::kExitBadOption;
    case ts::app::ParseResult::Kind::Run:
      break;
  }
  return ts::app::RunHost(parsed.options);
}
