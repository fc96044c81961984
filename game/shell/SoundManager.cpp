/*
 * Plays music, clicks and jingles through three audio sources and applies the stored volumes. The
 * first instance to wake takes _SoundManager; a later one has its object destroyed and leaves the
 * volumes alone. The play methods put a clip on their source and start it, so both jingles,
 * sharing one source, cut each other off.
 */
#include "game/shell/SoundManager.h"

#include <utility>

#include "game/shell/SavedProgress.h"
#include "platform/audio/Audio.h"
#include "platform/core/World.h"

void SoundManager::onAwake() {
  // Remembered before _SoundManager is assigned, because afterwards the reference is set in either
  // case and the check below could not tell a first instance from a later one.
  const bool first = !_SoundManager;
  if (first)
    _SoundManager = this;
  else
    world().destroy(gameObject());
  // This and the source setup run for a later instance too, as destroy does not leave the method.
  world().keepAcrossLoads(gameObject());
  verifyAudioSources();
  if (!first) return;
  // Only a stored volume that differs is set, so a profile at the defaults changes nothing.
  if (world().get<platform::Audio>().masterVolume() != SavedProgress::of(*this).vol()) changeVolume();
  changeBusVolumes();
}

void SoundManager::playFromStart(platform::AudioSource& source, const Clip& clip) {
  source.setClip(clip);
  source.play();
}

void SoundManager::playMainMenuSounds(float temp) {
  playMainMenuSounds();
  // playFromStart sets no volume, so `temp` stays on the source for the music played after it.
  musicSource->setVolume(temp);
}

void SoundManager::playMainMenuSounds() { playFromStart(*musicSource, mainMenuSound); }

void SoundManager::playGameplaySounds(float temp) {
  playGameplaySounds();
  musicSource->setVolume(temp);
}

void SoundManager::playGameplaySounds() { playFromStart(*musicSource, gamePlaySound); }

void SoundManager::playLevelMusic(const Clip& clip) {
  // A level that asks for the clip already on the source lets it run on instead of restarting it.
  // The pointers are compared, not the audio data.
  if (musicSource->clip() != clip) playFromStart(*musicSource, clip);
}

void SoundManager::playButtonClickSound() { playFromStart(*sfxSource, buttonClick); }

void SoundManager::playLevelFailedSound() { playFromStart(*levelFail_CompleteSource, levelFailed); }

void SoundManager::playLevelCompleteSound() { playFromStart(*levelFail_CompleteSource, levelComplete); }

// Acts on the click source alone; the jingle source keeps its own volume.
void SoundManager::sfxVolume() { sfxSource->setVolume(SavedProgress::of(*this).sfxVol()); }

void SoundManager::changeVolume() { world().get<platform::Audio>().setMasterVolume(SavedProgress::of(*this).vol()); }

void SoundManager::changeBusVolumes() {
  auto& audio = world().get<platform::Audio>();
  SavedProgress& progress = SavedProgress::of(*this);
  // With 0.5 stored for effects and the bus at 1, the bus is set to 0.5; a second call finds them
  // equal and sets nothing.
  for (auto [bus, volume] : {std::pair{platform::AudioBus::Effects, progress.sfxVol()},
                             std::pair{platform::AudioBus::Music, progress.musicVol()}})
    if (audio.busVolume(bus) != volume) audio.setBusVolume(bus, volume);
}

void SoundManager::verifyAudioSources() {
  musicSource->playOnAwake = false;
  musicSource->loop = true;
  musicSource->bus = platform::AudioBus::Music;
  sfxSource->playOnAwake = false;
  sfxSource->loop = false;
  levelFail_CompleteSource->playOnAwake = false;
  levelFail_CompleteSource->loop = false;
}

void SoundManager::describe(platform::TypeBuilder<SoundManager>& t) {
  using S = SoundManager;
  t.field("mainMenuSound", &S::mainMenuSound)
      .field("gamePlaySound", &S::gamePlaySound)
      .field("buttonClick", &S::buttonClick)
      .field("levelFailed", &S::levelFailed)
      .field("levelComplete", &S::levelComplete)
      .field("musicSource", &S::musicSource)
      .field("sfxSource", &S::sfxSource)
      .field("levelFail_CompleteSource", &S::levelFail_CompleteSource)
      .field("CurrentAudioListener", &S::CurrentAudioListener);
  // The casts choose the overloads without a parameter, since the bare name would be ambiguous.
  t.method("playMainMenuSounds", static_cast<void (S::*)()>(&S::playMainMenuSounds))
      .method("playGameplaySounds", static_cast<void (S::*)()>(&S::playGameplaySounds))
      .method("playButtonClickSound", &S::playButtonClickSound)
      .method("playLevelFailedSound", &S::playLevelFailedSound)
      .method("playLevelCompleteSound", &S::playLevelCompleteSound)
      .method("sfxVolume", &S::sfxVolume)
      .method("changeVolume", &S::changeVolume)
      .method("changeBusVolumes", &S::changeBusVolumes);
}
