/*
 * Checks the samples the mixer produces, without a sound device: the tests pull blocks from it and
 * measure them. The sources play square waves of a known height, so a peak shows the volume
 * applied, and the count of samples shows how long a voice lasted. Calls on a source reach the
 * mixer through the Audio service of the same world. The figures assume 48000 samples a second, at
 * which a clip of 0.1 s is 4800 samples.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "AudioClipFixture.h"

using namespace platform;
using testing_support::AudioWorld;
using testing_support::squareClip;

namespace {

constexpr std::size_t kRamp = kSampleRate / 200;  // the mixer's 5 ms ramp

class MixerTest : public testing::Test {
protected:
  Pcm render(std::size_t frames) {
    Pcm out(frames);
    mixer.render(out.data(), frames);
    return out;
  }
  // Ends when the last voice is gone, or after about 10 s of sound so that a voice that never ends
  // cannot hang the test. The final block may end in zeros, as it is not cut to the voice's end.
  Pcm renderUntilSilent() {
    Pcm all;
    while (mixer.voiceCount() > 0 && all.size() < 10 * kSampleRate) {
      const Pcm block = render(480);
      all.insert(all.end(), block.begin(), block.end());
    }
    return all;
  }

  std::ostringstream report;  // outlives the world and its mixer
  AudioWorld a;
  // The world's Audio service owns the mixer; this reference lasts as long as `a`.
  Mixer& mixer = a.use(std::make_unique<Mixer>(a.dir.path(), report));
  Audio& audio = a.world.get<Audio>();
};

// The peak is 0.5, the height of the wave, times both volumes: BothHalf gives 0.5 * 0.5 * 0.5 =
// 0.125.
struct VolumeCase {
  const char* name;
  float volume;
  float master;
  double peak;
};

class MixerVolume : public MixerTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(MixerVolume, ScalesTheClipByTheSourceAndMasterVolumes) {
  const VolumeCase& c = GetParam();
  AudioSource& s = a.source("Tone", squareClip(0.1));
  // Both volumes are set before play(), so the voice starts at its level. A ramp down from full
  // volume would show up as a higher peak.
  s.setVolume(c.volume);
  audio.setMasterVolume(c.master);
  s.play();
  EXPECT_NEAR(measure(render(2400).data(), 2400).peak, c.peak, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerVolume,
                         testing::Values(VolumeCase{"Full", 1, 1, 0.5}, VolumeCase{"HalfVolume", 0.5f, 1, 0.25},
                                         VolumeCase{"HalfMaster", 1, 0.5f, 0.25},
                                         VolumeCase{"BothHalf", 0.5f, 0.5f, 0.125}, VolumeCase{"Muted", 1, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// Each bus scales its own sources only, under the master volume.
TEST_F(MixerTest, TheEffectsAndMusicBusesScaleTheirOwnSources) {
  AudioSource& effect = a.source("Effect", squareClip(0.1));
  AudioSource& music = a.source("Music", squareClip(0.1));
  // The other source keeps its default bus, which is Effects.
  music.bus = AudioBus::Music;
  audio.setBusVolume(AudioBus::Effects, 0.5f);
  audio.setBusVolume(AudioBus::Music, 0.25f);
  audio.setMasterVolume(0.5f);
  struct Case {
    AudioSource* source;
    double peak;
  };
  for (const Case& c : {Case{&effect, 0.5 * 0.5 * 0.5}, Case{&music, 0.5 * 0.25 * 0.5}}) {
    c.source->play();
    EXPECT_NEAR(measure(render(2400).data(), 2400).peak, c.peak, 1e-4) << c.source->gameObject().name();
    c.source->stop();
    // Lets the stopped voice fade out, or its tail would add to the next source's peak.
    renderUntilSilent();
  }
  audio.setBusVolume(AudioBus::Music, 2);
  EXPECT_EQ(audio.busVolume(AudioBus::Music), 1) << "clamped";
  EXPECT_EQ(audio.loudness(music), 0.5f);
}

class MixerPitch : public MixerTest, public testing::WithParamInterface<float> {};

// The square wave is never zero while it sounds, so the last nonzero sample marks the clip's end:
// near 4800, 2400 and 9600 for pitches 1, 2 and 0.5. A pitch of -2 lasts as long as 2.
TEST_P(MixerPitch, ResamplesSoTheClipLastsItsLengthOverThePitch) {
  AudioSource& s = a.source("Tone", squareClip(0.1));
  s.pitch = GetParam();
  s.play();
  const Pcm out = renderUntilSilent();
  std::size_t last = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] != 0) last = i;
  EXPECT_NEAR(static_cast<double>(last), 4800 / std::abs(GetParam()), 3);
}

// Named by index, since test names cannot hold the point or minus sign of a float.
INSTANTIATE_TEST_SUITE_P(Mixer, MixerPitch, testing::Values(1.0f, 2.0f, 0.5f, -2.0f),
                         [](const auto& p) { return fmt::format("{}", p.index); });

TEST_F(MixerTest, ALoopingVoiceWrapsUntilStoppedAndThenRampsToSilence) {
  AudioSource& s = a.source("Tone", squareClip(0.1, true));
  s.loop = true;
  s.play();
  const Pcm out = render(3 * 4800);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 4800, out.begin() + 2 * 4800)) << "the third pass is the first";
  EXPECT_NEAR(measure(out.data() + 9600, 4800).peak, 0.5, 1e-4);
  s.stop();
  // The first half covers the ramp and the second must be silent. A straight ramp from 0.5 would
  // be about 0.49 at sample 5 and 0.25 halfway.
  const Pcm after = render(2 * kRamp);
  EXPECT_GT(std::abs(after[5]), 0.45) << "no step down at once";
  EXPECT_LT(std::abs(after[kRamp / 2]), 0.3);
  EXPECT_EQ(measure(after.data() + kRamp, kRamp).peak, 0);
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(MixerTest, ChangingPitchAndLoopWhilePlayingTakesEffect) {
  AudioSource& s = a.source("Tone", squareClip(0.1));
  s.loop = true;
  s.play();
  render(4000);
  s.loop = false;
  s.pitch = 2;
  // Pitch and loop are plain fields, so the playing voice takes the new values through this call.
  mixer.update(s);
  render(400);  // the remaining 800 samples of the clip at twice the speed
  EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST_F(MixerTest, AVolumeChangeRampsToItsNewLevel) {
  AudioSource& s = a.source("Tone", squareClip(0.1));
  s.play();
  render(100);
  s.setVolume(0.5f);
  const Pcm out = render(2 * kRamp);
  // The first sample is still near the old 0.5, and the new level of 0.25 holds once the ramp is
  // over.
  EXPECT_GT(std::abs(out[0]), 0.45);
  EXPECT_NEAR(measure(out.data() + kRamp, kRamp).peak, 0.25, 1e-4);
}

TEST_F(MixerTest, PlayingAgainRestartsTheVoiceAndStopOfASilentSourceDoesNothing) {
  AudioSource& s = a.source("Tone", squareClip(0.1));
  AudioSource& other = a.source("Other", squareClip(0.1));
  // Stopping a source that never played must not add a voice to the counts below.
  other.stop();
  s.play();
  render(4000);
  s.play();
  EXPECT_EQ(mixer.voiceCount(), 2) << "the cut-off voice fades while the new one starts";
  render(kRamp + 1);
  EXPECT_EQ(mixer.voiceCount(), 1);
  // Together with the ramp this makes 4799 samples, one short of the clip. Without a restart the
  // voice would have ended after 800.
  render(4800 - kRamp - 2);
  EXPECT_EQ(mixer.voiceCount(), 1) << "the restarted voice plays its whole clip";
}

TEST_F(MixerTest, ManyLoudVoicesAreSoftLimitedBelowFullScale) {
  // All start on the same sample, so their waves line up and would add up to 8 * 0.5 = 4 without
  // the limiter.
  for (int i = 0; i < 8; ++i) a.source(fmt::format("Tone{}", i), squareClip(0.1)).play();
  const Pcm out = render(4800);
  const Loudness l = measure(out.data(), out.size());
  EXPECT_LE(l.peak, 1);
  EXPECT_GT(l.peak, 0.95);
}

TEST_F(MixerTest, TheSameCallsRenderTheSameSamples) {
  // Each call builds its own world and mixer, so the two runs share no state, and the samples must
  // match exactly. The block sizes are the same in both, so nothing is shown about other splits.
  auto session = []() {
    AudioWorld w;
    Mixer& m = w.use(std::make_unique<Mixer>(w.dir.path()));
    AudioSource& music = w.source("Music", squareClip(0.2, true));
    AudioSource& click = w.source("Click", squareClip(0.05));
    music.loop = true;
    music.play();
    Pcm out(20000);
    m.render(out.data(), 5000);
    click.pitch = 1.3f;
    click.play();
    music.setVolume(0.3f);
    m.render(out.data() + 5000, 15000);
    return out;
  };
  EXPECT_EQ(session(), session());
}

TEST_F(MixerTest, AClipWithBadParametersOrAnEndlessLengthIsReportedOnceAndPlaysSilent) {
  AudioSource& bad = a.source("Bad", R"({"length": 0.1, "synth": {"tracks": [{"instrument": "none", "notes": []}]}})");
  AudioSource& endless = a.source("Endless", R"({"length": 1e9})");
  // Each clip is played twice, yet the report below has one line for each, in the order they were
  // first played.
  for (int i = 0; i < 2; ++i) {
    bad.play();
    endless.play();
  }
  EXPECT_EQ(measure(render(4800).data(), 4800).peak, 0);
  EXPECT_EQ(report.str(),
            "sound: clip 'Bad.clip.json': synth.tracks[0]: names no instrument \"none\"; the clip plays silent\n"
            "sound: clip 'Endless.clip.json' lasts 1e+09 s, longer than the 600 s a clip can sound; it plays silent\n");
}

}  // namespace
