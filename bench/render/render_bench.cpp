// Drawing one frame with the software renderer at 720x1280: 500 world sprites (half of them
// turned, all scaled and sorted) and 50 UI images (plain and filled). The sprites are tinted in
// one run and left white in the other: SDL blends untinted pictures on a faster path. In a third
// run the turned sprites keep turning, so that none of them is drawn from a kept turned copy.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Registry.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RectTransform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"

namespace {

using namespace ts;

std::shared_ptr<const Sprite> MakeSprite(const std::string& name, int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 230, 230, 230, 255));
  return std::make_shared<const Sprite>(name, std::move(s));
}

void BM_DrawFrame500Sprites50Images(benchmark::State& state, bool tinted, bool turning) {
  ComponentRegistry registry;
  RegisterRenderComponents(registry);
  Engine engine(registry);
  engine.MakeCurrent();
  engine.AddModule(
      std::make_unique<AssetStore>(ContentFiles(std::filesystem::temp_directory_path().string())));
  RenderSystem& render = InstallRender(engine, RenderSettings{false, 720, 1280, ""});

  const auto block = MakeSprite("bench/block", 64, 64);
  const auto panel = MakeSprite("bench/panel", 120, 60);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-3.6f, 3.6f), y(-6.4f, 6.4f), turn(0.0f, 360.0f),
      size(0.5f, 1.5f);

  GameObject& cam = engine.CreateObject("Cam");
  cam.SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  for (int i = 0; i < 500; ++i) {
    GameObject& o = engine.CreateObject("Sprite" + std::to_string(i));
    o.SetLocalPosition({x(random), y(random), 0});
    o.SetLocalRotation(i % 2 ? turn(random) : 0.0f);  // half of them turned
    const float s = size(random);
    o.SetLocalScale({s, s, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(block);
    if (tinted)
      r.color = {1.0f, 0.5f + 0.5f * static_cast<float>(i % 3) / 2.0f, 0.8f, i % 5 ? 1.0f : 0.6f};
    r.sortingOrder = i % 4;
  }
  GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (int i = 0; i < 50; ++i) {
    GameObject& o = engine.CreateObject("Image" + std::to_string(i), &canvas);
    o.SetLocalPosition({static_cast<float>(i % 5) * 130.0f - 260.0f,
                        static_cast<float>(i / 5) * 110.0f - 500.0f, 0});
    o.AddComponent<RectTransform>().sizeDelta = {120, 60};
    auto& image = o.AddComponent<UIImage>();
    image.SetSprite(panel);
    image.fillMethod = static_cast<ImageFillMethod>(i % 4);
    image.SetFillAmount(0.65f);
  }

  std::vector<GameObject*> turned;
  for (int i = 1; i < 500; i += 2)
    turned.push_back(engine.FindObject("Sprite" + std::to_string(i)));
  render.DrawOffscreen();  // the textures, then the turned copies of the sprites at rest
  render.DrawOffscreen();
  for (auto _ : state) {
    if (turning) {
      state.PauseTiming();
      for (GameObject* o : turned) o->SetLocalRotation(o->LocalRotation() + 1.0f);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(render.DrawOffscreen().pixels);
  }
  state.SetItemsProcessed(state.iterations() * 550);
  engine.Shutdown();
}
BENCHMARK_CAPTURE(BM_DrawFrame500Sprites50Images, TintedSprites, true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawFrame500Sprites50Images, WhiteSprites, false, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawFrame500Sprites50Images, TurningSprites, true, true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
