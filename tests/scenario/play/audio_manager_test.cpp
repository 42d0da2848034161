// The audio manager: music changes with their fade, stored volumes, the delayed effect name, the
// pool of ten effect sources, clip names without a clip, and later managers brought by a scene.
// Headless: the silent backend, sounds observed through the "audio.play" trace and the sources.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLoading.h"
#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/InstallPlatform.h"
#include "game/audio/AudioManager.h"
#include "tests/scenario/play/PlayWorld.h"

namespace ts::testing {
namespace {

using game::AudioManager;

// Both rates are volume lost per second. At 0.9 a frame of 1/32 s takes 0.028125 off the volume,
// so a fade from 1.0 needs 35.6 steps and ends in the 36th frame.
constexpr float kFade = AudioManager::BGM_FADE_SPEED_RATE_HIGH;
constexpr float kSlowFade = AudioManager::BGM_FADE_SPEED_RATE_LOW;
// The scene lists no audio sources; those the tests count are added at run time by the manager.
constexpr const char* kManagerScene =
    R"({"objects": [{"name": "AudioManager", "components": [{"type": "AudioManager"}]}]})";

struct Played {
  std::uint64_t frame;
  std::string clip;
  bool operator==(const Played&) const = default;
  friend void PrintTo(const Played& p, std::ostream* os) { *os << p.clip << "@" << p.frame; }
};

// An engine with platform settings, audio and one manager, already past its first frame when a
// test gets it. Requests made between frames are therefore heard from frame 2 on, and tests take
// FrameNo() + 1 as the first frame that can show their effect. The trace listener holds a pointer
// to this object, which is why it cannot be copied.
class AudioWorld {
 public:
  // `storedBgm` < 0: no stored music volume.
  // `backend`: null for a silent one.
  explicit AudioWorld(float storedBgm = -1.0f, std::unique_ptr<AudioBackend> backend = nullptr) {
    Log::SetStderrEnabled(false);
    Engine& e = w.E();
    e.GetTrace().SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    app = &InstallPlatform(e, PlatformSettings{data.Path().string()});
    // The setting has to be stored before the scene is loaded, because the music source takes its
    // starting volume from it. Zero counts as a stored volume; a negative argument leaves the key
    // unset.
    if (storedBgm >= 0.0f) app->Settings().SetFloat(AudioManager::BGM_VOLUME_KEY, storedBgm);
    RegisterClipLoader(*w.assets);
    if (!backend) backend = std::make_unique<SilentAudioBackend>(kDefaultAudioChannels);
    InstallAudio(e, std::move(backend));
    // At 32 frames a second the short effects last 8 frames and LONG_SE lasts 64, which is what
    // the frame counts in the effect tests build on.
    for (const char* bgm : {"title", "STAGE_PT1", "STAGE_PT2"})
      w.Write(std::string("Audio/BGM/") + bgm + ".wav", WavOfSeconds(4.0));
    for (const char* se : {"X", "Y"})
      w.Write(std::string("Audio/SE/") + se + ".wav", WavOfSeconds(0.25));
    w.Write("Audio/SE/LONG_SE.wav", WavOfSeconds(2.0));
    w.Write("scenes/Home.json", kManagerScene);
    // A second scene with a manager of its own, to be loaded while the first manager is alive.
    w.Write("scenes/Away.json",
            R"({"objects": [{"name": "AudioManager", "components": [{"type": "AudioManager"}]},
                                                {"name": "AwayMarker"}]})");
    e.LoadScene("Home", LoadMode::Single);
    Frame();  // the manager's first frame: the title music starts
  }
  ~AudioWorld() {
    w.E().Shutdown();
    // The listener stays on through Shutdown and is removed before the members go: trace is
    // declared after the world, so it is destroyed first, and a late event would write into a dead
    // vector.
    w.E().GetTrace().SetListener({});
    Log::SetStderrEnabled(true);
  }
  AudioWorld(const AudioWorld&) = delete;
  AudioWorld& operator=(const AudioWorld&) = delete;

