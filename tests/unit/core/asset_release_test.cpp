#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace ts::testing {
namespace {

// An asset whose loads are counted, named by a component's field.
struct Note {
  std::string path;
};

struct NoteHolder : Component {
  Asset<Note> note;
  static void Describe(TypeBuilder<NoteHolder>& t) { t.Field("note", &NoteHolder::note); }
};

class NoteWorld : public TestWorld {
 public:
  NoteWorld() : TestWorld([](ComponentRegistry& r) { r.Add<NoteHolder>("NoteHolder"); }) {
    assets->RegisterLoader<Note>([this](AssetStore&, const std::string& path) {
      ++loads[path];
      return std::make_shared<const Note>(Note{path});
    });
  }
  // A scene of one holder for each note path.
  void WriteScene(const std::string& name, std::initializer_list<const char*> notes) {
    std::string objects;
    for (const char* n : notes) {
      if (!objects.empty()) objects += ",";
      objects += R"({"name": "H)" + std::string(n) +
                 R"(", "components": [{"type": "NoteHolder", "note": ")" + n + "\"}]}";
    }
    Write("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
  }
  std::map<std::string, int> loads;
};

TEST(AssetRelease, ASceneChangeReleasesWhatNoLoadedObjectHolds) {
  NoteWorld w;
  w.WriteScene("A", {"notes/a", "notes/shared"});
  w.WriteScene("B", {"notes/b", "notes/shared"});
  w.E().LoadScene("A", LoadMode::Single);
  w.Frames(2);
  w.E().LoadScene("B");
  w.Frames(3);
  w.E().LoadScene("A");
  w.Frames(3);
  // "a" was let go while B was loaded and read again; "shared" was held by a loaded object
  // throughout, so it was read once.
  EXPECT_EQ(w.loads["notes/a"], 2);
  EXPECT_EQ(w.loads["notes/shared"], 1);
  EXPECT_EQ(w.loads["notes/b"], 1);

  // Without a scene change nothing is let go, held or not.
  auto extra = w.assets->Load<Note>("notes/extra");
  extra.reset();
  w.Frames(3);
  w.assets->Load<Note>("notes/extra");
  EXPECT_EQ(w.loads["notes/extra"], 1);
}

TEST(AssetRelease, APreloadedTemplateInstantiatesWithoutReadingAgainAndAddsNothing) {
  NoteWorld w;
  w.WriteScene("S", {});
  w.WriteScene("T", {});
  w.Write("templates/Window.json",
          R"({"name": "Window", "components": [{"type": "NoteHolder", "note": "notes/w"}],
    "children": [{"name": "Inner", "components": [{"type": "NoteHolder", "note": "notes/inner"}]}]})");
  w.E().LoadScene("S", LoadMode::Single);
  w.Frames(1);
  const std::size_t before = w.E().Objects().size();
  const auto window = w.assets->Load<ObjectTemplate>("templates/Window");
  ASSERT_TRUE(window);
  const auto held = PreloadTemplate(w.E(), *window);
  // A scene change in between releases what nothing holds; the preload is held.
  w.E().LoadScene("T");
  w.Frames(2);
  EXPECT_EQ(w.E().Objects().size(), before);
  EXPECT_EQ(w.E().FindObject("Window"), nullptr);
  EXPECT_EQ(w.loads["notes/w"], 1);
  EXPECT_EQ(w.loads["notes/inner"], 1);

  GameObject& opened = Instantiate(w.E(), *window);
  EXPECT_EQ(opened.GetComponent<NoteHolder>()->note->path, "notes/w");
  EXPECT_EQ(w.loads["notes/w"], 1);
  EXPECT_EQ(w.loads["notes/inner"], 1);
}

TEST(AssetRelease, APreloadedSceneLoadsWithoutReadingAgainAndAddsNothing) {
  NoteWorld w;
  w.WriteScene("S", {"notes/s"});
  w.WriteScene("Next", {"notes/next"});
  w.E().LoadScene("S", LoadMode::Single);
  w.Frames(1);
  const std::size_t before = w.E().Objects().size();
  const auto held = PreloadScene(w.E(), "Next");
  EXPECT_EQ(w.loads["notes/next"], 1);
  EXPECT_EQ(w.E().FindObject("Hnotes/next"), nullptr);
  w.Frames(1);  // the staged copies are freed with the frame's dead
  EXPECT_EQ(w.E().Objects().size(), before);
  EXPECT_TRUE(PreloadScene(w.E(), "NoSuchScene").empty());

  w.E().LoadScene("Next", LoadMode::Single);
  w.Frames(2);
  ASSERT_NE(w.E().FindObject("Hnotes/next"), nullptr);
  EXPECT_EQ(w.loads["notes/next"], 1) << "the load read the note again";

  // A scene loaded now is not built again to preload it: loaded afresh, it finds its assets.
  const std::size_t loaded = w.E().Objects().size();
  EXPECT_TRUE(PreloadScene(w.E(), "Next").empty());
  EXPECT_EQ(w.E().Objects().size(), loaded) << "nothing was built";
  w.E().LoadScene("Next", LoadMode::Single);
  w.Frames(2);
  ASSERT_NE(w.E().FindObject("Hnotes/next"), nullptr);
  EXPECT_EQ(w.loads["notes/next"], 1);
}

// A load's work for later waits for the next frame (the loading frame has spent its time), and a
// piece that leaves more work (a picture's next band) goes on in the frame it runs in.
TEST(AssetRelease, DeferredWorkStartsInTheFrameAfterItsLoadAndGoesOnInIt) {
  NoteWorld w;
  std::vector<std::string> ran;
  w.assets->Defer([&] {
    ran.push_back("first band");
    w.assets->Defer([&] { ran.push_back("second band"); });
  });
  w.Frames(1);
  EXPECT_TRUE(ran.empty()) << "it ran in the frame that deferred it";
  w.Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first band", "second band"}));
}

}  // namespace
}  // namespace ts::testing
