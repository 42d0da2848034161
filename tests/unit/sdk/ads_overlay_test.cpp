// The overlay presenter over the shipped advert template. The drawing layer's UI components are
// replaced by stand-ins with the same scene-file names and fields, so only the template's
// structure, its bindings and the overlay's life are tested here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/OverlayAdPresenter.h"
#include "sdk/ads/SdkComponents.h"
#include "tests/unit/sdk/AdsWorld.h"

namespace ts::testing {
namespace {

using Whats = std::vector<std::string>;

struct StandInCanvas : Component {
  int sortingOrder = 0;
  static void Describe(TypeBuilder<StandInCanvas>& t) {
    t.Field("sortingOrder", &StandInCanvas::sortingOrder);
  }
};

struct StandInRect : Component {
  Vec2 anchorMin, anchorMax, pivot, sizeDelta;
  static void Describe(TypeBuilder<StandInRect>& t) {
    t.Field("anchorMin", &StandInRect::anchorMin)
        .Field("anchorMax", &StandInRect::anchorMax)
        .Field("pivot", &StandInRect::pivot)
        .Field("sizeDelta", &StandInRect::sizeDelta);
  }
};

struct StandInImage : Component {
  std::string sprite;
  Color color;
  bool raycastTarget = true;
  static void Describe(TypeBuilder<StandInImage>& t) {
    t.Field("sprite", &StandInImage::sprite)
        .Field("color", &StandInImage::color)
        .Field("raycastTarget", &StandInImage::raycastTarget);
  }
};

// Runs `operation` on the first component of the target that has it, as the real button does.
struct StandInButton : Component {
  // An empty target means the button's own object.
  Ref<GameObject> target;
  std::string operation;
  static void Describe(TypeBuilder<StandInButton>& t) {
    t.Field("target", &StandInButton::target).Field("operation", &StandInButton::operation);
  }
  // Collects the component pointers first, because an operation such as Close may destroy the
  // object whose list is being walked. Stops at the first component that accepts the operation and
  // returns false when none does.
  bool Press() {
    GameObject* receiver = target ? target.Get() : &Object();
    std::vector<Component*> comps;
    for (auto& c : receiver->Components()) comps.push_back(c.get());
    for (Component* c : comps)
      if (c->CallOperation(operation)) return true;
    return false;
  }
};

// The names must match the component names in the template. The SDK's components are registered
// for real, since the overlay component is what is being tested.
void RegisterStandIns(ComponentRegistry& r) {
  r.Add<StandInCanvas>("Canvas");
  r.Add<StandInRect>("RectTransform");
  r.Add<StandInImage>("UIImage");
  r.Add<StandInButton>("UIButton");
  RegisterSdkComponents(r);
}

// Reads from the source tree, so an edit to the shipped file is tested directly. A file that can't
// be opened gives an empty string rather than an error here.
std::string ShippedTemplate() {
  std::ifstream in(std::string(TS_SOURCE_DIR) + "/content/templates/Ads/Interstitial.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// At 60 frames a second this is 300 frames; the reward tests close the advert on either side of
// it.
constexpr double kWatchSeconds = 5.0;

// A started SDK over the overlay presenter with one loaded advert of each format.
class OverlayWorld : public AdsWorld {
 public:
  // The presenter factory runs inside the base constructor, so capturing the settings parameter by
  // reference is enough. It replaces any rewardedWatchSeconds the caller passed with
  // kWatchSeconds.
  explicit OverlayWorld(OverlayAdPresenterSettings settings = {}, bool shipTemplate = true)
      : AdsWorld(AdNetworkMode::Fill, RegisterStandIns, [&settings](Engine& e) {
          settings.rewardedWatchSeconds = kWatchSeconds;
          auto p = std::make_unique<OverlayAdPresenter>(e, settings);
          return p;
        }) {
    // Needs the world's content folder, which exists only once the base is built, and must come
    // before the first show.
    if (shipTemplate) world.Write("templates/Ads/Interstitial.json", ShippedTemplate());
    Start();
    ads->LoadInterstitial(kInterstitialUnit);
    ads->LoadRewardedAd(kRewardedUnit);
    Seconds(1);
    // Drops the load callbacks, so each test sees only what follows its own show call.
    callbacks.clear();
  }
  // The cast holds because the factory above installs no other kind of presenter. Gives null while
  // no overlay is up.
  GameObject* Overlay() { return static_cast<OverlayAdPresenter&>(ads->Presenter()).Overlay(); }
  StandInButton* ButtonOf(const std::string& path) {
    GameObject* o = Overlay() ? Overlay()->FindChild(path) : nullptr;
    return o ? o->GetComponent<StandInButton>() : nullptr;
  }
};

TEST(AdsOverlay, ShippedTemplateIsAFullScreenCanvasWithItsButtonsBoundToTheOverlay) {
  OverlayWorld w;
  w.ads->ShowInterstitial(kInterstitialUnit);
  GameObject* root = w.Overlay();
  ASSERT_NE(root, nullptr);
  auto* overlay = root->GetComponent<AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsBound());
  ASSERT_NE(root->GetComponent<StandInCanvas>(), nullptr);
  EXPECT_GT(root->GetComponent<StandInCanvas>()->sortingOrder, 1000)
      << "drawn over every other canvas";
  EXPECT_EQ(root->GetScene(), w.world.E().PersistentScene())
      << "kept across scene loads while shown";

  GameObject* card = root->FindChild("Card");
  ASSERT_NE(card, nullptr);
  auto* cardRect = card->GetComponent<StandInRect>();
  EXPECT_EQ(cardRect->anchorMin, (Vec2{0, 0}));
  EXPECT_EQ(cardRect->anchorMax, (Vec2{1, 1}));
  EXPECT_EQ(cardRect->sizeDelta, (Vec2{0, 0}));
  EXPECT_EQ(card->GetComponent<StandInImage>()->sprite, "png/UI/ad_card");
  EXPECT_TRUE(card->GetComponent<StandInImage>()->raycastTarget) << "the card takes every touch";

  struct Binding {
    const char* path;
    const char* operation;
  };
  for (const Binding& b : {Binding{"Card", "Click"}, Binding{"Card/CloseButton", "Close"}}) {
    StandInButton* button = w.ButtonOf(b.path);
    ASSERT_NE(button, nullptr) << b.path;
    // The buttons point at the root because the overlay component that carries out Click and Close
    // sits there.
    EXPECT_EQ(button->target.Get(), root) << b.path;
    EXPECT_EQ(button->operation, b.operation) << b.path;
  }
  // The close button sits in the top-right corner of the card.
  auto* closeRect = root->FindChild("Card/CloseButton")->GetComponent<StandInRect>();
  // Anchors are fractions of the parent with y pointing up, so values near 1 mean right and top.
  EXPECT_GT(closeRect->anchorMin.x, 0.8f);
  EXPECT_GT(closeRect->anchorMin.y, 0.8f);
}

TEST(AdsOverlay, CloseButtonTakesTheOverlayDownAndTheHiddenCallbackFollows) {
  OverlayWorld w;
  w.ads->ShowInterstitial(kInterstitialUnit);
  w.Frames(1);
  EXPECT_EQ(w.Whats(), Whats{"i.displayed"});
  w.Seconds(10);
  EXPECT_EQ(w.Whats(), Whats{"i.displayed"}) << "a window overlay waits for its close button";
  // Kept before the press, because Overlay() returns null as soon as the advert is closed.
  GameObject* root = w.Overlay();
  // Going through Call makes a hidden callback fired during the press itself set calledInsideCall,
  // which is checked at the end.
  ASSERT_TRUE(w.Call([&] { return w.ButtonOf("Card/CloseButton")->Press(); }));
  EXPECT_TRUE(root->IsDestroyed());
  EXPECT_EQ(w.Overlay(), nullptr);
  EXPECT_FALSE(w.ads->IsShowingAd());
  EXPECT_EQ(w.Whats(), Whats{"i.displayed"});
  w.Frames(1);
  EXPECT_EQ(w.Whats(), (Whats{"i.displayed", "i.hidden"}));
  EXPECT_FALSE(w.calledInsideCall);
}

TEST(AdsOverlay, PressingTheCardReportsAClickAndKeepsTheAdvertUp) {
  OverlayWorld w;
  w.ads->ShowInterstitial(kInterstitialUnit);
  w.Frames(1);
  ASSERT_TRUE(w.ButtonOf("Card")->Press());
  w.Frames(1);
  EXPECT_EQ(w.Whats(), (Whats{"i.displayed", "i.clicked"}));
  EXPECT_NE(w.Overlay(), nullptr);
}

TEST(AdsOverlay, RewardIsGrantedOnlyWhenWatchedToTheEnd) {
  struct Case {
    double closeAfter;
    Whats expected;
  };
  // 2 s is 120 frames, short of the 300 needed; 5.5 s is 330, so the reward is due and must come
  // before the hidden callback.
  const Case cases[] = {{2.0, {"r.displayed", "r.hidden"}},
                        {kWatchSeconds + 0.5, {"r.displayed", "r.reward", "r.hidden"}}};
  for (const Case& c : cases) {
    OverlayWorld w;
    w.ads->ShowRewardedAd(kRewardedUnit);
    w.Seconds(c.closeAfter);
    ASSERT_TRUE(w.ButtonOf("Card/CloseButton")->Press());
    w.Frames(1);
    EXPECT_EQ(w.Whats(), c.expected) << "closed after " << c.closeAfter << " s";
  }
}

TEST(AdsOverlay, AutoCloseEndsTheAdvertAfterItsTime) {
  OverlayAdPresenterSettings settings;
  settings.autoCloseSeconds = 3.0;
  OverlayWorld w(settings);
  w.ads->ShowInterstitial(kInterstitialUnit);
  // 150 frames, before the limit of 180; the further second below brings it to 210.
  w.Seconds(2.5);
  EXPECT_NE(w.Overlay(), nullptr);
  w.Seconds(1);
  EXPECT_EQ(w.Overlay(), nullptr);
  EXPECT_EQ(w.Whats(), (Whats{"i.displayed", "i.hidden"}));
}

TEST(AdsOverlay, OverlayDestroyedByOthersEndsTheAdvertUnwatched) {
  OverlayWorld w;
  w.ads->ShowRewardedAd(kRewardedUnit);
  // Past the full watch time, so the missing reward below is due to how the overlay ended and not
  // to its length.
  w.Seconds(kWatchSeconds + 1);
  // Bypasses the Close operation, so the presenter has to notice the loss by itself on the next
  // frame.
  w.world.E().Destroy(*w.Overlay());
  w.Frames(1);
  EXPECT_EQ(w.Whats(), (Whats{"r.displayed", "r.hidden"}));
  EXPECT_FALSE(w.ads->IsShowingAd());
}

TEST(AdsOverlay, SurvivesASceneLoad) {
  OverlayWorld w;
  w.world.Write("scenes/Next.json", R"({"objects": [{"name": "Thing"}]})");
  w.ads->ShowInterstitial(kInterstitialUnit);
  // A single load replaces the current scene, which would take the overlay with it if it lived
  // there.
  w.world.E().LoadScene("Next", LoadMode::Single);
  w.Frames(1);
  ASSERT_NE(w.Overlay(), nullptr);
  EXPECT_FALSE(w.Overlay()->IsDestroyed());
  EXPECT_TRUE(w.ads->IsShowingAd());
}

TEST(AdsOverlay, MissingTemplateIsAFailedDisplay) {
  LogCapture log;
  OverlayWorld w({}, false);
  w.ads->ShowInterstitial(kInterstitialUnit);
  w.Frames(1);
  // Stops the test on a mismatch, as the next line indexes the first callback.
  ASSERT_EQ(w.Whats(), Whats{"i.displayFailed"});
  EXPECT_EQ(w.callbacks[0].error, AdErrorCode::kDisplayFailed);
  EXPECT_TRUE(log.Contains("error: SimAds: no advert template at templates/Ads/Interstitial"));
  EXPECT_FALSE(w.ads->IsShowingAd());
}

TEST(AdsOverlay, APreparedOverlayIsShownWithoutReadingItsTemplateAgain) {
  OverlayWorld w;
  AdPresenter& presenter = w.ads->Presenter();
  // The handles stay alive to the end of the test, so ReleaseUnused below can't drop the prepared
  // assets.
  const AssetStore::Held held = presenter.Prepare();
  EXPECT_FALSE(held.empty());
  EXPECT_EQ(presenter.Prepare(), held) << "loaded once";
  // With the file gone and unheld assets released, showing can succeed only from what was
  // prepared.
  std::filesystem::remove(w.world.content.Path() / "templates/Ads/Interstitial.json");
  w.world.E().Module<AssetStore>()->ReleaseUnused();
  w.ads->ShowInterstitial(kInterstitialUnit);
  EXPECT_NE(w.Overlay(), nullptr);
}

TEST(AdsOverlay, PreparingWithoutATemplateHoldsNothingAndSaysNothing) {
  OverlayWorld w({}, false);
  // Starts after the world is built, so lines logged during start-up don't count.
  LogCapture log;
  EXPECT_TRUE(w.ads->Presenter().Prepare().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AdsOverlay, AnUnboundOverlayClosesByDestroyingItself) {
  TestWorld w(RegisterStandIns);
  w.Write("templates/Ads/Interstitial.json", ShippedTemplate());
  // Instantiated directly, without a presenter to bind the overlay, so Close has nobody to report
  // to.
  GameObject& root = Instantiate(
      w.E(), *w.assets->Load<ObjectTemplate>("templates/Ads/Interstitial"), nullptr, false);
  ASSERT_TRUE(root.FindChild("Card/CloseButton")->GetComponent<StandInButton>()->Press());
  EXPECT_TRUE(root.IsDestroyed());
}

}  // namespace
}  // namespace ts::testing
