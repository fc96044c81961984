// Figures drawn from their looks: the parts on the posed bones in place of the figure's stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/FigureLook.h"
#include "platform/core/Renderer.h"
#include "platform/core/World.h"
#include "platform/render/SceneCapture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Relative to the asset root, so it resolves only once the fixture has set that root.
constexpr const char* kLook = "figures/human.look.json";

// Column 3 of an affine matrix is its translation, so comparisons made through this see where a
// part sits, not how it is turned or scaled.
Vec3 origin(const glm::mat4& m) { return Vec3(m[3]); }

// A greeter on the game's human look, standing at (2, 1, 5) turned to face +x, with a capsule
// stand-in on its object and a marker renderer on a child that the look hides.
class FigureCapture : public testing::Test {
protected:
  // The members declared below are already built when this body runs. The asset root has to come
  // before the loads, which take paths relative to it.
  FigureCapture() {
    world.setAssetRoot(SCHOOLYARD_SOURCE_ASSETS);
    figure.transform().setPosition({2, 1, 5});
    figure.transform().setLocalEulerAngles({0, 90, 0});
    figure.addComponent<Renderer>().shape = Shape::Capsule;
    marker.addComponent<Renderer>().shape = Shape::Sphere;
    animator.setController(world.assets().load<AnimatorController>("animators/greeter.controller.json"));
    look.look = world.assets().load<FigureLookFile>(kLook);
    look.cap = look.helmet = look.gloves = kRed;  // every part drawn
    // Takes the marker's Renderer as it is now, so the component must have been added above.
    look.hides.emplace_back(marker.getComponent<Renderer>());
  }

  // Each part where the figure's bones put it, in the look's order.
  void expectPartsOn(const SceneFrame& frame, const std::vector<glm::mat4>& bones) {
    const auto& parts = look.look->parts;
    // A mismatch leaves only this helper, which keeps the loop from indexing past the items; the
    // calling test carries on.
    ASSERT_EQ(frame.items.size(), parts.size()) << "the capsule and the hidden marker are not drawn";
    // Repeats by hand the position and turn given in the constructor, so a change there must be
    // made here too. The 90 degree turn about y takes +z to +x: the model point (0, 0, 1) lands at
    // (3, 1, 5).
    const glm::mat4 placed = glm::translate(glm::mat4(1), Vec3(2, 1, 5)) *
                             glm::mat4_cast(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(frame.items[i].shape, parts[i].shape) << i;
      // Read right to left: the part on its bone, the bone in the model, the model in the world.
      // The bone matrices are already in model space, so no parent chain is multiplied in, and
      // `bones` needs an entry for each bone index a part uses.
      const Vec3 expected = origin(placed * bones[parts[i].bone] * parts[i].local);
      EXPECT_NEAR(glm::distance(origin(frame.items[i].world), expected), 0, 1e-4) << "part " << i;
    }
  }

  // Initialised in this order and destroyed in reverse: the world comes first because everything
  // below is made from it, and the references point at things it holds.
  World world;
  Animation& animation = world.provide(std::make_unique<Animation>(world));
  GameObject& figure = world.createObject("Figure");
  GameObject& marker = world.createObject("Marker", &figure);
  Animator& animator = figure.addComponent<Animator>();
  FigureLook& look = figure.addComponent<FigureLook>();
  SceneCapture capture{world};
};

