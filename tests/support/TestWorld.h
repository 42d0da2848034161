#pragma once
// A small engine for tests: a registry, an engine, an asset store over a temporary content
// folder and scene files read from it. Tests write the scene and template files they need.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Registry.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/detail/ContentIndexWriter.h"
#include "engine/core/Engine.h"

namespace ts::testing {

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("ts-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    const auto p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

class TestWorld {
 public:
  // `registerTypes` adds the component classes the test needs; `contentRoot` (a folder with its
  // index, the build's content say) defaults to a fresh temporary folder, indexed afresh at
  // every use since tests write into it as they go.
  explicit TestWorld(const std::function<void(ComponentRegistry&)>& registerTypes = {},
                     std::string contentRoot = {}) {
    if (registerTypes) registerTypes(registry);
    engine = std::make_unique<Engine>(registry);
    engine->MakeCurrent();
    assets = &engine->AddModule(std::make_unique<AssetStore>(
        contentRoot.empty() ? ContentFiles(content.Path().string(),
                                           [root = content.Path()] { return IndexOfFolder(root); })
                            : ContentFiles(contentRoot)));
    RegisterTemplateLoader(*assets);
    scenes = std::make_unique<SceneFiles>(*engine, *assets);
    engine->SetSceneSource(scenes.get());
  }
  ~TestWorld() {
    engine->Shutdown();
    scenes.reset();
    engine.reset();
  }

  void Write(const std::string& relative, const std::string& text) const {
    content.Write(relative, text);
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine->RunFrame(dt);
  }
  Engine& E() { return *engine; }

  ComponentRegistry registry;
  TempDir content;
  std::unique_ptr<Engine> engine;
  AssetStore* assets = nullptr;
  std::unique_ptr<SceneFiles> scenes;
};

}  // namespace ts::testing
