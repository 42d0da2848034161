#pragma once
// The build's identity, set as CMake settings (TS_COMPANY_NAME, TS_PRODUCT_NAME): the per-user
// data folder and the save file are named after it.
#include <string>

namespace ts {

struct AppIdentity {
  std::string company;
  std::string product;
};

const AppIdentity& BuildIdentity();

}  // namespace ts
