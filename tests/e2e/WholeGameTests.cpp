#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/autoplay/Autoplay.h"
#include "game/bicycle/mobileControls.h"
#include "platform/kit/TouchButton.h"
#include "platform/kit/TouchStick.h"
#include "platform/store/PrefsStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

namespace {

using testing_support::TempDir;
using testing_support::TraceLog;

constexpr int kLevels = 10;
constexpr int kStartingCoins = 500;

struct Play {
  int code = -1;
  std::string report;
  std::vector<std::string> trace;  // whole lines: frame, times, kind, details
  int coins = 0;
  int unlocked = 0;
};

// The on-screen controls of the gameplay scene: the sticks, and the touch buttons with their keys.
struct Controls {
  std::set<std::string> sticks;
  std::map<std::string, std::string> buttonKeys;  // by path

  std::vector<std::string> paths() const {
    std::vector<std::string> out(sticks.begin(), sticks.end());
    for (const auto& [path, key] : buttonKeys) out.push_back(path);
    return out;
  }
};

const Controls& gameplayControls() {
  static const Controls controls = [] {
    testing_support::GameRun run(2);
    Controls found;
    std::function<void(const platform::GameObject&)> visit = [&](const platform::GameObject& o) {
      if (o.getComponent<platform::TouchStick>() || o.getComponent<mobileControls>()) found.sticks.insert(o.path());
      if (const auto* button = o.getComponent<platform::TouchButton>()) found.buttonKeys[o.path()] = button->key;
      for (const auto& child : o.children()) visit(*child);
    };
    for (const auto& root : run.world().roots()) visit(*root);
    return found;
  }();
  return controls;
}

// One whole game from a fresh profile, as `schoolyard autoplay` plays it (with `--keyboard`), watching
// the controls.
Play playWholeGame(std::uint32_t seed, bool keyboard = false) {
  TempDir profile;
  app::AutoplayOptions options;
  options.keyboard = keyboard;
  options.profile = profile.path() / "profile";
  options.assets = SCHOOLYARD_SHIPPED_ASSETS;
  options.seed = seed;
  options.trace = (profile.path() / "trace.txt").string();
  if (!keyboard) options.watch = gameplayControls().paths();  // the keyboard play is compared with its replay
  Play play;
  std::ostringstream out;
  play.code = app::autoplay(options, out);
  play.report = out.str();
  std::ifstream in(*options.trace);
  for (std::string line; std::getline(in, line);) play.trace.push_back(line);
  auto store = platform::PrefsStore::open(options.profile, [](const std::string& e) { ADD_FAILURE() << e; });
  play.coins = store->getInt("TotalCoinsEarned");
  play.unlocked = store->getInt("TotalLevelsUnlocked");
  return play;
}

std::vector<int> rewardsPerLevel() {
  nlohmann::json menu = nlohmann::json::parse(std::ifstream(std::string(SCHOOLYARD_SHIPPED_ASSETS) + "/scenes/MainMenu.json"));
  std::vector<int> found;
  std::function<void(const nlohmann::json&)> search = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.contains("rewardPerLevels")) found = j["rewardPerLevels"].get<std::vector<int>>();
      for (auto& [k, v] : j.items()) search(v);
    } else if (j.is_array()) {
      for (auto& v : j) search(v);
    }
  };
  search(menu);
  return found;
}

// The stored balance as the trace shows it changing, in order.
std::vector<int> balances(const std::vector<std::string>& trace) {
  const std::string set = "prefs set TotalCoinsEarned int ";
  std::vector<int> out;
  for (auto& line : trace)
    if (std::string e = TraceLog::event(line); e.rfind(set, 0) == 0) out.push_back(std::stoi(e.substr(set.size())));
  return out;
}

int countOf(const std::vector<std::string>& trace, const std::string& event) {
  return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](auto& line) { return TraceLog::event(line) == event; }));
}

class WholeGame : public ::testing::Test {
protected:
  static void SetUpTestSuite() { first = new Play(playWholeGame(1)); }
  static void TearDownTestSuite() {
    delete first;
    first = nullptr;
  }
  static Play* first;
};
Play* WholeGame::first = nullptr;

}  // namespace

TEST_F(WholeGame, TheBuiltInPlayerWinsEveryLevelFromAFreshProfile) {
  EXPECT_EQ(first->code, 0) << first->report;
  EXPECT_NE(first->report.find("autoplay: 10 of 10 levels won"), std::string::npos) << first->report;
  for (int level = 0; level < kLevels; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(countOf(first->trace, "analytics level_completed_Success_" + std::to_string(level)), 1);
  }
  EXPECT_EQ(countOf(first->trace, "analytics level_failed_Fail_2"), 1) << "the level lost on purpose";
  EXPECT_EQ(first->unlocked, kLevels - 1);
}

// Every rise of the balance is the reward of the level just won; every fall a purchase in the store.
TEST_F(WholeGame, TheBalanceIsTheStartPlusTheRewardsLessThePurchases) {
  std::vector<int> rewards = rewardsPerLevel();
  ASSERT_EQ(rewards.size(), static_cast<std::size_t>(kLevels));
  std::vector<int> seen = balances(first->trace);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), kStartingCoins);
  int rewarded = 0, spent = 0, level = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    int change = seen[i] - seen[i - 1];
    if (change < 0) {
      spent -= change;
      continue;
    }
    ASSERT_LT(level, kLevels);
    EXPECT_EQ(change, rewards[static_cast<std::size_t>(level)]) << "level " << level;
    rewarded += change;
    ++level;
  }
  EXPECT_EQ(level, kLevels);
  EXPECT_EQ(first->coins, kStartingCoins + rewarded - spent);
  EXPECT_GT(spent, 0) << "the menu buys a character with the starting coins";
}

