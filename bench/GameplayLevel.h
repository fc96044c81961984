#pragma once
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "platform/core/World.h"

// A level of the gameplay scene started headless on a fresh temporary profile, named after `tag`
// so that benchmarks running side by side keep apart; the profile goes with it.
struct GameplayLevel {
  GameplayLevel(int level, const std::string& tag)
      : profile(std::filesystem::temp_directory_path() / ("schoolyard-bench-" + tag + "-" + std::to_string(level))) {
    std::filesystem::remove_all(profile);
    app::RunOptions options;
    options.profile = profile;
    options.scene = 2;
    options.presets = {{"SelectedLevel", "int", std::to_string(level)}};
    game = std::make_unique<app::HeadlessGame>(options, trace);
  }
  ~GameplayLevel() {
    game.reset();
    std::filesystem::remove_all(profile);
  }
  GameplayLevel(const GameplayLevel&) = delete;
  GameplayLevel& operator=(const GameplayLevel&) = delete;
  platform::World& world() { return game->world(); }

  std::filesystem::path profile;
  std::ostringstream trace;
  std::unique_ptr<app::HeadlessGame> game;
};