TEST_F(FigureCapture, UnposedFiguresStandInTheBindPoseAndPosedOnesFollowTheirBones) {
  // Posing has not been switched on yet, so the Animator's controller must not move the parts.
  world.frame();
  expectPartsOn(capture.scene(640, 360), look.look->bindModel);

  animation.setPosing(true);
  world.frame();
  ASSERT_NE(animator.pose(), nullptr);
  std::vector<glm::mat4> posed;
  for (int b = 0; b < animator.pose()->boneCount(); ++b) posed.push_back(animator.pose()->model(b));
  const SceneFrame frame = capture.scene(640, 360);
  expectPartsOn(frame, posed);

  const auto& parts = look.look->parts;
  const auto glove = std::find_if(parts.begin(), parts.end(), [](const LookPart& p) { return p.slot == LookSlot::Gloves; });
  ASSERT_NE(glove, parts.end());
  const int bone = glove->bone;
  // Without this check a pose equal to the bind pose would pass the test and prove nothing about
  // following the bones.
  EXPECT_GT(glm::distance(origin(posed[bone]), origin(look.look->bindModel[bone])), 0.01f)
      << "the idle pose moves the hand away from the bind pose, and the glove with it";
}

TEST_F(FigureCapture, AnAnimatorPosingAnotherSkeletonLeavesTheLookInItsBindPose) {
  animator.setController(world.assets().load<AnimatorController>("animators/level10_door.controller.json"));
  animation.setPosing(true);
  world.frame();
  // A pose does exist here, so the bind pose below comes from the look not using it, not from
  // there being none.
  ASSERT_NE(animator.pose(), nullptr);
  expectPartsOn(capture.scene(640, 360), look.look->bindModel);
}

TEST_F(FigureCapture, TransparentSlotsAreLeftOutAndWithoutALookTheStandInsDraw) {
  look.cap = {1, 1, 1, 0};
  world.frame();
  std::size_t caps = 0;
  // The comparison adds 1 or 0, so the expected count follows the look file when its parts change.
  for (const LookPart& p : look.look->parts) caps += p.slot == LookSlot::Cap;
  EXPECT_EQ(capture.scene(640, 360).items.size(), look.look->parts.size() - caps);

  look.setEnabled(false);
  const SceneFrame frame = capture.scene(640, 360);
  ASSERT_EQ(frame.items.size(), 2u);
  EXPECT_EQ(frame.items[0].shape, Shape::Capsule);
  EXPECT_EQ(frame.items[1].shape, Shape::Sphere);
}

TEST_F(FigureCapture, AFigureShownWithABodyIsLeftOutWithItsStandInsWhileTheBodyIsHidden) {
  GameObject& body = world.createObject("Body", &figure);
  look.shownWith = &body;
  world.frame();
  EXPECT_EQ(capture.scene(640, 360).items.size(), look.look->parts.size());
  // Unlike a disabled look, a hidden body must not bring the capsule and marker back.
  body.setActive(false);
  EXPECT_TRUE(capture.scene(640, 360).items.empty());
}

