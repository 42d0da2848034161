#pragma once
// Picks the object with a given tag under the pointer by a 2D ray cast through the main camera.
#include <string>

namespace ts {
class GameObject;
}

namespace ts::game {

class Raycast2D {
 public:
  explicit Raycast2D(std::string tag) : tagName(std::move(tag)) {}
  GameObject* Excute() const;
  // Only in a frame with a fresh press of the primary mouse button; none otherwise. The class's
  // second way to pick, kept and tested beside Excute; no shipped component calls it.
  GameObject* Excute_rapid_fire() const;

 private:
  GameObject* CastAt(float screenX, float screenY) const;
  std::string tagName;
};

}  // namespace ts::game
