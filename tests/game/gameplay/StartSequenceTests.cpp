/*
 * Checks, frame by frame, how each level passes from its intro to play: a start object becomes
 * active, its wait runs, and then cameras, figures and controls are switched over. The tables hold
 * the expected waits and switches, and the parameterized tests turn those seconds into frame
 * numbers and compare them with the run's trace and the state of its objects. Separate tests cover
 * a skipped intro, the swimmers' dive and a pause during the wait. Two calls look alike here:
 * frames(s) converts seconds to a frame count, while run->frames(n) advances the run by n frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/kit/PathFollower.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/physics/BoxCollider.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using testing_support::frames;
using testing_support::kFps;
using testing_support::playLevel;

namespace {

constexpr double kHandOver = 9;  // the 3 s cover and the 6 s intro of the shipped levels
constexpr const char* kButtons = "Canvas/GpButtons/PauseButton";

// An input line that calls `method` on the GameController at real second `at`.
std::string callController(double at, const std::string& method) {
  // The line ends in a newline so that several calls can be joined into one script; a time of 11
  // is written as 11.000000.
  return "{\"at\": " + std::to_string(at) + R"(, "call": "GameController", "component": "GameplayScript_Handler", "method": ")" +
         method + "\"}\n";
}

platform::PathFollower& follower(GameRun& run, const std::string& path) {
  // The result of getComponent is dereferenced unchecked, so the path must name an object that
  // carries a PathFollower.
  return *run.object(path).getComponent<platform::PathFollower>();
}

struct StartCase {
  int level;
  const char* levelObject;  // "Levels/LevelN"
  const char* start;        // its start object
  // Seconds from the start object becoming active until the hand-over.
  double wait;
  // Entries use the trace's own event wording. The last one must be an event that has not happened
  // in the frame before the hand-over, because the test checks exactly that entry there.
  std::vector<std::string> handOver;   // what the sequence switches when its wait is over
  std::vector<std::string> opponents;  // below the level object
  double moving;                       // from the hand-over until the opponents' followers run
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << "level " << c.level; }

// Level 0 plays under Levels/Level4; in the other rows the number in the object's name is the
// level plus one. An empty opponents list keeps a row out of the RaceStart tests.
const StartCase kStarts[] = {
    {0, "Levels/Level4", "CutScenes/Start4", 21,
     {"active Levels/Level4/racedummyPlayer false", "active Levels/Level4/raceMainPlayer true",
      "anim Levels/Level4/raceAiPlayer1 0 run", "anim Levels/Level4/raceAiPlayer2 0 run", "active PlayerCamera true",
      std::string("active ") + kButtons + " true"},
     {"raceAiPlayer1", "raceAiPlayer2"}, 0},
    {4, "Levels/Level5", "CutScenes/Start5", 12.3,
     {"active PlayerCamera true", "active Levels/Level5/swimDummyPlayer false", "active Levels/Level5/swimMainPlayer true"},
     {"swimAiPlayer1", "swimAiPlayer2", "swimAiPlayer3"}, 1.1},
    {5, "Levels/Level6", "CutScenes/Start6", 11.5,
     {"active Levels/Level6/dummy6AiPlayer false", "active Levels/Level6/dummy6MainPlayer false",
      "active Levels/Level6/fight6AiPlayer true", "active Levels/Level6/fight6MainPlayer true", "active PlayerCamera true",
      "active Canvas/FightControl true", std::string("active ") + kButtons + " true"},
     {}, 0},
    {6, "Levels/Level7", "CutScenes/Start7", 19.3,
     {"active Levels/Level3/CutSceneCamera false", "active Canvas/CycleControl true",
      "anim Levels/Level7/cRaceAiPlayer1/Rider 0 race", "anim Levels/Level7/cRaceAiPlayer2/Rider 0 race"},
     {"cRaceAiPlayer1", "cRaceAiPlayer2"}, 0},
    {7, "Levels/Level8", "CutScenes/Start8", 12.3,
     {"active PlayerCamera true", "active Levels/Level8/swim2DummyPlayer false", "active Levels/Level8/swim2MainPlayer true"},
     {"swim2AiPlayer1", "swim2AiPlayer2", "swim2AiPlayer3"}, 1.1},
    {8, "Levels/Level9", "CutScenes/Start9", 8.3,
     {"active Levels/Level9/dummyAiPlayer false", "active Levels/Level9/dummyMainPlayer false",
      "active Levels/Level9/fightAiPlayer true", "active Levels/Level9/fightMainPlayer true", "active PlayerCamera true",
      "active Canvas/FightControl true", std::string("active ") + kButtons + " true"},
     {}, 0},
    {9, "Levels/Level10", "CutScenes/Start10", 21,
     {"active Levels/Level10/race2dummyPlayer false", "active Levels/Level10/race2MainPlayer true",
      "anim Levels/Level10/race2AiPlayer1 0 run", "anim Levels/Level10/race2AiPlayer2 0 run", "active PlayerCamera true",
      std::string("active ") + kButtons + " true"},
     {"race2AiPlayer1", "race2AiPlayer2"}, 0},
};

// The starts that set opponents moving along their paths: the races, not the fights.
std::vector<StartCase> racesWithOpponents() {
  std::vector<StartCase> races;
  for (const StartCase& c : kStarts)
    if (!c.opponents.empty()) races.push_back(c);
  return races;
}

// Names must be unique within a suite, which holds as long as each level has a single row in the
// table.
std::string levelName(const ::testing::TestParamInfo<StartCase>& info) { return "Level" + std::to_string(info.param.level); }

class StartSequence : public ::testing::TestWithParam<StartCase> {};
class RaceStart : public ::testing::TestWithParam<StartCase> {};

// Whether the trace holds `event` at `frame`.
bool tracedAt(const GameRun& run, long frame, const std::string& event) {
  // A trace line begins with its frame number, which ends at the first space. The event has to
  // match in full, so a prefix of it does not count.
  for (const std::string& line : run.lines())
    if (std::stol(line.substr(0, line.find(' '))) == frame && testing_support::TraceLog::event(line) == event) return true;
  return false;
}

TEST_P(StartSequence, HandsOverWhenItsStartSceneEnds) {
  const StartCase& c = GetParam();
  auto run = playLevel(c.level);
  // The extra 0.1 s carries the run past the moment the start object is switched on, so its event
  // is in the trace when it is looked up.
  run->until(kHandOver + 0.1);
  long start = run->frameOf(std::string("active ") + c.start + " true");
  // An assertion and not an expectation, because the frames checked below are counted from start.
  ASSERT_EQ(start, frames(kHandOver));
  long handOver = start + frames(c.wait);
  // Stops one frame short of the hand-over, so that the single step further down is the frame in
  // which everything has to switch.
  run->until(static_cast<double>(handOver - 1) / kFps);
  EXPECT_FALSE(tracedAt(*run, handOver - 1, c.handOver.back())) << "nothing before the wait is over";
  run->frames(1);
  // The level's own scripts may have switched a shared object already: what counts is the state
  // the hand-over leaves, and that the figures' states play in its frame.
  const std::string active = "active ";
  for (const std::string& e : c.handOver) {
    // Searching backwards from position 0 can match at the very beginning alone, so this is a
    // prefix test. Entries without the prefix are the figures' animation events, which must appear
    // in the hand-over frame itself.
    if (e.rfind(active, 0) != 0) {
      EXPECT_TRUE(tracedAt(*run, handOver, e)) << e;
      continue;
    }
    // Takes what lies between the prefix and the last space. In "active PlayerCamera true" the
    // prefix is 7 characters long and the last space is at 19, which leaves the 12 characters of
    // PlayerCamera.
    std::string path = e.substr(active.size(), e.rfind(' ') - active.size());
    EXPECT_EQ(run->object(path).activeSelf(), e.substr(e.rfind(' ') + 1) == "true") << e;
  }
  if (c.level == 6) {
    EXPECT_TRUE(run->object("Canvas/Dilog").activeSelf()) << "the bicycle race shows the overlay";
  }
  EXPECT_EQ(run->count("fault"), 0) << "the level's content serves its sequence";
}

TEST_P(RaceStart, OpponentsStandUntilTheStartThenFollowTheirPaths) {
  const StartCase& c = GetParam();
  auto run = playLevel(c.level);
  double handOver = kHandOver + c.wait;
  // A tenth of a second before the hand-over the followers must still be disabled; the positions
  // noted here are the standing ones.
  run->until(handOver - 0.1);
  std::vector<float> before;
  for (const std::string& o : c.opponents) {
    std::string path = std::string(c.levelObject) + "/" + o;
    EXPECT_FALSE(follower(*run, path).enabled()) << o;
    // Stored in the order of c.opponents, since the second loop pairs the two lists by index.
    before.push_back(run->object(path).transform().position().z);
  }
  // Gives the followers one second of movement after they are due to start. For level 4 that is 9
  // + 12.3 + 1.1 + 1 = 23.4 s, and by then each opponent must be more than one unit further along
  // z.
  run->until(handOver + c.moving + 1);
  for (std::size_t i = 0; i < c.opponents.size(); ++i) {
    std::string path = std::string(c.levelObject) + "/" + c.opponents[i];
    EXPECT_TRUE(follower(*run, path).enabled()) << path;
    EXPECT_GT(run->object(path).transform().position().z, before[i] + 1) << path << " moves on along its path";
    EXPECT_EQ(run->object(path).tag(), "opp");
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, StartSequence, ::testing::ValuesIn(kStarts), levelName);
// Uses the filtered rows, because with no opponents both loops of the test would pass without
// checking a thing.
INSTANTIATE_TEST_SUITE_P(Levels, RaceStart, ::testing::ValuesIn(racesWithOpponents()), levelName);

TEST(FootRaceStart, AfterASkipTheFullWaitStillRuns) {
  // Second 7 falls inside the intro, which would have run until second 9.
  auto run = playLevel(0, R"({"at": 7, "call": "Levels/Level4", "component": "LevelModel_Handler", "method": "skipCutSceneHandler"})"
                          "\n");
  // The skip must not shorten the wait: 21 s counted from second 7 end at 28, so at 27.9 the
  // player and the camera are still off.
  run->until(7 + 21 - 0.1);
  long start = run->frameOf("active CutScenes/Start4 true");
  EXPECT_EQ(start, frames(7)) << "the skip starts the sequence at once";
  EXPECT_FALSE(run->object("Levels/Level4/raceMainPlayer").activeSelf());
  EXPECT_FALSE(run->object("PlayerCamera").activeSelf());

  // By second 29 the intro's normal end at 9 is long past, so a second hand-over would show up in
  // the counts below.
  run->until(7 + 21 + 1);
  EXPECT_EQ(run->frameOf("active Levels/Level4/raceMainPlayer true") - start, frames(21));
  EXPECT_EQ(run->count("log fourth level"), 1);
  EXPECT_EQ(run->count("active CutScenes/Start4 true"), 1) << "the intro's own end hands over no second time";
  const platform::Transform& rig = run->object("PlayerCamera").transform();
  const platform::Transform& player = run->object("Levels/Level4/raceMainPlayer").transform();
  EXPECT_LT(rig.position().z, player.position().z) << "the shared rig follows the active player";
}

// Level 4's or level 7's swimmers: the sequence's moments after its 12.3 s wait.
struct SwimCase {
  int level;
  // The figures' names are built by appending MainPlayer or AiPlayer1 to AiPlayer3, so the prefix
  // ends in the middle of a name.
  std::string prefix;  // "Levels/LevelN/swim" or ".../swim2"
  std::string finish;
};
void PrintTo(const SwimCase& c, std::ostream* os) { *os << "level " << c.level; }

class SwimStart : public ::testing::TestWithParam<SwimCase> {};

TEST_P(SwimStart, ControlsComeASecondAfterTheDiveAndTheFinishFiveSecondsLater) {
  const SwimCase& c = GetParam();
  auto run = playLevel(c.level);
  // The finish is due 6 s after the dive, so 7 s past the hand-over leave nearly a second to
  // spare.
  run->until(kHandOver + 12.3 + 7);
  long dive = run->frameOf("anim " + c.prefix + "MainPlayer 0 jump");
  EXPECT_EQ(dive - run->frameOf("active PlayerCamera true"), 1) << "a frame after the hand-over (0.01 s)";
  for (int i = 1; i <= 3; ++i) {
    std::string opponent = c.prefix + "AiPlayer" + std::to_string(i);
    EXPECT_EQ(run->frameOf("anim " + opponent + " 0 jump"), dive) << opponent;
    // One second's worth of frames lies between the jump and the swim, the same delay the pause
    // button is held to below.
    EXPECT_EQ(run->frameOf("anim " + opponent + " 0 swim") - dive, frames(1)) << opponent;
    EXPECT_TRUE(run->object(opponent).getComponent<platform::BoxCollider>()->isTrigger) << opponent;
  }
  long controls = run->frameOf(std::string("active ") + kButtons + " true");
  EXPECT_EQ(controls - dive, frames(1));
  EXPECT_EQ(run->frameOf("active " + c.finish + " true") - controls, frames(5));
  EXPECT_EQ(run->object("PlayerCamera").getComponent<platform::ThirdPersonCamera>()->followDistance(), 7);
}

INSTANTIATE_TEST_SUITE_P(Levels, SwimStart,
                         ::testing::Values(SwimCase{4, "Levels/Level5/swim", "Levels/Level5/finalPoint"},
                                           SwimCase{7, "Levels/Level8/swim2", "Levels/Level8/finalPoint2"}),
                         [](const auto& c) { return "Level" + std::to_string(c.param.level); });

TEST(PausedStart, TheWaitStretchesAHundredfoldBehindThePauseScreen) {
  // Level 8's 8.3 s wait: 2 s run, then 100 s paused (1 s of game time), then the other 5.3 s.
  auto run = playLevel(8, callController(kHandOver + 2, "pauseGameDialoug") + callController(kHandOver + 102, "resumeGameplay"));
  // One second before the resume call; without the slowdown the wait would have ended long ago, at
  // 8.3 s.
  run->until(kHandOver + 101);
  EXPECT_TRUE(run->object("Levels/Level9/dummyMainPlayer").activeSelf()) << "still waiting behind the pause screen";
  run->until(kHandOver + 102 + 5.3 + 0.5);
  long start = run->frameOf("active CutScenes/Start9 true");
  long handOver = run->frameOf("active Levels/Level9/fightMainPlayer true");
  // In real time the wait takes 2 + 100 + 5.3 = 107.3 s. One frame of difference is allowed, as
  // the hand-over falls on a whole frame.
  EXPECT_LE(std::labs(handOver - start - frames(2 + 100 + 5.3)), 1);
}

}  // namespace
