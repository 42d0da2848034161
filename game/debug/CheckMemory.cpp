#include "game/debug/CheckMemory.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppServices.h"

namespace ts::game {

void CheckMemory::Describe(TypeBuilder<CheckMemory>& t) {
  t.Field("MemoryText", &CheckMemory::MemoryText).Field("FPSText", &CheckMemory::FPSText);
}

std::string CheckMemory::MemoryLine(std::int64_t usedHeapBytes, int systemMemoryMB) {
  // Kept in 64 bits: a heap past 2 GiB must not read as a negative number.
  constexpr std::int64_t kBytesPerMB = 1048576;
  return std::to_string(usedHeapBytes / kBytesPerMB) + " / " + std::to_string(systemMemoryMB) +
         " MB";
}

std::string CheckMemory::FpsLine(float deltaSeconds) {
  const float perSecond = deltaSeconds > 0.0f ? 1.0f / deltaSeconds : 0.0f;
  // A frame shorter than any the int holds (a denormal duration) reads as the largest rate.
  const float capped = std::fmin(perSecond, 2147483520.0f);
  return std::to_string(static_cast<std::int32_t>(capped)) + "fps";
}

void CheckMemory::OnStart() {
  if (AppServices* app = GetEngine().Module<AppServices>())
    app->SetTargetFrameRate(TARGET_FRAME_RATE);
}

void CheckMemory::OnFrame() {
  Engine& engine = GetEngine();
  if (UIText* memory = MemoryText.Get()) {
    const AppServices* app = engine.Module<AppServices>();
    memory->text = app ? MemoryLine(app->UsedHeapBytes(), app->SystemMemoryMB()) : MemoryLine(0, 0);
  }
  if (UIText* fps = FPSText.Get()) fps->text = FpsLine(engine.DeltaTime());
}

}  // namespace ts::game
