#pragma once
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The game's music, button click and level jingles, one instance for the whole run: the first one
// wins and survives scene loads, so the music goes on while scenes load. Each scene's controller
// picks its music when the scene starts. The first instance applies the stored master, effects
// and music volumes when it wakes; the music source plays on the music bus, the others on the
// effects bus.
class SoundManager : public platform::Component {
public:
  using Clip = std::shared_ptr<const platform::AudioClip>;
  inline static platform::Ref<SoundManager> _SoundManager;

  Clip mainMenuSound;
  Clip gamePlaySound;
  Clip buttonClick;
  Clip levelFailed;
  Clip levelComplete;
  platform::Ref<platform::AudioSource> musicSource;
  platform::Ref<platform::AudioSource> sfxSource;
  platform::Ref<platform::AudioSource> levelFail_CompleteSource;
  // The object that hears the game; kept for the scene, no operation uses it.
  platform::Ref<platform::GameObject> CurrentAudioListener;

  void onAwake() override;

  // The menu music from its start, at music volume `temp`.
  void playMainMenuSounds(float temp);
  void playMainMenuSounds();
  // The gameplay music from its start, at music volume `temp`.
  void playGameplaySounds(float temp);
  void playGameplaySounds();
  // The music of the level being played in place of what plays, at the music volume set.
  void playLevelMusic(const Clip& clip);
  void playButtonClickSound();
  void playLevelFailedSound();
  void playLevelCompleteSound();
  // The effect source's volume from the stored "SFXVol".
  void sfxVolume();
  // The master volume from the stored "Vol".
  void changeVolume();
  // The effects and music bus volumes from the stored "SFXVol" and "MusicVol", each set only where
  // it differs from what plays.
  void changeBusVolumes();
  // No source plays when it wakes; only the music loops, on the music bus.
  void verifyAudioSources();

  static void describe(platform::TypeBuilder<SoundManager>& t);

private:
  // Puts `clip` on `source` and plays it from its start, cutting off what the source played.
  static void playFromStart(platform::AudioSource& source, const Clip& clip);
};
