// Collider shapes: convex parts of outlines, edge terrain, scene-file authoring and its errors.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/ContentError.h"
#include "engine/physics/detail/ConvexParts.h"
#include "engine/physics/detail/PhysicsSettings.h"
#include "tests/unit/physics/PhysicsKit.h"

namespace ts::testing {
namespace {

// Checks that outlines split into convex parts that cover them exactly, that polygon and edge
// colliders hold up bodies, and that scene files either set physics values or fail with an error
// naming the place. The split is judged by separate geometry: InsideOutline and DistanceToOutline
// work on the outline, InsideConvex on the parts, and a grid of points compares the two. The scene
// tests write their JSON through the test world before loading it, and step the world only where
// shapes or motion matter.
struct OutlineCase {
  const char* name;
  std::vector<Vec2> outline;
  // Both bounds are inclusive. Equal values fix the number of parts, a range leaves the splitter
  // free to choose its cuts.
  std::size_t minParts, maxParts;
};

bool InsideOutline(Vec2 p, const std::vector<Vec2>& poly) {  // even-odd rule
  bool inside = false;
  // Starting j at the last corner makes the closing edge, from last to first, count like the
  // others.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // Counts edges crossed to the right of p. The first test is true only when the ends lie on
    // different sides of p's height, so b.y - a.y is not zero in the division and a corner shared
    // by two edges is not counted twice. In the square, (0, 0) crosses only the edge at x 1: one
    // flip, inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

float DistanceToOutline(Vec2 p, const std::vector<Vec2>& poly) {
  float best = INFINITY;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[j], ab = poly[i] - poly[j];
    // t is where p projects onto the edge, and the clamp keeps it between the ends. For p (2, 2)
    // and the edge (1, -1) to (1, 1), t is 6 / 4 = 1.5, clamped to 1, so the distance is taken to
    // the corner (1, 1).
    const float t =
        std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    best = std::min(best, (a + ab * t - p).Length());
  }
  return best;
}

bool InsideConvex(Vec2 p, const std::vector<Vec2>& part) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    const Vec2 a = part[i], b = part[(i + 1) % part.size()];
    // A negative cross product puts p to the right of the edge, which is outside only if the
    // corners run counter-clockwise. Points on an edge give 0 and count as inside.
    if ((b - a).x * (p - a).y - (b - a).y * (p - a).x < 0.0f) return false;
  }
  return true;
}

class ConvexSplit : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(ConvexSplit, CoversTheOutlineExactlyWithSmallConvexParts) {
  const OutlineCase& c = GetParam();
  // The 8 is the most corners a part may have, checked below. It is also the default limit of a
  // Box2D polygon.
  const auto parts = ConvexParts(c.outline, 8);
  EXPECT_GE(parts.size(), c.minParts);
  EXPECT_LE(parts.size(), c.maxParts);
  float area = 0.0f;
  for (const auto& part : parts) {
    // This has to stop the test: InsideConvex finds no edge to fail on in an empty part and would
    // call every point inside.
    ASSERT_GE(part.size(), 3u);
    EXPECT_LE(part.size(), 8u);
    EXPECT_GT(TwiceSignedArea(part), 0.0f) << "counter-clockwise";
    for (std::size_t i = 0; i < part.size(); ++i) {
      const Vec2 a = part[i], b = part[(i + 1) % part.size()], d = part[(i + 2) % part.size()];
      // Consecutive edges must not turn right. The small negative tolerance admits corners on a
      // straight run that rounding bends slightly.
      EXPECT_GE((b - a).x * (d - b).y - (b - a).y * (d - b).x, -1e-5f) << "convex at corner " << i;
    }
    area += TwiceSignedArea(part);
  }
  // The point check below cannot see overlapping parts, since it asks only whether some part holds
  // the point. Equal area rules overlaps out. The outline may run clockwise and have a negative
  // area, hence fabs.
  EXPECT_NEAR(area, std::fabs(TwiceSignedArea(c.outline)), 1e-4f);
  // Every point well inside the outline is in some part, and no point well outside is.
  for (float x = -3.0f; x <= 3.0f; x += 0.07f)
    for (float y = -3.0f; y <= 3.0f; y += 0.07f) {
      const Vec2 p{x, y};
      // On the line itself the two inside tests treat the border differently and rounding decides,
      // so points this close are not compared.
      if (DistanceToOutline(p, c.outline) < 1e-3f) continue;
      bool inPart = false;
      for (const auto& part : parts) inPart |= InsideConvex(p, part);
      ASSERT_EQ(inPart, InsideOutline(p, c.outline)) << "at " << x << ", " << y;
    }
}

