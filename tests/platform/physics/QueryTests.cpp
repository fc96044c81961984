/*
 * Casts rays, picks colliders by screen point and sends pointer events into small scenes put
 * together with the fixture's builders, then checks which collider answers and where. Expected
 * distances follow from box centres and half sizes, so bodies that a ray must find in a known
 * place are kinematic. After a change to a settled collider the tests run one frame before casting
 * again. Further tests load collision meshes and scene JSON, which need the asset root or the type
 * registry set beforehand.
 */
#include <gmock/gmock.h>

#include "PhysicsWorld.h"
#include "platform/core/Camera.h"
#include "platform/core/Pointer.h"
#include "platform/core/SceneFile.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelCollider.h"
#include "support/TempDir.h"

using namespace platform;
using namespace physicstest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Queries = PhysicsWorld;

// Down a column: ground (top y = 0), a Default box (top 2.5), a trigger on the Ground layer (top
// 4.5) and a box on "Ignore Raycast" (top 6.5). A ray comes down from y = 10.
struct RayCase {
  // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores and must differ from the other cases.
  const char* name;
  unsigned mask;
  bool triggers;
  const char* hit;
  // Measured from the ray's start at y = 10, so it is 10 minus the top of the box: Zone's top at
  // 4.5 gives 5.5.
  float distance;
};

class Rays : public PhysicsWorld, public ::testing::WithParamInterface<RayCase> {};

// No frame runs between building the column and casting, so the query itself has to take in
// colliders that were just added.
TEST_P(Rays, MeetTheNearestColliderOnTheirLayers) {
  ground();
  staticBox("Crate", {0, 2, 0});
  staticBox("Zone", {0, 4, 0}, {1, 1, 1}, true).setLayer(layerByName("Ground"));
  staticBox("Hidden", {0, 6, 0}).setLayer(layerByName("Ignore Raycast"));
  // The direction is 2 long, yet the expected distances are in metres: Crate's top at 2.5 is 7.5
  // below the start, where counting in direction lengths would give 3.75.
  std::optional<RaycastHit> hit = physics.raycast({0, 10, 0}, {0, -2, 0}, 20, GetParam().mask, GetParam().triggers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), GetParam().hit);
  EXPECT_NEAR(hit->distance, GetParam().distance, 1e-4f);
  EXPECT_NEAR(hit->point.y, 10 - GetParam().distance, 1e-4f);
  EXPECT_GT(hit->normal.y, 0.9999f);
  EXPECT_EQ(hit->rigidbody, nullptr);
}

