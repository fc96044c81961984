#pragma once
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

  float vol() const;
  float sfxVol() const;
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
  platform::PrefsStore& store_;
  const platform::Log& log_;
  bool reportedBadLevel_ = false;
};
