#pragma once
// The ear of the scene: without an active listener nothing is heard (sources still keep their
// playing state). Its volume (0..1) scales every sound. With several listeners, the first one
// created is the one that hears.
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"

namespace ts {

class AudioListener : public Component {
 public:
  static void Describe(TypeBuilder<AudioListener>& t);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // limited to 0..1
  void OnCreate() override;

 private:
  float volume_ = 1.0f;
};

}  // namespace ts
