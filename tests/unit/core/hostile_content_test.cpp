// Scene and template text no content author writes, and names that would leave the content
// folder: each is one content error naming the file, the object and the field, and nothing of
// it is loaded (the scene already there stays as it was).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/ContentError.h"
#include "tests/support/TestWorld.h"
#include "tests/unit/core/Recorder.h"

namespace ts::testing {
namespace {

// One row of the table below. An empty objectPath or field means that the error must name none, as
// when the text fails before any object is known.
struct HostileScene {
  const char* what;
  std::string scene;  // the text of scenes/Bad.json
  const char* file;   // the file the error names
  const char* objectPath;
  const char* field;
  const char* message;  // a part of the error's message
};

// The value goes in as raw JSON, without quotes added, so a case can put an object or any other
// type where a path is expected.
std::string WithTarget(const std::string& value) {
  return R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": )" + value +
         "}]}]}";
}

class HostileScenes : public ::testing::TestWithParam<HostileScene> {};

// A good scene is loaded first, so that a refused load can be seen to leave it alone.
// LoadMode::Single would otherwise replace it.
TEST_P(HostileScenes, AreOneContentErrorAndLoadNothing) {
  const HostileScene& c = GetParam();
  TestWorld w(RegisterRecorder);
  w.Write("scenes/Good.json", R"({"objects": [{"name": "Existing"}]})");
  w.Write("scenes/Bad.json", c.scene);
  // A folder bearing the name of a template file, for the case that asks for templates/Folder.
  std::filesystem::create_directories(w.content.Path() / "templates/Folder.json");
  w.E().LoadScene("Good", LoadMode::Single);
  const std::size_t before = w.E().Objects().size();
  try {
    // Called between frames, the load runs at once, so its error reaches this caller.
    w.E().LoadScene("Bad", LoadMode::Single);
    FAIL() << c.what << " was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), c.file) << c.what;
    EXPECT_EQ(e.ObjectPath(), c.objectPath) << c.what << ": " << e.what();
    EXPECT_EQ(e.Field(), c.field) << c.what << ": " << e.what();
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
        << c.what << ": " << e.what();
    // The cases with 100000 brackets and with a name of 5000 letters would break this limit if the
    // message quoted the content in full.
    EXPECT_LT(std::string(e.what()).size(), 400u) << c.what << ": a short message";
  }
  EXPECT_NE(w.E().FindObject("Existing"), nullptr);
  // Most of the cases call their object A, so finding one would mean that part of the refused
  // scene was kept.
  EXPECT_EQ(w.E().FindObject("A"), nullptr);
  // Destroyed objects are freed only at the end of a frame, so the count is compared after one has
  // run.
  w.Frames(1);
  EXPECT_EQ(w.E().Objects().size(), before);
}

// The numbers fail at two stages. 1e400 is beyond a double, whose limit is about 1.8e308, so the
// text is refused as JSON and no object is named. 1e300 and -1e39 fit a double but not a float,
// whose limit is about 3.4e38, so they are refused when the field is read and the error names A
// and the field. Where the name itself is wrong, the object path stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileScenes,
    ::testing::Values(
        HostileScene{"deep nesting", R"({"objects": )" + std::string(100000, '['),
                     "scenes/Bad.json", "", "", "nest deeper than 100 levels"},
        HostileScene{"a number beyond a double",
                     R"({"objects": [{"name": "A", "rotation": 1e400}]})", "scenes/Bad.json", "",
                     "", "not valid JSON"},
        HostileScene{"a position beyond a float",
                     R"({"objects": [{"name": "A", "position": [1e300, 0]}]})", "scenes/Bad.json",
                     "A", "position", "out of range"},
        HostileScene{"a rotation beyond a float",
                     R"({"objects": [{"name": "A", "rotation": -1e39}]})", "scenes/Bad.json", "A",
                     "rotation", "out of range"},
        HostileScene{"a non-string name", R"({"objects": [{"name": ["A"]}]})", "scenes/Bad.json",
                     "", "name", "expected a string"},
        HostileScene{"a long name quoted short",
                     R"({"objects": [{"name": [")" + std::string(5000, 'n') + R"("]}]})",
                     "scenes/Bad.json", "", "name", "expected a string"},
        HostileScene{"an empty id", WithTarget(R"({"$id": []})"), "scenes/Bad.json", "A",
                     "Recorder.target", "expected an object path"},
        HostileScene{"a short id", WithTarget(R"({"$id": [1]})"), "scenes/Bad.json", "A",
                     "Recorder.target", "expected an object path"},
        HostileScene{"a whole id", WithTarget(R"({"$id": [1, 2]})"), "scenes/Bad.json", "A",
                     "Recorder.target", "expected an object path"},
        HostileScene{"an id of text", WithTarget(R"({"$id": "Existing"})"), "scenes/Bad.json", "A",
                     "Recorder.target", "expected an object path"},
        HostileScene{"a template outside",
                     R"({"objects": [{"name": "A", "template": "../../etc/passwd"}]})",
                     "scenes/Bad.json", "A", "template", "leaves the content folder"},
        HostileScene{"an absolute template",
                     R"({"objects": [{"name": "A", "template": "/etc/passwd"}]})",
                     "scenes/Bad.json", "A", "template", "leaves the content folder"},
        HostileScene{"a folder in place of a template",
                     R"({"objects": [{"name": "A", "template": "templates/Folder"}]})",
                     "scenes/Bad.json", "A", "template", "no template at templates/Folder"}),
    [](const ::testing::TestParamInfo<HostileScene>& info) {
      // GoogleTest allows only letters, digits and underscores in these names, and they must be
      // unique within the suite: "a whole id" becomes a_whole_id, so two descriptions must not
      // differ in punctuation alone.
      std::string n = info.param.what;
      // isalnum is undefined for negative values other than EOF, which a plain char may hold,
      // hence the cast.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(HostileSceneNames, ANameThatLeavesTheContentFolderIsAContentErrorNamingIt) {
  TestWorld w(RegisterRecorder);
  w.Write("scenes/Good.json", R"({"objects": [{"name": "Existing"}]})");
  w.E().LoadScene("Good", LoadMode::Single);
  // Any ".." part is refused, even one that would come back inside.
  for (const std::string name :
       {"../../x", "../scenes/Good", "sub/../../Good", "../../../../../../../etc/passwd"}) {
    try {
      w.E().LoadScene(name, LoadMode::Single);
      FAIL() << name << " was loaded";
    } catch (const ContentError& e) {
      // The error gives the path as it was asked for, not resolved: "../../x" is reported as
      // scenes/../../x.json.
      EXPECT_EQ(e.File(), "scenes/" + name + ".json") << e.what();
      EXPECT_NE(std::string(e.what()).find("leaves the content folder"), std::string::npos)
          << e.what();
    }
    // Checked after each name, so a failure shows which refused load removed the scene.
    EXPECT_NE(w.E().FindObject("Existing"), nullptr) << name;
  }
}

// The folder has exactly the name of the scene file looked for, so a check that the path merely
// exists would not be enough.
TEST(HostileSceneNames, AFolderInPlaceOfASceneFileIsNoSceneFile) {
  TestWorld w(RegisterRecorder);
  std::filesystem::create_directories(w.content.Path() / "scenes/Folder.json");
  try {
    w.E().LoadScene("Folder", LoadMode::Single);
    FAIL() << "a folder was loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "scenes/Folder.json");
    EXPECT_NE(std::string(e.what()).find("no such scene file"), std::string::npos) << e.what();
  }
}

// Far is not part of the tree under A, so it has no counterpart in the copy. The copied reference
// must point to the same Far and be neither cleared nor redirected.
TEST(HostileCopies, ACopyStillKeepsItsReferenceToAnObjectOutsideTheCopiedTree) {
  TestWorld w(RegisterRecorder);
  w.Write("scenes/S.json", R"({"objects": [{"name": "Far"},
    {"name": "A", "components": [{"type": "Recorder", "target": "Far"}]}]})");
  w.E().LoadScene("S", LoadMode::Single);
  GameObject& copy = w.E().Instantiate(*w.E().FindObject("A"));
  EXPECT_EQ(copy.GetComponent<Recorder>()->target.Get(), w.E().FindObject("Far"));
}

}  // namespace
}  // namespace ts::testing
