/*
 * Writes small clip and skeleton JSON texts into a temporary directory, loads them through Assets
 * and checks sampling, time wrapping and the messages for refused files. The fixture owns both the
 * directory and an Assets rooted in it, so tests name files relative to that root. Sampling tests
 * share one clip text or build a track by hand. Refusal tests walk a table of broken texts and
 * take a new Assets for each, since the cases of a table reuse one file name.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

using namespace platform;
using testing::AllOf;
using testing::HasSubstr;

namespace {

// The dot product is the cosine of half the angle, hence the doubling: identity against 90 degrees
// about +y gives 0.7071, 45, then 90. The absolute value treats q and -q as one rotation, and the
// min keeps a dot rounded just above 1 from turning acos into NaN.
float degreesBetween(const Quat& a, const Quat& b) {
  return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class ClipFiles : public testing::Test {
protected:
  ClipFiles() { assets.setRoot(dir.path()); }
  std::shared_ptr<const AnimationClip> clip(const std::string& json) {
    dir.write("a.clip.json", json);
    return assets.load<AnimationClip>("a.clip.json");
  }
  // Declared before assets, so it is constructed first and destroyed last, and the directory
  // object outlives its reader.
  testing_support::TempDir dir;
  Assets assets;
};

// The Spine turns from 0 to 90 degrees about +y and moves from 0 to 2 m along +x over 1 s.
constexpr const char* kTurn = R"({"length": 2, "tracks": [
  {"bone": "Spine", "rotations": [[0, 1, 0, 0, 0], [1, 0.70710678, 0, 0.70710678, 0]],
                    "positions": [[0, 0, 0, 0], [1, 2, 0, 0]]}]})";

TEST_F(ClipFiles, SamplesSlerpRotationsAndLinearPositionsAtAndBetweenKeys) {
  const BoneTrack& track = clip(kTurn)->tracks.at(0);
  // The keys end at 1 s although the clip lasts 2 s: times before the first key or after the last
  // hold that key's value, so -1 gives 0 degrees and 1.5 gives 90.
  struct Case {
    float time, degrees, x;
  } cases[] = {{0, 0, 0}, {0.25f, 22.5f, 0.5f}, {0.5f, 45, 1}, {1, 90, 2}, {-1, 0, 0}, {1.5f, 90, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // The quarter-way case tells slerp from a normalized lerp, which would give about 21.6 degrees
    // instead of 22.5; at the midpoint both give 45.
    EXPECT_NEAR(degreesBetween(track.rotationAt(c.time), Quat{1, 0, 0, 0}), c.degrees, 1e-3);
    // The turn stays about +y all the way: slerp, not a normalized lerp of the components.
    const Vec3 turned = track.rotationAt(c.time) * kForward;
    EXPECT_NEAR(turned.x, std::sin(glm::radians(c.degrees)), 1e-5);
    EXPECT_NEAR(track.positionAt(c.time).x, c.x, 1e-5);
  }
}

TEST_F(ClipFiles, SlerpTakesTheShorterWayWhenKeysAreInOppositeHemispheres) {
  // 170 and 190 degrees about +y: the second key written as the negated quaternion of 190 degrees
  // is -170's, so the shorter way through 180 is 20 degrees long.
  const Quat a = glm::angleAxis(glm::radians(170.0f), kUp), b = -glm::angleAxis(glm::radians(190.0f), kUp);
  // Built by hand, so the negative sign of the second key reaches the sampler as written. Without
  // flipping it, the midpoint would come out unrotated instead of at 180 degrees.
  const BoneTrack track{"Spine", {{0, a}, {1, b}}, {}};
  EXPECT_NEAR(degreesBetween(track.rotationAt(0.5f), glm::angleAxis(glm::radians(180.0f), kUp)), 0, 1e-3);
}

TEST_F(ClipFiles, LoopingWrapsTimeWhileClampedHoldsTheEnds) {
  const auto c = clip(kTurn);
  // With a length of 2, looping takes 4.25 to 0.25 and lifts -0.5 to 1.5, where a plain remainder
  // would stay negative.
  struct Case {
    double time;
    float looped, clamped;
  } cases[] = {{0.5, 0.5f, 0.5f}, {2.5, 0.5f, 2}, {4.25, 0.25f, 2}, {-0.5, 1.5f, 0}};
  for (const Case& k : cases) {
    EXPECT_NEAR(c->timeAt(k.time, true), k.looped, 1e-6) << k.time;
    EXPECT_NEAR(c->timeAt(k.time, false), k.clamped, 1e-6) << k.time;
  }
}

TEST_F(ClipFiles, AMalformedClipIsRefusedNamingFileLineOrElementAndWhatIsWrong) {
  // Each listed part must occur in the message, in no set order. Keys are counted from 1, and a
  // key at the same time as the one before is refused too.
  struct Case {
    const char* json;
    std::vector<std::string> message;
  } cases[] = {
      {"{\"length\": 1,\n \"tracks\": [\n  {\"bone\": \"Spine\",]}", {"clip 'a.clip.json'", "line 3", "malformed JSON"}},
      {R"({"tracks": []})", {"clip 'a.clip.json'", "needs a \"length\""}},
      {R"({"length": 1, "track": []})", {"unknown key \"track\""}},
      {R"({"length": 1, "tracks": [{"bone": "Spine", "rotations": [[0, 1, 0, 0]]}]})",
       {"track 'Spine': rotation key 1", "needs [time, then 4 numbers]"}},
      {R"({"length": 1, "tracks": [{"bone": "Spine", "positions": [[0, 0, 0, 0], [0, 1, 0, 0]]}]})",
       {"track 'Spine': position key 2", "does not come after"}},
      {R"({"length": 1, "tracks": [{"bone": "Spine", "positions": [[1.5, 0, 0, 0]]}]})",
       {"position key 1", "outside the clip's 0..1"}},
      {R"({"length": 1, "tracks": [{"bone": "Spine", "rotations": [[0, 0, 0, 0, 0]]}]})",
       {"rotation key 1", "is not a rotation"}},
      {R"({"length": 1, "tracks": [{"bone": "Spine"}]})", {"track 'Spine'", "has no keys"}},
      {R"({"length": 1, "tracks": [{"bone": "Spine", "positions": [[0, 1e39, 0, 0]]}]})",
       {"position key 1", "a value 1e+39 is beyond a float's range"}},
      {R"({"length": 1e39, "tracks": []})", {"\"length\" 1e+39 is beyond a float's range"}},
      {R"({"length": 1, "tracks": [{"bone": "A", "positions": [[0, 0, 0, 0]]},
                                 {"bone": "A", "positions": [[0, 0, 0, 0]]}]})",
       {"duplicate track of bone 'A'"}},
  };
  for (const Case& c : cases) {
    Assets fresh;  // nothing cached from the case before
    fresh.setRoot(dir.path());
    dir.write("a.clip.json", c.json);
    try {
      fresh.load<AnimationClip>("a.clip.json");
      // This does not end the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const AssetError& e) {
      for (const std::string& part : c.message) EXPECT_THAT(e.what(), HasSubstr(part)) << c.json;
    }
  }
}

TEST_F(ClipFiles, ASkeletonListsParentsFirstWithTheRootAlone) {
  dir.write("ok.skeleton.json", R"({"bones": [{"name": "Hips"},
    {"name": "Spine", "parent": "Hips", "position": [0, 0.1, 0], "rotation": [2, 0, 0, 0]}]})");
  const auto s = assets.load<Skeleton>("ok.skeleton.json");
  ASSERT_EQ(s->boneCount(), 2);
  // Parent names become indices into bones, here 0 for Hips.
  EXPECT_EQ(s->bones[1].parent, 0);
  EXPECT_EQ(s->bones[1].bind.rotation, (Quat{1, 0, 0, 0}));  // normalized
  EXPECT_EQ(s->findBone("Tail"), -1);

  // The order of the list counts: a parent that appears only later is refused like an unknown one,
  // and just the first bone may go without.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"bones": [{"name": "Spine", "parent": "Hips"}, {"name": "Hips"}]})", "parent 'Hips' is not a bone listed before it"},
      {R"({"bones": [{"name": "Hips"}, {"name": "Other"}]})", "bone 'Other': needs a \"parent\""},
      {R"({"bones": [{"name": "Hips"}, {"name": "Hips", "parent": "Hips"}]})", "duplicate bone 'Hips'"},
      {R"({"bones": [{"name": "Hips", "position": [0, 1]}]})", "\"position\" needs an array of 3 numbers"},
      {R"({"bones": []})", "has no bones"},
  };
  for (const Case& c : cases) {
    Assets fresh;
    fresh.setRoot(dir.path());
    dir.write("bad.skeleton.json", c.json);
    EXPECT_THAT([&] { fresh.load<Skeleton>("bad.skeleton.json"); },
                testing::ThrowsMessage<AssetError>(AllOf(HasSubstr("skeleton 'bad.skeleton.json'"), HasSubstr(c.message))));
  }
}

}  // namespace
