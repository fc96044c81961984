#include <gtest/gtest.h>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Pose.h"
#include "platform/core/Assets.h"

using namespace platform;

namespace {

// The shipped skeleton posed by a shipped clip at `time`.
Pose posed(const Skeleton& skeleton, const AnimationClip& clip, float time) {
  Pose pose(skeleton);
  for (const BoneTrack& track : clip.tracks) {
    const int bone = skeleton.findBone(track.bone);
    if (!track.rotations.empty()) pose.local(bone).rotation = track.rotationAt(time);
    if (!track.positions.empty()) pose.local(bone).position = track.positionAt(time);
  }
  pose.updateModel();
  return pose;
}

// While a foot is on the ground it moves back under the figure at the figure's path speed, so it
// would not slide: the generated strides against the engine's own sampling and bone chain.
TEST(Strides, APlantedFootMovesBackAtThePathSpeedAndStaysOnTheGround) {
  Assets assets;
  assets.setRoot(SCHOOLYARD_SOURCE_ASSETS);
  const auto skeleton = assets.load<Skeleton>("animations/human.skeleton.json");
  const int foot = skeleton->findBone("LeftFoot");
  struct Case {
    const char* clip;
    float speed;     // m/s at which the clip plays at its own rate
    float stanceEnd;  // seconds the left foot stays down from the clip's start
  } cases[] = {{"animations/race_run.clip.json", 6, 0.1f},
               {"animations/runup_run.clip.json", 2, 0.3f},
               {"animations/run.clip.json", 1, 0.4f},
               {"animations/walk.clip.json", 1, 0.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    const auto clip = assets.load<AnimationClip>(c.clip);
    const float step = c.stanceEnd / 8;
    const Vec3 landed = posed(*skeleton, *clip, 0).modelPosition(foot);
    for (int i = 1; i <= 8; ++i) {
      const Vec3 at = posed(*skeleton, *clip, step * static_cast<float>(i)).modelPosition(foot);
      EXPECT_NEAR(at.z - landed.z, -c.speed * step * static_cast<float>(i), 0.02f) << i;
      EXPECT_NEAR(at.y, landed.y, 0.01f) << i;
    }
  }
}

}  // namespace
