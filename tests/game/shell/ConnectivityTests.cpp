/*
 * Checks the ping-based connection test and the panel shown while the network is gone. Device
 * facts, set directly or by the input script, decide what the components see, and the run is then
 * stepped until they react. A check answers later through a callback, so tests collect the answers
 * and look at them only after enough frames have passed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/shell/CheckInternetConnectivity.h"
#include "game/shell/InternetChecker.h"
#include "platform/device/HeadlessDevice.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// One answer from a check, stamped with real time so that it can be judged while game time is
// stopped.
struct Answer {
  bool good;
  int pingMs;
  double at;  // real time
};

class PingCheck : public testing::Test {
protected:
  void SetUp() override { run.frames(1); }
  platform::HeadlessDevice& device() { return run.world().get<platform::HeadlessDevice>(); }
  // Asks for a check; its answers land in `into`.
  void ask(std::vector<Answer>& into) {
    // The callback keeps a reference to `into`, so the vector must live until the answer comes. A
    // refused request leaves it empty.
    CheckInternetConnectivity::_instance->CheckInternetConnection([&into, this](bool good, const platform::Ping& p) {
      into.push_back({good, p.timeMs, run.world().time().realtime()});
    });
  }

  GameRun run{2};
};

struct PingCase {
  int pingMs;
  bool good;
};

class PingTime : public PingCheck, public testing::WithParamInterface<PingCase> {};

TEST_P(PingTime, AGoodConnectionAnswersWithin119Ms) {
  device().applyFacts({{"pingMs", GetParam().pingMs}});
  std::vector<Answer> answers;
  ask(answers);
  run.until(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].good, GetParam().good);
  EXPECT_EQ(answers[0].pingMs, GetParam().pingMs);
  // Both must be reset after an answer, or the next check would find the checker occupied or start
  // with time already counted.
  EXPECT_FALSE(CheckInternetConnectivity::_instance->busy);
  EXPECT_EQ(CheckInternetConnectivity::_instance->tempTime, 0);
}

// The values 119 and 120 stand on either side of the limit: 119 ms is still good and 120 ms is
// not.
INSTANTIATE_TEST_SUITE_P(Ping, PingTime, testing::Values(PingCase{40, true}, PingCase{119, true}, PingCase{120, false}),
                         [](const auto& p) { return std::to_string(p.param.pingMs) + "ms"; });

TEST_F(PingCheck, ALostPingTimesOutOnRealFrameTimeAndARequestMeanwhileGetsNoAnswer) {
  std::vector<Answer> first, second, third;
  ask(first);
  // The network goes after the request was accepted, so its ping is lost and only the timeout can
  // answer.
  device().applyFacts({{"network", false}});
  run.world().time().setTimeScale(0);
  run.frames(1);
  ask(second);
  run.until(5);
  ASSERT_EQ(first.size(), 1u) << "answered though game time stood still";
  EXPECT_FALSE(first[0].good);
  EXPECT_EQ(first[0].pingMs, -1);
  // A frame lasts 1/60 s, but one is counted only every 0.05 s. Sixty counts make 1 s and take 60
  // x 0.05 = 3 s.
  EXPECT_GE(first[0].at, 3.0) << "1 s of frame time, counted once every 0.05 s";
  EXPECT_LT(first[0].at, 3.3);
  EXPECT_TRUE(second.empty());
  device().applyFacts({{"network", true}});
  // The timeout must have freed the checker for this request to be answered.
  ask(third);
  run.until(6);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_TRUE(third[0].good);
}

TEST(InternetChecker, ItsPanelShowsWhileThereIsNoNetworkInEveryScene) {
  GameRun run(0, {}, R"({"at":1,"device":{"network":false}})" "\n" R"({"at":2,"device":{"network":true}})" "\n"
                     R"({"at":15,"device":{"network":false}})" "\n");
  platform::GameObject& panel = run.object("InternetChecker/NoInternetPanel");
  run.until(0.5);
  EXPECT_FALSE(panel.activeSelf());
  run.until(1.5);
  EXPECT_TRUE(panel.activeSelf());
  run.until(2.5);
  EXPECT_FALSE(panel.activeSelf());
  // Added while the splash scene is active, so it too must survive the scene change before 15.5 s.
  auto& second = run.world().createObject("SecondChecker");
  second.addComponent<InternetChecker>().internetPanel = &run.world().createObject("Panel", &second);
  run.until(15.5);
  EXPECT_EQ(run.world().activeSceneIndex(), 1);
  EXPECT_TRUE(panel.activeSelf()) << "the checker and its panel came along";
  EXPECT_TRUE(run.object("SecondChecker/Panel").activeSelf());
  EXPECT_EQ(InternetChecker::instance.get(), second.getComponent<InternetChecker>()) << "the newer one is registered";
}

}  // namespace
