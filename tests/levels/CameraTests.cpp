// Every shipped level, played headless for 70 s from the moment it starts, has exactly one camera
// drawing at every frame: some camera is enabled, and the highest depth among the enabled ones is
// held by one camera alone, so the choice never falls back on the order in which they came on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/core/Camera.h"
#include "platform/render/CameraChoice.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr double kLoadingCover = 3;  // seconds from the gameplay scene's start to the level's
constexpr double kPlayed = 70;

void collectEnabled(platform::GameObject& o, std::vector<const platform::Camera*>& out) {
  if (!o.activeSelf()) return;
  if (const auto* c = o.getComponent<platform::Camera>(); c && c->enabled()) out.push_back(c);
  for (auto& child : o.children()) collectEnabled(*child, out);
}

std::vector<const platform::Camera*> enabledCameras(platform::World& world) {
  std::vector<const platform::Camera*> cameras;
  for (auto& root : world.roots()) collectEnabled(*root, cameras);
  for (auto& root : world.keptRoots()) collectEnabled(*root, cameras);
  return cameras;
}

// What is wrong with the cameras of one frame, or empty when exactly one draws.
std::string cameraFault(const std::vector<const platform::Camera*>& cameras, platform::CameraStamps& stamps) {
  std::vector<platform::CameraCandidate> candidates;
  for (const auto* c : cameras) candidates.push_back({c->depth, stamps.stamp(*c)});
  stamps.endFrame();
  auto drawing = platform::drawingCamera(candidates);
  if (!drawing) return "no camera is enabled";
  std::string tied;
  for (std::size_t i = 0; i < cameras.size(); ++i)
    if (i != *drawing && cameras[i]->depth == cameras[*drawing]->depth) tied += " " + cameras[i]->gameObject().path();
  if (tied.empty()) return "";
  return cameras[*drawing]->gameObject().path() + " shares its depth with" + tied;
}

class LevelCameras : public testing::TestWithParam<int> {};

TEST_P(LevelCameras, ExactlyOneDrawsAtEveryFrame) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:" + std::to_string(GetParam()))});
  run.until(kLoadingCover);
  platform::CameraStamps stamps;
  std::string last;
  int faults = 0;
  double fps = run.world().time().fps();
  for (long frame = 0; frame < static_cast<long>(kPlayed * fps); ++frame) {
    run.frames(1);
    std::string fault = cameraFault(enabledCameras(run.world()), stamps);
    if (fault.empty() || fault == last) {
      last = fault;
      continue;
    }
    last = fault;
    if (++faults <= 10) ADD_FAILURE() << "at " << run.world().time().realtime() << " s: " << fault;
  }
  EXPECT_EQ(faults, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelCameras, testing::Range(0, 10));

}  // namespace
