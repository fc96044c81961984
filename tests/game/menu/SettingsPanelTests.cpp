#include <gtest/gtest.h>

#include <sstream>

#include "game/menu/MenuRun.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/kit/BindingInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace menu_testing;
using platform::AudioBus;

namespace {

constexpr const char* kSettings = "Canvas/Menu/SettingsButton";
constexpr const char* kMore = "Canvas/Settings/MoreSettingsButton";
constexpr const char* kSoundToggle = "Canvas/Settings/SoundButton";
constexpr const char* kPanel = "Canvas/Settings/SettingsPanel";
const std::string kBox = std::string(kPanel) + "/Box/";

std::string volume(const std::string& which, const std::string& part) { return kBox + which + "Volume/" + part; }
std::string row(const std::string& control) { return kBox + "Bindings/Bind" + control; }

// The settings button, then the panel's, from `at` on.
std::string openPanel(double at = 0.5) { return taps({{at, kSettings}, {at + 0.1, kMore}}); }

std::string pressAndRelease(double at, const char* kind, const std::string& name) {
  auto line = [&](double t, const char* action) {
    return R"({"at":)" + std::to_string(t) + R"(,")" + kind + R"(":")" + name + R"(","action":")" + action + "\"}\n";
  };
  return line(at, "press") + line(at + 0.05, "release");
}

std::string textOf(GameRun& run, const std::string& path) {
  return run.object(path).getComponent<platform::Text>()->text();
}
platform::Audio& audio(GameRun& run) { return run.world().get<platform::Audio>(); }

// A finger down on the slider's middle, dragged to `share` of its length and let go.
void dragSlider(GameRun& run, const std::string& path, float share) {
  const platform::Rect r = run.object(path).getComponent<platform::RectTransform>()->screenRect();
  const float to = r.x + share * r.width;
  for (auto [phase, x] : {std::pair{"down", r.center().x}, {"drag", to}, {"up", to}}) {
    app::InputAction a;
    a.kind = app::InputAction::Kind::Pointer;
    a.target = phase;
    a.x = x;
    a.y = r.center().y;
    run.game->inject(a);
    run.frames(1);
  }
}

void expectVolumes(GameRun& run, float master, float effects, float music) {
  EXPECT_FLOAT_EQ(audio(run).masterVolume(), master);
  EXPECT_FLOAT_EQ(audio(run).busVolume(AudioBus::Effects), effects);
  EXPECT_FLOAT_EQ(audio(run).busVolume(AudioBus::Music), music);
}

// The minus and plus buttons step by a tenth, a finger on a slider sets it where it goes; each volume is stored and
// sounds at once, and the next run on the profile starts with them and shows them.
TEST(SettingsPanel, VolumesSetInThePanelAreStoredAppliedAtOnceAndKeptForTheNextRun) {
  testing_support::TempDir profile;
  auto play = [&profile](const std::string& input) {
    auto run = menuRun({}, input);
    run->game.reset();  // the run's own profile is replaced by the shared one
    run->options.profile = profile.path();
    run->game = std::make_unique<app::HeadlessGame>(run->options, run->out);
    return run;
  };
  auto first = play(openPanel() + taps({{1, volume("Master", "Minus")},
                                        {1.1, volume("Master", "Minus")},
                                        {1.3, volume("Music", "Plus")},
                                        {1.4, volume("Music", "Minus")}}));
  first->until(1.2);
  dragSlider(*first, volume("Effects", "Slider"), 0.25f);
  first->until(1.5);
  EXPECT_FLOAT_EQ(first->prefs().getFloat("Vol"), 0.8f);
  EXPECT_FLOAT_EQ(first->prefs().getFloat("SFXVol"), 0.25f);
  EXPECT_FLOAT_EQ(first->prefs().getFloat("MusicVol"), 0.9f) << "the plus at 100% stays there";
  expectVolumes(*first, 0.8f, 0.25f, 0.9f);
  EXPECT_EQ(textOf(*first, volume("Master", "Value")), "80%");
  EXPECT_FLOAT_EQ(first->object(volume("Effects", "Slider/Fill")).getComponent<platform::Image>()->fillAmount(), 0.25f);
  first.reset();

  auto second = play(openPanel());
  second->frames(2);
  expectVolumes(*second, 0.8f, 0.25f, 0.9f);
  second->until(0.7);
  EXPECT_TRUE(shown(*second, kPanel));
  EXPECT_EQ(textOf(*second, volume("Music", "Value")), "90%");
  for (const char* key : {"Vol", "SFXVol", "MusicVol"})
    EXPECT_EQ(second->count(std::string("prefs set ") + key + " "), 0) << "opening the panel writes no volume";
}

// The sound toggle silences everything; a master volume moved meanwhile is stored but waits, and
// switching the sound on again restores the stored volume.
TEST(SettingsPanel, TheSoundToggleRestoresTheStoredMasterVolume) {
  auto run = menuRun({"Vol=float:0.6"}, taps({{0.5, kSettings},
                                              {0.6, kSoundToggle},
                                              {0.7, kMore},
                                              {0.8, volume("Master", "Plus")},
                                              {0.9, kBox + "BackButton"},
                                              {1.0, kSoundToggle}}));
  run->frames(2);
  EXPECT_FLOAT_EQ(audio(*run).masterVolume(), 0.6f) << "applied at start";
  run->until(0.85);
  EXPECT_FLOAT_EQ(run->prefs().getFloat("Vol"), 0.7f);
  EXPECT_EQ(audio(*run).masterVolume(), 0) << "still silenced";
  run->until(1.05);
  EXPECT_FLOAT_EQ(audio(*run).masterVolume(), 0.7f);
  EXPECT_EQ(run->count("volume master"), 3) << "at start, silenced, restored";
}

