/*
 * Checks that a scene file loads with its values and references in place, or is refused as a
 * whole. The first test writes a template and a scene that uses it, then inspects the objects that
 * result. The parameterised test loads a good scene, tries a broken one over it, and expects a
 * ContentError that locates the fault while the good scene stays loaded. JSON is written before
 * LoadScene asks for it, and RegisterRecorder is handed to the world because the files use the
 * "Recorder" component type.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/assets/ContentError.h"
#include "tests/support/TestWorld.h"
#include "tests/unit/core/Recorder.h"

namespace ts::testing {
namespace {

TEST(SceneFiles, FieldsTemplatesAndReferencesLoad) {
  TestWorld w(RegisterRecorder);
  w.Write("templates/Box.json", R"({"name": "Box", "children": [{"name": "Lid"}],
    "components": [{"type": "Recorder", "label": "box", "target": "Box/Lid"}]})");
  w.Write("scenes/S.json", R"({"objects": [
    {"name": "Holder", "position": [1, 2], "rotation": 30, "scale": [2, 3],
     "components": [{"type": "Recorder", "label": "h", "target": "Holder/Child", "numbers": [1, 2.5]}],
     "children": [{"name": "Child", "active": false, "tag": "Block"}]},
    {"template": "templates/Box", "name": "Box2", "position": [4, 0]}]})");
  w.E().LoadScene("S", LoadMode::Single);
  GameObject* h = w.E().FindObject("Holder");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->LocalScale().y, 3.0f);
  auto* rec = h->GetComponent<Recorder>();
  EXPECT_EQ(rec->label, "h");
  // The path "Holder/Child" must resolve even though Child is created as part of the same file and
  // is inactive.
  EXPECT_EQ(rec->target.Get(), h->FindChild("Child"));
  EXPECT_FALSE(h->FindChild("Child")->ActiveSelf());
  GameObject* box = w.E().FindObject("Box2");
  ASSERT_NE(box, nullptr);
  // The template's target is written as "Box/Lid", but this instance is renamed Box2. The
  // reference must still lead to the instance's own Lid, so it cannot depend on the root keeping
  // its template name.
  EXPECT_EQ(box->GetComponent<Recorder>()->target.Get(), box->FindChild("Lid"));
  EXPECT_EQ(box->LocalPosition().x, 4.0f);
}

struct BadCase {
  const char* what;
  const char* scene;
  // Names joined by '/' from the root, such as "A/B" for child B of A. Broken JSON has no object
  // to point at, so path and field are both empty there.
  const char* objectPath;
  // Component fields carry the type as a prefix ("Recorder.label"); keys of the object itself
  // stand alone ("position").
  const char* field;
};

class SceneFileErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(SceneFileErrors, RefuseWholeFileNamingFileObjectAndField) {
  const BadCase& c = GetParam();
  TestWorld w(RegisterRecorder);
  w.Write("scenes/Good.json", R"({"objects": [{"name": "Existing"}]})");
  w.Write("scenes/Bad.json", c.scene);
  w.E().LoadScene("Good", LoadMode::Single);
  const std::size_t before = w.E().Objects().size();
  try {
    w.E().LoadScene("Bad", LoadMode::Single);
    // FAIL returns from the test, so the state checks below run only after a refusal.
    FAIL() << c.what << " was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "scenes/Bad.json") << c.what;
    EXPECT_EQ(e.ObjectPath(), c.objectPath) << c.what;
    EXPECT_EQ(e.Field(), c.field) << c.what;
  }
  // Nothing half-loaded, the loaded scene untouched.
  EXPECT_NE(w.E().FindObject("Existing"), nullptr);
  EXPECT_EQ(w.E().FindObject("A"), nullptr);
  EXPECT_EQ(w.E().ActiveSceneName(), "Good");
  // Counting after a frame also notices objects that would only appear or vanish once the engine
  // steps.
  w.Frames(1);
  EXPECT_EQ(w.E().Objects().size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadCase{
            "unknown component",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
            "A/B", "type"},
        BadCase{
            "unknown field",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
            "A", "Recorder.colour"},
        BadCase{"wrong type",
                R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})",
                "A", "Recorder.label"},
        BadCase{
            "wrong element type",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "numbers": [1, "x"]}]}]})",
            "A", "Recorder.numbers"},
        BadCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "A/Missing"}]}]})",
            "A", "Recorder.target"},
        BadCase{"missing template", R"({"objects": [{"name": "A", "template": "templates/None"}]})",
                "A", "template"},
        BadCase{"unknown object key", R"({"objects": [{"name": "A", "colour": "red"}]})", "A",
                "colour"},
        BadCase{"wrong placement type", R"({"objects": [{"name": "A", "position": "here"}]})", "A",
                "position"},
        BadCase{"broken JSON", R"({"objects": [)", "", ""}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      std::string n = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "unknown field"
      // becomes "unknown_field". Descriptions must stay distinct after the replacement. The cast
      // matters because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

}  // namespace
}  // namespace ts::testing
