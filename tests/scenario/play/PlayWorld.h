#pragma once
// A stage in play, headless: the shipped common stage scene (camera, play flow, pick-and-drop
// controller, next-block displays, clear checker, stage timer, result controller) with a stage
// scene written by the test on top of it, built from the shipped block and stage templates and
// the generated art of the build tree's content folder. Input (touch mode unless told), physics,
// headless drawing, silent audio, vibration without a device, platform services, adverts and
// analytics are installed as the game installs them. Sounds are short stand-in clips; every
// trace event ("audio.play", "vibrate") is kept with its frame.
//
// World and screen: the common scene's camera shows 100 pixels per world unit on the 720x1280
// reference screen, world (0, 0) at screen (360, 640), y up in the world and down on screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLoading.h"
#include "engine/core/Log.h"
#include "engine/input/InstallInput.h"
#include "engine/physics/Collision.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/InstallPlatform.h"
#include "engine/platform/Vibration.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/tween/Tweens.h"
#include "game/core/AppUtil.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "game/scenes/SceneChange.h"
#include "game/services/MetrixAnalytics.h"
#include "sdk/ads/SimAds.h"
#include "sdk/analytics/Analytics.h"
#include "tests/scenario/GameWorld.h"
#include "tests/support/SoundFiles.h"

