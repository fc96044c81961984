#pragma once
#include <set>
#include <string>

namespace platform {
class Component;
class Log;
class PrefsStore;
class World;
}  // namespace platform

// The game's stored progress and preferences: every key the game's code uses, with its exact
// key string, type and default. A service of the world, in front of the store.
class SavedProgress {
public:
  static constexpr int kLevelCount = 10;

  SavedProgress(platform::PrefsStore& store, const platform::Log& log) : store_(store), log_(log) {}
  static SavedProgress& of(const platform::Component& component);
  static SavedProgress& of(const platform::World& world);

  // "SelectedLevel": the play-order level index 0..9. A stored value outside that range (written
  // from outside the game) reads as 0; the first such read logs one error. The stored value stays.
  int selectedLevel();
  void setSelectedLevel(int level);
  int totalLevelsUnlocked() const;
  void setTotalLevelsUnlocked(int level);
  int currentSelectedPlayer() const;
  void setCurrentSelectedPlayer(int player);
  int totalCoinsEarned() const;
  void setTotalCoinsEarned(int coins);
  int firstTimeComing() const;
  void setFirstTimeComing(int value);
  // "UnlockedPlayer" followed by the character index in decimal.
  int unlockedPlayer(int character) const;
  void setUnlockedPlayer(int character, int value);
  int comingFromGP() const;
  void setComingFromGP(int value);
  int skiped() const;
  void setSkiped(int value);
  int btnPressed() const;
  void setBtnPressed(int value);
  void setPositionSecond(int place);
  int accelerating() const;
  int reverse() const;
  int braked() const;

  // The volumes 0..1, default 1: "Vol" the master volume, "SFXVol" the effects', "MusicVol" the
  // music's. A stored value outside 0..1 reads clamped into it, one stored with another type or
  // not a number reads as 1; the first such read of a key logs one error. The stored value stays.
  float vol();
  float sfxVol();
  float musicVol();
  // Written clamped into 0..1.
  void setVol(float volume);
  void setSfxVol(float volume);
  void setMusicVol(float volume);
  // "bind.<control>": the player's own binding of a control, in the build's "<keys>|<pad button>"
  // form; the game reads it when it starts (app/Game.cpp), the panel also at once.
  void setBinding(const std::string& control, const std::string& value);
  void forgetBinding(const std::string& control);
  // "FullScreen": the player's window mode, 1 full screen, 0 (the default) a window.
  bool fullScreen() const;
  void setFullScreen(bool on);
  int rateUs() const;
  void setRateUs(int value);
  int privacyPolicy() const;
  void setPrivacyPolicy(int value);
  bool hasGotOriginals() const;
  void setGotOriginals();
  int originalResolutionWidth() const;
  int originalResolutionHeight() const;
  void setOriginalResolution(int width, int height);
  bool hasScreenResolutionWidth() const;
  int screenResolutionWidth() const;
  int screenResolutionHeight() const;
  void setScreenResolution(int width, int height);
  bool hasScreenResolutionCounter() const;
  int screenResolutionCounter() const;
  void setScreenResolutionCounter(int counter);
  // Forgets the reduced resolution; its height entry stays, as the game has always left it.
  void forgetScreenResolution();

  static std::string unlockedPlayerKey(int character) { return "UnlockedPlayer" + std::to_string(character); }

private:
  float volume(const std::string& key);
  void setVolume(const std::string& key, float volume);

  platform::PrefsStore& store_;
  const platform::Log& log_;
  bool reportedBadLevel_ = false;
  std::set<std::string> reportedBadVolumes_;
};
