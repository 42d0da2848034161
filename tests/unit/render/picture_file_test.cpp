// The game's own picture file: what the generator writes reads back pixel for pixel, every broken
// field is refused by name, and the sprite loader takes it (scaled up where stored at half size).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/render/detail/PictureCodec.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts::testing {
namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels Paint(int w, int h, const std::function<std::uint32_t(int x, int y)>& paint) {
  Pixels px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(paint(x, y));
  return px;
}

struct RoundTrip {
  const char* what;
  int w, h;
  std::function<std::uint32_t(int, int)> paint;
  bool opaque, flat;
};

class PictureRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PictureRoundTrip, DecodesToTheWrittenPixelsAndFindsTheLook) {
  const RoundTrip& c = GetParam();
  const Pixels px = Paint(c.w, c.h, c.paint);
  const std::string file = EncodePictureFile(px.data(), c.w, c.h);
  PictureData out;
  std::string error;
  ASSERT_TRUE(DecodePictureFile(file, out, error)) << error;
  EXPECT_EQ(out.header.width, c.w);
  EXPECT_EQ(out.header.height, c.h);
  EXPECT_EQ(out.header.scale, 1);
  EXPECT_EQ(out.pixels, px);
  EXPECT_EQ(out.look.opaque, c.opaque);
  EXPECT_EQ(out.look.flat, c.flat);
  // Decoded in steps, of one pixel and up, it comes out the same.
  for (const std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{100}}) {
    SCOPED_TRACE(step);
    Pixels stepped(px.size());
    PictureDecoding decoding(file, out.header, stepped.data());
    int steps = 0;
    while (!decoding.Finished() && steps < 1000000) {
      ASSERT_TRUE(decoding.Step(step, error)) << error;
      ++steps;
    }
    EXPECT_EQ(stepped, px);
    EXPECT_EQ(decoding.Look().opaque, c.opaque);
    EXPECT_EQ(decoding.Look().flat, c.flat);
  }
}

std::uint32_t Noise(int x, int y) {
  std::uint32_t v = static_cast<std::uint32_t>(x * 7919 + y * 104729) * 2654435761u;
  return v ^ v >> 13;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureRoundTrip,
    ::testing::Values(
        // A repeat longer than one operation holds, and one that starts the picture with the
        // decoder's starting colour.
        RoundTrip{"flat", 300, 2, [](int, int) { return 0xFF336699u; }, true, true},
        RoundTrip{"opaque_black", 130, 1, [](int, int) { return 0xFF000000u; }, true, true},
        RoundTrip{"clear", 5, 5, [](int, int) { return 0u; }, false, true},
        // Rows of one colour, each a small step from the last (a sky).
        RoundTrip{"vertical_gradient", 64, 200,
                  [](int, int y) { return 0xFF000000u | std::uint32_t(y) << 16 | (255u - y); },
                  true, false},
        // Steps that wrap past 255 and 0 in each channel.
        RoundTrip{"wrapping_steps", 256, 3,
                  [](int x, int y) {
                    const std::uint32_t v = std::uint32_t(x * (y + 1) * 37) & 0xFF;
                    return 0xFF000000u | v << 16 | (255 - v) << 8 | (v ^ 0x80);
                  },
                  true, false},
        // Colours that come back (the recent-colour table) and changing alpha.
        RoundTrip{"recurring", 40, 40,
                  [](int x, int y) {
                    const std::uint32_t k = std::uint32_t(x * 3 + y) % 5;
                    return (0x40u + k * 0x30u) << 24 | k * 0x203040u;
                  },
                  false, false},
        RoundTrip{"noise", 97, 31, Noise, false, false}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.what); });

// A valid 4x2 file: a colour, then seven repeats.
std::string ValidFile() {
  std::string f = "TSPX";
  f += std::string("\x01\x01\x00\x00", 4);
  f += std::string("\x04\x00\x00\x00\x02\x00\x00\x00", 8);
  f += std::string("\xFF\x80\x10\x20\x30", 5);
  f += static_cast<char>(0xC0 | 6);
  return f;
}

struct Broken {
  const char* what;
  std::function<void(std::string&)> damage;
  const char* field;  // the start of the error
};