// Corners run counter-clockwise from (r, 0). With starInner above 0 each odd corner moves to that
// radius, so a star needs an even n: 10 corners make five points.
std::vector<Vec2> RegularPolygon(int n, float r, float starInner = 0.0f) {
  std::vector<Vec2> out;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    const float radius = (starInner > 0.0f && i % 2 == 1) ? starInner : r;
    out.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return out;
}

// The case names become test names, so they must be unique and contain no spaces. An L has one
// inward corner and needs one cut, a U has two and needs two. The twelve-cornered polygon is
// convex but over the limit of 8; one cut repeats two corners, and 14 corners fit in two parts.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexSplit,
    ::testing::Values(
        OutlineCase{"Square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1, 1},
        OutlineCase{"ClockwiseWithRepeatsAndStraightRuns",
                    {{-1, -1}, {-1, 1}, {0, 1}, {1, 1}, {1, 1}, {1, -1}, {-1, -1}},
                    1,
                    1},
        OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}, 2, 2},
        OutlineCase{
            "U", {{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}}, 3, 3},
        OutlineCase{"ConvexTwelveCorners", RegularPolygon(12, 2.0f), 2, 4},
        OutlineCase{"FivePointedStar", RegularPolygon(10, 2.5f, 1.0f), 3, 8},
        OutlineCase{"Comb",
                    {{-2, -2},
                     {2, -2},
                     {2, 2},
                     {1.5f, 2},
                     {1.5f, 0},
                     {0.5f, 0},
                     {0.5f, 2},
                     {0, 2},
                     {0, 0},
                     {-1, 0},
                     {-1, 2},
                     {-2, 2}},
                    4,
                    7}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

TEST(ConvexSplit, AnOutlineWithoutAreaHasNoParts) {
  // Both outlines, three points on a line and a line walked there and back, give an empty list and
  // not a flat part. Scene files with such polygons are refused further down.
  EXPECT_TRUE(ConvexParts({{0, 0}, {1, 1}, {2, 2}}).empty());
  EXPECT_TRUE(ConvexParts({{0, 0}, {1, 0}, {0, 0}}).empty());
}

// A concave collider behaves as its outline: a ball dropped into the notch of a U rests inside.
TEST(PolygonCollider, AConcaveOutlineHoldsWhatFallsIntoIt) {
  PhysicsTestWorld w;
  w.E().CreateObject("Cup").AddComponent<PolygonCollider>().SetPoints(
      {{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}});
  GameObject& ball = w.Make("Ball", {0.3f, 4.0f}, BodyKind::Dynamic);
  ball.AddComponent<CircleCollider>().SetRadius(0.4f);
  w.Steps(300);
  // The notch has its floor at y 0 and walls at x -1 and 1, so the ball of radius 0.4 rests at
  // 0.4. On the convex hull of the cup it would lie across the top, near 2.4.
  EXPECT_NEAR(ball.Position().y, 0.4f, 0.02f);
  EXPECT_GT(ball.Position().x, -1.0f);
  EXPECT_LT(ball.Position().x, 1.0f);
}

class EdgeTerrain : public ::testing::TestWithParam<float> {};

