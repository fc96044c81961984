// The game assembly over a front end's backends: what the game does reaches the backends it was
// handed, and the same assembly serves any front end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/HeadlessBackends.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/TempDir.h"

namespace {

// An output that writes down what reaches it.
class RecordingOutput : public platform::AudioOutput {
public:
  explicit RecordingOutput(std::vector<std::string>& log) : log_(log) {}
  void play(const platform::AudioSource& s) override { log_.push_back("play " + s.clip()->path); }
  void stop(const platform::AudioSource& s) override { log_.push_back("stop " + s.gameObject().path()); }
  void setVolume(const platform::AudioSource& s) override { log_.push_back("volume " + s.gameObject().path()); }
  void update(const platform::AudioSource&) override { ++updates; }
  void setMasterVolume(float volume) override { log_.push_back("master " + std::to_string(volume)); }
  int updates = 0;

private:
  std::vector<std::string>& log_;
};

class RecordingBackends : public app::HeadlessBackends {
public:
  std::unique_ptr<platform::AudioOutput> audioOutput(platform::World&) override {
    auto out = std::make_unique<RecordingOutput>(log);
    output = out.get();
    return out;
  }
  std::vector<std::string> log;
  RecordingOutput* output = nullptr;
};

TEST(Game, TheMenuMusicReachesTheFrontEndsAudioOutput) {
  testing_support::TempDir profile;
  app::GameOptions options;
  options.profile = profile.path();
  RecordingBackends backends;
  app::Game game(options, backends);
  game.openScene(1);
  for (int i = 0; i < 30; ++i) game.frame();

  EXPECT_NE(std::find(backends.log.begin(), backends.log.end(), "play audio/menu_music.clip.json"), backends.log.end());
  EXPECT_GT(backends.output->updates, 0) << "a playing source is updated every frame";
}

}  // namespace
