#pragma once
#include "platform/audio/AudioBus.h"

namespace platform {

class AudioSource;
struct AudioClip;

// Where sound goes: the Audio service tells its output what every source does, and the output
// makes it heard (a device, a file) or nothing at all. The engine traces sound state itself, so
// every output leaves the trace the same. A source is identified by its address while it lives;
// it is always stopped before it is destroyed.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  // The source starts its clip from the beginning at its volume, pitch and loop flag.
  virtual void play(const AudioSource& source) = 0;
  virtual void stop(const AudioSource& source) = 0;
  virtual void setVolume(const AudioSource& source) = 0;
  // Once a frame for each playing source: its pitch and loop flag as they are now.
  virtual void update(const AudioSource& source) = 0;
  virtual void setMasterVolume(float volume) = 0;
  // The volume of every source on `bus`, under the master volume.
  virtual void setBusVolume(AudioBus /*bus*/, float /*volume*/) {}
  // Called once a frame after the updates, with the real seconds the frame advanced.
  virtual void endFrame(double /*realSeconds*/) {}
  // A clip was loaded and may soon play: an output that renders clips may start on it.
  virtual void prepare(const AudioClip& /*clip*/) {}
};

// The output of a run with no sound: the state stays exact in the engine, nothing is heard.
class SilentAudioOutput : public AudioOutput {
public:
  void play(const AudioSource&) override {}
  void stop(const AudioSource&) override {}
  void setVolume(const AudioSource&) override {}
  void update(const AudioSource&) override {}
  void setMasterVolume(float) override {}
};

}  // namespace platform