// One Box2D chain collides on one side only; an edge collider is solid from both.
TEST_P(EdgeTerrain, IsSolidFromEitherSide) {
  const float down = GetParam();  // -1: gravity down, the ball starts above; +1: the other way
  PhysicsTestWorld w;
  w.Write("scenes/Terrain.json", R"({"objects": [
    {"name": "Settings", "components": [{"type": "PhysicsSettings", "gravity": [0, )" +
                                     std::to_string(9.81f * down) + R"(]}]},
    {"name": "Ground", "components": [{"type": "EdgeCollider", "points": [[-10, 0], [-2, 0], [2, 0.5], [6, 0.5], [10, 0]]}]},
    {"name": "Ball", "position": [4, )" +
                                     std::to_string(-3.0f * down) + R"(],
     "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.5}]}]})");
  w.E().LoadScene("Terrain", LoadMode::Single);
  // std::to_string writes six decimals, 9.810000, which reads back as the same float, so exact
  // comparison holds.
  EXPECT_EQ(w.physics.Gravity(), (Vec2{0.0f, 9.81f * down}));
  GameObject& ball = *w.E().FindObject("Ball");
  w.Steps(200);
  EXPECT_TRUE(ball.GetComponent<RigidBody>()->IsSleeping());
  // At x 4 the line is level at y 0.5. With gravity down the ball's centre rests at 0.5 + 0.5 = 1,
  // with gravity up at 0.5 - 0.5 = 0.
  EXPECT_NEAR(ball.Position().y, 0.5f - 0.5f * down, 0.02f)
      << "rests against the line on its own side";
  // The scene's gravity goes with the scene.
  w.Write("scenes/Empty.json", R"({"objects": []})");
  w.E().LoadScene("Empty", LoadMode::Single);
  EXPECT_EQ(w.physics.Gravity(), PhysicsWorld::kDefaultGravity);
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeTerrain, ::testing::Values(-1.0f, 1.0f));

TEST(SceneFiles, EveryPhysicsValueIsAuthorable) {
  PhysicsTestWorld w;
  w.Write("templates/Crate.json", R"({"name": "Crate", "components": [
    {"type": "RigidBody", "isKinematic": true, "freezeAll": false, "gravityScale": 0.5,
     "linearDamping": 0.1, "angularDamping": 0.2},
    {"type": "BoxCollider", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true, "friction": 0.7,
     "bounciness": 0.3, "density": 2},
    {"type": "CircleCollider", "radius": 0.25},
    {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0, 1]]},
    {"type": "EdgeCollider", "points": [[0, 0], [1, 1], [2, 0]]}]})");
  w.Write("scenes/S.json", R"({"objects": [{"template": "templates/Crate", "position": [1, 2]}]})");
  w.E().LoadScene("S", LoadMode::Single);
  // The scene entry gives no name, so the object is found under the one from its template.
  GameObject& crate = *w.E().FindObject("Crate");
  const auto& rb = *crate.GetComponent<RigidBody>();
  EXPECT_TRUE(rb.IsKinematic());
  EXPECT_EQ(rb.GravityScale(), 0.5f);
  EXPECT_EQ(rb.LinearDamping(), 0.1f);
  EXPECT_EQ(rb.AngularDamping(), 0.2f);
  const auto& box = *crate.GetComponent<BoxCollider>();
  EXPECT_EQ(box.Size(), (Vec2{2, 1}));
  EXPECT_EQ(box.Offset(), (Vec2{0.5f, 0}));
  EXPECT_TRUE(box.IsTrigger());
  EXPECT_EQ(box.Friction(), 0.7f);
  EXPECT_EQ(box.Bounciness(), 0.3f);
  EXPECT_EQ(box.Density(), 2.0f);
  EXPECT_EQ(crate.GetComponent<CircleCollider>()->Radius(), 0.25f);
  EXPECT_EQ(crate.GetComponent<PolygonCollider>()->Points().size(), 3u);
  EXPECT_EQ(crate.GetComponent<EdgeCollider>()->Points().size(), 3u);
  // A copy (as the pick-and-drop preview makes of a block's child) carries every value.
  GameObject& copy = w.E().Instantiate(crate);
  EXPECT_EQ(copy.GetComponent<BoxCollider>()->Size(), (Vec2{2, 1}));
  EXPECT_TRUE(copy.GetComponent<RigidBody>()->IsKinematic());
  // Shapes are asked for only after a step, when both objects must have one for each of their four
  // colliders.
  w.Steps(1);
  for (GameObject* o : {&crate, &copy})
    for (Collider* c : o->GetComponents<Collider>()) EXPECT_TRUE(c->HasShape()) << c->TypeName();
}

