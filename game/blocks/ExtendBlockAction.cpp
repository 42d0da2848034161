/*
 * Waits in OnPhysicsStep until enough later blocks have been dropped, then clears the block's own
 * picture and starts the extend task. From there two things run side by side: the task switches
 * segments on and raises the head frame by frame, while each physics step turns the handle.
 * isExcute makes the start happen once, and isEnd, set when the task finishes, stops the handle.
 */
#include "game/blocks/ExtendBlockAction.h"

#include <algorithm>
#include <string>

#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/core/StageData.h"

namespace ts::game {

namespace {
constexpr float kSegmentSeconds = 0.4f;
constexpr float kSegmentRise = 0.4f;  // units of the head's parent space
constexpr float kHundleDegreesPerStep = 2.0f;

// The screw sound lasts as long as `segments` segments take to come out.
const char* ScrewSound(std::int32_t segments) {
  // Each segment takes 0.4 s, so 3 segments pair with the 1.2 sound; a count of 0 gets none.
  switch (segments) {
    case 1:
      return "SCREW_SE_0.4";
    case 2:
      return "SCREW_SE_0.8";
    case 3:
      return "SCREW_SE_1.2";
    case 4:
      return "SCREW_SE_1.6";
    default:
      return nullptr;
  }
}
}  // namespace

void ExtendBlockAction::Describe(TypeBuilder<ExtendBlockAction>& t) {
  t.Field("Count", &ExtendBlockAction::Count)
      .Field("HeadObject", &ExtendBlockAction::HeadObject)
      .Field("Negis", &ExtendBlockAction::Negis)
      .Field("hundle", &ExtendBlockAction::hundle)
      .State("myIndex", &ExtendBlockAction::myIndex)
      .State("isExcute", &ExtendBlockAction::isExcute)
      .State("isEnd", &ExtendBlockAction::isEnd)
      .State("rotateZ", &ExtendBlockAction::rotateZ);
}

void ExtendBlockAction::OnStart() {
  // The wait is measured from this value: with 3 stored here, growth starts at the first physics
  // step that sees DropIndex at 5 or more.
  myIndex = StageData::instance()->DropIndex;
}

void ExtendBlockAction::OnPhysicsStep() {
  if (isEnd) return;
  if (isExcute) {
    RotateHundle();
  } else if (StageData::instance()->DropIndex >= myIndex + 2) {
    Excute();
    isExcute = true;
  }
}

void ExtendBlockAction::RotateHundle() {
  // Advances per physics step, not per drawn frame: 180 steps make a full turn.
  rotateZ += kHundleDegreesPerStep;
  if (GameObject* h = hundle.Get()) h->SetRotation(rotateZ);  // overwrites, never adds
}

void ExtendBlockAction::Excute() {
  if (auto* renderer = Object().GetComponent<SpriteRenderer>())
    renderer->SetSprite(std::shared_ptr<const Sprite>());
  StartTask(extend(Count));
}

Task ExtendBlockAction::extend(std::int32_t count) {
  if (count < 0 || count > 4) co_return;
  // A block authored with fewer segments than Count grows by the segments it has.
  const auto have = static_cast<std::int32_t>(Negis.size());
  if (have < count) {
    Log::Warning("ExtendBlockAction on \"" + Object().Path() + "\": Count " +
                 std::to_string(count) + " but " + std::to_string(have) +
                 " segments in Negis; extending by " + std::to_string(have));
    count = have;
  }
  // Chosen after the count is capped, so the sound matches the segments that really come out.
  if (const char* sound = ScrewSound(count)) AudioManager::instance()->PlaySE(sound, 0);
  for (std::int32_t i = 0; i < count; ++i) {
    if (GameObject* segment = Negis[static_cast<std::size_t>(i)].Get()) segment->SetActive(true);
    // The head is placed directly, body or not: its rigid body only carries it.
    GameObject* head = HeadObject.Get();
    // Read anew for each segment, so the rises add up: a head at 1.0 goes to 1.4, then 1.8.
    const Vec3 start = head ? head->LocalPosition() : Vec3{};
    float elapsed = 0.0f;
    bool last = false;
    while (!last) {
      elapsed += GetEngine().DeltaTime();
      // Clamping makes the head end exactly 0.4 higher at any frame rate: 0.38 plus a 0.05 s frame
      // counts as 0.4, not 0.43.
      if (elapsed > kSegmentSeconds) {
        elapsed = kSegmentSeconds;
        last = true;
      }
      // Looked up again after every wait, since the head may have been destroyed between frames.
      if ((head = HeadObject.Get()))
        head->SetLocalPosition(start + Vec3{0.0f, kSegmentRise * elapsed / kSegmentSeconds, 0.0f});
      co_await NextFrame{};
    }
  }
  isEnd = true;
}

}  // namespace ts::game
