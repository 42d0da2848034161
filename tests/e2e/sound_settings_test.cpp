// The title's sound settings, end to end: the panel opens without starting the title's
// transition, the sliders and switches reach the audio manager at once and are stored (and so are
// the on/off switches of the aim above the finger and of vibration), a restart with the same data
// directory starts with them, and a damaged settings file is set aside for the defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/Run.h"
#include "tests/e2e/Scripts.h"

namespace ts::testing {
namespace {

// Screen points (720x1280) of the settings button and the panel's controls.
constexpr float kSettingsX = 636, kSettingsY = 84;
constexpr float kMusicY = 420, kEffectsY = 580;  // the two slider rows
constexpr float kSliderLeft = 100, kSliderWidth = 340;
constexpr float kMuteX = 560;
constexpr float kSwitchX = 550;  // the on/off switches
constexpr float kAimY = 700, kVibrationY = 820;
constexpr float kCloseX = 360, kCloseY = 960;

float SliderX(float value) {
  return kSliderLeft + kSliderWidth * value;
}

// The audio manager's sources in a dump: the music first, then the ten effect sources.
std::vector<nlohmann::json> AudioSources(const nlohmann::json& dump) {
  std::vector<nlohmann::json> out;
  if (const nlohmann::json* o = FindObject(dump, "AudioManager"))
    for (const auto& c : (*o)["components"])
      if (c["type"] == "AudioSource") out.push_back(c);
  return out;
}

std::string ImageSprite(const nlohmann::json& dump, const std::string& name) {
  if (const nlohmann::json* o = FindObject(dump, name))
    for (const auto& c : (*o)["components"])
      if (c["type"] == "UIImage") return c["sprite"].get<std::string>();
  return "(none)";
}

float SliderValue(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = FindObject(dump, name);
  if (!o) return -1.0f;
  for (const auto& c : (*o)["components"])
    if (c["type"] == "UISlider") return c["value"].get<float>();
  return -1.0f;
}

void ExpectVolumes(const nlohmann::json& dump, float music, bool musicMute, float effects,
                   bool effectsMute) {
  const auto sources = AudioSources(dump);
  ASSERT_EQ(sources.size(), 11u);
  EXPECT_FLOAT_EQ(sources[0]["volume"].get<float>(), music);
  EXPECT_EQ(sources[0]["mute"], musicMute);
  for (std::size_t i = 1; i < sources.size(); ++i) {
    EXPECT_FLOAT_EQ(sources[i]["volume"].get<float>(), effects) << "effect source " << i;
    EXPECT_EQ(sources[i]["mute"], effectsMute) << "effect source " << i;
  }
}

TEST(SoundSettings, ChangesAreHeardAtOnceStoredAndKeptAcrossARestart) {
  GameRun run;
  ScriptBuilder script;
  script.Tap(10, kSettingsX, kSettingsY);
  // Music: from full to a quarter, dragged; effects: to three quarters; the music muted.
  script.Add({{"frame", 30}, {"type", "down"}, {"x", SliderX(0.95f)}, {"y", kMusicY}})
      .Add({{"frame", 34}, {"type", "move"}, {"x", SliderX(0.25f)}, {"y", kMusicY}})
      .Add({{"frame", 38}, {"type", "up"}, {"x", SliderX(0.25f)}, {"y", kMusicY}});
  script.Add({{"frame", 50}, {"type", "down"}, {"x", SliderX(0.5f)}, {"y", kEffectsY}})
      .Add({{"frame", 54}, {"type", "up"}, {"x", SliderX(0.75f)}, {"y", kEffectsY}});
  script.Tap(70, kMuteX, kMusicY).Tap(76, kSwitchX, kAimY).Tap(82, kSwitchX, kVibrationY);
  script.Tap(90, kCloseX, kCloseY);
  const auto r =
      run.Exec({"--headless", "--scene", "NewTitle", "--input", script.Write(run, "script.json"),
                "--frames", "120", "--trace", run.PathOf("trace.jsonl"), "--dump",
                "34:" + run.PathOf("drag.json"), "--dump", "last:" + run.PathOf("end.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const auto drag = run.ReadJson("drag.json");
  EXPECT_FLOAT_EQ(SliderValue(drag, "MusicSlider"), 0.25f);
  EXPECT_FLOAT_EQ(AudioSources(drag).at(0)["volume"].get<float>(), 0.25f) << "heard while dragging";

  const auto end = run.ReadJson("end.json");
  EXPECT_FLOAT_EQ(SliderValue(end, "MusicSlider"), 0.25f);
  EXPECT_FLOAT_EQ(SliderValue(end, "EffectsSlider"), 0.75f);
  ExpectVolumes(end, 0.25f, true, 0.75f, false);
  const nlohmann::json* panel = FindObject(end, "Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ((*panel)["activeInHierarchy"], false) << "closed";
  std::vector<std::string> answers;
  for (const auto& t : run.ReadJsonLines("trace.jsonl")) {
    EXPECT_FALSE(t["event"] == "scene.load" && t["frame"].get<int>() > 1)
        << "a press on the settings or its panel started the title's transition: " << t.dump();
    if (t["event"] == "audio.play" && t["clip"] != "title") answers.push_back(t["clip"]);
    EXPECT_NE(t["event"], "vibrate") << "switching vibration off is not felt";
  }
  // Open, mute, the two switches and close each answer; the sliders are heard in what they change.
  EXPECT_EQ(answers, (std::vector<std::string>{"SELECT_TAP_BUTTOM_SE", "SELECT_TAP_BUTTOM_SE",
                                               "SELECT_TAP_BUTTOM_SE", "SELECT_TAP_BUTTOM_SE",
                                               "BACK_BUTTOM_SE"}));

  const auto stored = run.ReadJson("data/settings.json");
  EXPECT_FLOAT_EQ(stored["BGM_VOLUME_KEY"].get<float>(), 0.25f);
  EXPECT_FLOAT_EQ(stored["SE_VOLUME_KEY"].get<float>(), 0.75f);
  EXPECT_EQ(stored["BGM_MUTE_KEY"], 1);
  EXPECT_EQ(stored["SE_MUTE_KEY"], 0);
  EXPECT_EQ(stored["AIM_ABOVE_FINGER_KEY"], 0) << "the aim switch, stored beside the volumes";
  EXPECT_EQ(stored["VIBRATION_KEY"], 0) << "and the vibration switch";

  // A restart with the same data directory: the audio manager starts with them, and the panel
  // shows them. Vibration switched back on is felt at once, and stored.
  ScriptBuilder reopen;
  reopen.Tap(5, kSettingsX, kSettingsY).Tap(14, kSwitchX, kVibrationY);
  const auto again = run.Exec(
      {"--headless", "--scene", "NewTitle", "--input", reopen.Write(run, "reopen.json"), "--frames",
       "24", "--dump", "12:" + run.PathOf("again.json"), "--trace", run.PathOf("again.jsonl")});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  const auto restarted = run.ReadJson("again.json");
  ExpectVolumes(restarted, 0.25f, true, 0.75f, false);
  EXPECT_FLOAT_EQ(SliderValue(restarted, "MusicSlider"), 0.25f);
  EXPECT_FLOAT_EQ(SliderValue(restarted, "EffectsSlider"), 0.75f);
  for (const char* name : {"AimSwitch", "VibrationSwitch"})
    EXPECT_EQ(ImageSprite(restarted, name), "png/UI/switch_off") << name;
  int vibrations = 0;
  for (const auto& t : run.ReadJsonLines("again.jsonl")) vibrations += t["event"] == "vibrate";
  EXPECT_EQ(vibrations, 1);
  EXPECT_EQ(run.ReadJson("data/settings.json")["VIBRATION_KEY"], 1);
}

TEST(SoundSettings, ADamagedSettingsFileIsKeptAsideAndTheDefaultsAreUsed) {
  GameRun run;
  std::filesystem::create_directories(run.dir.Path() / "data");
  const std::string damaged = "{\"BGM_VOLUME_KEY\": 0.3, ";
  std::ofstream(run.PathOf("data/settings.json")) << damaged;
  const auto r = run.Exec({"--headless", "--scene", "NewTitle", "--frames", "3", "--dump",
                           "last:" + run.PathOf("end.json")});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("warning: stored settings"), std::string::npos) << r.output;
  ExpectVolumes(run.ReadJson("end.json"), 1.0f, false, 1.0f, false);
  std::ifstream aside(run.PathOf("data/settings.json.damaged"));
  ASSERT_TRUE(aside) << "the damaged file is kept";
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(aside)), {}), damaged);
}

}  // namespace
}  // namespace ts::testing
