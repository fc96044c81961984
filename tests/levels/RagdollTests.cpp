// A rider's crash in the shipped bicycle levels, posed as in the window: the ragdoll starts in the
// rider's pose, its look follows its bodies, it lies still on the ground within 3 s, and the
// game's trace is the one a run without posing writes.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Layers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RagdollSim.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr double kRestWithin = 3;  // seconds of game time after the crash
constexpr float kStill = 0.05f;    // m/s
constexpr float kSink = 0.01f;     // how far a bone may lie below the ground's top, m

struct Crash {
  int level;
  const char* levelObject;
  const char* start;  // the input that sets the bicycle going
  double at;          // when the bicycle is made to crash, seconds
};

// The objective dialog closed, the race started where there is one, pedalling, then the crash.
std::string input(const Crash& c) {
  return fmt::format(R"({{"at":9.1,"key":"Enter","action":"press"}}
{{"at":9.15,"key":"Enter","action":"release"}}
{}
{{"at":{},"set":"Levels/{}/rigid_bike","component":"bicycle_code","field":"crashed","value":true}}
)",
                     c.start, c.at, c.levelObject);
}

std::unique_ptr<GameRun> play(const Crash& c) {
  return std::make_unique<GameRun>(2, std::vector<app::Preset>{app::parsePreset(fmt::format("SelectedLevel=int:{}", c.level))},
                                   input(c));
}

class RagdollCrash : public testing::TestWithParam<Crash> {};

TEST_P(RagdollCrash, StartsInTheRidersPoseAndComesToRestOnTheGroundWithoutChangingTheGame) {
  const Crash& c = GetParam();
  const double end = c.at + kRestWithin + 0.1;
  std::string plainTrace;
  {
    auto plain = play(c);  // one game at a time: the game's instances are static
    plain->until(end);
    plainTrace = plain->out.str();
  }
  auto posed = play(c);
  posed->world().get<platform::Animation>().setPosing(true);
  const platform::GameObject& rider = posed->object(fmt::format("Levels/{}/rigid_bike/char_anim", c.levelObject));

  // The ragdoll is made in the crash's frame from the pose the rider had until then.
  platform::Pose riderPose;
  platform::Ragdoll* ragdoll = nullptr;
  while (!ragdoll && posed->world().time().realtime() < c.at + 1) {
    if (const platform::Pose* p = rider.getComponent<platform::Animator>()->pose()) riderPose = *p;
    posed->frames(1);
    if (platform::GameObject* copy = posed->world().find("char_ragDoll(Clone)")) ragdoll = copy->getComponent<platform::Ragdoll>();
  }
  ASSERT_TRUE(ragdoll && ragdoll->sim()) << "no ragdoll after the crash";
  const double crashedAt = posed->world().time().realtime();
  ASSERT_EQ(ragdoll->sim()->bones().size(), static_cast<std::size_t>(riderPose.boneCount()));
  for (int b = 0; b < riderPose.boneCount(); ++b) {
    const platform::Vec3 riderBone = rider.transform().transformPoint(riderPose.modelPosition(b));
    EXPECT_LT(glm::distance(ragdoll->sim()->bones()[static_cast<std::size_t>(b)].position, riderBone), 0.001f)
        << "bone " << b;
  }

  posed->until(crashedAt + kRestWithin);
  EXPECT_LT(ragdoll->sim()->fastestSpeed(), kStill);

  // The look stands on the bones where the ragdoll's bodies are, wherever the game's capsule went.
  const platform::Pose* drawn = ragdoll->pose();
  ASSERT_NE(drawn, nullptr);
  for (int b = 0; b < drawn->boneCount(); ++b)
    EXPECT_LT(glm::distance(ragdoll->transform().transformPoint(drawn->modelPosition(b)),
                            ragdoll->sim()->bones()[static_cast<std::size_t>(b)].position),
              0.001f)
        << "bone " << b;

  posed->until(end);
  EXPECT_TRUE(posed->out.str() == plainTrace) << "posing changed the game's trace";

  // Queried after the trace's last frame: a query brings the game's physics up to date.
  auto& physics = posed->world().get<platform::Physics>();
  for (const platform::BoneTransform& bone : ragdoll->sim()->bones()) {
    auto ground = physics.raycast(bone.position + platform::Vec3(0, 3, 0), {0, -1, 0}, 10, platform::layerMask({"Ground"}));
    ASSERT_TRUE(ground) << "no ground under " << bone.position.x << " " << bone.position.z;
    EXPECT_GE(bone.position.y, ground->point.y - kSink) << "a bone under the ground at " << bone.position.x << " "
                                                        << bone.position.z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RagdollCrash,
    testing::Values(Crash{3, "Level1", R"({"at":35.5,"vkey":"Up","action":"press"})", 41.5},
                    Crash{6, "Level7", "{\"at\":28.4,\"vkey\":\"2\",\"action\":\"press\"}\n{\"at\":28.5,\"vkey\":\"Up\",\"action\":\"press\"}",
                          34.5}),
    [](const testing::TestParamInfo<Crash>& param) { return "Level" + std::to_string(param.param.level); });

}  // namespace
