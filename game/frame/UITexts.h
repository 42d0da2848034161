#pragma once
// Numbered UI texts: a format's "{0}" filled in, and one text written into the UI texts of an
// object and of every object below it (an outline or shadow copy under the lettering takes the
// same text).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/UIText.h"

namespace ts::game {

// `format` with every "{0}" replaced by `number`; the rest as written.
inline std::string WithNumber(const std::string& format, int number) {
  const std::string n = std::to_string(number);
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += n;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

inline void SetTexts(GameObject& o, const std::string& text) {
  for (UIText* t : o.GetComponents<UIText>()) t->text = text;
  for (GameObject* c : o.Children()) SetTexts(*c, text);
}

}  // namespace ts::game
