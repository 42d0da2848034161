#pragma once
// Checks of authored collider values, run as the scene files are read: each returns "" for a
// usable value, else the reason, which the loader turns into a content error naming the file,
// the object and the field.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

std::string CheckBoxSize(const Vec2& size);
std::string CheckRadius(const float& radius);
std::string CheckOutline(const std::vector<Vec2>& points);
std::string CheckChain(const std::vector<Vec2>& points);
std::string CheckNotNegative(const float& value);

}  // namespace ts