class BrokenPictureFiles : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenPictureFiles, AreRefusedNamingTheField) {
  const Broken& c = GetParam();
  std::string file = ValidFile();
  PictureData out;
  std::string error;
  ASSERT_TRUE(DecodePictureFile(file, out, error)) << error;
  c.damage(file);
  EXPECT_FALSE(DecodePictureFile(file, out, error));
  EXPECT_EQ(error.rfind(c.field, 0), 0u) << error;
  EXPECT_TRUE(out.pixels.empty());
  // A decode in steps refuses the pixels just as well, at the step that meets the fault.
  PictureHeader header;
  std::string stepError;
  if (!ReadPictureHeader(file, header, stepError)) return;
  Pixels dst(static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height));
  PictureDecoding decoding(file, header, dst.data());
  bool ok = true;
  while (ok && !decoding.Finished()) ok = decoding.Step(1, stepError);
  EXPECT_FALSE(ok);
  EXPECT_EQ(stepError, error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPictureFiles,
    ::testing::Values(
        Broken{"short_header", [](std::string& f) { f.resize(15); }, "file too short"},
        Broken{"magic", [](std::string& f) { f[0] = 'P'; }, "magic"},
        Broken{"version", [](std::string& f) { f[4] = 2; }, "version"},
        Broken{"scale", [](std::string& f) { f[5] = 3; }, "scale"},
        Broken{"zero_scale", [](std::string& f) { f[5] = 0; }, "scale"},
        Broken{"reserved", [](std::string& f) { f[7] = 1; }, "reserved"},
        Broken{"zero_width", [](std::string& f) { f[8] = 0; }, "width"},
        Broken{"huge_width", [](std::string& f) { f[11] = 0x7F; }, "width"},
        Broken{"zero_height", [](std::string& f) { f[12] = 0; }, "height"},
        // Within the side limit, but gigabytes once drawn: refused by the header alone.
        Broken{"beyond_the_pixel_budget",
               [](std::string& f) {
                 f[5] = 2;
                 f[8] = f[12] = 0;
                 f[9] = f[13] = 0x20;  // 8192 x 8192
               },
               "size"},
        Broken{"beyond_the_pixel_budget_at_scale_one",
               [](std::string& f) {
                 f[8] = 0x01;
                 f[9] = f[13] = 0x10;  // 4097 x 4096
                 f[12] = 0;
               },
               "size"},
        // Far more pixels than the bytes could ever make: refused before allocating them.
        Broken{"body_too_small",
               [](std::string& f) {
                 f[9] = 0x08;  // 2052 x 2050: within the pixel budget
                 f[13] = 0x08;
               },
               "pixels"},
        Broken{"cut_in_a_colour", [](std::string& f) { f.resize(19); }, "pixels"},
        Broken{"cut_in_a_difference",
               [](std::string& f) {
                 f.back() = static_cast<char>(0xC0 | 5);
                 f.push_back(static_cast<char>(0x80));
               },
               "pixels"},
        Broken{"too_few_pixels", [](std::string& f) { f.back() = static_cast<char>(0xC0 | 5); },
               "pixels"},
        Broken{"repeat_past_the_end",
               [](std::string& f) { f.back() = static_cast<char>(0xC0 | 7); }, "pixels"},
        Broken{"bytes_after_the_end", [](std::string& f) { f.push_back(0); }, "pixels"}),
    [](const ::testing::TestParamInfo<Broken>& info) { return std::string(info.param.what); });

TEST(PictureUpscale, KeepsSampleCentresAndClampsTheEdges) {
  // One row black then white: doubled, the ramp passes through a quarter and three quarters.
  const Pixels in = {0xFF000000u, 0xFFFFFFFFu};
  Pixels out(8);
  UpscaleTwice(in.data(), 2, 1, out.data());
  const Pixels row = {0xFF000000u, 0xFF404040u, 0xFFBFBFBFu, 0xFFFFFFFFu};
  EXPECT_EQ(Pixels(out.begin(), out.begin() + 4), row);
  EXPECT_EQ(Pixels(out.begin() + 4, out.end()), row);
  // A flat picture stays exactly flat, alpha included.
  const Pixels flat(6, 0x80FF2010u);
  Pixels big(24);
  UpscaleTwice(flat.data(), 3, 2, big.data());
  EXPECT_EQ(big, Pixels(24, 0x80FF2010u));
}

class PictureLoading : public ::testing::Test {
 protected:
  PictureLoading() : world(RegisterRenderComponents) { RegisterSpriteLoader(*world.assets); }
  void WritePix(const std::string& relative, const Pixels& px, int w, int h, int scale = 1) {
    world.Write(relative, EncodePictureFile(px.data(), w, h, scale));
  }
  TestWorld world;
};

