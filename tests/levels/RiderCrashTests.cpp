// A rider crash in the shipped checkpoint ride (level index 3), seen through --watch: the ragdoll
// is made where the rider sat, the red panel shows, and the bicycle comes to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TraceLog.h"

using testing_support::GameRun;
using testing_support::TraceLog;

namespace {

constexpr const char* kBike = "Levels/Level1/rigid_bike";
constexpr const char* kRagdoll = "char_ragDoll(Clone)";
constexpr const char* kRedPanel = "Canvas/RedPanel";
constexpr double kCrashAt = 40;  // the ride is under way by then

struct Position {
  double seconds;
  double x, y, z;
};

double secondsOf(const std::string& line) {
  std::istringstream in(line);
  long frame;
  double scaled, real;
  in >> frame >> scaled >> real;
  return real;
}

TEST(RiderCrash, WatchShowsTheRagdollMadeTheRedPanelShownAndTheBicycleSettle) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:3")},
              R"({"at":40,"set":"Levels/Level1/rigid_bike","component":"bicycle_code","field":"crashed","value":true})" "\n",
              "", {kBike, kRedPanel, kRagdoll});
  run.until(kCrashAt + 2.9);  // the failed screen follows 3 s after the crash and slows time

  const long crash = run.frameOf("input set Levels/Level1/rigid_bike bicycle_code crashed true");
  ASSERT_GT(crash, 0);
  EXPECT_EQ(run.frameOf(std::string("created ") + kRagdoll), crash);
  EXPECT_EQ(run.frameOf(std::string("watch ") + kRagdoll + " active true"), crash);
  EXPECT_EQ(run.frameOf(std::string("watch ") + kRedPanel + " active false"), 0);
  EXPECT_EQ(run.frameOf(std::string("watch ") + kRedPanel + " active true"), crash);
  EXPECT_EQ(run.frameOf(std::string("watch ") + kRedPanel + " active false"), 0) << "still shown 2.9 s later";

  std::vector<Position> bike;
  const std::string prefix = std::string("watch ") + kBike + " position ";
  for (const std::string& line : run.lines())
    if (std::string e = TraceLog::event(line); e.rfind(prefix, 0) == 0) {
      Position p{secondsOf(line), 0, 0, 0};
      std::istringstream(e.substr(prefix.size())) >> p.x >> p.y >> p.z;
      bike.push_back(p);
    }
  ASSERT_GT(bike.size(), 2u);
  const Position& last = bike.back();
  // A second after the crash the riderless bicycle stands, swaying by no more than 5 cm.
  for (const Position& p : bike) {
    if (p.seconds < kCrashAt + 1) continue;
    EXPECT_LT(std::hypot(p.x - last.x, p.z - last.z), 0.05) << "at " << p.seconds << " s";
    EXPECT_NEAR(p.y, last.y, 0.005) << "at " << p.seconds << " s";
  }
}

}  // namespace
