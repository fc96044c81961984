/*
 * Gives animation tests a small world in which an Animator can be built from a controller file and
 * stepped frame by frame. Controllers are written to a temporary asset folder and loaded through
 * the world's assets, and state changes and faults are collected in the trace.
 */
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

namespace animation_testing {

using namespace platform;

inline constexpr const char* kRunner = "animators/runner.controller.json";

// A world with the Animation service over a temp asset folder holding the sample runner
// controller. Frame 0 has run, so every further frame moves time on by 1/60 s.
class AnimationTest : public testing::Test {
protected:
  // Types are registered and the asset root is set before anything is loaded. The sample
  // controller is copied from the source assets so that tests load it by the same relative path.
  AnimationTest() {
    registerAnimationTypes(Registry::global());
    world.setAssetRoot(dir.path());
    std::ifstream in(std::string(SCHOOLYARD_SOURCE_ASSETS) + "/" + kRunner);
    std::stringstream text;
    text << in.rdbuf();
    dir.write(kRunner, text.str());
    world.frame();
  }

  std::shared_ptr<const AnimatorController> controller(const std::string& json,
                                                       const std::string& file = "test.controller.json") {
    dir.write(file, json);
    return world.assets().load<AnimatorController>(file);
  }
  std::shared_ptr<const AnimatorController> runner() { return world.assets().load<AnimatorController>(kRunner); }

  Animator& animator(std::shared_ptr<const AnimatorController> c, const std::string& name = "Runner",
                     GameObject* parent = nullptr) {
    auto& a = world.createObject(name, parent).addComponent<Animator>();
    a.setController(std::move(c));
    return a;
  }

  // Declaration order matters: the animation service and the trace are both built on the world, so
  // it must come before them.
  testing_support::TempDir dir;
  World world;
  Animation& animation = world.provide(std::make_unique<Animation>(world));
  testing_support::TraceLog trace{world, true};
};

}  // namespace animation_testing
