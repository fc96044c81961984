/*
 * Plays levels through app::autoplay and checks what a run leaves behind: its exit code, its
 * report and the trace of events it writes to a file. One run of level 2 is made once and shared
 * by the JavelinRun tests, which look up events by prefix and compare their counts and positions.
 * One of them plays again and compares both traces line by line. The remaining tests call autoplay
 * with options out of range and with a goal placed out of reach.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autoplay/Autoplay.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using testing_support::TempDir;
using testing_support::TraceLog;

namespace {

// One autoplay run of the javelin level from a fresh profile, its report and its trace kept.
struct Played {
  // The whole run happens in the constructor, and the trace file is read back only after autoplay
  // has returned. With ownProfile false, options.profile stays as the caller passed it, so
  // autoplay has to provide the profile folder.
  explicit Played(app::AutoplayOptions options, bool ownProfile = true) {
    options.firstLevel = options.lastLevel = 2;
    options.trace = (folder.path() / "trace.txt").string();
    if (ownProfile) options.profile = folder.path() / "profile";
    exitCode = app::autoplay(options, report);
    std::ifstream in(*options.trace);
    for (std::string line; std::getline(in, line);) trace.push_back(line);
  }

  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& l : trace) out.push_back(TraceLog::event(l));
    return out;
  }
  // Where the first event starting with `prefix` is; events().size() when none does.
  std::size_t at(const std::string& prefix) const {
    // A missing event gets an index no event can have, so a strict comparison with it on the left
    // fails.
    auto e = events();
    return static_cast<std::size_t>(
        std::find_if(e.begin(), e.end(), [&](const std::string& x) { return x.rfind(prefix, 0) == 0; }) - e.begin());
  }
  int count(const std::string& prefix) const {
    auto e = events();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [&](const std::string& x) { return x.rfind(prefix, 0) == 0; }));
  }

  TempDir folder;
  std::ostringstream report;
  int exitCode = -1;
  std::vector<std::string> trace;
};

class JavelinRun : public ::testing::Test {
protected:
  // Runs once before the first test of the suite. The tests share the result, so they must only
  // read it.
  static void SetUpTestSuite() { run = new Played(app::AutoplayOptions{}); }
  static void TearDownTestSuite() {
    delete run;
    run = nullptr;
  }
  static Played* run;
};
Played* JavelinRun::run = nullptr;

TEST_F(JavelinRun, LosesOnPurposeRestartsFromTheFailedScreenAndWins) {
  EXPECT_EQ(run->exitCode, 0) << run->report.str();
  EXPECT_EQ(run->count("analytics level_failed_Fail_2"), 1);
  EXPECT_EQ(run->count("analytics level_completed_Success_2"), 1);
  // Two strict comparisons fix the order failed, restart, completed. A restart tap that never came
  // would fail the second one.
  EXPECT_LT(run->at("analytics level_failed_Fail_2"), run->at("input tap Canvas/FailedScreen/RestartButton"));
  EXPECT_LT(run->at("input tap Canvas/FailedScreen/RestartButton"), run->at("analytics level_completed_Success_2"));
  EXPECT_EQ(run->count("input tap Canvas/JavelinButton"), 2) << "one throw a scene";
  EXPECT_EQ(run->count("input tap Canvas/CompleteScreen/NextButton"), 0) << "level 2 was the last one asked for";
}

TEST_F(JavelinRun, PlaysOnlyThroughTapsAndStoresNothingItself) {
  for (const std::string& e : run->events()) {
    if (e.rfind("input ", 0) == 0) {
      EXPECT_EQ(e.rfind("input tap ", 0), 0u) << e;
    }
  }
  EXPECT_EQ(run->count("input refused"), 0);
}

TEST_F(JavelinRun, TheMenuBuysTheFirstCharacterTheCoinsPayForAndChoosesIt) {
  // A fresh profile holds the 500 coins of the first run; character 1 costs 300.
  const std::size_t buy = run->at("input tap Canvas/PlayerSelection/BuyButton");
  EXPECT_LT(run->at("input tap Canvas/PlayerSelection/Characters/Character0/RightButton"), buy);
  EXPECT_LT(buy, run->at("prefs set TotalCoinsEarned int 200"));
  EXPECT_LT(run->at("prefs set TotalCoinsEarned int 200"), run->at("prefs set UnlockedPlayer1 int 1"));
  EXPECT_LT(run->at("input tap Canvas/PlayerSelection/SelectButton"), run->at("input tap Canvas/LevelSelection/Levels/Level3"));
  // The shorter prefix finds the first store of this key with any value, the longer one the first
  // store of 1. Equal positions mean that no other value was stored earlier.
  EXPECT_EQ(run->at("prefs set currentSelectedPlayer int 1"), run->at("prefs set currentSelectedPlayer"))
      << "previewing character 1 stores it first";
  // The button named Level3 stores 2, as its name is one above the number of the level it starts.
  EXPECT_LT(run->at("input tap Canvas/LevelSelection/Levels/Level3"), run->at("prefs set SelectedLevel int 2"));
}

TEST_F(JavelinRun, ReportsTheLevelAndASummary) {
  // Level 2 pays 200 and unlocks nothing: level 0 is the highest unlocked on a fresh profile.
  const std::string text = run->report.str();
  EXPECT_NE(text.find("level 2: won, "), std::string::npos) << text;
  EXPECT_NE(text.find("coins 200 -> 400, unlocked 0, after losing once on purpose and restarting\n"), std::string::npos) << text;
  EXPECT_NE(text.find("autoplay: 1 of 1 levels won, "), std::string::npos) << text;
}

// Points TMPDIR at a folder of its own while it lives, so that other runs on the machine do not
// show up in it.
class PrivateTmpDir {
public:
  // folder_ already exists when the body points TMPDIR at it. The old value is copied into a
  // string because setenv may invalidate what getenv returned.
  PrivateTmpDir() {
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", folder_.path().c_str(), 1);
  }
  // Without an old value the variable was not set at all, so it is removed again instead of being
  // left empty.
  ~PrivateTmpDir() {
    if (old_)
      setenv("TMPDIR", old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  PrivateTmpDir(const PrivateTmpDir&) = delete;
  PrivateTmpDir& operator=(const PrivateTmpDir&) = delete;
  const std::filesystem::path& path() const { return folder_.path(); }

private:
  TempDir folder_;
  std::optional<std::string> old_;
};

TEST_F(JavelinRun, TheSameSeedPlaysTheSameTraceAndAFreshProfileIsRemovedAfterwards) {
  // Must come before the run, so that TMPDIR is already redirected when autoplay makes its profile
  // folder. Being declared first, it also outlives the run.
  PrivateTmpDir tmp;
  Played again(app::AutoplayOptions{}, false);
  EXPECT_EQ(again.trace, run->trace);
  for (const auto& e : std::filesystem::directory_iterator(tmp.path()))
    EXPECT_NE(e.path().filename().string().rfind("schoolyard-autoplay-", 0), 0u) << e.path() << " was left behind";
}

TEST(AutoplayOptions, OutOfRangeAreRefusedByName) {
  struct Case {
    int first, last;
    double fps;
    const char* names;
  };
  // Levels -1 and 10 lie just outside the range. With first level 3, last level 2 is refused for
  // lying below it, though 2 is a level that can be played.
  for (const Case& c : {Case{-1, 9, 60, "first level -1"}, Case{10, 10, 60, "first level 10"}, Case{3, 2, 60, "last level 2"},
                        Case{0, 10, 60, "last level 10"}, Case{0, 9, 0, "fps 0"}}) {
    app::AutoplayOptions o;
    o.firstLevel = c.first;
    o.lastLevel = c.last;
    o.fps = c.fps;
    std::ostringstream out;
    try {
      app::autoplay(o, out);
      ADD_FAILURE() << c.names << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
}

}  // namespace

namespace {

// A level placing what the player runs towards out of any reach: the player says which level it
// cannot play instead of computing with infinities.
TEST(Autoplay, ReportsTheLevelItCannotPlayWhenContentIsOutOfReach) {
  TempDir folder;
  const auto assets = folder.path() / "assets";
  std::filesystem::copy(app::assetDir(), assets, std::filesystem::copy_options::recursive);
  const auto level = assets / "levels" / "Level4.json";
  nlohmann::json content = nlohmann::json::parse(std::ifstream(level));
  // Each number is a float, but the finish line's place in the world is beyond any.
  nlohmann::json* finish = nullptr;
  for (auto& child : content["objects"][0]["children"])
    if (child["name"] == "Track") {
      // Neither number overflows alone: 3e38 still fits a float, whose limit is about 3.4e38.
      // Stretched by the track's z scale of 4, the position becomes 1.2e39, which a float can only
      // hold as infinity.
      child["scale"] = {1, 1, 4};
      for (auto& part : child["children"])
        if (part["name"] == "FinishPaint") finish = &part;
    }
  ASSERT_NE(finish, nullptr);
  (*finish)["position"][2] = 3e38;
  std::ofstream(level, std::ios::trunc) << content.dump(1);

  app::AutoplayOptions options;
  options.assets = assets;
  options.profile = folder.path() / "profile";
  options.lastLevel = 0;
  std::ostringstream report;
  // Content that cannot be played gives exit code 1 and a reason in the report, whereas bad
  // options throw.
  EXPECT_EQ(app::autoplay(options, report), 1);
  EXPECT_NE(report.str().find("level 0: not won: Levels/Level4/Track/FinishPaint is at ("), std::string::npos)
      << report.str();
  EXPECT_NE(report.str().find("no place to play towards"), std::string::npos) << report.str();
}

}  // namespace
