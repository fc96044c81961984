#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Pose.h"
#include "platform/core/Assets.h"
#include "platform/core/JsonFile.h"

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

struct Stride {
  const char* clip;
  float speed;     // m/s at which the clip plays at its own rate
  float stanceEnd;  // seconds the left foot stays down from the clip's start
};
constexpr Stride kStrides[] = {{"animations/race_run.clip.json", 6, 0.1f},
                               {"animations/jog.clip.json", 3, 0.2f},
                               {"animations/runup_run.clip.json", 2, 0.3f},
                               {"animations/run.clip.json", 1, 0.4f},
                               {"animations/walk.clip.json", 1, 0.55f}};

// While a foot is on the ground it moves back under the figure at the figure's path speed, so it
// would not slide: the generated strides against the engine's own sampling and bone chain.
TEST(Strides, APlantedFootMovesBackAtThePathSpeedAndStaysOnTheGround) {
  Assets assets;
  assets.setRoot(SCHOOLYARD_SOURCE_ASSETS);
  const auto skeleton = assets.load<Skeleton>("animations/human.skeleton.json");
  const int foot = skeleton->findBone("LeftFoot");
  for (const Stride& c : kStrides) {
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

// Calls `visit(object)` on every object of the level files.
void forEachLevelObject(const std::function<void(const nlohmann::json&)>& visit) {
  const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
    visit(o);
    if (o.contains("children"))
      for (const auto& child : o.at("children")) walk(child);
  };
  for (const auto& file : std::filesystem::directory_iterator(std::string(SCHOOLYARD_SOURCE_ASSETS) + "/levels")) {
    const nlohmann::json level = readJsonFile(file.path());
    for (const auto& o : level["objects"]) walk(o);
  }
}

const nlohmann::json* componentOf(const nlohmann::json& object, const std::string& type) {
  if (object.contains("components"))
    for (const auto& c : object.at("components"))
      if (c.at("type") == type) return &c;
  return nullptr;
}

// Each figure that runs along a path (the race runners, the warm-up joggers, the javelin
// thrower's run-up) plays a "run" stride made for about its path speed.
TEST(Strides, FiguresRunningAlongPathsPlayAStrideOfTheirPathSpeed) {
  Assets assets;
  assets.setRoot(SCHOOLYARD_SOURCE_ASSETS);
  int runners = 0;
  forEachLevelObject([&](const nlohmann::json& o) {
    const nlohmann::json* follower = componentOf(o, "PathFollower");
    const nlohmann::json* animator = componentOf(o, "Animator");
    if (!follower || !animator) return;
    const auto controller = assets.load<AnimatorController>(animator->at("fields").at("controller").get<std::string>());
    const AnimatorLayer& base = controller->layers.front();
    const int run = base.findState("run");
    if (run < 0) return;
    SCOPED_TRACE(o.at("name").get<std::string>());
    const AnimatorState& state = base.states[static_cast<std::size_t>(run)];
    ASSERT_EQ(state.motions.size(), 1u);
    const Stride* stride = nullptr;
    for (const Stride& c : kStrides)
      if (state.motions.front().clip == c.clip) stride = &c;
    ASSERT_NE(stride, nullptr) << "no stride speed known for " << state.motions.front().clip;
    const float pathSpeed = follower->at("fields").at("speed").get<float>();
    EXPECT_LT(std::abs(pathSpeed - stride->speed * state.speed), 0.1f * pathSpeed) << stride->clip;
    ++runners;
  });
  EXPECT_EQ(runners, 9) << "the four race runners, four warm-up joggers and the thrower";
}

}  // namespace
