#include "game/sounds/LevelMusic.h"

#include "game/shell/SoundManager.h"

void LevelMusic::onEnabled() {
  if (SoundManager* sounds = SoundManager::_SoundManager.get(); sounds && music) sounds->playLevelMusic(music);
}

void LevelMusic::onDisabled() {
  SoundManager* sounds = SoundManager::_SoundManager.get();
  if (sounds && music && sounds->musicSource->clip() == music) sounds->playLevelMusic(sounds->gamePlaySound);
}