namespace ts {
inline void PrintTo(const Vec2& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Platform p, std::ostream* os) {
  *os << PlatformName(p);
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace ts

namespace ts::testing {

// One physics step per frame: every frame of a play test steps the world exactly once.
inline constexpr float kStepFrame = 0.02f;
// Frames of 1/32 s: exact in binary, so counted times land on whole seconds without rounding.
inline constexpr float kExactFrame = 1.0f / 32.0f;

// Reads a state field that a component's Describe lists, as JSON.
inline nlohmann::json StateOf(const Component& c, const std::string& field) {
  const FieldInfo* f = c.Type() ? c.Type()->FindField(field) : nullptr;
  if (!f) return nlohmann::json();
  WriteContext wc;
  return f->write(c, wc);
}

inline std::string SpritePath(const Sprite* s) {
  return s ? s->Path() : std::string("(none)");
}

// Records the frames in which its object's collider began a contact.
class ContactLog : public Component {
 public:
  std::vector<std::uint64_t> begins;
  static void Describe(TypeBuilder<ContactLog>&) {}
  void OnContactBegin(const Collision&) override { begins.push_back(GetEngine().FrameCount()); }
};

// One object of a stage scene: a template instance (`tmpl` set) or a plain object, with any
// further JSON members in `extra` (", \"scale\": [0.5, 0.5]", components, "set", a tag).
struct Placed {
  std::string tmpl;
  std::string name;
  Vec2 at;
  std::string extra;
};

inline std::string PlacedJson(const Placed& p) {
  std::string o = "{";
  if (!p.tmpl.empty()) o += R"("template": "templates/)" + p.tmpl + R"(", )";
  o += R"("name": ")" + p.name + R"(", "position": [)" + nlohmann::json(p.at.x).dump() + ", " +
       nlohmann::json(p.at.y).dump() + "]" + p.extra + "}";
  return o;
}

// A stage scene: its fixed objects, then the block holder with the blocks in drop order.
inline std::string StageSceneJson(const std::vector<Placed>& fixed,
                                  const std::vector<Placed>& blocks) {
  std::string s = R"({"objects": [)";
  for (const Placed& p : fixed) s += PlacedJson(p) + ", ";
  s +=
      R"({"name": "Blocks", "tag": "StageData", "components": [{"type": "BlockListCtrl"}], "children": [)";
  for (std::size_t i = 0; i < blocks.size(); ++i) s += (i ? ", " : "") + PlacedJson(blocks[i]);
  return s + "]}]}";
}

// The usual stage furniture: the wide platform (top at y -2.7) and the fail region below it.
inline Placed WidePlatform() {
  return {"Stage/PlatformWide", "Platform", {0.0f, -3.0f}, ""};
}
inline Placed FailRegion() {
  return {"Stage/Water", "Water", {0.0f, -5.7f}, ""};
}
inline Placed BlockOf(const std::string& kind, const std::string& name,
                      const std::string& extra = "") {
  return {"Blocks/" + kind, name, {0.0f, 4.5f}, extra};
}

struct PlayOptions {
  Platform platform = Platform::Android;
  // Removes the common scene's clear checker before the first frame, so the phase stays PLAY
  // after the last drop.
  bool withoutClearChecker = false;
  // Tests place the finger where they aim; the lift above a phone's fingertip has its own tests.
  bool aimAboveFinger = false;
};

class PlayWorld {
 public:
  explicit PlayWorld(const std::vector<Placed>& fixed, const std::vector<Placed>& blocks,
                     const PlayOptions& options = {}) {
    Log::SetStderrEnabled(false);
    LinkShippedContent();
    WriteStandInSounds();
    w.Write("scenes/TestStage.json", StageSceneJson(fixed, blocks));

    Engine& e = w.E();
    e.GetTrace().SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    InputSettings in;
    in.platform = options.platform;
    input = &InstallInput(e, in);
    InstallPlatform(e, PlatformSettings{data.Path().string()});
    if (!options.aimAboveFinger)
      e.Module<AppServices>()->Settings().SetFloat(game::AppUtil::AIM_ABOVE_FINGER_KEY, 0.0f);
    RegisterClipLoader(*w.assets);
    InstallRender(e, RenderSettings{});
    InstallPhysics(e);
    InstallTweens(e);
    InstallAudio(e, std::make_unique<SilentAudioBackend>(kDefaultAudioChannels));
    InstallVibration(e, VibrationSettings{.device = false});
    InstallTweens(e);
    e.AddModule(std::make_unique<SimAds>(e));
    e.AddModule(std::make_unique<Analytics>(e, data.Path().string()));

    e.LoadScene("StageCommon", LoadMode::Single);
    game::ShareData::instance()->OpenStageNum = 1;
    e.LoadScene("TestStage", LoadMode::Additive);
    if (options.withoutClearChecker) e.Destroy(*e.FindObject("ClearChecker"));
  }
  ~PlayWorld() {
    w.E().Shutdown();
    w.E().GetTrace().SetListener({});
    Log::SetStderrEnabled(true);
  }
  PlayWorld(const PlayWorld&) = delete;
  PlayWorld& operator=(const PlayWorld&) = delete;

  Engine& E() { return w.E(); }
  game::StageData& Data() { return *game::StageData::instance(); }
  game::PlayFlow::STATE Phase() { return Data().state; }

  // ---- Time ----
  void Frame(float dt = kStepFrame) { w.E().RunFrame(dt); }
  void Frames(int n, float dt = kStepFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  std::uint64_t FrameNo() { return w.E().FrameCount(); }
  // Runs frames until the play phase is published (the controller is set up by then).
  void StartPlay(float dt = kStepFrame) {
    for (int i = 0; i < 20 && Phase() != game::PlayFlow::STATE::PLAY; ++i) Frame(dt);
    ASSERT_EQ(Phase(), game::PlayFlow::STATE::PLAY);
  }

  // ---- Places ----
  Camera& Cam() { return *Camera::Main(w.E()); }
  Vec2 ScreenOf(Vec2 world) { return Cam().WorldToScreenPoint({world, 0.0f}).XY(); }
  // The world point the controller uses for a pointer over `world`: 10 units in front of the
  // camera under the screen point.
  Vec3 DropPointOf(Vec2 world) {
    const Vec2 s = ScreenOf(world);
    return Cam().ScreenToWorldPoint({s.x, s.y, 10.0f});
  }

  // ---- The finger (finger 0); each call runs one frame ----
  void Down(Vec2 world, float dt = kStepFrame) { Finger(InputEventKind::TouchDown, world, dt); }
  void MoveTo(Vec2 world, float dt = kStepFrame) { Finger(InputEventKind::TouchMove, world, dt); }
  void Up(Vec2 world, float dt = kStepFrame) { Finger(InputEventKind::TouchUp, world, dt); }
  void Cancel(Vec2 world, float dt = kStepFrame) { Finger(InputEventKind::TouchCancel, world, dt); }
  // Moves the finger from `from` to `to` in `steps` frames.
  void DragTo(Vec2 from, Vec2 to, int steps = 5) {
    for (int i = 1; i <= steps; ++i) {
      const float f = static_cast<float>(i) / static_cast<float>(steps);
      MoveTo(from + (to - from) * f);
    }
  }
  // A whole placement: touch at `at`, a little wiggle there, release there.
  void DropAt(Vec2 at) {
    Down(at);
    MoveTo(at + Vec2{0.01f, 0.0f});
    MoveTo(at);
    Up(at);
  }

  // ---- Looking ----
  GameObject& ControllerObject() { return *w.E().FindObject("Predicate_and_Drop"); }
  // The live children of the controller's object (the preview trees).
  std::vector<GameObject*> PreviewTrees() {
    std::vector<GameObject*> out;
    for (GameObject* c : ControllerObject().Children())
      if (!c->IsDestroyed()) out.push_back(c);
    return out;
  }
  // The current preview's sprite holder, or null.
  GameObject* Preview() {
    auto trees = PreviewTrees();
    return trees.empty() ? nullptr : trees.back();
  }
  GameObject* Probe() {
    GameObject* p = Preview();
    return p && !p->Children().empty() ? p->Children().front() : nullptr;
  }
  Color PreviewColor() { return Preview()->GetComponent<SpriteRenderer>()->color; }
  bool PreviewShown() { return Preview() && Preview()->ActiveInHierarchy(); }

  GameObject& Block(int i) { return *(*Data().blockList)[static_cast<std::size_t>(i)].Get(); }
  RigidBody& BodyOf(GameObject& o) { return *o.GetComponent<RigidBody>(); }
  const Sprite* SpriteOf(GameObject& o) { return o.GetComponent<SpriteRenderer>()->GetSprite(); }
  GameObject& Named(const std::string& name) { return *w.E().FindObject(name); }

  // The frames in which `clip` started playing, in order.
  std::vector<std::uint64_t> PlayedFrames(const std::string& clip) const {
    std::vector<std::uint64_t> out;
    for (const auto& line : trace)
      if (line.value("event", "") == "audio.play" && line.value("clip", "") == clip)
        out.push_back(line["frame"].get<std::uint64_t>());
    return out;
  }

  // The vibrations asked for so far ("vibrate" in the trace).
  int Vibrations() const {
    int n = 0;
    for (const auto& line : trace) n += line.value("event", "") == "vibrate" ? 1 : 0;
    return n;
  }

  TempDir data;  // settings, analytics
  GameWorld w{[](ComponentRegistry& r) {
    RegisterRenderComponents(r);
    RegisterAudioComponents(r);
    RegisterPhysicsComponents(r);
    r.Add<ContactLog>("ContactLog");
  }};
  InputState* input = nullptr;
  std::vector<nlohmann::json> trace;
  LogCapture log;

 private:
  void Finger(InputEventKind kind, Vec2 world, float dt) {
    input->Push(InputEvent::Touch(kind, kPointerFingerId, ScreenOf(world)));
    Frame(dt);
  }

  // The shipped templates, art and fonts of the build tree, and its common stage scene.
  void LinkShippedContent() {
    namespace fs = std::filesystem;
    const fs::path shipped = TS_CONTENT_DIR;
    if (!fs::exists(shipped / "png/Blocks/square_calm.pix"))
      throw std::runtime_error("the build tree's content folder " + shipped.string() +
                               " has no generated art; build the target ts_content");
    for (const char* dir : {"templates", "png", "fonts"})
      fs::create_directory_symlink(shipped / dir, w.content.Path() / dir);
    fs::create_directories(w.content.Path() / "scenes");
    fs::copy_file(shipped / "scenes/StageCommon.json",
                  w.content.Path() / "scenes/StageCommon.json");
  }

  void WriteStandInSounds() {
    for (const char* se :
         {"TAP_ITEM_DOWN_SE", "BALLOON_SE", "COUNT_DOWN_SE", "SELECT_TAP_BUTTOM_SE",
          "BACK_BUTTOM_SE", "EXPLOSION1_SE", "count_SE", "LAND_SE", "SPLASH_SE", "LOCKED_SE"})
      w.Write(std::string("Audio/SE/") + se + ".wav", WavOfSeconds(0.125));
    // The screw sounds at their real lengths: 0.4 s per segment of an extending block.
    for (int n = 1; n <= 4; ++n)
      w.Write("Audio/SE/SCREW_SE_" + std::to_string(n * 4 / 10) + "." + std::to_string(n * 4 % 10) +
                  ".wav",
              WavOfSeconds(0.4 * n));
    for (const char* jingle : {"JG_CLEAR", "JG_FAIL"})
      w.Write(std::string("Audio/SE/") + jingle + ".wav", WavOfSeconds(1.0));
    for (const char* bgm : {"title", "STAGE_PT1"})
      w.Write(std::string("Audio/BGM/") + bgm + ".wav", WavOfSeconds(4.0));
  }
};

}  // namespace ts::testing
