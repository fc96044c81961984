/*
 * Plays ads on the headless networks inside a real World and checks which result messages reach
 * the Receiver on a button. Start-up, loads and endings happen in the next world.frame(), so the
 * tests follow the pattern of call, frame, expectation. JSON facts given to applyFacts choose
 * whether a video fills and how it ends, and TraceLog shows the order of the steps. The last test
 * calls sendMessage directly, without an ad, to pin down how a message is delivered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Fault.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessAdNetworks.h"
#include "platform/services/SendMessage.h"
#include "support/TraceLog.h"

using namespace platform;
using testing::HasSubstr;
using testing_support::TraceLog;
using Json = nlohmann::json;
using Messages = std::vector<std::string>;

namespace {

// Notes every ad result message it receives.
class Receiver : public Component {
public:
  // Messages in order of arrival. The list grows over several shows until a test clears it.
  Messages heard;
  void VideoWatches() { heard.push_back("VideoWatches"); }
  void InterstitialWatches() { heard.push_back("InterstitialWatches"); }
  void RewardedVideoFailed() { heard.push_back("RewardedVideoFailed"); }
  void Takes(int) { heard.push_back("Takes"); }

  // Messages are matched against the names registered here, not the C++ names. Takes is registered
  // as VideoWatchesWithArg, and since it has a parameter, the last test expects a message of that
  // name to leave it uncalled.
  static void describe(TypeBuilder<Receiver>& t) {
    t.method("VideoWatches", &Receiver::VideoWatches)
        .method("InterstitialWatches", &Receiver::InterstitialWatches)
        .method("RewardedVideoFailed", &Receiver::RewardedVideoFailed)
        .method("VideoWatchesWithArg", &Receiver::Takes);
  }
};

// Faults on every message.
class Broken : public Component {
public:
  void VideoWatches() { throw Fault("", "broken receiver"); }
  static void describe(TypeBuilder<Broken>& t) { t.method("VideoWatches", &Broken::VideoWatches); }
};

class AdNetworkTest : public testing::Test {
protected:
  // The members below are already built when this body runs, so the button and its Receiver exist
  // before the first frame. It runs again for each test, so the global registry has to accept the
  // same two names repeatedly.
  AdNetworkTest() {
    Registry::global().add<Receiver>("AdTestReceiver");
    Registry::global().add<Broken>("AdTestBroken");
    world.frame();
  }
  // Dereferenced without a check because the initialiser of button adds the Receiver.
  Receiver& receiver() { return *button.getComponent<Receiver>(); }
  // The ad ends in the frame after it is shown.
  Messages showAndEnd(AdNetwork& network) {
    // Call this only with nothing heard so far: leftovers from an earlier show would fail the
    // check below.
    network.showRewardedVideo(&button);
    EXPECT_TRUE(receiver().heard.empty()) << "nothing is answered while the ad plays";
    world.frame();
    return receiver().heard;
  }

  // Has to be declared before trace, networks and button, whose initialisers all use it.
  World world;
  TraceLog trace{world};
  // The world takes over the unique_ptr, so this reference is good only as long as the world
  // lives.
  HeadlessAdNetworks& networks = world.provide(std::make_unique<HeadlessAdNetworks>(world));
  GameObject& button = [this]() -> GameObject& {
    GameObject& o = world.createObject("Button");
    o.addComponent<Receiver>();
    return o;
  }();
};

// One show and its expected result: heard is the exact message list in order, while ending is just
// one line that the trace must contain.
struct VideoCase {
  const char* name;
  bool primary;
  const char* facts;
  Messages heard;
  const char* ending;
};

class RewardedVideoEnd : public AdNetworkTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoEnd, SendsTheResultMessagesOfItsNetwork) {
  const VideoCase& c = GetParam();
  // Set before the show. The facts {} change nothing, so those rows test the default: a loaded
  // video watched to the end.
  networks.applyFacts(Json::parse(c.facts));
  AdNetwork& network = c.primary ? networks.primary() : networks.secondary();
  EXPECT_EQ(showAndEnd(network), c.heard);
  EXPECT_TRUE(trace.has(std::string("ad rewarded show ") + (c.primary ? "primary" : "secondary")));
  EXPECT_TRUE(trace.has(c.ending));
  // A further frame without a show must add nothing to the list.
  world.frame();
  EXPECT_EQ(receiver().heard, c.heard) << "one ending a show";
}

// The networks differ on closing. The primary sends RewardedVideoFailed on every close, even after
// the reward, so a watched video gives two messages; the secondary sends nothing on a close, so
// closing early gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedVideoEnd,
    testing::Values(
        VideoCase{"PrimaryWatchedThenClosed", true, "{}", {"VideoWatches", "RewardedVideoFailed"}, "ad rewarded closed"},
        VideoCase{"SecondaryWatched", false, "{}", {"VideoWatches"}, "ad rewarded watched"},
        VideoCase{"PrimaryClosedEarly", true, R"({"outcome": "closed"})", {"RewardedVideoFailed"}, "ad rewarded closed"},
        VideoCase{"SecondaryClosedEarly", false, R"({"outcome": "closed"})", {}, "ad rewarded closed"},
        VideoCase{"PrimaryFailed", true, R"({"outcome": "failed"})", {"RewardedVideoFailed"}, "ad rewarded failed"},
        VideoCase{"SecondaryFailed", false, R"({"outcome": "failed"})", {"RewardedVideoFailed"}, "ad rewarded failed"},
        VideoCase{"SecondaryWithoutVideo", false, R"({"secondaryVideoLoaded": false})", {"RewardedVideoFailed"},
                  "ad rewarded failed"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdNetworkTest, AWatchedPrimaryVideoLoadsTheNextAndResultsWithoutAReceiverAreDropped) {
  networks.primary().initialise({"app", "unit-r", "unit-ri"});
  world.frame();
  // Drops the start-up lines, so that the exact list below holds only this show and the load it
  // causes.
  trace.lines.clear();
  networks.primary().showRewardedVideo(nullptr);
  world.frame();
  // The next load comes between the reward and the close, and uses the unit given to initialise.
  EXPECT_EQ(trace.events(), (Messages{"ad rewarded show primary", "ad rewarded watched", "ad rewarded load primary unit-r",
                                      "ad rewarded closed"}));
  EXPECT_EQ(world.faultCount(), 0);
}

// A player decides: a shown video that fills waits for the next outcome set, on its network only,
// and ends in the frame after it; the next video waits again. One without a fill fails at once.
TEST_F(AdNetworkTest, WithWaitForOutcomeAFilledVideoWaitsForTheNextOutcome) {
  networks.applyFacts({{"waitForOutcome", true}});
  EXPECT_TRUE(showAndEnd(networks.secondary()).empty());
  world.runFrames(3);
  EXPECT_EQ(networks.secondaryNetwork().awaitingOutcome(), RewardedAd::Video);
  EXPECT_EQ(networks.primaryNetwork().awaitingOutcome(), std::nullopt);
  // The outcome ends the waiting at once, but the trace line and messages come only with the next
  // frame.
  networks.applyFacts({{"outcome", "closed"}});
  EXPECT_EQ(networks.secondaryNetwork().awaitingOutcome(), std::nullopt) << "decided";
  world.frame();
  EXPECT_TRUE(trace.has("ad rewarded closed"));
  // showAndEnd can be used again without clearing, because the secondary's early close sent no
  // message.
  EXPECT_TRUE(showAndEnd(networks.secondary()).empty()) << "the next video waits again";
  networks.applyFacts({{"outcome", "watched"}});
  world.frame();
  EXPECT_EQ(receiver().heard, Messages{"VideoWatches"});

  receiver().heard.clear();
  // waitForOutcome is still on here, so the failure in the next frame shows that only a filled
  // video waits.
  networks.applyFacts({{"primaryVideoLoaded", false}});
  EXPECT_EQ(showAndEnd(networks.primary()), Messages{"RewardedVideoFailed"});
}

TEST_F(AdNetworkTest, StartsUpInTheNextFrameLoadingItsUnitsAndNeverTracesTheKey) {
  // Long enough that a match in a trace line could only come from the key itself.
  const std::string key(86, 'k');
  AdNetwork& secondary = networks.secondary();
  secondary.initialise({key, "00000000000000a3", "#"});
  EXPECT_FALSE(secondary.initialised());
  world.frame();
  EXPECT_TRUE(secondary.initialised());
  EXPECT_FALSE(networks.primary().initialised());
  // The loads follow initialisation, the rewarded unit before the rewarded interstitial one.
  EXPECT_EQ(trace.events(), (Messages{"ad init secondary", "ad initialised secondary", "ad rewarded load secondary 00000000000000a3",
                                      "ad rewarded interstitial load secondary #"}));
  for (const auto& line : trace.lines) EXPECT_THAT(line, testing::Not(HasSubstr(key)));
}

TEST_F(AdNetworkTest, TheRewardedInterstitialAnswersItsRegisteredReceiver) {
  AdNetwork& primary = networks.primary();
  // Registered once and used by all three shows below, unlike showRewardedVideo, which takes its
  // receiver with each call.
  primary.setRewardedInterstitialReceiver(&button);
  primary.showRewardedInterstitial();
  world.frame();
  EXPECT_EQ(receiver().heard, (Messages{"RewardedVideoFailed"})) << "none is loaded before the network is up";
  primary.initialise({"app", "r", "ri"});
  world.frame();
  primary.showRewardedInterstitial();
  world.frame();
  EXPECT_EQ(receiver().heard, (Messages{"RewardedVideoFailed", "InterstitialWatches"}));
  networks.applyFacts({{"outcome", "closed"}});
  primary.showRewardedInterstitial();
  world.frame();
  // Still the two earlier messages: a rewarded interstitial closed early is silent even on the
  // primary, whose rewarded video sends RewardedVideoFailed for the same outcome.
  EXPECT_EQ(receiver().heard.size(), 2u) << "closing without the reward reports nothing";
}

TEST_F(AdNetworkTest, BannerViewsAreKeptByUnitAndOperationsOnNoViewDoNothing) {
  AdNetwork& primary = networks.primary();
  primary.hideBanner("big");
  primary.destroyBanner("big");
  EXPECT_TRUE(trace.lines.empty());
  primary.createBanner("big", BannerSize::MediumRectangle, AdPosition::Top);
  primary.loadBanner("big");
  primary.showBanner("big");
  const BannerView& view = networks.primaryNetwork().banners().at("big");
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(view.position, AdPosition::Top);
  primary.hideBanner("big");
  // Hiding keeps the view and only clears shown; destroyBanner is what removes it.
  EXPECT_FALSE(networks.primaryNetwork().banners().at("big").shown);
  EXPECT_TRUE(primary.hasBanner("big"));
  EXPECT_FALSE(primary.hasBanner("small"));
  EXPECT_FALSE(networks.secondary().hasBanner("big"));
  primary.destroyBanner("big");
  EXPECT_FALSE(primary.hasBanner("big"));
  EXPECT_EQ(trace.events(), (Messages{"ad banner create big MediumRectangle Top", "ad banner load big", "ad banner show big",
                                      "ad banner hide big", "ad banner destroy big"}));
}

struct BadFacts {
  const char* name;
  const char* facts;
  const char* message;
};

class BadAdFacts : public AdNetworkTest, public testing::WithParamInterface<BadFacts> {};

TEST_P(BadAdFacts, AreRefusedWholeNamingTheKey) {
  try {
    networks.applyFacts(Json::parse(GetParam().facts));
    // FAIL returns from the test instead of throwing, so the handler below can't swallow it.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
  // The UnknownKey and UnknownOutcome rows also carry a valid primaryVideoLoaded of false. It must
  // not take effect, so the whole set has to be checked before any of it is applied.
  EXPECT_TRUE(networks.primary().rewardedVideoLoaded()) << "nothing of a refused set is applied";
}

INSTANTIATE_TEST_SUITE_P(
    Ads, BadAdFacts,
    testing::Values(BadFacts{"UnknownKey", R"({"primaryVideoLoaded": false, "banner": true})", "unknown ad fact \"banner\""},
                    BadFacts{"NotAnObject", R"([true])", "must be a JSON object"},
                    BadFacts{"LoadedAsString", R"({"primaryVideoLoaded": "yes"})", "\"primaryVideoLoaded\" must be true or false"},
                    BadFacts{"WaitAsNumber", R"({"waitForOutcome": 1})", "\"waitForOutcome\" must be true or false"},
                    BadFacts{"UnknownOutcome", R"({"primaryVideoLoaded": false, "outcome": "skipped"})", "\"outcome\" must be"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdNetworkTest, AMessageReachesOnlyComponentsWithThatPlainMethodAndAFaultStopsOnlyOne) {
  GameObject& target = world.createObject("Target");
  target.addComponent<Broken>();
  Receiver& r = target.addComponent<Receiver>();
  sendMessage(target, "VideoWatches");
  sendMessage(target, "VideoWatchesWithArg");
  sendMessage(target, "NoSuchMessage");
  EXPECT_EQ(r.heard, (Messages{"VideoWatches"}));
  // The single fault comes from Broken; the Receiver on the same object still heard that message.
  EXPECT_EQ(world.faultCount(), 1);
  EXPECT_EQ(trace.matching("message").size(), 3u) << "every message is traced, heard or not";
  EXPECT_TRUE(trace.has("message NoSuchMessage"));
}

}  // namespace
