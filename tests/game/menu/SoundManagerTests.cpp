/*
 * Checks that one sound manager lives through scene changes, that each scene gets its own music
 * from the start, and that effects and volumes leave the music alone. The manager is reached
 * through a static that is filled once the menu has run a frame, so every test runs the game
 * before using it. Playback is judged from the sound lines in the trace and from the state of the
 * audio sources.
 */
#include <gtest/gtest.h>

#include "game/shell/SoundManager.h"
#include "game/menu/MenuRun.h"
#include "platform/audio/Audio.h"

using namespace menu_testing;

namespace {

// The trailing space ends the source's path, and cutting this prefix off an event leaves only the
// action and its clip or volume.
constexpr const char* kMusic = "sound SoundManager/Music ";

// Counts managers among the roots that survive a scene change, where a duplicate left behind by a
// second visit to the menu would show up.
int managersKept(GameRun& run) {
  int n = 0;
  for (auto& root : run.world().keptRoots()) n += root->getComponent<SoundManager>() ? 1 : 0;
  return n;
}

// Menu, then gameplay, then the menu again, with a few seconds of music in each.
void visitGameplayAndComeBack(GameRun& run) {
  run.until(2);
  run.world().loadScene(2);
  run.until(4);
  run.world().loadScene(1);
  run.frames(2);  // the switch ends the first frame; the menu starts in the second
}

TEST(Music, MenuToGameplayToMenuKeepsOneManagerAndRestartsEachScenesMusic) {
  auto run = menuRun();
  run->frames(1);
  // Kept as a plain pointer so that its identity can be compared after two scene changes.
  SoundManager* manager = SoundManager::_SoundManager.get();
  ASSERT_NE(manager, nullptr);
  visitGameplayAndComeBack(*run);
  EXPECT_EQ(SoundManager::_SoundManager.get(), manager);
  std::vector<std::string> music;
  for (auto& e : run->events())
    if (e.rfind(kMusic, 0) == 0) music.push_back(e.substr(std::string(kMusic).size()));
  // Each switch stops the old clip, then plays the new one and sets its volume: 1 in the menu, 0.8
  // in gameplay.
  std::vector<std::string> expected{"play audio/menu_music.clip.json",     "volume 1",
                                    "stop audio/menu_music.clip.json",     "play audio/gameplay_music.clip.json", "volume 0.8",
                                    "stop audio/gameplay_music.clip.json", "play audio/menu_music.clip.json",     "volume 1"};
  EXPECT_EQ(music, expected);
  platform::AudioSource& source = *manager->musicSource;
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(source.loop);
  EXPECT_LT(source.time(), 0.05f) << "the menu music starts again from its beginning";
}

TEST(Music, TheManagerASceneBringsAgainRemovesItself) {
  auto run = menuRun();
  run->frames(1);
  SoundManager* manager = SoundManager::_SoundManager.get();
  visitGameplayAndComeBack(*run);
  EXPECT_EQ(managersKept(*run), 1);
  EXPECT_EQ(SoundManager::_SoundManager.get(), manager);
  // Three plays are menu, gameplay and menu again; a fourth would come from the second manager.
  EXPECT_EQ(run->count("sound SoundManager/Music play"), 3) << "the newcomer plays nothing";
}

TEST(Effects, TheClickAndTheJinglesLeaveTheMusicPlaying) {
  auto run = menuRun({}, taps({{0.5, kPlay}, {0.55, nextCharacter(0)}}));
  run->until(0.6);
  SoundManager& manager = *SoundManager::_SoundManager;
  EXPECT_EQ(run->count("sound SoundManager/Sfx play audio/button_click.clip.json"), 2) << "a second click restarts the click";
  // Both jingles share one source, so the later call wins and the failed clip is the one left
  // playing.
  manager.playLevelCompleteSound();
  manager.playLevelFailedSound();
  EXPECT_EQ(manager.levelFail_CompleteSource->clip(), manager.levelFailed);
  EXPECT_TRUE(manager.levelFail_CompleteSource->isPlaying());
  EXPECT_TRUE(manager.musicSource->isPlaying());
  EXPECT_EQ(manager.musicSource->clip(), manager.mainMenuSound);
}

TEST(Volumes, TheMasterAndEffectVolumesComeFromTheStore) {
  struct Case {
    std::vector<std::string> presets;
    float master, effects;
  };
  for (const Case& c : {Case{{}, 1.0f, 1.0f}, Case{{"Vol=float:0.4", "SFXVol=float:0.3"}, 0.4f, 0.3f}}) {
    auto run = menuRun(c.presets);
    run->frames(1);
    // Zeroed first, so the values checked below can only come from changeVolume and sfxVolume
    // reading the store, or falling back to 1 when nothing is stored.
    run->world().get<platform::Audio>().setMasterVolume(0);
    SoundManager& manager = *SoundManager::_SoundManager;
    manager.sfxSource->setVolume(0);
    manager.changeVolume();
    manager.sfxVolume();
    EXPECT_FLOAT_EQ(run->world().get<platform::Audio>().masterVolume(), c.master);
    EXPECT_FLOAT_EQ(manager.sfxSource->volume(), c.effects);
  }
}

}  // namespace
