#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kit/KitTypes.h"
#include "platform/physics/Physics.h"
#include "support/TempDir.h"

namespace kittest {

using namespace platform;

constexpr float kStep = 0.02f;

// A world at 50 frames a second, so each frame is one physics step, with Input and Physics over a
// temp asset folder. Frame 0 has run: every further frame moves time on by 0.02 s.
class KitWorld : public ::testing::Test {
public:
  KitWorld() {
    registerKitTypes(Registry::global());
    world.setFps(50);
    world.setAssetRoot(dir.path());
    world.setInputPhase([this] {
      for (auto& act : inputs_) act();
      inputs_.clear();
    });
    world.frame();
  }

  // A touch-controls key pressed in the next frame's input phase, as a finger would, and let go
  // in the frame after.
  void tapVirtual(const std::string& key) {
    inputs_.push_back([this, key] { input.pressVirtual(key); });
    world.frame();
    inputs_.push_back([this, key] { input.releaseVirtual(key); });
  }

  void seconds(float s) { world.runFrames(static_cast<int>(std::lround(s / kStep))); }
  // Runs frames until `done` holds or `limit` seconds have passed; the seconds it took.
  template <class Done>
  float secondsUntil(Done done, float limit) {
    int frames = 0;
    for (; !done() && static_cast<float>(frames) * kStep < limit; ++frames) world.frame();
    return static_cast<float>(frames) * kStep;
  }

private:
  std::vector<std::function<void()>> inputs_;

public:
  testing_support::TempDir dir;
  World world;
  Input& input = world.provide(std::make_unique<Input>());
  Physics& physics = world.provide(std::make_unique<Physics>(world));
};

// Vectors equal within `tolerance` in every axis.
inline ::testing::AssertionResult near(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within " << tolerance
                                       << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace kittest
