// The two shipped races on foot (level indices 0 and 9): hurdles that stop a runner who does not
// jump, opponents that beat a runner who stands still or runs badly, and the built-in player's win.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "game/races/opponents.h"
#include "platform/kit/PathFollower.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using testing_support::GameRun;

namespace {

constexpr int kFps = 60;
constexpr double kRaceStart = 3 + 6 + 21;  // loading cover, intro, start scene
// Seconds from the winner crossing the line to the level's success call; the analytics event and
// the reward follow one second later.
constexpr double kReportAfterLine = 14;

// Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number is not
// cut down by one. At 60 frames a second, frames(14) is 840. It holds for times of zero or more.
long frames(double seconds) { return static_cast<long>(seconds * kFps + 0.5); }

// The scene names one race needs. The level index and the number in the object's name differ:
// index 0 is played by Level4 and index 9 by Level10, so neither can be worked out from the other
// here.
struct Track {
  int level;
  std::string object;  // "Levels/LevelN"
  std::string runner;
  std::array<std::string, 2> opponents;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const Track& t, std::ostream* os) { *os << "level " << t.level; }

const Track kTracks[] = {
    {0, "Levels/Level4", "raceMainPlayer", {"raceAiPlayer1", "raceAiPlayer2"}},
    {9, "Levels/Level10", "race2MainPlayer", {"race2AiPlayer1", "race2AiPlayer2"}},
};

class FootRace : public ::testing::TestWithParam<Track> {
protected:
  // Starts a new game with the track's level preselected. `input` is a script of JSON lines, and
  // the empty default leaves the runner standing.
  std::unique_ptr<GameRun> play(const std::string& input = "") const {
    return std::make_unique<GameRun>(
        2, std::vector<app::Preset>{app::parsePreset("SelectedLevel=int:" + std::to_string(GetParam().level))}, input);
  }
  platform::GameObject& at(GameRun& run, const std::string& below) const { return run.object(GetParam().object + "/" + below); }
  // Progress along the track: a runner who has not moved stands near 0 and the hurdles lie at
  // greater values.
  float z(GameRun& run, const std::string& below) const { return at(run, below).transform().position().z; }
  opponents& finish(GameRun& run) const { return *at(run, "FinishLine").getComponent<opponents>(); }

  // Runs until both opponents are over the line, within `limit` seconds; whether they are.
  bool opponentsFinish(GameRun& run, double limit) const {
    // `limit` is a reading of the run's clock, not a duration: kRaceStart + 60 means 90 s from the
    // start of the run. The count is checked after each frame, so on success the clock still shows
    // the moment the second opponent arrived.
    while (run.world().time().realtime() < limit) {
      run.frames(1);
      if (finish(run).positioncount == 2) return true;
    }
    return false;
  }
};

TEST_P(FootRace, TheOpponentsBeatARunnerWhoStandsStillAndTheClockFailsTheLevel) {
  auto run = play();
  run->until(kRaceStart + 1);
  for (const std::string& o : GetParam().opponents)
    EXPECT_TRUE(at(*run, o).getComponent<platform::PathFollower>()->enabled()) << o << " set off";
  ASSERT_TRUE(opponentsFinish(*run, kRaceStart + 60)) << "both opponents cross the line in a minute";
  // The run stopped in the frame of the second arrival, so the clock gives the slower opponent's
  // finishing time.
  EXPECT_GT(run->world().time().realtime(), kRaceStart + 30) << "a race of half a minute or more";
  // The prefix leaves out the true or false argument, so a report of either outcome would be
  // counted. It has to be checked before the run goes on to the timer's own report.
  EXPECT_EQ(run->count("call levelFail_CompleteStatusEvent"), 0) << "the opponents' arrival reports nothing";
  EXPECT_NEAR(z(*run, GetParam().runner), 0, 0.1f);

  run->until(kRaceStart + 100);
  EXPECT_EQ(run->count("call levelFail_CompleteStatusEvent false"), 1) << "the level's timer ran out";
  EXPECT_TRUE(run->object("Canvas/FailedScreen").activeInHierarchy());
}

TEST_P(FootRace, ARunnerWhoDoesNotJumpIsHeldAtTheFirstHurdleAndLoses) {
  // The axis is pushed forward just after the race starts, at 30.05 s, and no later input line
  // releases it or taps jump.
  auto run = play(R"({"at": )" + std::to_string(kRaceStart + 0.05) + R"(, "axis": "Vertical", "value": 1})" "\n");
  run->until(kRaceStart + 20);
  const float hurdle = z(*run, "Track/Hurdle1Lane1");
  EXPECT_LT(z(*run, GetParam().runner), hurdle);
  EXPECT_GT(z(*run, GetParam().runner), hurdle - 1) << "it ran up to the hurdle";
  ASSERT_TRUE(opponentsFinish(*run, kRaceStart + 60));
  EXPECT_EQ(run->count("log ww"), 4) << "two opponents in, logged twice each; the runner never came";
}

INSTANTIATE_TEST_SUITE_P(Shipped, FootRace, ::testing::ValuesIn(kTracks));

// Level 9 opens in the changing rooms: the intro figure walks through the zones in order, the
// track gate sends the warm-up runners off (not tagged as opponents), and the race starts with the
// intro figure gone.
TEST(FinalRace, TheIntroFigureWalksThroughTheChangingRoomsToTheStart) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:9")});
  run.until(kRaceStart + 1);
  const std::string rooms = "active Levels/Level10/ChangingRooms/";
  // Listed in the order the walk should produce them, since the sortedness check below compares
  // neighbours as they stand here.
  const long order[] = {run.frameOf(rooms + "DoorZone false"),       run.frameOf(rooms + "ChangeSpot1 true"),
                        run.frameOf(rooms + "ChangeSpot1 false"),    run.frameOf(rooms + "InnerDoorZone false"),
                        run.frameOf(rooms + "ChangeSpot2 false"),    run.frameOf(rooms + "TrackGate true"),
                        run.frameOf(rooms + "TrackGate false"),      run.frameOf("active Levels/Level10/race2dummyPlayer false"),
                        run.frameOf("active Levels/Level10/race2MainPlayer true")};
  for (long frame : order) EXPECT_GT(frame, frames(9)) << "after the hand-over";
  // Equal neighbours count as sorted, so one zone may switch off in the same frame as the next
  // event.
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
  EXPECT_EQ(run.frameOf("active Levels/Level10/race2MainPlayer true"), frames(kRaceStart));
  EXPECT_EQ(run.count("fault"), 0);

