#include "game/sounds/LevelMusic.h"

#include "game/shell/SoundManager.h"

void LevelMusic::onEnabled() {
  if (SoundManager* sounds = SoundManager::_SoundManager.get(); sounds && music) sounds->playLevelMusic(music);
}

// The gameplay music goes back on silenced: the next scene starts its music (and its volume) a
// frame later, so it is not heard restarting.
void LevelMusic::onDisabled() {
  SoundManager* sounds = SoundManager::_SoundManager.get();
  if (!sounds || !music || sounds->musicSource->clip() != music) return;
  sounds->musicSource->setVolume(0);
  sounds->playLevelMusic(sounds->gamePlaySound);
}