// With all layer bits set the ray meets Hidden first, at 10 - 6.5 = 3.5. The default mask leaves
// that layer out, so the ray goes on, past the trigger, to Crate at 7.5.
INSTANTIATE_TEST_SUITE_P(Cases, Rays,
                         ::testing::Values(RayCase{"GroundMaskSkipsOtherLayersAndTriggers", layerMask({"Ground"}), false, "Ground", 10},
                                           RayCase{"GroundMaskWithTriggers", layerMask({"Ground"}), true, "Zone", 5.5f},
                                           RayCase{"DefaultMaskSkipsIgnoreRaycast", Physics::defaultRaycastLayers(), false, "Crate", 7.5f},
                                           RayCase{"EveryLayer", ~0u, false, "Hidden", 3.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

// Mast has a collider but no Rigidbody of its own, so the hit pairs its collider with the body on
// its parent. It stands at world (3, 5, 0) with its top at 5.5, which is 4.5 below the start; a
// reach of 4 ends at y = 6 and misses.
TEST_F(Queries, ARayReportsTheColliderItHitOnABodyAndNothingBeyondItsReach) {
  Rigidbody& body = dynamicBox("Cart", {0, 5, 0});
  body.isKinematic = true;
  GameObject& mast = world.createObject("Mast", &body.gameObject());
  mast.transform().setLocalPosition({3, 0, 0});
  mast.addComponent<BoxCollider>();
  std::optional<RaycastHit> hit = physics.raycast({3, 10, 0}, -kUp, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mast.getComponent<BoxCollider>());
  EXPECT_EQ(hit->rigidbody, &body);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_FALSE(physics.raycast({3, 10, 0}, -kUp, 4));
  // A direction of zero length gives no hit rather than an error.
  EXPECT_FALSE(physics.raycast({3, 10, 0}, {0, 0, 0}, 20));
}

// Colliders that settled long ago follow every later move: their own, an ancestor's, a new
// parent's, a part moved on its body, and a change of layer.
TEST_F(Queries, SettledCollidersFollowLaterMovesOfTheirObjectsParentsAndLayers) {
  GameObject& base = world.createObject("Base");
  GameObject& post = staticBox("Post", {0, 0, 0});
  post.setParent(&base);
  Rigidbody& cart = dynamicBox("Cart", {20, 0, 0});
  cart.isKinematic = true;
  GameObject& mast = world.createObject("Mast", &cart.gameObject());
  mast.addComponent<BoxCollider>();
  // Fifty steps pass before the first move, so the casts below depend on changes being noticed,
  // not on colliders being new.
  seconds(1);
  auto hitBelow = [&](float x, float z) -> std::string {
    std::optional<RaycastHit> hit = physics.raycast({x, 10, z}, -kUp, 20);
    return hit ? hit->collider->gameObject().name() : "nothing";
  };

  base.transform().setPosition({5, 0, 0});
  world.frame();
  EXPECT_EQ(hitBelow(5, 0), "Post");
  EXPECT_EQ(hitBelow(0, 0), "nothing");

  post.transform().setLocalPosition({0, 0, 3});
  world.frame();
  EXPECT_EQ(hitBelow(5, 3), "Post");

  GameObject& shelf = world.createObject("Shelf");
  shelf.transform().setPosition({-5, 0, 0});
  // Passing false keeps the local position (0, 0, 3), so Post jumps to world (-5, 0, 3) instead of
  // staying where it was.
  post.setParent(&shelf, false);
  world.frame();
  EXPECT_EQ(hitBelow(-5, 3), "Post");
  EXPECT_EQ(hitBelow(5, 3), "nothing");

  // Cart itself stays still here; its child collider alone shifts, to world (20, 0, 6).
  mast.transform().setLocalPosition({0, 0, 6});
  world.frame();
  EXPECT_EQ(hitBelow(20, 6), "Mast");

  // Writing a field directly has to be followed by onFieldsWritten(). At x = -5 the old width
  // covers -5.5 to -4.5 and the new one -7 to -3, so a hit at -6.5 proves the new size is in use.
  post.getComponent<BoxCollider>()->size = {4, 1, 1};
  post.getComponent<BoxCollider>()->onFieldsWritten();
  world.frame();
  EXPECT_EQ(hitBelow(-6.5f, 3), "Post") << "written fields take effect without a move";

  post.setLayer(layerByName("Ignore Raycast"));
  world.frame();
  EXPECT_EQ(hitBelow(-5, 3), "nothing");
}

// Boxes are met exactly, however thin and long: a track 0.2 m thick and 280 m long, a ground
// 1 km wide, and a tilted box on a body; a ray that starts inside a box does not meet it.
TEST_F(Queries, RaysMeetBoxesExactlyWhateverTheirProportions) {
  // Both tops lie at y = 0. Track covers z from -140 to 140 and Field from 0 to 1000, so the grid
  // of rays below crosses each of them and their overlap.
  staticBox("Track", {0, -0.1f, 0}, {10, 0.2f, 280});
  staticBox("Field", {0, -0.5f, 500}, {1000, 1, 1000});
  int missed = 0;
  // Largest height error of the hits, measured from the shared top plane y = 0.
  float worst = 0;
  for (float z = -130; z < 990; z += 0.7f)
    for (float x = -4.5f; x < 5; x += 1.5f) {
      std::optional<RaycastHit> hit = physics.raycast({x, 0.2f, z}, -kUp, 0.4f);
      if (!hit || hit->normal.y < 0.9999f) ++missed;
      else worst = std::max(worst, std::abs(hit->point.y));
    }
  EXPECT_EQ(missed, 0);
  EXPECT_LT(worst, 1e-4f);
  EXPECT_FALSE(physics.raycast({0, -0.05f, 0}, -kUp, 5)) << "it starts inside the track";

  Rigidbody& cart = dynamicBox("Cart", {0, 5, -500}, {2, 2, 2});
  cart.isKinematic = true;
  cart.transform().setEulerAngles({0, 0, 30});
  std::optional<RaycastHit> hit = physics.raycast({-5, 5, -500}, kRight, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, &cart);
  // The ray runs at the height of the box's centre, 5 away. A face 1 from the centre and tilted by
  // 30 degrees is met 1 / cos 30° = 1.155 before it, so the distance is 3.845, and the normal is
  // -x turned by the same angle.
  EXPECT_NEAR(hit->distance, 5 - 1 / std::cos(glm::radians(30.0f)), 1e-4f);
  EXPECT_NEAR(hit->normal.x, -std::cos(glm::radians(30.0f)), 1e-4f);
  EXPECT_NEAR(hit->normal.y, -std::sin(glm::radians(30.0f)), 1e-4f);
}

// A camera at z = -10 looks along +z at boxes at z = 0 on an 800 x 600 screen, 60 degrees high.
class Picking : public PhysicsWorld {
public:
  // The disabled camera is created first and faces the other way, so choosing a camera by creation
  // order would change the picks.
  Picking() {
    GameObject& off = world.createObject("Off");
    off.addComponent<Camera>().setEnabled(false);
    off.transform().setEulerAngles({0, 180, 0});
    GameObject& eye = world.createObject("Eye");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<Camera>().fieldOfView = 60;
    staticBox("Middle", {0, 0, 0});
    staticBox("Right", {3, 0, 0});
    staticBox("Up", {0, 2, 0});
  }

  // Points are in pixels from the bottom left corner; an empty result means no collider lies under
  // the point.
  std::string pickedAt(Vec2 point) {
    Collider* c = physics.pick(point, 800, 600);
    return c ? c->gameObject().name() : "";
  }
};

TEST_F(Picking, FindsTheColliderUnderThePointSeenFromTheActiveCamera) {
  EXPECT_EQ(pickedAt({400, 300}), "Middle");
  EXPECT_EQ(pickedAt({556, 300}), "Right");  // x = 3 at 10 m: 0.3 / (tan 30° · 4/3) of half the width
  EXPECT_EQ(pickedAt({400, 404}), "Up");     // y = 2 at 10 m, counted from the bottom
  // In the plane z = 0 this pixel looks at about (-5.8, -3.8), clear of the three boxes.
  EXPECT_EQ(pickedAt({100, 100}), "");
  EXPECT_THROW(physics.pick({0, 0}, 0, 600), std::invalid_argument);
}

// Logs the object, the event and the x parts of position and delta, cut to whole pixels. The list
// belongs to the fixture and is shared by the logs, so it shows the order of events across
// objects.
class PointerLog : public Component {
public:
  explicit PointerLog(std::vector<std::string>& events) : events_(events) {}
  void onPointerDown(const PointerEvent& e) override { note("down", e); }
  void onPointerDrag(const PointerEvent& e) override { note("drag", e); }
  void onPointerUp(const PointerEvent& e) override { note("up", e); }

private:
  void note(const char* what, const PointerEvent& e) {
    events_.push_back(gameObject().name() + " " + what + " " + std::to_string(int(e.position.x)) + " " +
                      std::to_string(int(e.delta.x)));
  }
  std::vector<std::string>& events_;
};

// Right logs too, so a drag sent by position would show up under its name. The drag over Right
// still goes to Middle with 556 - 400 = 156, and the release adds 700 - 556 = 144. After that a
// drag is silent, and so is a release over Right when the press met nothing.
TEST_F(Picking, ThePointerStaysWithTheObjectItPressedUntilReleased) {
  world.find("Middle")->addComponent<PointerLog>(events);
  world.find("Right")->addComponent<PointerLog>(events);
  physics.pointerDown({400, 300}, 800, 600);
  physics.pointerDrag({556, 300}, 800, 600);
  physics.pointerUp({700, 300}, 800, 600);
  physics.pointerDrag({556, 300}, 800, 600);
  physics.pointerDown({100, 100}, 800, 600);
  physics.pointerUp({556, 300}, 800, 600);
  EXPECT_THAT(events, ElementsAre("Middle down 400 0", "Middle drag 556 156", "Middle up 700 144"));
}

// A level square of 10 x 10 at y = 0, in two triangles that share the diagonal x = z. Both are
// wound so that their edges' cross product points up.
const char* kRamp = R"({"vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]],
                        "triangles": [[0, 2, 1], [0, 3, 2]]})";

