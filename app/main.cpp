#include <cstdio>
#include <fstream>

#include "app/Host.h"
#include "app/Options.h"

int main(int argc, char** argv) {
  const auto parsed = ts::app::ParseOptions(argc, argv);
  switch (parsed.kind) {
    case ts::app::ParseResult::Kind::Help:
      std::printf("%s", parsed.message.c_str());
      return ts::app::kExitOk;
    case ts::app::ParseResult::Kind::Error:
      std::fprintf(stderr, "error: %s\n", parsed.message.c_str());
      // The log file asked for gets the line too, though the run never started.
      if (!parsed.options.log.empty()) std::ofstream(parsed.options.log) << "error: " << parsed.message << '\n';
      return ts::app::kExitBadOption;
    case ts::app::ParseResult::Kind::Run:
      break;
  }
  return ts::app::RunHost(parsed.options);
}