  platform::GameObject& warmUp = run.object("Levels/Level10/WarmUp/WarmUpRunner1");
  EXPECT_FALSE(warmUp.compareTag("opp"));
  const float from = warmUp.transform().position().z;
  run.until(kRaceStart + 3);
  EXPECT_GT(warmUp.transform().position().z, from) << "the warm-up runners jog along";
}

// The built-in player's race, from a fresh profile, with its trace.
class BuiltInPlayer : public ::testing::TestWithParam<Track> {
protected:
  // Plays one level from start to end before the test body runs. First and last level are the
  // same, so the player stops after it, and the profile lies in this test's own folder, so no
  // earlier progress or coins count. The trace file is read back after the player has returned.
  void SetUp() override {
    app::AutoplayOptions options;
    options.firstLevel = options.lastLevel = GetParam().level;
    options.profile = folder.path() / "profile";
    options.trace = (folder.path() / "trace.txt").string();
    exitCode = app::autoplay(options, report);
    std::ifstream in(*options.trace);
    for (std::string line; std::getline(in, line);) trace.push_back(line);
  }
  // The frame of the first line from frame `from` on whose event starts with `prefix`, or -1.
  long frameOf(const std::string& prefix, long from = 0) const {
    // A trace line starts with its frame number, ended by a space. Searching from a given frame
    // skips earlier events with the same prefix.
    for (const std::string& l : trace) {
      const long frame = std::stol(l.substr(0, l.find(' ')));
      if (frame >= from && testing_support::TraceLog::event(l).rfind(prefix, 0) == 0) return frame;
    }
    return -1;
  }
  // Uses the same starts-with test as frameOf, so a shorter prefix counts more kinds of event.
  int count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const std::string& l) {
      return testing_support::TraceLog::event(l).rfind(prefix, 0) == 0;
    }));
  }

  testing_support::TempDir folder;
  std::ostringstream report;
  int exitCode = -1;
  std::vector<std::string> trace;
};

TEST_P(BuiltInPlayer, WinsByCrossingTheLineFirstAndIsPaid) {
  const int level = GetParam().level;
  // Stops here if the player failed, with its report as the message, since the trace checks below
  // would then say little.
  ASSERT_EQ(exitCode, 0) << report.str();
  EXPECT_EQ(count("log ww"), 1) << "the player crossed first; the paused opponents never reached the line";
  EXPECT_EQ(count("input tap " + GetParam().object + "/Canvas/Controls/JumpButton"), 2) << "one jump a hurdle";
  // The crossing is the zero point for the times below: 240 frames to the vibration, 840 to the
  // level's report and 900 to the analytics event and the coins.
  const long line = frameOf("log ww");
  EXPECT_EQ(frameOf("vibrate"), line + frames(4)) << "the winner's podium";
  EXPECT_EQ(frameOf("call levelFail_CompleteStatusEvent true"), line + frames(kReportAfterLine));
  EXPECT_EQ(frameOf("analytics level_completed_Success_" + std::to_string(level)), line + frames(kReportAfterLine + 1));
  // The search starts at the crossing so that an earlier write of the same key is not taken for
  // the reward.
  EXPECT_EQ(frameOf("prefs set TotalCoinsEarned", line), line + frames(kReportAfterLine + 1)) << "the reward is paid";
  EXPECT_EQ(count("call levelFail_CompleteStatusEvent false"), 0);
  EXPECT_EQ(count("input refused"), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BuiltInPlayer, ::testing::ValuesIn(kTracks));

}  // namespace