TEST_F(Queries, AMeshColliderHoldsABallAndMeetsRays) {
  testing_support::TempDir dir;
  dir.write("ramp.mesh.json", kRamp);
  // The mesh is named relative to the asset root, so the root has to be set before load().
  world.setAssetRoot(dir.path());
  GameObject& floor = world.createObject("Floor");
  floor.addComponent<MeshCollider>().mesh = world.assets().load<CollisionMesh>("ramp.mesh.json");
  Rigidbody& body = ball("Ball", {1, 2, 1});
  seconds(2);
  EXPECT_NEAR(body.transform().position().y, 0.5f, 0.01f);
  // Cast away from the ball, which stands at (1, 1), and onto the diagonal where the two triangles
  // meet.
  std::optional<RaycastHit> hit = physics.raycast({-3, 1, -3}, -kUp, 5);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Floor");
  EXPECT_NEAR(hit->point.y, 0, 1e-4f);

  // On a body the same mesh collides as its hull.
  Rigidbody& slab = ball("Slab", {-2, 3, -2}, 0.1f);
  // The mesh is shared with the floor and scaled to 1 x 1. Its flat hull passes through the ball's
  // centre, so the radius of 0.1 sets the resting height.
  slab.gameObject().addComponent<MeshCollider>().mesh = floor.getComponent<MeshCollider>()->mesh;
  slab.gameObject().transform().setLocalScale({0.1f, 1, 0.1f});
  seconds(2);
  EXPECT_NEAR(slab.transform().position().y, 0.1f, 0.03f);
}

