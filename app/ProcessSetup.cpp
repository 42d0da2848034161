#include "app/ProcessSetup.h"

#include <cstdlib>

namespace ts::app {

void PrepareProcess() {
#if defined(__linux__) && !defined(__ANDROID__)
  setenv("XCOMPOSEFILE", "/dev/null", 0);  // 0: a value already set wins
#endif
}

}  // namespace ts::app
