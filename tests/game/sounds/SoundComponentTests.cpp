// The sound components on a small scene: an object moved by hand, a banner, a counting label.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/sounds/FootstepSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// One such trace line is one footstep; the tests count steps by counting these lines.
constexpr const char* kStep = "sound Walker play audio/step_track.clip.json";

class SoundScene : public ::testing::Test {
protected:
  SoundScene() : run(0, {}, "", "scenes/tests/Sounds.json") {
    run.frames(1);
  }

  // Moves the walker forward at `speed` m/s for `seconds`, at the height `height(t)` above the
  // ground, `t` seconds into the move; returns the steps heard meanwhile.
  int walk(float speed, double seconds, const std::function<float(double)>& height = [](double) { return 0.0f; }) {
    const int before = run.count(kStep);
    platform::Transform& t = run.object("Walker").transform();
    const double dt = 1.0 / testing_support::kFps;
    // The small tolerance absorbs rounding in the summed frame times, so the last frame is not
    // lost: 4 s gives 240 moves, and a duration of one frame gives exactly one.
    for (double done = dt; done <= seconds + 1e-9; done += dt) {
      platform::Vec3 at = t.position();
      // The height replaces y outright while z grows by speed times frame time, about 0.108 m a
      // frame at 6.5 m/s.
      t.setPosition({at.x, height(done), at.z + speed * static_cast<float>(dt)});
      run.frames(1);
    }
    return run.count(kStep) - before;
  }

  GameRun run;
};

struct Gait {
  const char* name;
  float speed;        // m/s
  double stepsASecond;
};

class Footsteps : public SoundScene, public ::testing::WithParamInterface<Gait> {};

TEST_P(Footsteps, FallAtTheCadenceOfTheFiguresSpeed) {
  const Gait& g = GetParam();
  walk(g.speed, 1);  // the speed settles
  // Walking should give 8 steps in 4 s and sprinting 14.2; the 1.5 allowance covers where in a
  // stride the count starts and ends.
  EXPECT_NEAR(walk(g.speed, 4), g.stepsASecond * 4, 1.5);
}

// Shuffling at 0.2 m/s expects no steps, so slow drifting has to count as standing.
INSTANTIATE_TEST_SUITE_P(Sound, Footsteps,
                         testing::Values(Gait{"Standing", 0, 0}, Gait{"Shuffling", 0.2f, 0}, Gait{"Walking", 1.4f, 2.0},
                                         Gait{"Jogging", 3.5f, 2.65}, Gait{"Sprinting", 6.5f, 3.55}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SoundScene, NoStepInTheAirAndOneOnLanding) {
  walk(6.5f, 1);
  // The arc starts above 0.25 m, peaks at 1.25 m and ends near 0.25 m, so the figure never touches
  // the ground during it. The next call puts it back at height 0, which is the landing.
  EXPECT_EQ(walk(6.5f, 0.5, [](double t) { return 0.25f + static_cast<float>(std::sin(t / 0.5 * 3.14159)); }), 0);
  EXPECT_EQ(walk(6.5f, 1.0 / testing_support::kFps), 1) << "the landing";
}

TEST_F(SoundScene, AFigurePutSomewhereElseDoesNotStep) {
  walk(1.4f, 1);
  platform::Transform& t = run.object("Walker").transform();
  const int before = run.count(kStep);
  // Forty metres in a single frame would be 2400 m/s, which must be taken as a placement and not
  // as running.
  t.setPosition(t.position() + platform::Vec3{0, 0, 40});
  run.frames(1);
  EXPECT_EQ(run.count(kStep), before);
}

TEST(FootstepStride, LengthensFromAWalkToASprint) {
  // Speed over stride gives the cadences expected above: 1.4 / 0.69 is about 2.0 steps a second,
  // and 6.5 / 1.83 about 3.55.
  EXPECT_NEAR(FootstepSounds::strideAt(1.4f), 0.69f, 0.02f);
  EXPECT_NEAR(FootstepSounds::strideAt(6.5f), 1.83f, 0.02f);
  EXPECT_GT(FootstepSounds::strideAt(9), FootstepSounds::strideAt(6.5f));
}

// The banner is shown for a moment; its cheer comes from the stand, so it is heard to its end.
TEST_F(SoundScene, ABannersCheerPlaysEachTimeItShowsAndOutlastsTheBanner) {
  platform::GameObject& banner = run.object("Banner");
  banner.setActive(true);
  // The banner shows for 0.2 s and is then hidden for a full second, yet the cheer must still be
  // playing on the stand.
  run.frames(12);
  banner.setActive(false);
  run.frames(60);
  const auto* cheer = run.object("Stand").getComponent<platform::AudioSource>();
  ASSERT_NE(cheer, nullptr);
  EXPECT_TRUE(cheer->isPlaying());
  EXPECT_EQ(run.count("sound Stand stop"), 0);
  banner.setActive(true);
  run.frames(1);
  EXPECT_EQ(run.count("sound Stand play audio/crowd_cheer.clip.json"), 2);
}

TEST_F(SoundScene, TheCounterTicksAsItsNumberChangesAtMostEverySixtiethOfASecondAndCatchesUp) {
  auto& label = *run.object("Canvas/Coins").getComponent<platform::Text>();
  constexpr const char* kTick = "sound Canvas/Coins play audio/coin_tick.clip.json";
  run.frames(30);
  EXPECT_EQ(run.count(kTick), 0) << "no tick while the number stands";
  // Twenty changes, one a frame, last a third of a second; at 0.06 s apart that leaves room for
  // about five or six ticks, not twenty.
  for (int coins = 25; coins <= 500; coins += 25) {
    label.setText(std::to_string(coins));
    run.frames(1);
  }
  const int counting = run.count(kTick);
  EXPECT_GE(counting, 5);
  EXPECT_LE(counting, 8) << "20 changes in 20 frames tick every 0.06 s";
  // Ten quiet frames would fit more than one tick, but only one may follow: changes held back
  // merge into a single late tick.
  run.frames(10);
  EXPECT_EQ(run.count(kTick), counting + 1) << "the last number still ticks";
}

}  // namespace