struct BadMesh {
  const char* text;
  const char* error;
};

class BadMeshes : public ::testing::TestWithParam<BadMesh> {};

TEST_P(BadMeshes, AreRefusedWithTheReason) {
  testing_support::TempDir dir;
  dir.write("bad.mesh.json", GetParam().text);
  Assets assets;
  assets.setRoot(dir.path());
  // Catching by hand lets the test read the message. FAIL() returns from the test if the load
  // succeeds, and an exception of another type fails it too.
  try {
    assets.load<CollisionMesh>("bad.mesh.json");
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().error));
  }
}

// With a single vertex, 0 is the one valid index, so 1 is just past the end and -1 just before the
// start.
INSTANTIATE_TEST_SUITE_P(Cases, BadMeshes,
                         ::testing::Values(BadMesh{"not json", "line 1, column 2: malformed JSON"},
                                           BadMesh{R"({"vertices": []})", "needs arrays"},
                                           BadMesh{R"({"vertices": [[0, 0]], "triangles": []})", "not 3 numbers"},
                                           BadMesh{R"({"vertices": [[0, 0, 0]], "triangles": [[0, 0, 1]]})", "index 1 is not a vertex"},
                                           BadMesh{R"({"vertices": [[0, 0, 0]], "triangles": [[0, -1, 0]]})", "index -1"}));

TEST_F(Queries, SceneFilesSetThePhysicsFields) {
  Registry registry;
  // Component types are looked up by name, so they are registered and the registry handed to the
  // world before the scene is built.
  registerPhysicsTypes(registry);
  world.setRegistry(registry);
  Json scene = Json::parse(R"({"objects": [{"name": "Cart", "components": [
      {"type": "Rigidbody", "fields": {"mass": 40, "isKinematic": true, "angularDrag": 0.5}},
      {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 1, 0], "friction": 0.2, "size": [2, 1, 3]}},
      {"type": "WheelCollider", "fields": {"radius": 0.3, "suspensionSpring": {"spring": 900, "targetPosition": 0.2},
                                           "sidewaysFriction": {"stiffness": 0.5}}}]}]})");
  auto roots = buildScene(world, scene, "cart.json");
  ASSERT_EQ(roots.size(), 1u);
  GameObject& cart = *roots[0];
  EXPECT_EQ(cart.getComponent<Rigidbody>()->mass, 40);
  EXPECT_TRUE(cart.getComponent<Rigidbody>()->isKinematic);
  EXPECT_EQ(cart.getComponent<BoxCollider>()->size, Vec3(2, 1, 3));
  EXPECT_EQ(cart.getComponent<BoxCollider>()->center, Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(cart.getComponent<BoxCollider>()->friction, 0.2f);
  const WheelCollider& wheel = *cart.getComponent<WheelCollider>();
  EXPECT_FLOAT_EQ(wheel.suspensionSpring.spring, 900);
  EXPECT_FLOAT_EQ(wheel.suspensionSpring.targetPosition, 0.2f);
  // The scene gives spring and targetPosition but no damper; a nested object read in part keeps
  // the defaults of its other fields.
  EXPECT_FLOAT_EQ(wheel.suspensionSpring.damper, SuspensionSpring{}.damper);
  EXPECT_FLOAT_EQ(wheel.sidewaysFriction.stiffness, 0.5f);
  // Writing the scene back keeps the component order, so the wheel is still at index 2.
  EXPECT_EQ(writeScene(roots)["objects"][0]["components"][2]["fields"]["suspensionSpring"]["spring"], 900);

  // An unknown key inside a nested object makes the whole build throw instead of being skipped.
  scene["objects"][0]["components"][2]["fields"]["forwardFriction"] = Json::parse(R"({"grp": 1})");
  EXPECT_THROW(buildScene(world, scene, "cart.json"), SceneFileError);
}

}  // namespace
