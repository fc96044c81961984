#include "game/sounds/JingleOnShow.h"

#include "game/shell/SoundManager.h"

// A gameplay scene started without the sound manager plays no jingle, as it plays no music.
void JingleOnShow::onEnabled() {
  SoundManager* sounds = SoundManager::_SoundManager.get();
  if (!sounds) return;
  if (complete)
    sounds->playLevelCompleteSound();
  else
    sounds->playLevelFailedSound();
}
