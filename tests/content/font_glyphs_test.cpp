// The shipped UI font, cut to the characters the game draws, still draws every text the game
// shows: each text of the scene and template files, the stage numbers, and the lines the code
// formats. A character the font lacks would be drawn as an empty box.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/debug/CheckMemory.h"

namespace ts::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = TS_CONTENT_DIR;
constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";

struct Text {
  std::string where;
  std::string text;
};

// Every "text" and "format" value of a JSON file, with the file it came from.
void CollectTexts(const json& node, const std::string& where, std::vector<Text>& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      if ((key == "text" || key == "format") && value.is_string())
        out.push_back({where, value.get<std::string>()});
      CollectTexts(value, where, out);
    }
  } else if (node.is_array()) {
    for (const json& item : node) CollectTexts(item, where, out);
  }
}

std::vector<Text> ShownTexts() {
  std::vector<Text> texts;
  for (const char* folder : {"scenes", "templates"}) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(kContent / folder))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream is(file);
      std::stringstream ss;
      ss << is.rdbuf();
      CollectTexts(json::parse(ss.str()), fs::relative(file, kContent).string(), texts);
    }
  }
  // A stage-number format shows the numbers in place of "{0}".
  const std::size_t authored = texts.size();
  for (std::size_t i = 0; i < authored; ++i)
    if (const auto at = texts[i].text.find("{0}"); at != std::string::npos)
      texts.push_back({texts[i].where, std::string(texts[i].text).replace(at, 3, "1234567890")});
  // What the code writes: the debug lines and a bomb's count-down (which may reach below zero).
  texts.push_back({"debug memory line", game::CheckMemory::MemoryLine(123456789, 3900)});
  texts.push_back({"debug fps line", game::CheckMemory::FpsLine(1.0f / 60.0f)});
  texts.push_back({"bomb count-down", "-1234567890"});
  return texts;
}

// The code points of UTF-8 text (the scene files are UTF-8).
std::vector<Uint32> CodePoints(const std::string& s) {
  std::vector<Uint32> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    Uint32 cp = extra ? c & (0x3Fu >> extra) : c;
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
      cp = cp << 6 | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3Fu);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

class ShippedFont : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    font_ = TTF_OpenFont((kContent / kFont).string().c_str(), 32);
    ASSERT_NE(font_, nullptr) << kFont << ": " << TTF_GetError();
  }
  void TearDown() override {
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
  }
  TTF_Font* font_ = nullptr;
};

TEST_F(ShippedFont, DrawsEveryTextTheGameShowsWithNoMissingGlyph) {
  const std::vector<Text> texts = ShownTexts();
  ASSERT_GT(texts.size(), 10u) << "no texts found under " << kContent;
  std::set<Uint32> checked;
  for (const Text& t : texts) {
    for (Uint32 cp : CodePoints(t.text)) {
      if (cp == '\n' || !checked.insert(cp).second) continue;
      EXPECT_NE(TTF_GlyphIsProvided32(font_, cp), 0)
          << t.where << ": \"" << t.text << "\" needs U+" << std::hex << cp << ", which " << kFont
          << " lacks";
    }
    // Drawn as the game draws it, line by line: every line that is not blank leaves ink.
    std::stringstream lines(t.text);
    for (std::string line; std::getline(lines, line);) {
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(font_, line.c_str(), SDL_Color{255, 255, 255, 255});
      ASSERT_NE(s, nullptr) << t.where << ": \"" << line << "\": " << TTF_GetError();
      EXPECT_GT(s->w, 0) << t.where << ": \"" << line << "\"";
      SDL_FreeSurface(s);
    }
  }
}

TEST_F(ShippedFont, HoldsOnlyWhatTheGameDrawsAndIsTheOnlyFaceShipped) {
  // Cut down: a full face is over 700 KB; the printable ASCII set the game may draw is 95 glyphs.
  EXPECT_LT(fs::file_size(kContent / kFont), 64u * 1024u);
  EXPECT_EQ(TTF_GlyphIsProvided32(font_, 0x4E00), 0) << "a CJK glyph was kept";
  for (Uint32 cp = 0x20; cp < 0x7F; ++cp)
    EXPECT_NE(TTF_GlyphIsProvided32(font_, cp), 0) << "printable ASCII U+" << std::hex << cp;
  std::vector<std::string> faces;
  for (const auto& e : fs::directory_iterator(kContent / "fonts"))
    faces.push_back(e.path().filename().string());
  EXPECT_EQ(faces, std::vector<std::string>{"DejaVuSans-Bold.ttf"});
}

}  // namespace
}  // namespace ts::testing
