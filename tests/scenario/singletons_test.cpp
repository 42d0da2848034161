/*
 * Checks when the registered instance of a singleton component is set, kept and cleared, by
 * loading small scenes into a fresh world. The first component created takes the registration;
 * what happens to a later one depends on its class. A second persistent object is destroyed, while
 * a second StageData lives on unregistered. Asking for an instance that is missing creates one, so
 * the tests after shutdown ask HasInstance instead.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/SharedState.h"
#include "game/core/StageData.h"
#include "tests/scenario/GameWorld.h"

namespace ts::testing {
namespace {

using game::SceneListData;
using game::ShareData;
using game::ShareObject;
using game::StageData;

// All three singletons sit on one object, so destroying a duplicate has to take its data
// components along. The child shows whether the hierarchy below goes too.
const char* kPersistent =
    R"({"name": "ShareObject", "components": [{"type": "ShareObject"}, {"type": "ShareData"},
  {"type": "SceneListData", "SceneList": ["T", "S", "C"], "StageList": ["", "A"]}],
  "children": [{"name": "Child"}]})";

// The first call creates and registers the temporary object and the second finds it, so two reads
// leave one log line.
TEST(Singletons, MissingInstanceGivesOneWarningAndATemporaryObject) {
  GameWorld w;
  LogCapture log;
  EXPECT_EQ(ShareData::instance()->OpenStageNum, 0);
  EXPECT_EQ(ShareData::instance()->OpenStageNum, 0);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{
                             "warning: No instance of ShareData, a temporary one is created."});
  GameObject* temp = w.E().FindObject("Temp Instance of ShareData");
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->GetComponent<ShareData>(), ShareData::instance());
}

TEST(Singletons, SecondPersistentObjectIsDestroyedWithEverythingOnIt) {
  GameWorld w;
  w.Write("templates/P.json", kPersistent);
  w.Write("scenes/One.json", R"({"objects": [{"template": "templates/P"}]})");
  w.Write("scenes/Two.json", R"({"objects": [{"template": "templates/P"}, {"name": "Other"}]})");
  w.E().LoadScene("One", LoadMode::Single);
  ShareObject* first = ShareObject::instance();
  // Marks the survivor's data: a value of 0 after the second load would mean that the newcomer's
  // ShareData had taken over.
  ShareData::instance()->OpenStageNum = 7;
  w.E().LoadScene("Two");
  w.Frames(1);
  EXPECT_EQ(ShareObject::instance(), first);
  EXPECT_EQ(ShareData::instance()->OpenStageNum, 7);  // the survivor's, not the newcomer's
  EXPECT_EQ(w.E().FindComponents<ShareObject>(true).size(), 1u);
  EXPECT_EQ(w.E().FindComponents<SceneListData>(true).size(), 1u);
  int children = 0;
  // The engine's list may still hold destroyed objects, so they are skipped and only living
  // children count.
  for (auto& o : w.E().Objects())
    if (!o->IsDestroyed() && o->Name() == "Child") ++children;
  EXPECT_EQ(children, 1);
}

TEST(Singletons, FirstCreatedIsRegisteredAndANewSceneRegistersItsOwn) {
  GameWorld w;
  w.Write("scenes/Two.json", R"({"objects": [{"name": "A", "components": [{"type": "StageData"}]},
                                              {"name": "B", "components": [{"type": "StageData"}]}]})");
  w.E().LoadScene("Two", LoadMode::Single);
  StageData* first = StageData::instance();
  EXPECT_EQ(&first->Object(), w.E().FindObject("A"));
  EXPECT_NE(w.E().FindObject("B")->GetComponent<StageData>(), nullptr);  // alive, not registered
  w.E().LoadScene("Two");
  StageData* again = StageData::instance();
  EXPECT_NE(Ref<StageData>(again).Id(), Ref<StageData>(first).Id());
  EXPECT_EQ(again->Object().Name(), "A");
}

TEST(Singletons, RegistrationsAreEmptyAfterQuit) {
  // Opened before the world and read after the world has gone, so a temporary instance created at
  // any point of the teardown would show up as a warning.
  LogCapture log;
  {
    GameWorld w;
    w.Write("templates/P.json", kPersistent);
    w.Write("scenes/One.json", R"({"objects": [{"template": "templates/P"}]})");
    w.E().LoadScene("One", LoadMode::Single);
    EXPECT_TRUE(ShareObject::HasInstance());
    EXPECT_TRUE(ShareData::HasInstance());
    w.E().Shutdown();
    // HasInstance only looks; instance() would create a temporary object here and log its warning.
    EXPECT_FALSE(ShareObject::HasInstance());
    EXPECT_FALSE(ShareData::HasInstance());
    EXPECT_FALSE(SceneListData::HasInstance());
  }
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace ts::testing
