/*
 * Opens a HeadlessDevice inside a World on a scratch profile directory and checks the facts it
 * reports, the input it refuses and the effects it leaves in the trace. Facts reach the device by
 * two ways: the profile's device.json, read while the device is constructed, and applyFacts() on a
 * running device. Bad facts give std::invalid_argument when passed directly and std::runtime_error
 * with the file's path when they come from the file. Time-dependent results such as pings move on
 * only when the world runs frames, so those tests step the frames by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/World.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/QualityTable.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using namespace platform;
using testing::HasSubstr;
using testing_support::TempDir;
using testing_support::TraceLog;
using Json = nlohmann::json;
using Events = std::vector<std::string>;

namespace {

class DeviceTest : public testing::Test {
protected:
  // The file is read in the constructor, so a test must write device.json before it calls this.
  // The world takes ownership, and an exception from a bad file passes straight through to the
  // caller.
  HeadlessDevice& open() { return world.provide(std::make_unique<HeadlessDevice>(world, profile.path())); }

  // Members are built in this order and destroyed in reverse: the directory outlasts the world and
  // the device in it, and the trace, which is built on the world, goes before it.
  TempDir profile;
  World world;
  TraceLog trace{world};
};

TEST_F(DeviceTest, FactsComeFromTheProfileDeviceFile) {
  profile.write("device.json", R"({"network": false, "pingMs": 120, "memoryMB": 2048, "platform": "IPhonePlayer",
                                   "screen": [1920, 1080], "qualityLevel": 5, "targetFrameRate": 30})");
  HeadlessDevice& d = open();
  EXPECT_FALSE(d.networkReachable());
  EXPECT_EQ(d.systemMemoryMB(), 2048);
  EXPECT_EQ(d.platformName(), "IPhonePlayer");
  EXPECT_EQ(d.screenWidth(), 1920);
  EXPECT_EQ(d.screenHeight(), 1080);
  EXPECT_EQ(d.qualityLevel(), 5);
  EXPECT_EQ(d.targetFrameRate(), 30);
  EXPECT_TRUE(trace.lines.empty()) << "facts are not effects";
}

// An empty text writes no file. Each pass builds its own device on the stack instead of calling
// open(), so nothing read in one pass carries over to the next.
TEST_F(DeviceTest, WithoutADeviceFileOrItsKeysTheDefaultsHold) {
  for (const char* file : {"", R"({"platform": "WindowsPlayer"})"}) {
    if (*file) profile.write("device.json", file);
    HeadlessDevice d(world, profile.path());
    EXPECT_TRUE(d.networkReachable());
    EXPECT_EQ(d.systemMemoryMB(), 4096);
    EXPECT_EQ(d.platformName(), *file ? "WindowsPlayer" : "Android");
    EXPECT_EQ(d.screenWidth(), 1280);
    EXPECT_EQ(d.screenHeight(), 720);
    EXPECT_TRUE(d.fullScreen());
    EXPECT_EQ(d.qualityLevel(), 2);
    EXPECT_EQ(d.targetFrameRate(), 60);
    EXPECT_FALSE(d.quitRequested());
  }
}

struct BadFacts {
  const char* name;
  std::string facts;
  // Only a part of the exception's text, matched with HasSubstr, so the wording around it may
  // change freely.
  const char* message;
};

// An array nested `levels` deep, as a JSON text.
std::string deepArray(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

class BadFactsTest : public DeviceTest, public testing::WithParamInterface<BadFacts> {};

// Several cases pair a valid memoryMB of 1 with a bad key. A device that applied keys as it went
// could be left at 1, so finding the default 4096 shows that the whole set is checked before the
// first value is stored.
TEST_P(BadFactsTest, AreRefusedWholeNamingTheKey) {
  HeadlessDevice& d = open();
  const Json facts = Json::parse(GetParam().facts);
  EXPECT_THROW(HeadlessDevice::checkFacts(facts), std::invalid_argument);
  try {
    d.applyFacts(facts);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
  EXPECT_EQ(d.systemMemoryMB(), 4096) << "nothing of a refused set is applied";
}

INSTANTIATE_TEST_SUITE_P(
    Device, BadFactsTest,
    testing::Values(BadFacts{"UnknownKey", R"({"memoryMB": 1, "battery": 50})", "unknown device fact \"battery\""},
                    BadFacts{"NotAnObject", R"([1, 2])", "must be a JSON object"},
                    BadFacts{"BoolAsString", R"({"memoryMB": 1, "network": "yes"})", "\"network\" must be true or false"},
                    BadFacts{"NegativePing", R"({"memoryMB": 1, "pingMs": -5})", "\"pingMs\" must be a whole number"},
                    BadFacts{"FractionalMemory", R"({"memoryMB": 1.5})", "\"memoryMB\""},
                    BadFacts{"PlatformNumber", R"({"memoryMB": 1, "platform": 3})", "\"platform\" must be a string"},
                    BadFacts{"ScreenOfOne", R"({"memoryMB": 1, "screen": [1280]})", "\"screen\" must be [width, height]"},
                    BadFacts{"ScreenOfZero", R"({"memoryMB": 1, "screen": [0, 720]})", "\"screen\""},
                    BadFacts{"QualityTooLarge", R"({"memoryMB": 1, "qualityLevel": 99999999999})", "\"qualityLevel\""}),
    [](const auto& p) { return std::string(p.param.name); });

// Facts from an input script arrive parsed; a refusal quotes only the start of a huge value.
TEST_F(DeviceTest, DeepFactIsRefusedWithAShortQuote) {
  Json deep = 1;
  // Moving the value into its new parent keeps the loop linear; copying would walk every level
  // built so far on each of the 200000 turns.
  for (int i = 0; i < 200000; ++i) deep = Json::array({std::move(deep)});
  try {
    // The JSON library reads a braced list of string and value pairs as an object, so this is
    // {"screen": ...}. The applyFacts() calls below rely on the same reading.
    HeadlessDevice::checkFacts({{"screen", std::move(deep)}});
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("device fact \"screen\" must be [width, height] in pixels > 0, not [[[[[...]]]]]"));
  }
}

class BadDeviceFile : public DeviceTest, public testing::WithParamInterface<BadFacts> {};

// std::invalid_argument is a logic_error, so a refusal of the facts must be turned into a
// runtime_error on its way out of the constructor, or it would miss this catch.
TEST_P(BadDeviceFile, IsReportedNamingTheFileAndLeftAsItWas) {
  const auto file = profile.write("device.json", GetParam().facts);
  try {
    open();
    FAIL() << "loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr(file.string()));
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
  std::ifstream in(file);
  // Comparing the whole content catches a device that empties the file or writes defaults over it
  // after failing to read it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), GetParam().facts);
}

// The columns can be counted by hand. In "Malformed" the text ends after 15 characters, so the
// error is at column 16. In "Deep" the text before the first bracket takes 11 characters and the
// object is level 1, so the 256th bracket, at column 11 + 256 = 267, opens level 257 and is one
// too many.
INSTANTIATE_TEST_SUITE_P(Device, BadDeviceFile,
                         testing::Values(BadFacts{"Malformed", R"({"network": tru)", "line 1, column 16: malformed JSON"},
                                         BadFacts{"Empty", "", "line 1, column 1: malformed JSON"},
                                         BadFacts{"Deep", "{\"screen\": " + deepArray(300000) + "}",
                                                  "line 1, column 267: too deeply nested (more than 256 levels)"},
                                         BadFacts{"BeyondAFloat", R"({"pingMs": 1e999})", "number out of range: 1e999"},
                                         BadFacts{"Foreign", R"(["save", 3])", "must be a JSON object"},
                                         BadFacts{"ForeignKeys", R"({"coins": 12})", "unknown device fact \"coins\""}),
                         [](const auto& p) { return std::string(p.param.name); });

struct PingCase {
  const char* name;
  double fps;
  int pingMs;
  int frames;  // frames after the one that starts it until it is done
};

class PingTiming : public DeviceTest, public testing::WithParamInterface<PingCase> {};

// Checks both sides of the deadline: still pending one frame early, done in the next. At 60 frames
// a second 40 ms falls between frame 2 (33 ms) and frame 3 (50 ms), so 3 frames are needed. At 30
// a second 100 ms is exactly 3 frames, and a rounding error in start plus delay must not push it
// to a fourth. A ping of 0 ms still waits for the next frame.
TEST_P(PingTiming, CompletesAfterPingMsOfRealTime) {
  const PingCase& c = GetParam();
  world.setFps(c.fps);
  HeadlessDevice& d = open();
  d.applyFacts({{"pingMs", c.pingMs}});
  world.runFrames(8);  // past frame 0, so start time and delay add up inexactly
  auto ping = d.startPing("198.51.100.7");
  world.runFrames(c.frames - 1);
  EXPECT_FALSE(ping->done);
  EXPECT_EQ(ping->timeMs, -1);
  world.frame();
  EXPECT_TRUE(ping->done);
  EXPECT_EQ(ping->timeMs, c.pingMs);
  EXPECT_EQ(trace.events(), (Events{"ping " + std::to_string(c.pingMs)}));
}

INSTANTIATE_TEST_SUITE_P(Device, PingTiming,
                         testing::Values(PingCase{"BetweenFrames", 60, 40, 3}, PingCase{"OnAFrame", 20, 50, 1},
                                         PingCase{"OnAFrameAfterRounding", 30, 100, 3},
                                         PingCase{"OnAFrameAfterMany", 30, 1000, 30}, PingCase{"Instant", 60, 0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// The first ping starts offline and the second loses the network before a frame has run. Restoring
// the network must revive neither, which the last 10 frames check.
TEST_F(DeviceTest, PingsNeverCompleteWithoutNetwork) {
  HeadlessDevice& d = open();
  world.frame();
  d.applyFacts({{"network", false}});
  auto sentOffline = d.startPing("198.51.100.7");
  d.applyFacts({{"network", true}});
  auto lostOnTheWay = d.startPing("198.51.100.7");
  d.applyFacts({{"network", false}});
  world.runFrames(10);
  d.applyFacts({{"network", true}});
  world.runFrames(10);
  for (const auto& ping : {sentOffline, lostOnTheWay}) {
    EXPECT_FALSE(ping->done);
    EXPECT_EQ(ping->timeMs, -1);
  }
  EXPECT_EQ(trace.events(), (Events{"ping none", "ping none"})) << "one when sent offline, one when lost";
}

TEST_F(DeviceTest, EffectsAreTracedAndRecordedNeverCarriedOut) {
  // The calls go through the Device interface, while openedLinks() and quitRequested() are read
  // from the headless class. The trace keeps the order of the calls, and fullScreen() ends true
  // because setFullScreen(true) follows the false given to setResolution().
  HeadlessDevice& headless = open();
  Device& d = headless;
  d.vibrate();
  d.setResolution(1920, 1080, false);
  d.setFullScreen(true);
  d.setSleepTimeout(Device::kNeverSleep);
  d.setQualityLevel(0);
  d.setTargetFrameRate(30);
  d.setVSync(1);
  d.openLink("https://schoolyard.example/privacy");
  d.quit();
  EXPECT_EQ(trace.events(), (Events{"vibrate", "resolution 1920 1080 false", "fullscreen true", "sleeptimeout -1",
                                    "quality 0", "fps target 30", "vsync 1", "link https://schoolyard.example/privacy",
                                    "quit"}));
  EXPECT_EQ(d.screenWidth(), 1920);
  EXPECT_EQ(d.screenHeight(), 1080);
  EXPECT_TRUE(d.fullScreen());
  EXPECT_EQ(d.qualityLevel(), 0);
  EXPECT_EQ(d.targetFrameRate(), 30);
  EXPECT_EQ(headless.openedLinks(), (std::vector<std::string>{"https://schoolyard.example/privacy"}));
  EXPECT_TRUE(headless.quitRequested());
}

TEST_F(DeviceTest, OnlyLevelsOfTheQualityTableCanBeApplied) {
  HeadlessDevice& d = open();
  // The two values just outside the range 0..4. A refused level must leave the default 2 in place
  // and write no trace line.
  for (int level : {-1, 5}) {
    try {
      d.setQualityLevel(level);
      FAIL() << level << " applied";
    } catch (const std::out_of_range& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::to_string(level) + " is outside 0..4"));
    }
  }
  EXPECT_EQ(d.qualityLevel(), 2);
  EXPECT_TRUE(trace.lines.empty());
  d.setQualityLevel(4);
  EXPECT_EQ(d.qualityLevel(), 4);
  EXPECT_STREQ(qualityLevelOf(4).name, "VeryHigh");
}

}  // namespace
