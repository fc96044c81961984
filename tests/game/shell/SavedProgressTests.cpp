/*
 * Checks how saved progress passes between its typed getters and setters and a preference store
 * kept in a temporary directory. The tests work from both ends: values set through the progress
 * object are looked up under their raw keys, and raw values planted in the store are read back
 * through the getters. Bad stored values are also followed through the trace, which shows how
 * often each one is reported.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/shell/SavedProgress.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

using testing_support::TempDir;

namespace {

class Progress : public ::testing::Test {
protected:
  // Members are built in this order and destroyed in reverse: the store needs the directory, and
  // the progress object holds the store and the world's log, so it has to come last.
  TempDir dir;
  platform::World world;
  std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::open(dir.path(), [](const std::string&) {});
  testing_support::TraceLog trace{world};
  SavedProgress progress{*store, world.log()};
};

TEST_F(Progress, AFreshInstallReadsEveryDefault) {
  EXPECT_EQ(progress.selectedLevel(), 0);
  EXPECT_EQ(progress.totalLevelsUnlocked(), 0);
  EXPECT_EQ(progress.totalCoinsEarned(), 0);
  EXPECT_EQ(progress.unlockedPlayer(0), 0);
  EXPECT_EQ(progress.vol(), 1.0f) << "the volume keys default to 1";
  EXPECT_EQ(progress.sfxVol(), 1.0f);
  EXPECT_EQ(progress.musicVol(), 1.0f);
  EXPECT_FALSE(progress.fullScreen());
  EXPECT_FALSE(progress.hasGotOriginals());
}

TEST_F(Progress, KeysAreTheGamesOwnStrings) {
  progress.setSelectedLevel(4);
  progress.setUnlockedPlayer(1, 1);
  progress.setUnlockedPlayer(10, 1);
  progress.setTotalCoinsEarned(500);
  progress.setPositionSecond(2);
  EXPECT_EQ(store->getInt("SelectedLevel"), 4);
  EXPECT_TRUE(store->hasKey("UnlockedPlayer1"));
  EXPECT_TRUE(store->hasKey("UnlockedPlayer10")) << "characters 1 and 10 have distinct keys";
  EXPECT_EQ(store->getInt("TotalCoinsEarned"), 500);
  EXPECT_EQ(store->getInt("positionsecond"), 2);
  // All three entries are written first, so a key absent after the forget call was removed by it
  // and not merely never set.
  progress.setScreenResolution(1152, 648);
  progress.setScreenResolutionCounter(1);
  progress.forgetScreenResolution();
  EXPECT_FALSE(store->hasKey("ScreenResolutionWidth"));
  EXPECT_FALSE(store->hasKey("ScreenResolutionCounter"));
  EXPECT_TRUE(store->hasKey("ScreenResolutionHeight")) << "the height entry stays";
}

TEST_F(Progress, ALevelOutsideTheTenReadsAsZeroWithOneErrorAndStaysStored) {
  // The list holds a far value, the one just below 0 and the one just above 9. 42 has to stay
  // first, because the single error expected below names the value met first.
  for (int stored : {42, -1, 10}) {
    store->setInt("SelectedLevel", stored);
    EXPECT_EQ(progress.selectedLevel(), 0) << stored;
    EXPECT_EQ(store->getInt("SelectedLevel"), stored);
  }
  EXPECT_EQ(trace.matching("error").size(), 1u);
  EXPECT_TRUE(trace.has("error SelectedLevel 42 is outside 0..9; playing level 0"));
  // The top of the range reads normally again, so the earlier bad readings leave no lasting
  // fallback to 0.
  store->setInt("SelectedLevel", 9);
  EXPECT_EQ(progress.selectedLevel(), 9);
}

// A volume from outside the game that is out of range, of another type or not a number reads as a
// sane value with one error naming it, and stays stored; a volume written is clamped.
TEST_F(Progress, AVolumeOutOfRangeOrOfAnotherTypeReadsClampedWithOneErrorAndStaysStored) {
  store->setFloat("Vol", 3);
  store->setFloat("SFXVol", -0.5f);
  store->setString("MusicVol", "loud");
  // The second pass shows that repeated reads give the same result without reporting again: six
  // reads, three errors.
  for (int read = 0; read < 2; ++read) {
    EXPECT_EQ(progress.vol(), 1.0f);
    EXPECT_EQ(progress.sfxVol(), 0.0f);
    EXPECT_EQ(progress.musicVol(), 1.0f);
  }
  EXPECT_EQ(trace.matching("error").size(), 3u) << "one error a key";
  EXPECT_TRUE(trace.has("error stored Vol 3 is outside 0..1; using 1"));
  EXPECT_TRUE(trace.has("error stored SFXVol -0.5 is outside 0..1; using 0"));
  EXPECT_TRUE(trace.has("error stored MusicVol is a string, not a float; using 1"));
  EXPECT_EQ(store->getFloat("Vol"), 3.0f);
  EXPECT_EQ(store->getString("MusicVol"), "loud");
  // NaN compares false with both bounds, so range comparisons alone may not catch it; the reading
  // expected is the default of 1.
  store->setFloat("Vol", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(progress.vol(), 1.0f);

  // Writing differs from reading here: 1.5 is clamped before it is stored, so the store itself
  // holds 1, and the float replaces the string left under the same key.
  progress.setMusicVol(1.5f);
  progress.setSfxVol(0.25f);
  EXPECT_EQ(store->getFloat("MusicVol"), 1.0f);
  EXPECT_EQ(progress.sfxVol(), 0.25f);
}

}  // namespace
