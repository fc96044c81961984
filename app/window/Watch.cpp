/*
 * Parses screenshot requests and shows a running game in a window. watch() hands the game a
 * listener, and the drawing, saving and pacing happen there as frames come. The listener holds the
 * game and the view by reference, so both must outlive its use.
 */
#include "app/window/Watch.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/animation/Animation.h"
#include "platform/effects/Effects.h"
#include "platform/core/Time.h"

namespace app {

Screenshot parseScreenshot(const std::string& text) {
  // The first colon splits, so a file name may hold more: 2.5:a:b.png is 2.5 s and a:b.png.
  std::size_t colon = text.find(':');
  Screenshot shot;
  std::size_t used = 0;
  try {
    if (colon != std::string::npos) shot.at = std::stod(text.substr(0, colon), &used);
  } catch (const std::logic_error&) {
    used = 0;
  }
  // The number must reach right up to the colon: 1.5x:a.png stops after 3 characters with the
  // colon at 4 and is refused. std::stod also accepts inf and nan, hence the finite check.
  if (colon == std::string::npos || used != colon || !std::isfinite(shot.at) || shot.at < 0 || colon + 1 == text.size())
    throw std::invalid_argument(fmt::format("--screenshot '{}': expected SECONDS:FILE with SECONDS >= 0", text));
  shot.file = text.substr(colon + 1);
  return shot;
}

void watch(HeadlessGame& game, WindowView& view, std::vector<Screenshot> shots, bool paced) {
  std::sort(shots.begin(), shots.end(), [](const Screenshot& a, const Screenshot& b) { return a.at < b.at; });
  using Clock = std::chrono::steady_clock;
  // The lambda's own captures are const, so the list it erases from sits behind a pointer.
  auto pending = std::make_shared<std::vector<Screenshot>>(std::move(shots));
  const auto start = Clock::now();
  game.world().get<platform::Animation>().setPosing(true);  // the figures drawn are posed
  game.world().get<platform::Effects>().setDrawing(true);  // and so are their effects
  game.setFrameListener([&game, &view, pending, paced, start] {
    auto& world = game.world();
    std::vector<InputAction> ignored;
    if (!view.poll(world, ignored)) throw WindowClosed();
    view.render(world);
    const double now = world.time().realtime();
    while (!pending->empty() && pending->front().at <= now + platform::kTimeSlack) {
      view.window().screenshot(pending->front().file);
      pending->erase(pending->begin());
    }
    view.present(false);
    // Waiting for a time counted from the start, not for a step's length, keeps delays from adding
    // up; a late frame does not wait.
    if (paced) std::this_thread::sleep_until(start + std::chrono::duration<double>(now));
  });
}

}  // namespace app