// A row waits for the next key or pad button: a key replaces the control's keys, a pad button its
// pad button, in the stored "bind.<control>" form; the new key presses the control at once; the
// reset goes back to the build's bindings and forgets the stored ones.
TEST(SettingsPanel, ARebindingIsStoredAndUsedAtOnceAndTheResetForgetsIt) {
  std::string input = openPanel() + taps({{1, row("Space")}}) + pressAndRelease(1.1, "key", "Escape") +
                      taps({{1.3, row("Space")}}) + pressAndRelease(1.4, "key", "K") + taps({{1.6, row("Space")}}) +
                      pressAndRelease(1.7, "pad", "X") + pressAndRelease(2.0, "key", "K") +
                      taps({{2.2, kBox + "ResetButton"}});
  auto run = menuRun({}, input);
  run->until(1.2);
  EXPECT_TRUE(shown(*run, kPanel)) << "Escape was taken for the binding, not to close the panel";
  EXPECT_EQ(run->prefs().getString("bind.Space"), "Escape|A");
  run->until(1.8);
  EXPECT_EQ(run->prefs().getString("bind.Space"), "K|X");
  EXPECT_EQ(textOf(*run, row("Space") + "/Label"), "Jump, swim: K | X");
  run->until(2.02);
  EXPECT_TRUE(run->world().get<platform::Input>().virtualHeld("Space")) << "K presses the control";
  run->until(2.3);
  EXPECT_FALSE(run->prefs().hasKey("bind.Space"));
  const platform::KeyBinding* space = run->world().get<platform::BindingInput>().bindings().find("Space");
  EXPECT_EQ(platform::KeyBindings::format(*space), "Space|A");
  EXPECT_EQ(textOf(*run, row("Space") + "/Label"), "Jump, swim: Space | A");
}

// With the panel open the focus starts on the button nearest the centre (the music's plus): the
// arrows and the pad's D-pad move it, Enter and A press, the pad's Start (the back key) closes it
// with the dialog it lies on, and the dialog opens again alone.
TEST(SettingsPanel, TheKeysAndThePadWorkThePanel) {
  std::string input = openPanel() + pressAndRelease(1, "key", "Left") + pressAndRelease(1.1, "key", "Enter") +
                      pressAndRelease(1.2, "pad", "DPadUp") + pressAndRelease(1.3, "pad", "A") +
                      pressAndRelease(1.5, "pad", "Start") + taps({{1.7, kSettings}});
  auto run = menuRun({}, input);
  run->until(1.4);
  EXPECT_FLOAT_EQ(run->prefs().getFloat("MusicVol"), 0.9f);
  EXPECT_FLOAT_EQ(run->prefs().getFloat("SFXVol"), 0.9f);
  run->until(1.6);
  EXPECT_FALSE(shown(*run, "Canvas/Settings"));
  run->until(1.8);
  EXPECT_TRUE(shown(*run, "Canvas/Settings"));
  EXPECT_FALSE(shown(*run, kPanel));
}

// The device holds the stored window mode from the start; the toggle flips the mode in force and
// stores it.
TEST(SettingsPanel, TheFullScreenToggleFlipsTheDevicesWindowModeAndStoresIt) {
  for (bool stored : {false, true}) {
    auto run = menuRun({"FullScreen=int:" + std::to_string(stored ? 1 : 0)},
                       openPanel() + taps({{1, kBox + "FullScreenButton"}}));
    const auto& device = run->world().get<platform::Device>();
    EXPECT_EQ(device.windowFullScreen(), stored);
    run->until(0.7);
    EXPECT_EQ(textOf(*run, kBox + "FullScreenButton/Label"), stored ? "Full screen: on" : "Full screen: off");
    run->until(1.1);
    EXPECT_EQ(run->prefs().getInt("FullScreen", -1), stored ? 0 : 1);
    EXPECT_EQ(device.windowFullScreen(), !stored);
    EXPECT_EQ(textOf(*run, kBox + "FullScreenButton/Label"), stored ? "Full screen: off" : "Full screen: on");
  }
}

// What a profile holds from outside the game: a binding that does not parse keeps the build's,
// a volume out of range reads clamped, each with an error that names it; the panel shows the
// values in force.
TEST(SettingsPanel, ABadStoredBindingOrVolumeShowsTheValueInForceWithAClearMessage) {
  auto run = menuRun({"bind.Space=string:Space|Nope", "SFXVol=float:4"}, openPanel());
  run->until(0.7);
  EXPECT_EQ(
      run->count("error stored binding bind.Space = \"Space|Nope\": unknown pad button \"Nope\"; keeping \"Space|A\""),
      1);
  EXPECT_EQ(run->count("error stored SFXVol 4 is outside 0..1; using 1"), 1);
  EXPECT_EQ(textOf(*run, row("Space") + "/Label"), "Jump, swim: Space | A");
  EXPECT_EQ(textOf(*run, volume("Effects", "Value")), "100%");
  EXPECT_EQ(run->prefs().getString("bind.Space"), "Space|Nope") << "nothing stored is lost";
}

}  // namespace
