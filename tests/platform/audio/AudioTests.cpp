/*
 * Checks how audio sources play, stop, loop and clamp their volume, and how the Audio service
 * keeps track of them. The service is made without an output, so nothing is rendered; playing time
 * advances with world frames and the tests read it from the source. What the sources and the
 * service report is read back from a trace log, in places as an exact list where order and repeats
 * count.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/World.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using namespace platform;
using testing_support::TempDir;
using testing_support::TraceLog;
using Events = std::vector<std::string>;

namespace {

class AudioTest : public testing::Test {
protected:
  AudioTest() { world.setAssetRoot(dir.path()); }

  // The file has to be written before the load. Its name also becomes the clip's path, which is
  // the name seen in the trace lines.
  std::shared_ptr<const AudioClip> clip(const std::string& name, double length) {
    dir.write(name, fmt::format(R"({{"length": {}}})", length));
    return world.assets().load<AudioClip>(name);
  }
  AudioSource& source(const std::string& name = "Music", double length = 1) {
    auto& s = world.createObject(name).addComponent<AudioSource>();
    s.setClip(clip(name + ".clip.json", length));
    return s;
  }

  // The order matters: the service and the trace are built on the world, so it comes before them
  // and is destroyed after them, and the folder outlasts them all.
  TempDir dir;
  World world;
  Audio& audio = world.provide(std::make_unique<Audio>(world));
  TraceLog trace{world};
};

// `frames` is length / |pitch| * fps, and at least 1. HalfPitch, for example, is 0.5 / 0.5 * 50 =
// 50. The time scale has no part in it, because sound goes on while game time is paused.
struct EndCase {
  const char* name;
  double length;
  float pitch;
  double fps;
  float timeScale;
  int frames;  // frames after the one that starts it until it has stopped
};

class ClipEnd : public AudioTest, public testing::WithParamInterface<EndCase> {};

TEST_P(ClipEnd, NonLoopingSourceStopsOnTheFrameItsLengthHasPlayed) {
  const EndCase& c = GetParam();
  world.setFps(c.fps);
  world.time().setTimeScale(c.timeScale);
  AudioSource& s = source("Music", c.length);
  s.pitch = c.pitch;
  world.frame();
  s.play();
  // Stops one frame short of the end. For EmptyClip this runs no frame at all, so the source must
  // still count as playing right after play().
  world.runFrames(c.frames - 1);
  ASSERT_TRUE(s.isPlaying());
  // time() is the position in the clip, not the time since play(): for DoublePitch, 29 / 60 * 2 =
  // 0.967.
  EXPECT_NEAR(s.time(), (c.frames - 1) / c.fps * std::abs(c.pitch), 1e-4);
  world.frame();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

// A frame of 1/50 s has no exact binary value, so the 6000-frame case would end a frame early or
// late if rounding errors added up.
INSTANTIATE_TEST_SUITE_P(Audio, ClipEnd,
                         testing::Values(EndCase{"OneSecond", 1, 1, 60, 1, 60},
                                         EndCase{"DoublePitch", 1, 2, 60, 1, 30},
                                         EndCase{"NegativePitchPlaysAtItsSize", 1, -2, 60, 1, 30},
                                         EndCase{"HalfPitch", 0.5, 0.5, 50, 1, 50},
                                         EndCase{"PausedGameTimeStillPlays", 1, 1, 60, 0, 60},
                                         EndCase{"LongClipAtFpsWithInexactFrameTime", 120, 1, 50, 1, 6000},
                                         EndCase{"EmptyClip", 0, 1, 60, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioTest, LoopingSourceWrapsUntilStoppedAndPlayRestartsFromTheStart) {
  AudioSource& s = source("Music", 1);
  s.loop = true;
  world.frame();
  s.play();
  // At 60 frames a second 150 frames are 2.5 s, which leaves 0.5 s after two whole passes of the
  // clip.
  world.runFrames(150);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5, 1e-4);
  s.play();
  EXPECT_EQ(s.time(), 0);
  s.loop = false;
  // 59 frames are just under the clip's second. Had play() gone on from 0.5, the source would have
  // run out by now.
  world.runFrames(59);
  EXPECT_TRUE(s.isPlaying()) << "a restart plays the whole length again";
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioTest, TracesPlayStopAndEveryVolumeWrite) {
  auto& menu = world.createObject("Menu");
  auto& s = world.createObject("Music", &menu).addComponent<AudioSource>();
  // A stop is traced even with nothing playing, and a source without a clip shows as "-".
  s.stop();
  s.play();  // no clip: nothing plays, nothing is traced, nothing is wrong
  EXPECT_FALSE(s.isPlaying());
  s.setClip(clip("theme.clip.json", 2));
  s.play();
  s.setVolume(0.8f);
  // Writing the same volume again is traced again, so the expected list holds 0.8 twice.
  s.setVolume(0.8f);
  // Out of range values are clamped to 0..1 and traced as clamped: 2 as 1, and -1 below as 0.
  s.setVolume(2);
  EXPECT_EQ(s.volume(), 1);
  s.setVolume(-1);
  s.stop();
  EXPECT_EQ(trace.events(), (Events{"sound Menu/Music stop -", "sound Menu/Music play theme.clip.json",
                                    "sound Menu/Music volume 0.8", "sound Menu/Music volume 0.8",
                                    "sound Menu/Music volume 1", "sound Menu/Music volume 0",
                                    "sound Menu/Music stop theme.clip.json"}));
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(AudioTest, ReplacingTheClipStopsTheOnePlaying) {
  AudioSource& s = source("Music", 1);
  s.play();
  // The stop is traced under the old clip's name, so it has to happen before the new clip takes
  // its place.
  s.setClip(clip("other.clip.json", 1));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(trace.has("sound Music stop Music.clip.json"));
}

TEST_F(AudioTest, PlayOnAwakeStartsOnlyOnTheFirstActivation) {
  auto& o = world.createObject("Music");
  // Inactive before the component is added, so that `playOnAwake` can be set before the source
  // first wakes.
  o.setActive(false);
  auto& s = o.addComponent<AudioSource>();
  s.setClip(clip("theme.clip.json", 10));
  s.playOnAwake = true;
  EXPECT_FALSE(s.isPlaying());
  o.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  o.setActive(false);
  EXPECT_FALSE(s.isPlaying()) << "an inactive source is silent";
  o.setActive(true);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(trace.events(), (Events{"sound Music play theme.clip.json", "sound Music stop theme.clip.json"}));
}

TEST_F(AudioTest, AnInactiveSourceDoesNotPlay) {
  AudioSource& s = source();
  s.setEnabled(false);
  s.play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(trace.has("sound"));
  // The refusal goes to the log and leaves no sound event.
  EXPECT_TRUE(trace.has("log sound Music not played"));
}

TEST_F(AudioTest, SceneFileSetsFieldsAndPlaysOnAwake) {
  // The scene names the component and its fields as text, so the types must be registered before
  // the scene opens.
  registerAudioTypes(Registry::global());
  // Called for the file it writes, which the scene then loads by name.
  clip("theme.clip.json", 3);
  dir.write("scenes/menu.json", R"({"objects": [{"name": "Music", "components": [{"type": "AudioSource", "fields":
      {"clip": "theme.clip.json", "loop": true, "volume": 1.5, "pitch": 0.5, "playOnAwake": true}}]}]})");
  world.setBuildList({{"Menu", "scenes/menu.json"}});
  world.openScene(0);
  auto* s = world.findPath("Music")->getComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip()->path, "theme.clip.json");
  EXPECT_TRUE(s->loop);
  EXPECT_EQ(s->volume(), 1) << "an out of range volume reads as clamped";
  EXPECT_EQ(s->pitch, 0.5f);
  EXPECT_TRUE(s->isPlaying());

  // Calls the methods by name through the registry.
  const TypeInfo* type = Registry::global().find("AudioSource");
  type->method("stop")->call(*s, Arg{});
  EXPECT_FALSE(s->isPlaying());
  type->method("play")->call(*s, Arg{});
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, MasterVolumeIsClampedTracedAndScalesLoudness) {
  AudioSource& s = source();
  s.setVolume(0.5f);
  EXPECT_EQ(audio.masterVolume(), 1);
  // Pairs of the value set and the value read back. The last pair leaves the master at 0.5, which
  // the loudness below needs: 0.5 * 0.5 = 0.25.
  for (auto [set, read] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.5f, 0.5f}}) {
    audio.setMasterVolume(set);
    EXPECT_EQ(audio.masterVolume(), read) << set;
  }
  EXPECT_EQ(audio.loudness(s), 0.25f);
  EXPECT_EQ(trace.matching("volume master").size(), 4u);
  EXPECT_TRUE(trace.has("volume master 0.25"));
  EXPECT_TRUE(trace.has("volume master 0"));
}

TEST_F(AudioTest, DestroyedSourcesLeaveTheService) {
  AudioSource& kept = source("Kept");
  AudioSource& gone = source("Gone");
  gone.play();
  EXPECT_EQ(audio.sources(), (std::vector<AudioSource*>{&kept, &gone}));
  // Destroyed while still playing. `gone` must not be used once the frames below have run.
  world.destroy(gone.gameObject());
  world.frame();
  world.frame();
  EXPECT_EQ(audio.sources(), (std::vector<AudioSource*>{&kept}));
}

}  // namespace