TEST_F(PictureLoading, SpriteComesFromItsPictureFileBeforeAnyPng) {
  WriteSolidPicture(world.content.Path() / "png/Box.png", 10, 10, {255, 0, 0, 255});
  WritePix("png/Box.pix", Pixels(6, 0xFF0A141Eu), 3, 2);
  auto sprite = world.assets->Load<Sprite>("png/Box");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->PixelWidth(), 3);
  EXPECT_EQ(sprite->PixelHeight(), 2);
  EXPECT_EQ(sprite->Surface().format->format, Sprite::kPixelFormat);
  const SDL_Color c = PixelAt(sprite->Surface(), 2, 1);
  EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{10, 20, 30, 255}));
  EXPECT_TRUE(sprite->Look().opaque);
  EXPECT_TRUE(sprite->Look().flat);
  EXPECT_EQ(sprite->Look().flatColor.b, 30);
}

TEST_F(PictureLoading, HalfSizePictureIsScaledUpAndKeepsItsSidecar) {
  WritePix("png/Mask.pix", {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu}, 2, 2, 2);
  world.Write("png/Mask.sprite.json", R"({"ppu": 50, "pivot": [0, 1]})");
  auto sprite = world.assets->Load<Sprite>("png/Mask");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->PixelWidth(), 4);
  EXPECT_EQ(sprite->PixelHeight(), 4);
  EXPECT_EQ(sprite->WorldSize(), (Vec2{0.08f, 0.08f}));
  EXPECT_EQ(PixelAt(sprite->Surface(), 1, 3).r, 64);
  EXPECT_FALSE(sprite->Look().flat);
}

TEST_F(PictureLoading, BrightnessComesFromTheFileWithoutMakingThePixels) {
  // A grey ramp stored at half size (the fade mask's form), and a coloured picture at full size:
  // the brightness read from the file is that of the pixels as drawn, level for level.
  Pixels grey;
  for (int i = 0; i < 12; ++i)
    grey.push_back(0xFF000000u | 0x010101u * static_cast<Uint32>(i * 23));
  WritePix("png/Ramp.pix", grey, 4, 3, 2);
  WritePix("png/Tint.pix", {0xFFFF0000u, 0x8000FF00u, 0xFF0000FFu, 0x00000000u}, 2, 2);
  for (const char* path : {"png/Ramp", "png/Tint"}) {
    SCOPED_TRACE(path);
    world.assets->ClearCache();
    auto sprite = world.assets->Load<Sprite>(path);
    ASSERT_NE(sprite, nullptr);
    const std::vector<Uint8>& levels = *sprite->Brightness();
    EXPECT_FALSE(sprite->HasPixels());
    const SDL_Surface& drawn = sprite->Surface();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(drawn.w * drawn.h));
    for (int y = 0; y < drawn.h; ++y)
      for (int x = 0; x < drawn.w; ++x) {
        const SDL_Color c = PixelAt(drawn, x, y);
        const Uint32 argb = Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
        EXPECT_EQ(levels[static_cast<std::size_t>(y * drawn.w + x)], BrightnessOfPixel(argb))
            << "at " << x << ", " << y;
      }
  }
}

TEST_F(PictureLoading, PicturesHeldAtOncePastTheSceneBudgetAreAContentError) {
  // Four pictures of the one-picture budget fill the budget of a scene; a fifth passes it.
  const int w = 2048, h = 4096;
  static_assert(std::int64_t{w} * h == kPicturePixelBudget);
  static_assert(4 * kPicturePixelBudget == kScenePixelBudget);
  const std::string big = EncodePictureFile(Pixels(std::size_t{w} * h, 0xFF336699u).data(), w, h);
  for (int i = 0; i < 5; ++i) world.Write("png/Big" + std::to_string(i) + ".pix", big);
  std::vector<std::shared_ptr<const Sprite>> held;
  for (int i = 0; i < 4; ++i)
    held.push_back(world.assets->Load<Sprite>("png/Big" + std::to_string(i)));
  try {
    world.assets->Load<Sprite>("png/Big4");
    ADD_FAILURE() << "a fifth picture was taken";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "png/Big4.pix");
    EXPECT_NE(std::string(e.what()).find("budget"), std::string::npos) << e.what();
  }
  held.pop_back();
  world.assets->ClearCache();
  EXPECT_NE(world.assets->Load<Sprite>("png/Big4"), nullptr) << "room again once one is gone";
}

