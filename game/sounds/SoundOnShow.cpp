#include "game/sounds/SoundOnShow.h"

// The voice is made when the object is first shown rather than when it wakes: adding its source
// shows the new source at once, and that showing comes back here before the voice would be set.
void SoundOnShow::onEnabled() {
  if (!attached_) voice_.attach(*this, clip, volume, false, speaker.get());
  attached_ = true;
  voice_.play();
}
