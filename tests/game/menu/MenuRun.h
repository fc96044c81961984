#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/menu/MainMenu_Manager.h"
#include "game/menu/SelectionStoreHandler.h"
#include "support/GameRun.h"

namespace menu_testing {

using testing_support::GameRun;

// An input script of taps, each at its real time in seconds.
inline std::string taps(const std::vector<std::pair<double, std::string>>& list) {
  std::string out;
  for (const auto& [at, path] : list) out += R"({"at":)" + std::to_string(at) + R"(,"tap":")" + path + "\"}\n";
  return out;
}

// The menu scene on a fresh profile whose player has accepted the privacy policy (so its panel
// covers nothing), with store presets written as "KEY=TYPE:VALUE".
inline std::unique_ptr<GameRun> menuRun(const std::vector<std::string>& presets = {}, const std::string& input = "") {
  std::vector<app::Preset> parsed{app::parsePreset("PrivacyPolicy=int:1")};
  for (const std::string& p : presets) parsed.push_back(app::parsePreset(p));
  return std::make_unique<GameRun>(1, std::move(parsed), input);
}

// A returning player: the first-run grant is behind them and the balance is `coins`.
inline std::vector<std::string> returning(int coins, std::vector<std::string> more = {}) {
  more.push_back("FirstTimeComing_1=int:1");
  more.push_back("TotalCoinsEarned=int:" + std::to_string(coins));
  return more;
}

inline MainMenu_Manager& menu(GameRun& run) { return *run.object("MenuController").getComponent<MainMenu_Manager>(); }
inline SelectionStoreHandler& store(GameRun& run) {
  return *run.object("Canvas/PlayerSelection").getComponent<SelectionStoreHandler>();
}
inline bool shown(GameRun& run, const std::string& path) { return run.object(path).activeSelf(); }

// Where `event` first comes at or after `from` in `events`; events.size() when it does not.
inline std::size_t position(const std::vector<std::string>& events, const std::string& event, std::size_t from = 0) {
  return static_cast<std::size_t>(std::find(events.begin() + static_cast<long>(from), events.end(), event) - events.begin());
}

constexpr const char* kPlay = "Canvas/Menu/PlayButton";
constexpr const char* kSelect = "Canvas/PlayerSelection/SelectButton";
constexpr const char* kBuy = "Canvas/PlayerSelection/BuyButton";
inline std::string levelButton(int level) { return "Canvas/LevelSelection/Levels/Level" + std::to_string(level + 1); }
inline std::string nextCharacter(int from) {
  return "Canvas/PlayerSelection/Characters/Character" + std::to_string(from) + "/RightButton";
}

}  // namespace menu_testing