TEST_F(PictureLoading, BrokenPictureFileIsAContentErrorNamingFileAndField) {
  // A broken header, and pixels that overrun the picture: both refused by the load itself, though
  // the pixels are made only later.
  const std::string good = EncodePictureFile(Pixels(4, 0xFFFFFFFFu).data(), 2, 2);
  std::string badScale = good, badPixels = good;
  badScale[5] = 9;
  badPixels.push_back(static_cast<char>(0xC0));
  // Loaded good first: a file checked once and then changed (to the same length) is checked again.
  world.Write("png/Bad.pix", good);
  ASSERT_NE(world.assets->Load<Sprite>("png/Bad"), nullptr);
  for (const auto& [file, field] : {std::pair{badScale, "scale"}, {badPixels, "pixels"}}) {
    world.assets->ClearCache();
    world.Write("png/Bad.pix", file);
    try {
      world.assets->Load<Sprite>("png/Bad");
      ADD_FAILURE() << "a broken picture was accepted (" << field << ")";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "png/Bad.pix");
      EXPECT_EQ(e.Field(), field);
    }
  }
}

TEST_F(PictureLoading, PixelsAreMadeInLaterFramesOrWhenFirstNeeded) {
  WritePix("png/A.pix", Pixels(4, 0xFF102030u), 2, 2);
  WritePix("png/B.pix", Pixels(4, 0xFF405060u), 2, 2);
  WritePix("png/C.pix", Pixels(4, 0xFF708090u), 2, 2);
  auto a = world.assets->Load<Sprite>("png/A");
  auto b = world.assets->Load<Sprite>("png/B");
  world.assets->Load<Sprite>("png/C");
  world.assets->ClearCache();  // C is gone before its turn: nothing is made for it
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(a->HasPixels());
  EXPECT_EQ(world.assets->DeferredCount(), 3u);
  // The size and the look are known before the pixels.
  EXPECT_EQ(a->PixelSize(), (Vec2{2.0f, 2.0f}));
  EXPECT_TRUE(a->Look().flat);
  EXPECT_EQ(PixelAt(b->Surface(), 1, 1).g, 0x50);
  EXPECT_TRUE(b->HasPixels());
  world.assets->RunDeferred(std::chrono::nanoseconds(0));
  EXPECT_TRUE(a->HasPixels());
  EXPECT_EQ(PixelAt(a->Surface(), 0, 0).b, 0x30);
  EXPECT_EQ(world.assets->DeferredCount(), 0u);
}

TEST_F(PictureLoading, ALargePictureIsMadeAheadOverSeveralStepsOrAtOnceWhenNeeded) {
  // More pixels than a step makes; the noise keeps repeats short, so steps end mid-row.
  constexpr int kW = 600, kH = 300;
  static_assert(std::size_t{kW} * kH > Sprite::kPixelsMadeAStep);
  const Pixels px = Paint(kW, kH, [](int x, int y) { return 0xFF000000u | (Noise(x, y) >> 8); });
  WritePix("png/Big.pix", px, kW, kH);
  WritePix("png/Other.pix", px, kW, kH);
  const auto pixelAt = [](const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
  };
  auto big = world.assets->Load<Sprite>("png/Big");
  auto other = world.assets->Load<Sprite>("png/Other");
  ASSERT_TRUE(big && other);
  // A budget that one step spends: each call runs one step.
  world.assets->RunDeferred(std::chrono::nanoseconds(1));
  EXPECT_FALSE(big->HasPixels()) << "a step made only a part";
  world.assets->RunDeferred(std::chrono::nanoseconds(1));
  EXPECT_FALSE(other->HasPixels());
  // Asked for halfway, the pixels are finished at once, the same as made whole.
  const SDL_Surface& o = other->Surface();
  EXPECT_EQ(pixelAt(o, kW - 1, kH - 1), px.back());
  EXPECT_EQ(pixelAt(o, 17, 150), px[150 * kW + 17]);
  world.assets->RunDeferred(std::chrono::nanoseconds(0));
  ASSERT_TRUE(big->HasPixels());
  EXPECT_EQ(world.assets->DeferredCount(), 0u);
  const SDL_Surface& b = big->Surface();
  for (const int y : {0, kH / 2, kH - 1})
    for (const int x : {0, kW / 3, kW - 1})
      EXPECT_EQ(pixelAt(b, x, y), px[static_cast<std::size_t>(y) * kW + x]) << x << "," << y;
}