// The menu's figures have no Animator: their looks breathe with an idle clip, and only while posing.
TEST_F(FigureCapture, ALookWithoutAnAnimatorIsPosedByItsIdleClipWhilePosing) {
  const auto idle = world.assets().load<AnimationClip>("animations/idle.clip.json");
  FigureLook& idler = world.createObject("Idler").addComponent<FigureLook>();
  idler.look = look.look;
  idler.idle = idle;
  // The figure with an Animator gets the clip as well, to show below that the Animator's pose
  // wins.
  look.idle = idle;
  world.runFrames(30);
  EXPECT_EQ(idler.pose(), nullptr) << "not posed while posing is off";

  animation.setPosing(true);
  world.runFrames(30);
  ASSERT_NE(idler.pose(), nullptr);
  EXPECT_EQ(look.pose(), animator.pose()) << "a figure with an Animator stands on the animator's pose";
  const Skeleton& skeleton = *world.assets().load<Skeleton>(look.look->skeleton);
  // Samples the clip at the world's current time, which matches the pose only because no frame
  // runs between posing and this line.
  const float at = idle->timeAt(world.time().time(), true);
  int moved = 0;
  for (const BoneTrack& track : idle->tracks) {
    const int bone = skeleton.findBone(track.bone);
    if (track.rotations.empty()) continue;
    const Quat want = track.rotationAt(at);
    // A quaternion and its negative are the same rotation, so the absolute dot product is 1 when
    // the two agree.
    EXPECT_NEAR(std::abs(glm::dot(idler.pose()->local(bone).rotation, want)), 1, 1e-5) << track.bone;
    // The dot product is the cosine of half the angle between the rotations, so 1 - 1e-6 counts a
    // bone as moved from about 0.16 degrees.
    moved += std::abs(glm::dot(skeleton.bones[static_cast<std::size_t>(bone)].bind.rotation, want)) < 1 - 1e-6;
  }
  EXPECT_GT(moved, 0) << "the clip moves bones away from the bind pose";
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(FigureCapture, AnIdleClipOffTheLooksSkeletonIsOneFaultAndLeavesTheBindPose) {
  FigureLook& idler = world.createObject("Idler").addComponent<FigureLook>();
  idler.look = look.look;
  idler.idle = world.assets().load<AnimationClip>("animations/door_open.clip.json");
  animation.setPosing(true);
  // Three frames but one fault expected: the mismatch is reported once, not again on each frame.
  world.runFrames(3);
  EXPECT_EQ(idler.pose(), nullptr);
  EXPECT_EQ(world.faultCount(), 1);
}

TEST(FigureLookFile, ABadFileIsRefusedNamingWhatIsWrong) {
  testing_support::TempDir dir;
  // Hips is the sole bone, so a part naming another one must be refused.
  dir.write("bones.skeleton.json", R"({"bones": [{"name": "Hips", "position": [0, 0, 0]}]})");
  struct Case {
    const char* file;
    const char* error;
  };
  // Some cases lack more than the error they expect, so they also fix the order of the checks: the
  // first has no shape or size, yet the missing skeleton is what must be reported. The last leaves
  // its JSON unclosed.
  const Case cases[] = {
      {R"({"skeleton": "none.skeleton.json", "parts": [{)" "\"bone\": \"Hips\"}]}", "no skeleton file 'none.skeleton.json'"},
      {R"({"skeleton": "bones.skeleton.json", "parts": []})", "has no parts"},
      {R"({"skeleton": "bones.skeleton.json", "parts": [{"bone": "Tail", "shape": "Box", "size": [1, 1, 1], "color": "skin"}]})",
       "part 0: bone 'Tail' is not on skeleton 'bones.skeleton.json'"},
      {R"({"skeleton": "bones.skeleton.json", "parts": [{"bone": "Hips", "shape": "Cone", "size": [1, 1, 1], "color": "skin"}]})",
       "\"shape\" 'Cone' is none of Box, Sphere"},
      {R"({"skeleton": "bones.skeleton.json", "parts": [{"bone": "Hips", "shape": "Mesh", "size": [1, 1, 1], "color": "skin"}]})",
       "a part is a primitive, not a mesh"},
      {R"({"skeleton": "bones.skeleton.json", "parts": [{"bone": "Hips", "shape": "Box", "size": [1, 0, 1], "color": "skin"}]})",
       "needs a \"size\" above 0"},
      {R"({"skeleton": "bones.skeleton.json", "parts": [{"bone": "Hips", "shape": "Box", "size": [1, 1, 1], "color": "tan"}]})",
       "\"color\" 'tan' is none of skin, hair"},
      {R"({"skeleton": "bones.skeleton.json", "parts": [{)" "\"colour\": 1, " R"("bone": "Hips"}]})", "unknown key \"colour\""},
      {R"({"skeleton": "bones.skeleton.json", "parts": [{)" "\"bone\": \"Hips\", \"shape\": \"Box\", \"size\": [1, 1, 1], \"color\": \"skin\"}] ", "line"},
  };
  for (const Case& c : cases) {
    dir.write("bad.look.json", c.file);
    // A new Assets for each case, since they all reuse one file name and nothing loaded earlier
    // may answer for it.
    Assets assets;
    assets.setRoot(dir.path());
    try {
      assets.load<FigureLookFile>("bad.look.json");
      // Records the failure without stopping, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.file;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find("figure look 'bad.look.json'"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