// What the watched controls show, line by line: a control is shown while it is active and not
// shrunk to nothing; a new scene shows none until its own watch lines say so.
class ShownControls {
public:
  void read(const std::string& event) {
    if (event.rfind("scene start ", 0) == 0) {
      active_.clear();
      flat_.clear();
    }
    if (event.rfind("watch ", 0) != 0) return;
    std::istringstream in(event.substr(6));
    std::string path, what, value;
    in >> path >> what;
    std::getline(in >> std::ws, value);
    if (what == "active") active_[path] = value == "true";
    if (what == "scale") flat_[path] = value.find("0.000") != std::string::npos;
  }
  bool shown(const std::string& path) const {
    auto a = active_.find(path), f = flat_.find(path);
    return a != active_.end() && a->second && f != flat_.end() && !f->second;
  }
  bool anyStickShown(const Controls& c) const {
    return std::any_of(c.sticks.begin(), c.sticks.end(), [&](auto& p) { return shown(p); });
  }
  bool buttonShown(const Controls& c, const std::string& key) const {
    return std::any_of(c.buttonKeys.begin(), c.buttonKeys.end(), [&](auto& b) { return b.second == key && shown(b.first); });
  }

private:
  std::map<std::string, bool> active_, flat_;
};

// Every input of the whole game is one a person has: taps on what is shown (a tap on anything
// else is refused), a finger on a shown stick, a shown touch button held, and nothing at all but
// taps once a level's outcome has hidden the controls. No line writes an axis.
TEST_F(WholeGame, TheBuiltInPlayerUsesOnlyTheControlsShown) {
  const Controls& controls = gameplayControls();
  ASSERT_FALSE(controls.sticks.empty());
  ASSERT_FALSE(controls.buttonKeys.empty());
  ShownControls view;
  bool outcomeReported = false;
  int pointers = 0, held = 0;
  for (const std::string& line : first->trace) {
    const std::string event = TraceLog::event(line);
    view.read(event);
    if (event.rfind("call levelFail_CompleteStatusEvent", 0) == 0) outcomeReported = true;
    if (event.rfind("scene start ", 0) == 0) outcomeReported = false;
    if (event.rfind("input ", 0) != 0) continue;
    std::istringstream in(event.substr(6));
    std::string kind, name;
    in >> kind >> name;
    if (kind == "tap") continue;
    EXPECT_FALSE(outcomeReported) << "input after the outcome hid the controls: " << line;
    if (kind == "pointer") {
      ++pointers;
      EXPECT_TRUE(view.anyStickShown(controls)) << "a finger with no stick shown: " << line;
    } else if (kind == "vkey") {
      ++held;
      EXPECT_TRUE(view.buttonShown(controls, name)) << "no button of that key shown: " << line;
    } else if (kind != "key") {
      ADD_FAILURE() << "not input a person has: " << line;
    }
  }
  EXPECT_GT(pointers, 0);
  EXPECT_GT(held, 0);
}

TEST_F(WholeGame, TheSameSeedPlaysTheSameGame) {
  Play again = playWholeGame(1);
  EXPECT_EQ(again.report, first->report);
  ASSERT_EQ(again.trace.size(), first->trace.size());
  for (std::size_t i = 0; i < again.trace.size(); ++i) ASSERT_EQ(again.trace[i], first->trace[i]) << "line " << i;
}

// The whole game on the keyboard alone: bound keys and focus keys, never the pointer or a tap.
TEST(WholeGameOnTheKeyboard, WinsEveryLevelWithKeysAlone) {
  Play play = playWholeGame(1, true);
  EXPECT_EQ(play.code, 0) << play.report;
  EXPECT_NE(play.report.find("autoplay: 10 of 10 levels won"), std::string::npos) << play.report;
  int keys = 0;
  for (auto& line : play.trace) {
    const std::string e = TraceLog::event(line);
    if (e.rfind("input ", 0) != 0) continue;
    EXPECT_TRUE(e.rfind("input key ", 0) == 0 || e.rfind("input vkey ", 0) == 0) << line;
    ++keys;
  }
  EXPECT_GT(keys, 0);
  EXPECT_GT(countOf(play.trace, "input key Enter press"), 0) << "menus and dialogs go through the focus";

  // Its input lines, as an input script, replay the same game.
  TempDir replay;
  std::ofstream script(replay.path() / "input.jsonl");
  constexpr double kFps = 60;
  std::int64_t lastFrame = 0;
  for (auto& line : play.trace) {
    std::istringstream fields(line);
    std::string scaled, real, kind, what, name, action;
    fields >> lastFrame >> scaled >> real >> kind;
    if (kind != "input") continue;
    fields >> what >> name >> action;
    script << nlohmann::json{{"at", static_cast<double>(lastFrame) / kFps - 1e-6}, {what, name}, {"action", action}}.dump()
           << '\n';
  }
  script.close();
  app::RunOptions run;
  run.profile = replay.path() / "profile";
  run.assets = SCHOOLYARD_SHIPPED_ASSETS;
  run.input = replay.path() / "input.jsonl";
  run.trace = "-";
  std::ostringstream out;
  app::HeadlessGame game(run, out);
  game.run(static_cast<double>(lastFrame + 1) / kFps);
  std::istringstream replayed(out.str());
  for (const std::string& expected : play.trace) {
    std::string line;
    ASSERT_TRUE(std::getline(replayed, line)) << "the replay ended before " << expected;
    ASSERT_EQ(line, expected);
  }
}