TEST_F(PictureLoading, ATextureMadeAheadInBandsDrawsThePicture) {
  constexpr int kW = 300, kH = 200;
  const Pixels px = Paint(kW, kH, [](int x, int y) { return 0xFF000000u | (Noise(x, y) >> 8); });
  WritePix("png/A.pix", px, kW, kH);
  WritePix("png/B.pix", px, kW, kH);
  auto a = world.assets->Load<Sprite>("png/A");
  auto b = world.assets->Load<Sprite>("png/B");
  ASSERT_TRUE(a && b);
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  TextureCache cache(renderer.get());
  const auto drawn = [&](SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer.get(), texture, nullptr, nullptr);
    SDL_RenderFlush(renderer.get());
    Pixels out(px.size());
    for (int y = 0; y < kH; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * kW],
                  static_cast<const Uint8*>(target->pixels) + y * target->pitch, kW * 4);
    return out;
  };
  // A tenth of the picture a step: its pixels, the texture, then its rows.
  const std::size_t step = px.size() / 10;
  int steps = 1;
  while (!cache.PrepareSprite(a, false, step)) ++steps;
  EXPECT_GE(steps, 20);
  EXPECT_FALSE(a->HasPixels()) << "the texture holds them now";
  EXPECT_EQ(drawn(cache.ForSprite(a)), px);
  // Drawn before its rows are all in, the texture is finished first.
  EXPECT_FALSE(cache.PrepareSprite(b, false, step));
  EXPECT_FALSE(cache.PrepareSprite(b, false, step));
  EXPECT_EQ(drawn(cache.ForSprite(b)), px);
  EXPECT_TRUE(cache.PrepareSprite(b, false, step));
}

TEST_F(PictureLoading, APictureNotMadeAheadWaitsForItsFirstDraw) {
  WritePix("png/Menu.pix", Pixels(4, 0xFF102030u), 2, 2);
  world.Write("png/Menu.sprite.json", R"({"ahead": false})");
  auto menu = world.assets->Load<Sprite>("png/Menu");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(world.assets->DeferredCount(), 0u);
  world.assets->RunDeferred(std::chrono::nanoseconds(0));
  EXPECT_FALSE(menu->HasPixels());
  EXPECT_EQ(PixelAt(menu->Surface(), 1, 1).g, 0x20);
}

TEST(PictureLoadingWhenDrawn, ARunThatDrawsOnlyScreenshotsMakesNoPixelsAhead) {
  // A headless run's loader: nothing is left for the frames after the load, whatever the
  // sidecar says; the pixels come at the first draw.
  TestWorld world(RegisterRenderComponents);
  RegisterSpriteLoader(*world.assets, PixelsMade::WhenDrawn);
  world.Write("png/A.pix", EncodePictureFile(Pixels(4, 0xFF102030u).data(), 2, 2));
  world.Write("png/B.pix", EncodePictureFile(Pixels(4, 0xFF405060u).data(), 2, 2));
  world.Write("png/B.sprite.json", R"({"ahead": true})");
  auto a = world.assets->Load<Sprite>("png/A");
  auto b = world.assets->Load<Sprite>("png/B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(world.assets->DeferredCount(), 0u);
  world.assets->RunDeferred(std::chrono::nanoseconds(0));
  EXPECT_FALSE(a->HasPixels());
  EXPECT_FALSE(b->HasPixels());
  EXPECT_EQ(a->PixelSize(), (Vec2{2.0f, 2.0f}));
  EXPECT_EQ(PixelAt(b->Surface(), 1, 1).g, 0x50);
}

TEST_F(PictureLoading, PixelsLeaveOnceATextureHoldsThemAndComeBackWhenAskedFor) {
  WritePix("png/A.pix", Pixels(4, 0xFF102030u), 2, 2);
  WritePix("png/B.pix", Pixels(4, 0xFF405060u), 2, 2);
  auto a = world.assets->Load<Sprite>("png/A");
  auto b = world.assets->Load<Sprite>("png/B");
  ASSERT_TRUE(a && b);
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  TextureCache cache(renderer.get());
  ASSERT_NE(cache.ForSprite(a), nullptr);
  ASSERT_NE(cache.ForSprite(b, /*keepPixels=*/true), nullptr);
  EXPECT_FALSE(a->HasPixels());
  EXPECT_TRUE(b->HasPixels());
  // The frames after the load do not make again what a texture already took.
  world.assets->RunDeferred(std::chrono::nanoseconds(0));
  EXPECT_FALSE(a->HasPixels());
  // Asked for, they are made again from the file, the same.
  EXPECT_EQ(PixelAt(a->Surface(), 1, 1).b, 0x30);
  EXPECT_EQ(PixelAt(a->Surface(), 0, 0).r, 0x10);
}

}  // namespace
}  // namespace ts::testing
