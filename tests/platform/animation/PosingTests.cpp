/*
 * Checks the bone rotations and positions an Animator works out from clips, layers, blends and IK
 * goals. The fixture writes a small skeleton and some held clips to a temp folder; a test then
 * composes a controller as JSON, makes an animator from it, runs world frames and reads the pose.
 * The clips turn bones about +x alone, so one pitch per bone can be compared with a sum done by
 * hand. A pose can be read only with posing on and after a frame has run. The blend weights are
 * also tested directly, without a world.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <fmt/format.h>
#include <map>

#include "AnimationFixture.h"
#include "platform/animation/BlendSpace.h"

using namespace animation_testing;
using testing::HasSubstr;

namespace {

// Degrees of a rotation about +x (pitch), for rotations that are about +x only.
float pitch(const Quat& q) { return glm::degrees(2 * std::atan2(q.x, q.w)); }

// The order is w, x, y, z: the cosine of the half angle comes first, and pitch() undoes it from x
// and w. For 90 degrees this gives 0.7071, 0.7071, 0, 0.
std::string quatAboutX(float degrees) {
  const float h = glm::radians(degrees) / 2;
  return fmt::format("{}, {}, 0, 0", std::cos(h), std::sin(h));
}

// A clip of `length` seconds holding each bone at its pitch.
std::string heldClip(float length, const std::map<std::string, float>& pitches) {
  std::string tracks;
  // Two equal keys, at 0 and at `length`, hold the bone still for the whole clip. The comma goes
  // in front of a track once `tracks` holds one, which keeps the JSON list valid. Doubled braces
  // are fmt's escape for single ones.
  for (const auto& [bone, degrees] : pitches)
    tracks += fmt::format("{}{{\"bone\": \"{}\", \"rotations\": [[0, {}], [{}, {}]]}}", tracks.empty() ? "" : ", ", bone,
                          quatAboutX(degrees), length, quatAboutX(degrees));
  return fmt::format(R"({{"length": {}, "tracks": [{}]}})", length, tracks);
}

// Sets its own animator's left-foot goal and look-at target in each IK pass.
class Goals : public Component {
public:
  void onIkPass(int) override {
    auto* a = gameObject().getComponent<Animator>();
    a->setIkPosition(IkGoal::LeftFoot, foot);
    a->setIkPositionWeight(IkGoal::LeftFoot, 1);
    a->setLookAtPosition(look);
    a->setLookAtWeight(1);
  }
  // World-space points, to be set before the frame that should reach them.
  Vec3 foot, look;
};

// A figure's skeleton (hips, spine, head, one leg) and a few held clips in the temp asset folder,
// with posing on.
class Posing : public AnimationTest {
protected:
  // The values index the pose's bones, so they must keep the order of the "bones" list below.
  enum Bone { Hips, Spine, Head, UpperLeg, LowerLeg, Foot };

  Posing() {
    // Positions are offsets from the parent. At rest the head is therefore 1 above the hips, and
    // the foot hangs 0.8 below the top of its leg; the IK test picks its goals by these lengths.
    dir.write("s.skeleton.json", R"({"bones": [{"name": "Hips"},
      {"name": "Spine", "parent": "Hips", "position": [0, 0.5, 0]},
      {"name": "Head", "parent": "Spine", "position": [0, 0.5, 0]},
      {"name": "LeftUpperLeg", "parent": "Hips", "position": [-0.1, 0, 0]},
      {"name": "LeftLowerLeg", "parent": "LeftUpperLeg", "position": [0, -0.4, 0]},
      {"name": "LeftFoot", "parent": "LeftLowerLeg", "position": [0, -0.4, 0]}]})");
    dir.write("flat.clip.json", heldClip(1, {{"Spine", 0}, {"Head", 0}}));
    dir.write("bent.clip.json", heldClip(1, {{"Spine", 90}, {"Head", 90}}));
    dir.write("spine.clip.json", heldClip(1, {{"Spine", 90}}));
    dir.write("head.clip.json", heldClip(1, {{"Head", 90}}));
    dir.write("leaning.clip.json", heldClip(1, {{"Spine", 30}, {"Head", 30}}));
    animation.setPosing(true);
  }

  // A controller on the test skeleton: `parameters` and `layers` as JSON lists' contents.
  std::shared_ptr<const AnimatorController> rig(const std::string& parameters, const std::string& layers,
                                                const std::string& file = "test.controller.json") {
    // The two lists go in as arguments, so fmt leaves their braces alone and tests write them as
    // plain JSON. A test that needs two controllers gives them different file names, so that one
    // does not overwrite the other.
    return controller(fmt::format(R"({{"skeleton": "s.skeleton.json", "parameters": [{}], "layers": [{}]}})",
                                  parameters, layers),
                      file);
  }
  // The rotation is relative to the parent: under the bent clip spine and head read 90 each, not
  // 90 and 180. The pose must exist, as pose() is null while posing is off or when the controller
  // does not resolve.
  static float pitchOf(const Animator& a, Bone bone) { return pitch(a.pose()->local(bone).rotation); }
};

TEST_F(Posing, ACrossFadeMovesFromTheOldStateToTheNewOverItsDuration) {
  Animator& a = animator(rig(R"({"name": "go", "kind": "trigger"})", R"({"name": "Base", "states": [
      {"name": "A", "length": 1, "loop": true, "clip": "flat.clip.json"},
      {"name": "B", "length": 1, "loop": true, "clip": "bent.clip.json"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go", "test": "set"}], "duration": 0.5}]})"));
  world.frame();
  EXPECT_NEAR(pitchOf(a, Spine), 0, 1e-3);
  a.setTrigger("go");
  world.frame();  // the transition is taken: the fade begins at the old state
  EXPECT_NEAR(pitchOf(a, Spine), 0, 1e-3);
  // 60 frames a second: 30 frames make the half second of the fade.
  for (int frame = 1; frame <= 30; ++frame) {
    world.frame();
    // The checks fall on frames 10, 20 and 30, where the fade is 1/3, 2/3 and 1 and the spine is
    // at 30, 60 and 90 degrees.
    if (frame % 10) continue;
    EXPECT_NEAR(a.playback(0).fade, frame / 30.0, 1e-4) << frame;
    EXPECT_NEAR(pitchOf(a, Spine), 90.0 * frame / 30, 0.05) << frame;
  }
  // Frame 30 still reads as a fade, at 1. The check that the old state is gone, shown by a `from`
  // of -1, comes one frame later.
  world.frame();
  EXPECT_EQ(a.playback(0).from, -1);
  EXPECT_NEAR(pitchOf(a, Head), 90, 1e-3);
}

// A group on one controller: a state posed by figure gives each name its own phase of the cycle,
// the same every run, while every figure's state time stays the controller's.
TEST_F(Posing, AStatePosedByFigureGivesEachNameItsOwnPhaseAndLeavesTheStateTimeAlone) {
  // The spine swings up to 80 degrees and back, evenly about 0.5 s. Two phases that mirror each
  // other about that time would read the same pitch, so the test relies on its two names not
  // landing there.
  dir.write("swing.clip.json", R"({"length": 1, "tracks": [{"bone": "Spine", "rotations": [[0, )" + quatAboutX(0) +
                                   "], [0.5, " + quatAboutX(80) + "], [1, " + quatAboutX(0) + "]]}]}");
  // The first and third figures share a name and must agree, while the second must differ. fmt
  // prints the bool as true or false, which is also how JSON spells it.
  auto group = [&](bool byFigure, const char* file) {
    auto c = rig("", fmt::format(R"({{"name": "Base", "states": [{{"name": "Jog", "length": 1, "loop": true,
        "clip": "swing.clip.json", "phaseByFigure": {}}}]}})", byFigure), file);
    return std::vector<Animator*>{&animator(c, "Runner1"), &animator(c, "Runner2"), &animator(c, "Runner1")};
  };
  const std::vector<Animator*> byFigure = group(true, "by.controller.json"), inStep = group(false, "step.controller.json");
  world.runFrames(6);
  EXPECT_NE(pitchOf(*byFigure[0], Spine), pitchOf(*byFigure[1], Spine)) << "two names, two phases";
  EXPECT_FLOAT_EQ(pitchOf(*byFigure[0], Spine), pitchOf(*byFigure[2], Spine)) << "one name, one phase";
  EXPECT_FLOAT_EQ(pitchOf(*inStep[0], Spine), pitchOf(*inStep[1], Spine)) << "without it the group moves in step";
  for (const Animator* a : byFigure) EXPECT_FLOAT_EQ(a->normalizedTime(), inStep[0]->normalizedTime());
}

TEST_F(Posing, ALayerMovesOnlyTheBonesOfItsMaskByItsWeight) {
  // The base layer gives both bones 30 and the upper layer's clip gives 90. At weight 0.5 the
  // masked head comes to 30 + 0.5 * (90 - 30) = 60.
  Animator& a = animator(rig("", R"({"name": "Base", "states": [{"name": "A", "length": 1, "loop": true, "clip": "leaning.clip.json"}]},
      {"name": "Over", "weight": 0.5, "mask": ["Head"], "states": [{"name": "B", "length": 1, "loop": true, "clip": "bent.clip.json"}]})"));
  world.frame();
  EXPECT_NEAR(pitchOf(a, Spine), 30, 1e-3);  // keyed by the layer, but not in its mask
  EXPECT_NEAR(pitchOf(a, Head), 60, 1e-3);
  // Layers count from 0, so 1 is "Over"; at weight 0 the head falls back to the base layer's 30.
  a.setLayerWeight(1, 0);
  world.frame();
  EXPECT_NEAR(pitchOf(a, Head), 30, 1e-3);
}

TEST_F(Posing, A2DBlendMixesItsClipsByTwoParameters) {
  // The spine and head clips key one bone each, and the other bone enters the mix at its rest
  // pitch of 0. At (0.5, 0.5) the spine is first 45, halfway between flat and bent, and then 45 *
  // 2/3 = 30 once the head clip takes its third.
  Animator& a = animator(rig(R"({"name": "x", "kind": "float"}, {"name": "y", "kind": "float"})",
                             R"({"name": "Base", "states": [{"name": "A", "length": 1, "loop": true,
      "blend": {"parameters": ["x", "y"], "clips": [
        {"clip": "flat.clip.json", "at": [0, 0]}, {"clip": "spine.clip.json", "at": [1, 0]},
        {"clip": "head.clip.json", "at": [0, 1]}]}}]})"));
  struct Case {
    float x, y, spine, head;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 90, 0}, {0, 1, 0, 90}, {0.5f, 0, 45, 0}, {0, 0.5f, 0, 45},
               // a third each; the spine clip and the flat one mix half and half, then the head clip's third
               {0.5f, 0.5f, 30, 30}};
  for (const Case& c : cases) {
    a.setFloat("x", c.x);
    a.setFloat("y", c.y);
    world.frame();
    EXPECT_NEAR(pitchOf(a, Spine), c.spine, 0.01) << c.x << ", " << c.y;
    EXPECT_NEAR(pitchOf(a, Head), c.head, 0.01) << c.x << ", " << c.y;
  }
}

TEST(BlendWeights, AreExactAtTheirPointsAndPassAlongTheLinesBetween) {
  const std::vector<Vec2> cross{{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  const std::vector<Vec2> line{{-1, 0}, {0, 0}, {2, 0}};
  struct Case {
    // A reference, so the point lists above must outlive the cases.
    const std::vector<Vec2>& points;
    Vec2 at;
    // One weight per point, in the order of the points; each row adds up to 1.
    std::vector<float> weights;
  } cases[] = {
      {cross, {0, 0}, {1, 0, 0, 0, 0}},         {cross, {-1, 0}, {0, 1, 0, 0, 0}},
      {cross, {0.25f, 0}, {0.75f, 0, 0.25f, 0, 0}}, {cross, {0.5f, 0.5f}, {1 / 3.0f, 0, 1 / 3.0f, 1 / 3.0f, 0}},
      {cross, {0, -3}, {0, 0, 0, 0, 1}},  // beyond the last point: held there
      {line, {1, 0}, {0, 0.5f, 0.5f}},          {line, {-0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    const std::vector<float> w = blendWeights(c.points, c.at);
    // Stops here on a wrong count, since the loop below indexes both lists by the size of one.
    ASSERT_EQ(w.size(), c.weights.size());
    for (std::size_t i = 0; i < w.size(); ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-5) << c.at.x << ", " << c.at.y << " #" << i;
  }
}

TEST_F(Posing, IkGoalsInTheWorldAreReachedByTheFigureWhereverItStands) {
  Animator& a = animator(rig("", R"({"name": "Base", "states": [{"name": "A", "length": 1, "clip": "flat.clip.json"}]})"));
  Transform& figure = a.gameObject().transform();
  figure.setPosition({10, 2, -3});
  figure.setRotation(quatFromEuler({0, 90, 0}));
  auto& goals = a.gameObject().addComponent<Goals>();
  // In the figure's own space this is 0.6 below and 0.3 in front of the top of the leg, a distance
  // of about 0.67. The leg is 0.8 long, so it can reach the goal by bending.
  goals.foot = figure.transformPoint({-0.1f, -0.6f, 0.3f});
  goals.look = figure.transformPoint({5, 1, 0});  // to the figure's right, level with its head
  world.frame();
  const Pose& pose = *a.pose();
  EXPECT_NEAR(glm::length(figure.transformPoint(pose.modelPosition(Foot)) - goals.foot), 0, 1e-4);
  // Compared in model space, where the target lies straight along the figure's right whatever its
  // place and yaw in the world.
  EXPECT_NEAR(glm::length(pose.modelRotation(Head) * kForward - kRight), 0, 1e-4);
}

TEST_F(Posing, IsOffUnlessAskedAndAControllerThatDoesNotResolveIsReportedOnce) {
  animation.setPosing(false);
  Animator& plain = animator(rig("", R"({"name": "Base", "states": [{"name": "A", "length": 1, "clip": "flat.clip.json"}]})"));
  world.frame();
  EXPECT_EQ(plain.pose(), nullptr);

  animation.setPosing(true);
  // The skeleton has no bone "Tail", and the clip lasts 2 s where its state below lasts 1.
  dir.write("tail.clip.json", heldClip(2, {{"Tail", 10}}));
  Animator& broken = animator(rig("", R"({"name": "Base", "states": [{"name": "A", "length": 1, "clip": "tail.clip.json"}]})",
                                  "broken.controller.json"),
                              "Broken");
  const int faults = world.faultCount();
  // Two frames but one fault expected: the failure must not be reported again each frame.
  world.frame();
  world.frame();
  // The animator made while posing was off is posed once it comes on, and the broken one beside it
  // does not prevent that.
  EXPECT_NE(plain.pose(), nullptr);
  EXPECT_EQ(broken.pose(), nullptr);
  EXPECT_EQ(world.faultCount(), faults + 1);
  const auto reported = trace.matching("fault");
  ASSERT_FALSE(reported.empty());
  EXPECT_THAT(reported.back(), HasSubstr("clip 'tail.clip.json'"));
}

}  // namespace
