/*
 * Puts typed getters and setters over the preference store, one fixed key string for each value.
 * The integer getters pass the stored number through with 0 as default; only the selected level
 * and the volumes are checked when read. Those checks correct the returned value, never the stored
 * one, and remember what they have reported so that repeated reads do not flood the log. For the
 * resolution entries, the presence of a key carries meaning of its own.
 */
#include "game/shell/SavedProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"

// Goes through the component's world, so both overloads reach the same service and share its
// record of reported errors.
SavedProgress& SavedProgress::of(const platform::Component& component) { return of(component.world()); }
SavedProgress& SavedProgress::of(const platform::World& world) { return world.get<SavedProgress>(); }

int SavedProgress::selectedLevel() {
  int level = store_.getInt("SelectedLevel", 0);
  // With ten levels, 9 is returned as it is, while 10 or -1 logs once and gives 0.
  if (level >= 0 && level < kLevelCount) return level;
  if (!reportedBadLevel_) {
    reportedBadLevel_ = true;
    log_.error(fmt::format("SelectedLevel {} is outside 0..{}; playing level 0", level, kLevelCount - 1));
  }
  return 0;
}
// Written without a range check; selectedLevel applies the range on each read.
void SavedProgress::setSelectedLevel(int level) { store_.setInt("SelectedLevel", level); }
int SavedProgress::totalLevelsUnlocked() const { return store_.getInt("TotalLevelsUnlocked", 0); }
void SavedProgress::setTotalLevelsUnlocked(int level) { store_.setInt("TotalLevelsUnlocked", level); }
int SavedProgress::currentSelectedPlayer() const { return store_.getInt("currentSelectedPlayer", 0); }
void SavedProgress::setCurrentSelectedPlayer(int player) { store_.setInt("currentSelectedPlayer", player); }
int SavedProgress::totalCoinsEarned() const { return store_.getInt("TotalCoinsEarned", 0); }
void SavedProgress::setTotalCoinsEarned(int coins) { store_.setInt("TotalCoinsEarned", coins); }
int SavedProgress::firstTimeComing() const { return store_.getInt("FirstTimeComing_1", 0); }
void SavedProgress::setFirstTimeComing(int value) { store_.setInt("FirstTimeComing_1", value); }
// The character index becomes part of the key, so character 3 is stored under "UnlockedPlayer3".
int SavedProgress::unlockedPlayer(int character) const { return store_.getInt(unlockedPlayerKey(character), 0); }
void SavedProgress::setUnlockedPlayer(int character, int value) { store_.setInt(unlockedPlayerKey(character), value); }
int SavedProgress::comingFromGP() const { return store_.getInt("ComingFromGP", 0); }
void SavedProgress::setComingFromGP(int value) { store_.setInt("ComingFromGP", value); }
int SavedProgress::skiped() const { return store_.getInt("Skiped", 0); }
void SavedProgress::setSkiped(int value) { store_.setInt("Skiped", value); }
int SavedProgress::btnPressed() const { return store_.getInt("BtnPressed", 0); }
void SavedProgress::setBtnPressed(int value) { store_.setInt("BtnPressed", value); }
void SavedProgress::setPositionSecond(int place) { store_.setInt("positionsecond", place); }
int SavedProgress::accelerating() const { return store_.getInt("Accelerating", 0); }
int SavedProgress::reverse() const { return store_.getInt("Reverse", 0); }
int SavedProgress::braked() const { return store_.getInt("Braked", 0); }

