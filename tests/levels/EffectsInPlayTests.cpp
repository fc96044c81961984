// The effects in the shipped game: the whole game played by the built-in player with the effects
// drawing throws its particles and shakes at the game's moments, and leaves the trace as it is
// without them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/autoplay/Autoplay.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/effects/Effects.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the effects did in a game: the names of the emitters seen with particles, and whether
// the view shook.
struct Seen {
  std::set<std::string> emitters;
  bool shook = false;

  void look(const platform::Effects& effects) {
    for (const platform::ParticleEmitter* e : effects.emitters())
      if (!e->particles().empty()) emitters.insert(e->gameObject().name());
    shook = shook || effects.cameraShake().active();
  }
};

// The built-in player's game's trace, with the effects drawing (and the figures posed, as in the
// window) when `seen` is given.
std::string playedTrace(const testing_support::TempDir& dir, const std::string& name, Seen* seen) {
  app::AutoplayOptions options;
  options.trace = (dir.path() / name).string();
  if (seen)
    options.show = [seen](app::HeadlessGame& game) {
      auto& effects = game.world().get<platform::Effects>();
      effects.setDrawing(true);
      game.world().get<platform::Animation>().setPosing(true);
      game.setFrameListener([seen, &effects] { seen->look(effects); });
    };
  std::ostringstream report;
  EXPECT_EQ(app::autoplay(options, report), 0) << report.str();
  return read(*options.trace);
}

TEST(EffectsInPlay, TheirMomentsComeAndTheGameStaysTheSame) {
  testing_support::TempDir dir;
  Seen seen;
  const std::string drawn = playedTrace(dir, "drawn.trace", &seen);
  EXPECT_EQ(drawn, playedTrace(dir, "headless.trace", nullptr)) << "the effects change nothing the game does";
  for (const char* emitter : {"DiveSplash", "StrokeSplash", "Dust", "RearWheelDust", "Confetti"})
    EXPECT_TRUE(seen.emitters.count(emitter)) << emitter;
  EXPECT_TRUE(seen.shook);
}

// The checkpoint ride (level index 3): the objective dialog closed, then pedalling from when the
// controls show, the rear brake held from 44 s, and a crash at 48 s.
constexpr const char* kSkidAndCrash = R"({"at":9.05,"key":"Enter","action":"press"}
{"at":9.1,"key":"Enter","action":"release"}
{"at":35.4,"vkey":"Up","action":"press"}
{"at":44,"vkey":"X","action":"press"}
{"at":48,"set":"Levels/Level1/rigid_bike","component":"bicycle_code","field":"crashed","value":true}
)";

// Seen at its moments: before the brake, while it skids, after the crash.
// One game at a time: the game's static instances are the running game's.
TEST(EffectsInPlay, TheBicycleThrowsDustAndSkidSmokeAndItsCrashShakes) {
  constexpr double kEnd = 48.3;
  std::string headless;
  {
    auto run = testing_support::playLevel(3, kSkidAndCrash);
    run->until(kEnd);
    headless = run->out.str();
  }
  auto drawn = testing_support::playLevel(3, kSkidAndCrash);
  auto& effects = drawn->world().get<platform::Effects>();
  effects.setDrawing(true);
  struct Moment {
    double at;
    const char* emitter;
    bool shook;
  };
  for (const Moment& m : {Moment{43.5, "RearWheelDust", false}, Moment{47.5, "skidMark(Clone)", false}, Moment{kEnd, "", true}}) {
    Seen seen;
    while (drawn->world().time().realtime() < m.at) {
      drawn->frames(1);
      seen.look(effects);
    }
    if (*m.emitter) {
      EXPECT_TRUE(seen.emitters.count(m.emitter)) << m.emitter << " by " << m.at << " s";
    }
    EXPECT_EQ(seen.shook, m.shook) << "by " << m.at << " s";
  }
  EXPECT_EQ(drawn->out.str(), headless) << "the effects change nothing the game does";
}

}  // namespace
