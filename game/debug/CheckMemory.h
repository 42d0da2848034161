#pragma once
// The overlay's readout: memory in use against the device's memory, and the frame rate of the
// last frame, refreshed every frame while it is shown. When first shown it sets the application's
// target frame rate to 60, a setting that stays after the readout is gone.
#include <cstdint>
#include <string>

#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/UIText.h"

namespace ts::game {

class CheckMemory : public Component {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  Ref<UIText> MemoryText;  // authored
  Ref<UIText> FPSText;     // authored

  // "<heap MB> / <system MB> MB", the heap in whole megabytes, truncated.
  static std::string MemoryLine(std::int64_t usedHeapBytes, int systemMemoryMB);
  // "<frames a second>fps" from one frame's duration, truncated; "0fps" for a frame of no time.
  static std::string FpsLine(float deltaSeconds);

  void OnStart() override;
  void OnFrame() override;

  static void Describe(TypeBuilder<CheckMemory>& t);
};

}  // namespace ts::game
