/*
 * Turns the two names compiled in by the build into one shared AppIdentity, constructed on the
 * first call.
 */
#include "engine/platform/AppIdentity.h"

#ifndef TS_COMPANY_NAME
#error "TS_COMPANY_NAME must be defined by the build"
#endif
#ifndef TS_PRODUCT_NAME
#error "TS_PRODUCT_NAME must be defined by the build"
#endif

namespace ts {

const AppIdentity& BuildIdentity() {
  static const AppIdentity identity{TS_COMPANY_NAME, TS_PRODUCT_NAME};
  return identity;
}

}  // namespace ts
