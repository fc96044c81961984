#pragma once
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

namespace testing_support {

// The shipped game, headless on a fresh profile, stepped frame by frame, its trace kept.
class GameRun {
public:
  // `sceneFile` (below the asset folder), when given, is the scene to start in instead of `scene`.
  // `watch` holds the --watch patterns.
  explicit GameRun(int scene, std::vector<app::Preset> presets = {}, std::string input = "", std::string sceneFile = "",
                   std::vector<std::string> watch = {}) {
    options.profile = profile.path();
    options.watch = std::move(watch);
    options.scene = scene;
    options.sceneFile = std::move(sceneFile);
    options.trace = "-";
    options.traceUi = true;
    options.presets = std::move(presets);
    if (!input.empty()) options.input = profile.write("input.jsonl", input);
    game = std::make_unique<app::HeadlessGame>(options, out);
  }

  platform::World& world() { return game->world(); }
  platform::PrefsStore& prefs() { return world().get<platform::PrefsStore>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame();
  }
  // Runs until the frame whose real time is `seconds` has run.
  void until(double seconds) {
    while (world().time().currentFrame() < static_cast<std::int64_t>(seconds * world().time().fps() + 0.5)) game->frame();
  }
  platform::GameObject& object(const std::string& path) {
    platform::GameObject* o = world().findPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) result.push_back(l);
    return result;
  }
  // The event parts ("<kind> <details>") of the trace lines, in order.
  std::vector<std::string> events() const {
    std::vector<std::string> result;
    for (auto& l : lines()) result.push_back(TraceLog::event(l));
    return result;
  }
  // The frame of the first line whose event is `event`, or -1.
  long frameOf(const std::string& event) const {
    for (auto& l : lines())
      if (TraceLog::event(l) == event) return std::stol(l.substr(0, l.find(' ')));
    return -1;
  }
  // The frame of the last line whose event is `event`, or -1.
  long lastFrameOf(const std::string& event) const {
    long frame = -1;
    for (auto& l : lines())
      if (TraceLog::event(l) == event) frame = std::stol(l.substr(0, l.find(' ')));
    return frame;
  }
  int count(const std::string& prefix) const {
    auto e = events();
    return static_cast<int>(std::count_if(e.begin(), e.end(), [&](auto& x) { return x.rfind(prefix, 0) == 0; }));
  }

  TempDir profile;
  app::RunOptions options;
  std::ostringstream out;
  std::unique_ptr<app::HeadlessGame> game;
};

// A run's frame rate, the runner's default.
inline constexpr int kFps = 60;
// The frames a run plays in `seconds`.
inline long frames(double seconds) { return static_cast<long>(seconds * kFps + 0.5); }

// The gameplay scene with `level` stored as the selected level, played through `input`.
inline std::unique_ptr<GameRun> playLevel(int level, std::string input = "") {
  return std::make_unique<GameRun>(2, std::vector<app::Preset>{app::parsePreset("SelectedLevel=int:" + std::to_string(level))},
                                   std::move(input));
}

}  // namespace testing_support
