#pragma once
// A line (or lines, split at '\n') of text in a UI rectangle, in a TrueType font at fontSize
// canvas units, tinted by `color` and placed by `alignment`. Text is not wrapped or clipped.
#include <array>
#include <string>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace ts {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
  static constexpr std::array<std::pair<TextAnchor, const char*>, 9> items{{
      {TextAnchor::UpperLeft, "UpperLeft"},
      {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},
      {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"},
      {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},
      {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"},
  }};
};

class UIText : public Component {
 public:
  std::string text;
  Asset<Font> font;
  int fontSize = 32;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool raycastTarget = true;

  static void Describe(TypeBuilder<UIText>& t);
};

}  // namespace ts
