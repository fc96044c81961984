#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/HierarchyList.h"
#include "platform/core/Subsystem.h"
#include "platform/effects/CameraShake.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/effects/ScreenFade.h"

namespace platform {

class World;

// The drawing's own effects: the particle emitters, the shake of the drawn view and the fade from
// black when a scene starts. Presentation only: nothing here is read back by the game, and until a
// front end that draws turns it on (setDrawing), no particle is thrown and nothing shakes, so
// headless runs stay as they are. Particles and the shake move on the frame's game time, in the
// animation phase; the fade on real time.
class Effects : public Subsystem {
public:
  explicit Effects(World& world) : world_(world), emitters_(world) {}

  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  // The share of the particles the emitters throw at the device's quality level: a quarter at
  // VeryLow, half at Low, all from Medium up.
  float density() const;

  void add(ParticleEmitter& emitter) { emitters_.insert(emitter); }
  // The enabled emitters on active objects, in hierarchy order.
  const std::vector<ParticleEmitter*>& emitters() const { return emitters_.ordered(); }
  void remove(const ParticleEmitter& emitter) { emitters_.erase(emitter); }
  // A new number for each emitter that seeds its generator, in the order they first emit.
  std::uint32_t nextSerial() { return serial_++; }

  // Shakes the drawn view (see CameraShake::kick) while drawing.
  void shake(float strength, float seconds);
  const CameraShake& cameraShake() const { return shake_; }
  // The black over the screen now, 0..1.
  float fadeOpacity() const;

  void appendParticles(std::vector<ParticleSprite>& sprites) const;

  void animate() override;
  void sceneStarted() override;

private:
  World& world_;
  bool drawing_ = false;
  HierarchyList<ParticleEmitter> emitters_;
  CameraShake shake_;
  ScreenFade fade_;
  std::uint32_t serial_ = 0;
};

}  // namespace platform