// Not const, because a bad read records its key in reportedBadVolumes_.
float SavedProgress::volume(const std::string& key) {
  constexpr float kDefault = 1.0f;
  std::optional<platform::PrefsStore::Type> type = store_.typeOf(key);
  // A key never stored gives the default before any check, so a fresh profile logs nothing.
  if (!type) return kDefault;
  std::string problem;
  float read = kDefault;
  // The stored type is tested before getFloat is called, so an integer 0 stored under a volume key
  // reads as 1 and is reported, not taken as silence.
  if (*type != platform::PrefsStore::Type::Float) {
    const std::string_view typeName = platform::PrefsStore::typeName(*type);
    problem = fmt::format("stored {} is a {}, not a float; using {}", key, typeName, kDefault);
  } else {
    float stored = store_.getFloat(key, kDefault);
    // NaN needs its own test, since its comparisons are all false and std::clamp would hand it
    // back. Otherwise 1.7 reads as 1 and -0.2 as 0.
    read = std::isnan(stored) ? kDefault : std::clamp(stored, 0.0f, 1.0f);
    // NaN is unequal to every number, so this comparison reports it as well as the clamped values.
    if (read != stored) problem = fmt::format("stored {} {} is outside 0..1; using {}", key, stored, read);
  }
  // insert gives true only for a key not yet in the set, which limits the log to one error for
  // each key. The empty test comes first so that a good read does not use up that one report.
  if (!problem.empty() && reportedBadVolumes_.insert(key).second) log_.error(problem);
  return read;
}
void SavedProgress::setVolume(const std::string& key, float volume) {
  // NaN is written as 1, the same value that volume would read for it.
  store_.setFloat(key, std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f));
}
float SavedProgress::vol() { return volume("Vol"); }
float SavedProgress::sfxVol() { return volume("SFXVol"); }
float SavedProgress::musicVol() { return volume("MusicVol"); }
void SavedProgress::setVol(float v) { setVolume("Vol", v); }
void SavedProgress::setSfxVol(float v) { setVolume("SFXVol", v); }
void SavedProgress::setMusicVol(float v) { setVolume("MusicVol", v); }
void SavedProgress::setBinding(const std::string& control, const std::string& value) {
  store_.setString("bind." + control, value);
}
void SavedProgress::forgetBinding(const std::string& control) {
  if (store_.hasKey("bind." + control)) store_.deleteKey("bind." + control);
}
// Only a stored 1 means full screen; any other number reads as a window.
bool SavedProgress::fullScreen() const { return store_.getInt("FullScreen", 0) == 1; }
void SavedProgress::setFullScreen(bool on) { store_.setInt("FullScreen", on ? 1 : 0); }
int SavedProgress::rateUs() const { return store_.getInt("RateUs", 0); }
void SavedProgress::setRateUs(int value) { store_.setInt("RateUs", value); }
int SavedProgress::privacyPolicy() const { return store_.getInt("PrivacyPolicy", 0); }
void SavedProgress::setPrivacyPolicy(int value) { store_.setInt("PrivacyPolicy", value); }
// The presence of the key is the answer; the 1 written by setGotOriginals is not looked at.
bool SavedProgress::hasGotOriginals() const { return store_.hasKey("GotOriginals"); }
void SavedProgress::setGotOriginals() { store_.setInt("GotOriginals", 1); }
int SavedProgress::originalResolutionWidth() const { return store_.getInt("OriginalResolutionWidth", 0); }
int SavedProgress::originalResolutionHeight() const { return store_.getInt("OriginalResolutionHeight", 0); }
void SavedProgress::setOriginalResolution(int width, int height) {
  store_.setInt("OriginalResolutionWidth", width);
  store_.setInt("OriginalResolutionHeight", height);
}
// Lets a caller tell a width that was never stored from the 0 that screenResolutionWidth returns
// by default.
bool SavedProgress::hasScreenResolutionWidth() const { return store_.hasKey("ScreenResolutionWidth"); }
int SavedProgress::screenResolutionWidth() const { return store_.getInt("ScreenResolutionWidth", 0); }
int SavedProgress::screenResolutionHeight() const { return store_.getInt("ScreenResolutionHeight", 0); }
void SavedProgress::setScreenResolution(int width, int height) {
  store_.setInt("ScreenResolutionWidth", width);
  store_.setInt("ScreenResolutionHeight", height);
}
bool SavedProgress::hasScreenResolutionCounter() const { return store_.hasKey("ScreenResolutionCounter"); }
int SavedProgress::screenResolutionCounter() const { return store_.getInt("ScreenResolutionCounter", 0); }
void SavedProgress::setScreenResolutionCounter(int counter) { store_.setInt("ScreenResolutionCounter", counter); }
// Removing these two keys makes both "has" queries answer false, so the height left behind does
// not count as a stored reduction there.
void SavedProgress::forgetScreenResolution() {
  store_.deleteKey("ScreenResolutionWidth");
  store_.deleteKey("ScreenResolutionCounter");
}
