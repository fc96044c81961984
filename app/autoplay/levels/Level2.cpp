// Level 2, the javelin throw: wait for the throw button, watch the throw slider swing and press
// when it reads in the band that gives the wanted throw.
#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace level2 {

// The meter rates up to 1.3 as missed, 1.4 to 2.5 as good and from 2.6 as excellent. The player
// presses well inside a band, so a frame's step of the meter never carries it over an edge.
bool winningReading(float v) { return (v >= 1.6f && v <= 2.3f) || v >= 2.8f; }
bool losingReading(float v) { return v >= 0.2f && v <= 1.1f; }

// The button and the slider show when the level's opening ends, about 19 s in; one swing of the
// slider takes 3 s; a throw's sequence runs about 25 s before its screen.
constexpr double kButtonLimit = 60;
constexpr double kSwingLimit = 10;
constexpr double kThrowLimit = 40;

class Level2 : public LevelStrategy {
public:
  void play(Driver& d, Goal goal) override {
    if (!d.runUntil([&d] { return d.shown(paths::kThrowButton); }, kButtonLimit)) return;
    auto wanted = goal == Goal::Win ? &winningReading : &losingReading;
    auto readsWanted = [&d, wanted] {
      if (!d.shown(paths::kThrowSlider)) return false;
      auto value = d.sliderValue(paths::kThrowSlider);
      return value && wanted(*value);
    };
    if (!readsWanted() && !d.runUntil(readsWanted, kSwingLimit)) return;
    d.tap(paths::kThrowButton);
    waitForOutcome(d, kThrowLimit);
  }
};

}  // namespace level2

std::unique_ptr<LevelStrategy> makeLevel2() { return std::make_unique<level2::Level2>(); }

}  // namespace app::autoplayer
