// PNG reading and writing: what a screenshot writes reads back the same, through our reader and
// through SDL_image (which the tools that look at screenshots use), and a broken file is refused
// with a reason.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/detail/PngFile.h"
#include "tests/unit/render/RenderTestSupport.h"

namespace ts {
namespace {

using testing::PixelAt;

// A file of this process in the temporary folder, so that runs side by side do not meet.
std::filesystem::path TempPng(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("ts_png_" + std::to_string(::getpid()) + "_" + name + ".png");
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opaque, translucent and clear pixels of distinct colours, in a picture wider than it is high.
SurfacePtr Sample() {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, Sprite::kPixelFormat));
  const Uint32 colours[] = {0xFF102030u, 0x80405060u, 0x00000000u,
                            0xFFFFFFFFu, 0x01FF0000u, 0xC000FF7Fu};
  for (int i = 0; i < 6; ++i)
    static_cast<Uint32*>(s->pixels)[(i / 3) * (s->pitch / 4) + i % 3] = colours[i];
  return s;
}

void ExpectSamePixels(const SDL_Surface& a, const SDL_Surface& b) {
  ASSERT_EQ(a.w, b.w);
  ASSERT_EQ(a.h, b.h);
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const SDL_Color p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      EXPECT_EQ((std::vector<int>{p.r, p.g, p.b, p.a}), (std::vector<int>{q.r, q.g, q.b, q.a}))
          << "at " << x << ", " << y;
    }
}

TEST(PngFile, AWrittenPictureReadsBackTheSameThroughBothReaders) {
  const SurfacePtr picture = Sample();
  const auto file = TempPng("round_trip");
  std::string error;
  ASSERT_TRUE(WritePng(*picture, file.string(), error)) << error;

  const SurfacePtr ours = DecodePng(ReadBytes(file), error);
  ASSERT_TRUE(ours) << error;
  EXPECT_EQ(ours->format->format, Sprite::kPixelFormat);
  ExpectSamePixels(*picture, *ours);

  SurfacePtr theirs(IMG_Load(file.string().c_str()));
  ASSERT_TRUE(theirs) << IMG_GetError();
  SurfacePtr converted(SDL_ConvertSurfaceFormat(theirs.get(), Sprite::kPixelFormat, 0));
  ExpectSamePixels(*picture, *converted);
  std::filesystem::remove(file);
}

TEST(PngFile, APngOfSdlImageReadsTheSame) {
  const SurfacePtr picture = Sample();
  const auto file = TempPng("sdl_written");
  ASSERT_EQ(IMG_SavePNG(picture.get(), file.string().c_str()), 0) << IMG_GetError();
  std::string error;
  const SurfacePtr ours = DecodePng(ReadBytes(file), error);
  ASSERT_TRUE(ours) << error;
  ExpectSamePixels(*picture, *ours);
  std::filesystem::remove(file);
}

TEST(PngFile, BrokenFilesAndUnwritablePlacesAreRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(DecodePng("not a picture", error));
  EXPECT_FALSE(error.empty());

  // A real PNG cut short: the header reads, the pixels do not.
  const auto file = TempPng("cut");
  ASSERT_TRUE(WritePng(*Sample(), file.string(), error)) << error;
  std::string bytes = ReadBytes(file);
  bytes.resize(bytes.size() / 2);
  error.clear();
  EXPECT_FALSE(DecodePng(bytes, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove(file);

  error.clear();
  EXPECT_FALSE(WritePng(*Sample(), "/nonexistent-folder/shot.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ts