struct BadCollider {
  const char* what;
  // Must be one complete JSON object, since it is pasted between the brackets of the components
  // list.
  const char* component;  // the component's JSON
  const char* field;
};

class ColliderContentErrors : public ::testing::TestWithParam<BadCollider> {};

TEST_P(ColliderContentErrors, NameTheFileTheObjectAndTheField) {
  const BadCollider& c = GetParam();
  PhysicsTestWorld w;
  w.Write("templates/Part.json",
          std::string(R"({"name": "Part", "components": [)") + c.component + "]}");
  w.Write("scenes/Bad.json",
          R"({"objects": [{"name": "Holder", "children": [{"template": "templates/Part"}]}]})");
  try {
    w.E().LoadScene("Bad", LoadMode::Single);
    // FAIL returns from the test here, so the check after the catch runs only when loading was
    // refused.
    FAIL() << c.what << " was accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.File(), "templates/Part.json") << c.what;
    // The path starts at the root of the file at fault: Part within its template, not Holder/Part
    // as in the scene.
    EXPECT_EQ(e.ObjectPath(), "Part") << c.what;
    EXPECT_EQ(e.Field(), c.field) << c.what;
  }
  EXPECT_EQ(w.E().FindObject("Holder"), nullptr) << "nothing is half-loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderContentErrors,
    ::testing::Values(
        BadCollider{"box of no width", R"({"type": "BoxCollider", "size": [0, 1]})",
                    "BoxCollider.size"},
        BadCollider{"box of negative height", R"({"type": "BoxCollider", "size": [1, -2]})",
                    "BoxCollider.size"},
        BadCollider{"circle of no radius", R"({"type": "CircleCollider", "radius": 0})",
                    "CircleCollider.radius"},
        BadCollider{"polygon of two distinct points",
                    R"({"type": "PolygonCollider", "points": [[0, 0], [1, 1], [0, 0]]})",
                    "PolygonCollider.points"},
        BadCollider{"polygon on one line",
                    R"({"type": "PolygonCollider", "points": [[0, 0], [1, 0], [3, 0]]})",
                    "PolygonCollider.points"},
        BadCollider{"edge of one point", R"({"type": "EdgeCollider", "points": [[1, 1], [1, 1]]})",
                    "EdgeCollider.points"},
        BadCollider{"negative density", R"({"type": "CircleCollider", "density": -1})",
                    "CircleCollider.density"},
        BadCollider{"negative damping", R"({"type": "RigidBody", "linearDamping": -0.5})",
                    "RigidBody.linearDamping"}),
    [](const ::testing::TestParamInfo<BadCollider>& info) {
      std::string n = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so "box of no
      // width" becomes box_of_no_width. Two descriptions must still differ after that. The cast is
      // needed because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(ShapeScale, AColliderScaledBeyondThePhysicsWorldIsAContentErrorNamingItsObject) {
  // The cases only bracket the limit: 1e5 must pass, 2e6 and 1e7 must not, and one axis too large
  // is enough.
  const struct {
    const char* what;
    Vec3 scale;
    bool usable;
  } cases[] = {
      {"large but sane", {1e5f, 1e5f, 1.0f}, true},
      {"wider than the world", {1e7f, 1.0f, 1.0f}, false},
      {"taller than the world", {1.0f, 2e6f, 1.0f}, false},
  };
  for (const auto& c : cases) {
    PhysicsTestWorld w;
    GameObject& box = w.MakeBox("Huge", {0.0f, 0.0f}, {1, 1}, BodyKind::Static);
    // The box measures 1 by 1, so the scale is its size in the world. Setting it is accepted here,
    // and the error is expected from the step.
    box.SetLocalScale(c.scale);
    if (c.usable) {
      EXPECT_NO_THROW(w.Steps(1)) << c.what;
      continue;
    }
    try {
      w.Steps(1);
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.ObjectPath(), "Huge") << c.what;
      // Ties the test to the wording of the message, so both have to change together.
      EXPECT_NE(std::string(e.what()).find("too large for the physics world"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace ts::testing
