/*
 * Starts the gameplay scene at a stored level and checks what the controller does from the loading
 * cover through the intro to the objective, then how restart, home and the javelin meter behave.
 * The tests mostly steer by time: they run the game to a moment, then read object states or the
 * frame and order of traced events. Timings are taken from the controller and its level model or
 * set on them, and the level model is read only after a frame has run.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/gameplay/LevelModel_Handler.h"
#include "platform/store/PrefsStore.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using testing_support::playLevel;

namespace {

// The reference belongs to the scene loaded at the call, so no test here uses it once a restart or
// home has replaced that scene.
GameplayScript_Handler& controller(GameRun& run) {
  return *run.object("GameController").getComponent<GameplayScript_Handler>();
}

// Pairs a stored level number with the object it plays, as the two can differ: level 0 plays
// position 3, "Levels/Level4", and level 3 plays position 0, "Levels/Level1".
struct LevelCase {
  int level;
  int levelObject;  // position in Levels, so its object is "Levels/Level<position+1>"
  const char* spawnText;
};

class EachLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(EachLevel, ActivatesItsLevelObjectAndWritesTheStartKeysInOrder) {
  const LevelCase& c = GetParam();
  auto run = playLevel(c.level);
  run->frames(1);
  std::string levelPath = "Levels/Level" + std::to_string(c.levelObject + 1);
  // Checks all ten, so a second active level object fails as well as a missing one.
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(run->object("Levels/Level" + std::to_string(k + 1)).activeSelf(), k == c.levelObject) << k;
  EXPECT_EQ(controller(*run).currentLevelModel.get(), run->object(levelPath).getComponent<LevelModel_Handler>());
  auto events = run->events();
  // Gives the index of an event's first occurrence, or the number of events if it never came.
  auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
  EXPECT_LT(at("log Selected Level " + std::to_string(c.level)), at("prefs set ComingFromGP int 1"));
  EXPECT_LT(at("prefs set ComingFromGP int 1"), at("active " + levelPath + " true"));
  EXPECT_LT(at("active " + levelPath + " true"), at(std::string("log ") + c.spawnText));
  EXPECT_LT(at(std::string("log ") + c.spawnText), at("prefs set Skiped int 0"));
  EXPECT_LT(at("prefs set Skiped int 0"), at("prefs set BtnPressed int 0"));
  // A missing event sits at size(), so this bound proves the last one was traced; the chain of
  // smaller indices above then proves the same of the others.
  EXPECT_LT(at("prefs set BtnPressed int 0"), static_cast<long>(events.size()));
}

TEST_P(EachLevel, RunsThePostIntroStepOfItsLevelWhenTheIntroEnds) {
  const LevelCase& c = GetParam();
  auto run = playLevel(c.level);
  GameplayScript_Handler& g = controller(*run);
  run->frames(1);
  float cover = g.loadingScreenDisplayTime, intro = g.currentLevelModel->cutSceneDuration;
  // With a 3 s cover and a 6 s intro, as level 0 has, this is 9.1 s, just past the intro's end.
  run->until(cover + intro + 0.1);
  std::string start = "CutScenes/Start" + std::to_string(c.levelObject + 1);
  if (c.level == 2) {
    EXPECT_TRUE(run->object("Canvas/JavelinButton").activeSelf());
    EXPECT_TRUE(run->object("Canvas/Dilog").activeSelf());
    EXPECT_FALSE(run->object(start).activeSelf());
  } else {
    EXPECT_TRUE(run->object(start).activeSelf());
  }
  EXPECT_EQ(run->count("log fourth level"), c.level == 0 ? 1 : 0);
  EXPECT_TRUE(run->object("Canvas/ObjectiveDialog").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, EachLevel,
                         ::testing::Values(LevelCase{0, 3, "Spawning levels from here"}, LevelCase{1, 1, "Spawning levels from here2"},
                                           LevelCase{2, 2, "Spawning levels from here2"}, LevelCase{3, 0, "Spawning levels from here1"},
                                           LevelCase{4, 4, "Spawning levels from here2"}, LevelCase{5, 5, "Spawning levels from here2"},
                                           LevelCase{6, 6, "Spawning levels from here2"}, LevelCase{7, 7, "Spawning levels from here2"},
                                           LevelCase{8, 8, "Spawning levels from here2"}, LevelCase{9, 9, "Spawning levels from here2"}),
                         [](const auto& c) { return "Level" + std::to_string(c.param.level); });

TEST(GameplayStart, TheCoverHidesThenTheSkipButtonShowsHalfwayThroughTheIntro) {
  auto run = playLevel(4);
  GameplayScript_Handler& g = controller(*run);
  // The cover length is set before the first frame, when the cover goes up; the intro length
  // follows a frame later, through the level model chosen by then.
  g.loadingScreenDisplayTime = 2;
  run->frames(1);
  g.currentLevelModel->cutSceneDuration = 5;
  run->until(10);
  EXPECT_EQ(run->frameOf("active Canvas/LoadingScreen true"), 0);
  EXPECT_EQ(run->frameOf("active Canvas/LoadingScreen false"), 120);
  EXPECT_EQ(run->frameOf("active Canvas/SkipCutScene true"), 120 + 150) << "half of the 5 s intro after the cover";
  EXPECT_EQ(run->frameOf("active Canvas/ObjectiveDialog true"), 120 + 300) << "the objective waits for the intro's end";
}

TEST(GameplayStart, WithoutAnIntroTheObjectiveShowsAsTheCoverHides) {
  auto run = playLevel(1);
  GameplayScript_Handler& g = controller(*run);
  run->frames(1);
  g.currentLevelModel->containsCutScene = false;
  run->until(g.loadingScreenDisplayTime + 8);
  long hidden = run->frameOf("active Canvas/LoadingScreen false");
  // Both events share one frame: with no intro, nothing delays the objective after the cover.
  EXPECT_EQ(run->frameOf("active Canvas/ObjectiveDialog true"), hidden);
  EXPECT_EQ(run->frameOf("active Canvas/SkipCutScene true"), -1);
  EXPECT_FALSE(run->object("CutScenes/Start2").activeSelf()) << "no post-intro step without an intro";
}

TEST(GameplayStart, TheObjectiveShowsAtMostOnce) {
  auto run = playLevel(5);
  GameplayScript_Handler& g = controller(*run);
  run->until(g.loadingScreenDisplayTime + 1);
  g.currentLevelModel->skipCutSceneHandler();  // the skip hands over now; the intro's own end then does nothing
  run->until(g.loadingScreenDisplayTime + g.currentLevelModel->cutSceneDuration + 1);
  // A direct call after the skip and the intro's end tries a third time; the counts of 1 show it
  // neither reopens the dialog nor rewrites its text.
  g.ObjectiveDialoug();
  EXPECT_EQ(run->count("active Canvas/ObjectiveDialog true"), 1);
  EXPECT_EQ(run->count("text Canvas/ObjectiveDialog/ObjectiveText"), 1);
}

TEST(GameplayStart, TheSkipButtonHandsOverAtOnceAndOnlyOnce) {
  // Level 0's button shows 3 s into its 6 s intro, after the 3 s cover.
  auto run = playLevel(0, R"({"at": 7, "tap": "Canvas/SkipCutScene"})" "\n" R"({"at": 7.5, "tap": "Canvas/SkipCutScene"})" "\n");
  run->until(7);
  EXPECT_TRUE(run->object("CutScenes/Start4").activeSelf()) << "the skip starts the post-intro step";
  EXPECT_TRUE(run->object("Canvas/ObjectiveDialog").activeSelf());
  EXPECT_FALSE(run->object("Canvas/SkipCutScene").activeSelf()) << "nothing is left to skip";
  run->until(12);
  EXPECT_EQ(run->count("input refused Canvas/SkipCutScene"), 1) << "the hidden button takes no second press";
  EXPECT_EQ(run->count("log fourth level"), 1) << "neither the intro's end nor a second press hands over again";
}

TEST(GameplayStart, TheSkipButtonHidesWhenTheIntroEndsByItself) {
  auto run = playLevel(0);
  // 3 s of cover and 6 s of intro end at 9 s.
  run->until(9.1);
  EXPECT_EQ(run->count("active Canvas/SkipCutScene true"), 1);
  EXPECT_FALSE(run->object("Canvas/SkipCutScene").activeSelf());
}

TEST(GameplayStart, TheBackKeyDuringTheCoverOpensThePauseScreen) {
  auto run = playLevel(3, R"({"at":1,"key":"Escape","action":"press"})" "\n");
  run->until(1.1);
  EXPECT_TRUE(run->object("Canvas/LoadingScreen").activeSelf());
  EXPECT_TRUE(run->object("Canvas/PauseScreen").activeSelf());
  EXPECT_EQ(run->world().time().timeScale(), 0.01f);
  EXPECT_EQ(run->frameOf("timescale 0.01"), 60);
}

TEST(GameplayStart, AStoredLevelOutsideTheTenPlaysLevelZeroWithOneError) {
  auto run = playLevel(42);
  run->until(1);
  EXPECT_TRUE(run->object("Levels/Level4").activeSelf());
  EXPECT_EQ(run->count("error"), 1);
  // The fallback to level 0 is for play only: the stored 42 stays as it was.
  EXPECT_EQ(run->world().get<platform::PrefsStore>().getInt("SelectedLevel"), 42);
}

TEST(GameplayLoading, TheBarFillsEveryPhysicsStepUntilFull) {
  auto run = playLevel(6);
  GameplayScript_Handler& g = controller(*run);
  run->until(1);
  // The small addition keeps a quotient such as 49.9999999 from being cut to 49. With a step of
  // 0.02 s, for example, 50 steps of 0.003 fill 0.15.
  int steps = static_cast<int>(1.0 / run->world().time().fixedDelta() + 1e-6);  // the scene sets its own step
  EXPECT_NEAR(g.LoadingImage->fillAmount(), static_cast<float>(steps) * 0.003f, 1e-4);
  run->until(12);
  EXPECT_EQ(g.LoadingImage->fillAmount(), 1.0f);
  EXPECT_FALSE(g.Isloading);
}

TEST(GameplayLoading, RestartShowsAGrowingPercentageUntilTheReloadIsDone) {
  auto run = playLevel(7);
  run->until(1);
  GameplayScript_Handler& g = controller(*run);
  g.restartGame();
  run->frames(10);
  // Collects the number at the end of each loading text; the order may hold equal neighbours, and
  // 100 itself must not appear.
  std::vector<int> shown;
  for (auto& e : run->events())
    if (e.rfind("text Canvas/LoadingScreen/LoadingText ", 0) == 0) shown.push_back(std::stoi(e.substr(e.rfind(' ') + 1)));
  ASSERT_GE(shown.size(), 2u);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_LT(shown.back(), 100);
  EXPECT_EQ(run->count("scene start 2 Gameplay"), 2);
}

TEST(GameplayLoading, HomeShowsTheCoverAndMovesNeitherItsBarNorItsText) {
  auto run = playLevel(8);
  run->until(12);  // the bar has filled by itself
  GameplayScript_Handler& g = controller(*run);
  float bar = g.LoadingImage->fillAmount();
  int textsBefore = run->count("text Canvas/LoadingScreen/LoadingText");
  g.home();
  EXPECT_TRUE(run->object("Canvas/LoadingScreen").activeSelf());
  // The component is part of scene 2, so it is read only while that scene is still active, and
  // before the frame that may end it.
  while (run->world().activeSceneIndex() == 2) {
    EXPECT_EQ(g.LoadingImage->fillAmount(), bar);
    run->frames(1);
  }
  EXPECT_EQ(run->count("text Canvas/LoadingScreen/LoadingText"), textsBefore);
  EXPECT_EQ(run->world().activeSceneIndex(), 1);
}

TEST(JavelinMeter, RunsDownFromFiveThenSwingsBetweenZeroAndThree) {
  auto run = playLevel(2);
  GameplayScript_Handler& g = controller(*run);
  run->until(2);
  // The meter starts at 5 and loses 1 a second: 5 - 2 = 3.
  EXPECT_NEAR(g.currentValue, 3, 0.02);
  run->until(5.5);
  EXPECT_NEAR(g.currentValue, 0.5, 0.02) << "after reaching 0 at 5 s it turns upward";
  // counterUp reads false while the value climbs.
  EXPECT_FALSE(g.counterUp);
}

TEST(JavelinMeter, BehindThePauseScreenItMovesAtAHundredthOfItsSpeed) {
  auto run = playLevel(2, R"({"at": 5.5, "call": "GameController", "component": "GameplayScript_Handler", "method": "pauseGameDialoug"})"
                          "\n");
  GameplayScript_Handler& g = controller(*run);
  // By 5.5 s the meter has turned and climbs from 0.5, so the 1.0 it gains behind the pause screen
  // ends at 1.5, short of the turn at 3.
  run->until(5.5);
  float paused = g.currentValue;
  run->until(5.5 + 100);
  EXPECT_NEAR(g.currentValue - paused, 1.0, 0.02) << "100 s behind the pause screen are 1 s of play";
}

}  // namespace
