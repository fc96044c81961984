#pragma once

namespace app::autoplayer {

class Driver;

// Plays from the splash through the main menu to a level, by taps: accepts the privacy policy
// when it is asked for, steps right through the characters to the first one that is owned or that
// the coins on show pay for (buying it), chooses it (the one first on show when no other is), then
// taps the level's button.
class MenuPlayer {
public:
  explicit MenuPlayer(Driver& driver) : d_(driver) {}

  // Returns once the gameplay scene has replaced the menu; std::runtime_error naming the object
  // that did not show otherwise.
  void play(int level);

private:
  void chooseCharacter();
  int characterOnShow() const;

  Driver& d_;
};

}  // namespace app::autoplayer
