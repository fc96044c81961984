/*
 * Runs the game frame by frame to check three timed steps of the shell: the splash giving way to
 * the menu, a helper that loads the menu on request, and a component that hides its object after a
 * delay. Each test starts at a scene index, advances by frames or up to a time, then compares the
 * world's state and the frame numbers of traced events.
 */
#include <gtest/gtest.h>

#include "game/shell/SceneLoad.h"
#include "game/shell/Splash.h"
#include "game/shell/load.h"
#include "platform/ui/Image.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// Taps on whatever the splash shows, a key and a drag change nothing: the splash hands over at
// 14 s, and the ad networks start a second later in the menu.
TEST(Splash, ShowsItsPictureAndHandsOverAfterFourteenSecondsWhateverIsTappedThenTheAdsStart) {
  GameRun run(0, {},
              R"({"at":1,"tap":"Canvas/SplashImage"})" "\n"
              R"({"at":1.5,"tap":"Canvas/SplashImage/StudioBadge"})" "\n"
              R"({"at":2,"key":"Escape","action":"press"})" "\n"
              R"({"at":3,"pointer":"down","x":1170,"y":60})" "\n"
              R"({"at":3.1,"pointer":"up","x":1170,"y":60})" "\n");
  // This pointer belongs to the splash scene, so it is used only before the handover at 14 s.
  auto* image = run.object("Canvas/SplashImage").getComponent<platform::Image>();
  run.frames(1);
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->path, "ui/splash.png");
  EXPECT_EQ(run.world().findPath("Canvas/SkipButton"), nullptr) << "the splash offers no skip";
  run.until(13.99);
  EXPECT_EQ(run.world().activeSceneIndex(), 0);
  // Frame 900 falls at 15 s, so stopping at 15.1 s puts both ad events in the trace before they
  // are looked up.
  run.until(15.1);
  EXPECT_EQ(run.world().activeSceneIndex(), 1);
  EXPECT_EQ(run.frameOf("scene load 1 sync"), 840) << "14 s of game time at 60 frames a second";
  EXPECT_EQ(run.frameOf("scene start 1 MainMenu"), 840);
  EXPECT_EQ(run.frameOf("ad init primary"), 900);
  EXPECT_EQ(run.frameOf("ad init secondary"), 900);
}

TEST(SceneLoad, LoadsTheMenuAtOnce) {
  GameRun run(2);
  run.frames(2);
  auto& helper = run.object("Canvas").addComponent<SceneLoad>();
  helper.LoadScene();
  // Read before another frame runs, so one more than this number is the very next frame.
  long asked = run.world().time().currentFrame();
  run.frames(1);
  EXPECT_EQ(run.world().activeSceneIndex(), 1);
  EXPECT_EQ(run.frameOf("scene start 1 MainMenu"), asked + 1) << "the switch follows the frame that asked";
}

TEST(Load, HidesItsObjectFourSecondsAfterItsSceneStarted) {
  GameRun run(1);
  // The banner exists before the test runs a frame, so its four seconds count from the scene's
  // start: 4 x 60 gives frame 240.
  platform::GameObject& banner = run.world().createObject("Banner");
  banner.addComponent<load>();
  run.until(3.99);
  EXPECT_TRUE(banner.activeSelf());
  run.until(4.0);
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_EQ(run.frameOf("active Banner false"), 240);
}

}  // namespace
