#pragma once
// One engine for a whole fuzz run, with physics and a probe component whose fields cover every
// kind of authored value (scalars, an enumeration, vectors, colours, lists, object and component
// references, template assets), over a content folder of its own in the temporary directory.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/detail/ContentIndexWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/InstallPhysics.h"
#include "engine/physics/PhysicsComponents.h"

namespace ts::fuzz {

enum class Mood { Calm, Wild };

}  // namespace ts::fuzz

template <>
struct ts::EnumNames<ts::fuzz::Mood> {
  static constexpr std::array<std::pair<ts::fuzz::Mood, const char*>, 2> items{
      {{ts::fuzz::Mood::Calm, "Calm"}, {ts::fuzz::Mood::Wild, "Wild"}}};
};

namespace ts::fuzz {

class Probe : public Component {
 public:
  bool flag = false;
  int count = 0;
  std::uint8_t small = 0;
  float amount = 0;
  double precise = 0;
  std::string label;
  Mood mood = Mood::Calm;
  Vec2 point;
  Vec3 place;
  Color tint;
  std::vector<float> numbers;
  std::vector<Vec2> outline;
  Ref<GameObject> target;
  Ref<Probe> peer;
  Asset<ObjectTemplate> spawn;

  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("small", &Probe::small)
        .Field("amount", &Probe::amount)
        .Field("precise", &Probe::precise)
        .Field("label", &Probe::label)
        .Field("mood", &Probe::mood)
        .Field("point", &Probe::point)
        .Field("place", &Probe::place)
        .Field("tint", &Probe::tint)
        .Field("numbers", &Probe::numbers)
        .Field("outline", &Probe::outline)
        .Field("target", &Probe::target)
        .Field("peer", &Probe::peer)
        .Field("spawn", &Probe::spawn);
  }
};

class ContentWorld {
 public:
  ContentWorld() {
    Log::SetStderrEnabled(false);
    root_ =
        std::filesystem::temp_directory_path() / ("ts-fuzz-content-" + std::to_string(::getpid()));
    Write("scenes/Empty.json", R"({"objects": []})");
    Write("templates/Box.json", R"({"name": "Box", "children": [{"name": "Lid"}],
      "components": [{"type": "Probe", "target": "Box/Lid"}, {"type": "BoxCollider", "size": [1, 1]},
                     {"type": "RigidBody"}]})");
    registry_.Add<Probe>("Probe");
    RegisterPhysicsComponents(registry_);
    engine_ = std::make_unique<Engine>(registry_);
    engine_->MakeCurrent();
    // The folder changes as inputs are written into it: indexed afresh at every read.
    assets_ = &engine_->AddModule(std::make_unique<AssetStore>(
        ContentFiles(root_.string(), [root = root_] { return IndexOfFolder(root); })));
    RegisterTemplateLoader(*assets_);
    scenes_ = std::make_unique<SceneFiles>(*engine_, *assets_);
    engine_->SetSceneSource(scenes_.get());
    InstallPhysics(*engine_);
  }

  void Write(const std::string& relative, std::string_view text) const {
    const auto p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  Engine& E() { return *engine_; }
  AssetStore& Assets() { return *assets_; }

  // A few frames of whatever was loaded, a copy of each root (copies write and read references
  // by id), then an empty scene again.
  void Exercise() {
    engine_->RunFrame(1.0f / 60.0f);
    std::vector<GameObject*> roots;
    for (const auto& o : engine_->Objects())
      if (!o->IsDestroyed() && !o->Parent()) roots.push_back(o.get());
    for (GameObject* r : roots) engine_->Instantiate(*r);
    engine_->RunFrame(1.0f / 60.0f);
    Reset();
  }

  void Reset() {
    engine_->LoadScene("Empty", LoadMode::Single);
    engine_->RunFrame(1.0f / 60.0f);
    assets_->ClearCache();
  }

 private:
  std::filesystem::path root_;
  ComponentRegistry registry_;
  std::unique_ptr<Engine> engine_;
  AssetStore* assets_ = nullptr;
  std::unique_ptr<SceneFiles> scenes_;
};

}  // namespace ts::fuzz
