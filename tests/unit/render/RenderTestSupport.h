#pragma once
// A headless drawing world for tests: the test engine with the drawing components and loaders,
// the drawing module on the software renderer, a pointer the test sets by hand, tiny PNG
// pictures written into the content folder, and pixel reading.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlHandles.h"
#include "tests/support/TestWorld.h"

namespace ts::testing {

// A pointer for one frame at a time: the test fills it in before RunFrame.
class FakeInput : public Input {
 public:
  std::vector<Touch> touches;
  bool mouseDown = false;
  bool mouseHeld = false;
  bool mouseUp = false;
  Vec2 mouse;

  void Clear() {
    touches.clear();
    mouseDown = mouseHeld = mouseUp = false;
  }
  void TouchBegan(Vec2 at) {
    Clear();
    touches.push_back({0, TouchPhase::Began, at, {}});
  }
  void MousePressed(Vec2 at) {
    Clear();
    mouseDown = mouseHeld = true;
    mouse = at;
  }
  // The finger (or the held mouse button) that went down stays down, at `at`.
  void TouchHeld(Vec2 at, bool byMouse = false) {
    Clear();
    if (byMouse) {
      mouseHeld = true;
      mouse = at;
    } else {
      touches.push_back({0, TouchPhase::Moved, at, {}});
    }
  }
  void TouchEnded(Vec2 at, bool byMouse = false) {
    Clear();
    if (byMouse) {
      mouseUp = true;
      mouse = at;
    } else {
      touches.push_back({0, TouchPhase::Ended, at, {}});
    }
  }
  void TouchCanceled(Vec2 at) {
    Clear();
    touches.push_back({0, TouchPhase::Canceled, at, {}});
  }

  int TouchCount() const override { return static_cast<int>(touches.size()); }
  Touch GetTouch(int index) const override { return touches.at(static_cast<std::size_t>(index)); }
  bool GetMouseButtonDown(int button) const override { return button == 0 && mouseDown; }
  bool GetMouseButton(int button) const override { return button == 0 && mouseHeld; }
  bool GetMouseButtonUp(int button) const override { return button == 0 && mouseUp; }
  Vec2 MousePosition() const override { return mouse; }
  bool GetKeyUp(Key) const override { return false; }
};

// Writes a PNG of w x h pixels, coloured by `paint(x, y)` (y from the top), at `file`.
inline void WritePicture(const std::filesystem::path& file, int w, int h,
                         const std::function<SDL_Color(int x, int y)>& paint) {
  std::filesystem::create_directories(file.parent_path());
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const SDL_Color c = paint(x, y);
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  if (IMG_SavePNG(s.get(), file.string().c_str()) != 0) throw std::runtime_error(IMG_GetError());
}

inline void WriteSolidPicture(const std::filesystem::path& file, int w, int h,
                              SDL_Color c = {255, 255, 255, 255}) {
  WritePicture(file, w, h, [c](int, int) { return c; });
}

// A pixel of a 32-bit surface, whatever its channel order.
inline SDL_Color PixelAt(const SDL_Surface& s, int x, int y) {
  Uint32 value = 0;
  SDL_memcpy(&value, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
  SDL_Color c;
  SDL_GetRGBA(value, s.format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

inline const char* kTestFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Copies the system's DejaVu font into the content folder as fonts/DejaVuSans-Bold.ttf.
inline void CopyTestFont(const std::filesystem::path& contentRoot) {
  std::filesystem::create_directories(contentRoot / "fonts");
  std::filesystem::copy_file(kTestFontFile, contentRoot / "fonts" / "DejaVuSans-Bold.ttf",
                             std::filesystem::copy_options::overwrite_existing);
}

class RenderWorld {
 public:
  explicit RenderWorld(int width = 720, int height = 1280,
                       const std::function<void(ComponentRegistry&)>& extraTypes = {})
      : world([&extraTypes](ComponentRegistry& r) {
          RegisterRenderComponents(r);
          if (extraTypes) extraTypes(r);
        }) {
    render = &InstallRender(world.E(), RenderSettings{false, width, height, ""});
    render->SetInput(&input);
  }

  Engine& E() { return world.E(); }
  const std::filesystem::path& Content() const { return world.content.Path(); }
  void Write(const std::string& relative, const std::string& text) const {
    world.Write(relative, text);
  }
  void Load(const std::string& scene) { world.E().LoadScene(scene, LoadMode::Single); }
  // Writes a scene file with these objects and loads it alone.
  void LoadObjects(const std::string& objectsJson) {
    Write("scenes/Test.json", "{\"objects\": " + objectsJson + "}");
    Load("Test");
  }
  const SDL_Surface& Draw() { return render->DrawOffscreen(); }

  TestWorld world;
  RenderSystem* render = nullptr;
  FakeInput input;
};

}  // namespace ts::testing