  void Frame(float dt = kExactFrame) { w.E().RunFrame(dt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  std::uint64_t FrameNo() { return w.E().FrameCount(); }

  AudioManager& Manager() { return *AudioManager::instance(); }
  std::vector<AudioSource*> Sources() { return Manager().Object().GetComponents<AudioSource>(); }
  // Relies on the manager adding its music source before the effect sources; the tests skip index
  // 0 for the same reason when they look at effects.
  AudioSource& Music() { return *Sources().front(); }
  // The flag is read through the component's described fields. If the manager stopped describing
  // it, StateOf would return JSON null and the conversion to bool would throw.
  bool FadingOut() { return StateOf(Manager(), "_isFadeOut").get<bool>(); }
  std::vector<Played> Plays(std::uint64_t fromFrame = 0) const {
    std::vector<Played> out;
    // The event is compared first, so the unchecked reads of frame and clip happen on "audio.play"
    // lines and not on events that may lack them. The start frame is inclusive.
    for (const auto& line : trace)
      if (line.value("event", "") == "audio.play" &&
          line["frame"].get<std::uint64_t>() >= fromFrame)
        out.push_back({line["frame"].get<std::uint64_t>(), line["clip"].get<std::string>()});
    return out;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& line : trace) n += line.value("event", "") == event ? 1 : 0;
    return n;
  }
  // Runs frames until the fade ends, at most `limit`; the frames it took.
  int UntilFadeEnds(int limit = 600) {
    // The limit turns a fade that never ends into a failed expectation instead of a hang. When the
    // fade does end, the current frame is the one that ended it, so callers can compare FrameNo()
    // with the start of the next piece.
    int n = 0;
    while (FadingOut() && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }

  TempDir data;
  GameWorld w{[](ComponentRegistry& r) { RegisterAudioComponents(r); }};
  AppServices* app = nullptr;
  std::vector<nlohmann::json> trace;
};

TEST(AudioManager, CreatesOneMusicSourceAndTenEffectSourcesAndStartsTheTitleMusic) {
  AudioWorld a;
  ASSERT_EQ(a.Sources().size(), 11u);
  EXPECT_TRUE(a.Music().Loop());
  for (std::size_t i = 1; i < a.Sources().size(); ++i)
    EXPECT_FALSE(a.Sources()[i]->Loop()) << "source " << i;
  EXPECT_EQ(a.Plays(), (std::vector<Played>{{1, "title"}}));
  EXPECT_EQ(a.Manager().CurrentBGMName(), "title");
}

// ---- Music ----

TEST(AudioManagerMusic, TheMusicAlreadyPlayingChangesNothingWhateverTheSpeed) {
  AudioWorld a;
  // The rate field must still hold the first fade's value after each call, which shows that a
  // request for the current piece is dropped before its speed is stored. A rate of 5.0 would empty
  // the volume within 7 frames, so ten frames are enough to expose a fade started by mistake.
  for (float speed : {kFade, kSlowFade, 5.0f}) {
    a.Manager().PlayBGM("title", speed);
    a.Frames(10);
    EXPECT_FALSE(a.FadingOut()) << speed;
    EXPECT_EQ(a.Music().Volume(), 1.0f) << speed;
    EXPECT_EQ(StateOf(a.Manager(), "_bgmFadeSpeedRate").get<float>(), kFade) << speed;
  }
  EXPECT_EQ(a.Plays().size(), 1u) << "not restarted";
  EXPECT_EQ(a.Count("audio.stop"), 0);
}

TEST(AudioManagerMusic, AChangeFadesTheMusicOutAndStartsTheNextAtTheStoredVolume) {
  AudioWorld a;
  // The request sets the fading flag at once, but the volume first drops in the next frame. That
  // frame is run separately to check one step, leaving 35 of the 36 for UntilFadeEnds. The new
  // piece starts in the very frame that ends the fade, at full volume; starting the play list at
  // frame 2 leaves out the title music.
  a.Manager().PlayBGM("STAGE_PT1", kFade);
  EXPECT_TRUE(a.FadingOut());
  EXPECT_EQ(a.Manager().CurrentBGMName(), "title") << "the current piece fades out first";
  a.Frame();
  EXPECT_NEAR(a.Music().Volume(), 1.0f - kFade * kExactFrame, 1e-6f) << "a linear fade";
  const int frames = a.UntilFadeEnds();
  EXPECT_EQ(frames, 35) << "a full-volume piece fades out in about 1.1 s at 0.9 a second";
  EXPECT_EQ(a.Manager().CurrentBGMName(), "STAGE_PT1");
  EXPECT_EQ(a.Music().Volume(), 1.0f);
  EXPECT_EQ(a.Plays(2), (std::vector<Played>{{a.FrameNo(), "STAGE_PT1"}}));
}

struct FadeChangeCase {
  const char* name;
  std::string second;  // requested while the fade towards STAGE_PT1 runs
  float secondSpeed;
  std::string starts;  // the music started when the fade ends
  float speedAfter;    // the fade's speed after the second request
  friend void PrintTo(const FadeChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ChangeDuringAFade : public ::testing::TestWithParam<FadeChangeCase> {};

// A second request in mid-fade may replace the pending piece and the rate, but must not reset the
// volume. At 0.55 with the 0.9 rate, 0.55 / 0.028125 gives 19.6 steps, so the fade ends about 20
// frames after the second request. One of those is run by hand for the step check, hence the + 1,
// and the tolerance of one frame covers the rounding up. The list of started clips also proves
// that a replaced piece is never heard.
TEST_P(ChangeDuringAFade, TheFadeGoesOnFromItsVolumeTowardsTheLatestPendingMusic) {
  const FadeChangeCase& c = GetParam();
  AudioWorld a;
  a.Manager().PlayBGM("STAGE_PT1", kFade);
  a.Frames(16);  // half a second: volume 0.55
  const float volume = a.Music().Volume();
  ASSERT_NEAR(volume, 1.0f - 16 * kExactFrame * kFade, 1e-5f);
  a.Manager().PlayBGM(c.second, c.secondSpeed);
  EXPECT_TRUE(a.FadingOut());
  EXPECT_EQ(StateOf(a.Manager(), "_bgmFadeSpeedRate").get<float>(), c.speedAfter);
  a.Frame();
  EXPECT_NEAR(a.Music().Volume(), volume - c.speedAfter * kExactFrame, 1e-5f)
      << "no jump, no restart";
  const int frames = a.UntilFadeEnds();
  EXPECT_NEAR(frames + 1, volume / (c.speedAfter * kExactFrame), 1.0f);
  std::vector<std::string> started;
  for (const Played& p : a.Plays()) started.push_back(p.clip);
  EXPECT_EQ(started, (std::vector<std::string>{"title", c.starts}));
}

// In the first case the new request takes over both the pending piece and the rate. In the second
// the request names the current piece, so STAGE_PT1 stays pending and still starts.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeDuringAFade,
    ::testing::Values(
        FadeChangeCase{"ToAnotherPiece", "STAGE_PT2", kSlowFade, "STAGE_PT2", kSlowFade},
        // The piece still sounding: nothing changes, not even the speed.
        FadeChangeCase{"ToThePieceFadingOut", "title", kSlowFade, "STAGE_PT1", kFade}),
    [](const auto& info) { return std::string(info.param.name); });

struct StoredVolumeCase {
  const char* name;
  float stored;  // < 0: no stored setting
  float expected;
  friend void PrintTo(const StoredVolumeCase& c, std::ostream* os) { *os << c.name; }
};

class VolumeAfterAFade : public ::testing::TestWithParam<StoredVolumeCase> {};

TEST_P(VolumeAfterAFade, IsTheStoredSettingNotTheVolumeThePieceHad) {
  const StoredVolumeCase& c = GetParam();
  AudioWorld a(c.stored);
  ASSERT_FLOAT_EQ(a.Music().Volume(), c.expected) << "the music source starts at the stored volume";
  // 0.25 differs from both expected values, so a volume carried over from the old piece would be
  // noticed. The fade from there takes about 9 frames.
  a.Music().SetVolume(0.25f);  // the piece playing has another volume
  a.Manager().PlayBGM("STAGE_PT1", kFade);
  a.UntilFadeEnds();
  ASSERT_EQ(a.Manager().CurrentBGMName(), "STAGE_PT1");
  EXPECT_FLOAT_EQ(a.Music().Volume(), c.expected)
      << "the next piece starts at the stored volume, no fade-in";
}

INSTANTIATE_TEST_SUITE_P(Cases, VolumeAfterAFade,
                         ::testing::Values(StoredVolumeCase{"Stored", 0.6f, 0.6f},
                                           StoredVolumeCase{"NothingStored", -1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioManagerMusic, ASecondManagerRemovesItselfWithoutTouchingTheMusic) {
  AudioWorld a;
  AudioManager* first = &a.Manager();
  a.Frames(10);
  const int stopsBefore = a.Count("audio.stop");
  // Each single load brings another manager while the first one lives on across scenes. The later
  // one has to go without leaving sources behind, or the total would grow past 11, and without a
  // stop event, which would mean it had touched the running music.
  for (const char* scene : {"Away", "Home"}) {
    a.w.E().LoadScene(scene, LoadMode::Single);
    a.Frames(5);
    EXPECT_EQ(&a.Manager(), first) << scene;
    EXPECT_EQ(a.w.E().FindComponents<AudioSource>(true).size(), 11u)
        << "no sources added by " << scene;
    EXPECT_EQ(a.w.E().FindComponents<AudioManager>(true).size(), 1u) << scene;
  }
  // The later manager's object stays, bare.
  std::vector<GameObject*> named;
  for (const auto& o : a.w.E().Objects())
    if (!o->IsDestroyed() && o->Name() == "AudioManager" && o.get() != &first->Object())
      named.push_back(o.get());
  // One bare object is left after two loads: the one from Away went with its scene, so this is the
  // one from the second Home.
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(named.front()->GetComponent<AudioManager>(), nullptr);
  EXPECT_EQ(named.front()->GetComponent<AudioSource>(), nullptr);
  EXPECT_EQ(a.Plays().size(), 1u) << "the title music is not restarted";
  EXPECT_EQ(a.Count("audio.stop"), stopsBefore);
  EXPECT_TRUE(a.Music().IsPlaying());
  EXPECT_EQ(a.Manager().CurrentBGMName(), "title");
}

// ---- Effects ----

TEST(AudioManagerEffects, AScheduledPlayTakesTheNameRequestedLast) {
  // Both requests share one stored name, which is read when a delay runs out and not when the
  // request is made. Y overwrites X before either plays. The first frame already counts towards
  // the delay, so 0.5 s, or 16 frames, is reached at from + 15.
  AudioWorld a;
  const std::uint64_t from = a.FrameNo() + 1;
  a.Manager().PlaySE("X", 0.5f);
  a.Manager().PlaySE("Y", 0.0f);
  a.Frames(24);
  // The first at once, the second in the frame that reaches 0.5 s after the requests.
  EXPECT_EQ(a.Plays(from), (std::vector<Played>{{from, "Y"}, {from + 15, "Y"}}))
      << "Y twice, X not at all";
}

TEST(AudioManagerEffects, AnEleventhEffectIsDroppedAndTheTenPlayingGoOn) {
  AudioWorld a;
  LogCapture log;
  const std::uint64_t from = a.FrameNo() + 1;
  // Eleven requests fall due in the same frame with ten effect sources to serve them. Each clip
  // lasts 64 frames, so no source comes free during the next check either.
  for (int i = 0; i < 11; ++i) a.Manager().PlaySE("LONG_SE", 0.0f);
  a.Frame();
  EXPECT_EQ(a.Plays(from).size(), 10u);
  auto sources = a.Sources();
  for (std::size_t i = 1; i < sources.size(); ++i)
    EXPECT_TRUE(sources[i]->IsPlaying()) << "effect source " << i;
  EXPECT_EQ(a.Manager().CurrentBGMName(), "title") << "the music source is never used for effects";

  a.Frames(16);  // half a second later, still all busy
  a.Manager().PlaySE("X", 0.0f);
  a.Frame();
  EXPECT_EQ(a.Plays(from).size(), 10u);
  EXPECT_TRUE(log.Lines().empty()) << "dropped without a message";

  // By now 82 frames have passed since the effects began, more than their 64, so a source is free
  // again. The new effect plays in the next frame, which shows that the dropped requests were not
  // queued: X is the last entry, at the current frame.
  a.Frames(64);  // the long effects are over
  a.Manager().PlaySE("X", 0.0f);
  a.Frame();
  EXPECT_EQ(a.Plays(from).back(), (Played{a.FrameNo(), "X"}));
}

// ---- Names without a clip ----

struct MissingCase {
  const char* name;
  bool music;
  std::string clip;
  friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class MissingClip : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingClip, WritesItsLineAndChangesNothing) {
  const MissingCase& c = GetParam();
  AudioWorld a;
  LogCapture log;
  // The pending effect falls due after 8 of the 16 frames run below. Since a delayed play uses the
  // name stored last, an unknown name must be refused before it is stored, or X would be lost.
  a.Manager().PlaySE("X", 0.25f);  // pending: its name must survive the missing one
  if (c.music) {
    a.Manager().PlayBGM(c.clip, kFade);
  } else {
    a.Manager().PlaySE(c.clip, 0.0f);
  }
  a.Frames(16);
  // The Japanese text says that there is no BGM, or no SE, of that name. The comparison covers the
  // whole log, so a second line would fail the test too.
  const std::string line =
      "info: " + c.clip + (c.music ? "という名前のBGMがありません" : "という名前のSEがありません");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{line});
  EXPECT_FALSE(a.FadingOut());
  EXPECT_EQ(a.Manager().CurrentBGMName(), "title");
  std::vector<std::string> started;
  for (const Played& p : a.Plays()) started.push_back(p.clip);
  EXPECT_EQ(started, (std::vector<std::string>{"title", "X"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingClip,
                         ::testing::Values(MissingCase{"Music", true, "NO_SUCH_BGM"},
                                           // The music names and the effect names are kept apart.
                                           MissingCase{"EffectNameAsMusic", true, "Y"},
                                           MissingCase{"Effect", false, "NO_SUCH_SE"},
                                           MissingCase{"MusicNameAsEffect", false, "STAGE_PT1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Preparing effects ----

// A silent mixer that writes down the clips it is asked to prepare.
class PreparingBackend final : public AudioBackend {
 public:
  // The list belongs to the test and is held by reference, so it must outlive the engine that owns
  // this backend; the test declares it before the world.
  explicit PreparingBackend(std::vector<std::string>& prepared) : prepared_(prepared) {}
  std::string_view Name() const override { return "preparing"; }
  int ChannelCount() const override { return kDefaultAudioChannels; }
  void Start(int, const std::shared_ptr<const AudioClip>&, bool, float) override {}
  void SetVolume(int, float) override {}
  void Stop(int) override {}
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override {
    prepared_.push_back(clip->Name());
  }

 private:
  std::vector<std::string>& prepared_;
};

TEST(AudioManager, PreparedEffectsAreReadiedOneAFrameWithoutPlayingAndUnknownNamesAreReported) {
  std::vector<std::string> prepared;
  AudioWorld a(-1.0f, std::make_unique<PreparingBackend>(prepared));
  const std::uint64_t from = a.FrameNo() + 1;
  LogCapture log;
  // Unknown names are reported during the call and take no place in the queue, while known ones
  // wait for a frame. X is readied in the first frame and LONG_SE within the next three, each
  // once.
  a.Manager().PrepareSE("X");
  a.Manager().PrepareSE("NO_SUCH_SE");
  a.Manager().PrepareSE("STAGE_PT1");  // a music name is no effect
  a.Manager().PrepareSE("LONG_SE");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"info: NO_SUCH_SEという名前のSEがありません",
                                                   "info: STAGE_PT1という名前のSEがありません"}));
  EXPECT_TRUE(prepared.empty()) << "prepared before the next frame";
  a.Frame();
  EXPECT_EQ(prepared, std::vector<std::string>{"X"});
  a.Frames(3);
  EXPECT_EQ(prepared, (std::vector<std::string>{"X", "LONG_SE"}));
  EXPECT_TRUE(a.Plays(from).empty());
}

// Runs the callback form of PlaySE as a task of its own component.
class JinglePlayer : public Component {
 public:
  static void Describe(TypeBuilder<JinglePlayer>&) {}
  // The task runs on this component, and the callback captures it to note the frame in which it is
  // called. A value of -1 means that no call has come.
  void Play(const std::string& clip) {
    StartTask(AudioManager::instance()->PlaySE(
        clip, [this] { calledAt = static_cast<std::int64_t>(GetEngine().FrameCount()); }, 0.0f));
  }
  std::int64_t calledAt = -1;
};

TEST(MissingClip, TheCallbackFormWritesTheLineAndNeverCallsBack) {
  AudioWorld a;
  LogCapture log;
  auto& player = a.w.E().CreateObject("Player").AddComponent<JinglePlayer>();
  player.Play("NO_SUCH_JINGLE");
  // One hundred frames are far more than any short clip needs, so a callback that was merely late
  // would still show up.
  a.Frames(100);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"info: NO_SUCH_JINGLEという名前のSEがありません"});
  EXPECT_EQ(player.calledAt, -1);

  // The same form with a clip calls back once the clip has had time to finish.
  const auto start = static_cast<std::int64_t>(a.FrameNo());
  player.Play("X");
  a.Frames(30);
  // 0.25 s is 8 frames of 1/32 s, so the callback is due 9 frames after the request, well inside
  // the 30 run here.
  EXPECT_EQ(player.calledAt, start + 1 + 8) << "one frame, then the clip's 0.25 s";
}

}  // namespace
}  // namespace ts::testing
