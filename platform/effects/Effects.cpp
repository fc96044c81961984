/*
 * Advances the particles and the shake once a frame, but only while drawing is on. The scene fade
 * runs on real time, so it is computed when asked for rather than stepped in animate.
 */
#include "platform/effects/Effects.h"

#include <algorithm>
#include <array>

#include "platform/core/World.h"
#include "platform/device/Device.h"

namespace platform {

namespace {
// By quality level, VeryLow to VeryHigh.
constexpr std::array<float, 5> kDensity{0.25f, 0.5f, 1, 1, 1};
}  // namespace

float Effects::density() const {
  const auto* device = world_.find<Device>();
  if (!device) return 1;
  const int last = static_cast<int>(kDensity.size()) - 1;
  // Device facts accept any whole number as a level, so the clamp guards the index: 9 reads as
  // VeryHigh, -1 as VeryLow.
  return kDensity[static_cast<std::size_t>(std::clamp(device->qualityLevel(), 0, last))];
}

void Effects::shake(float strength, float seconds) {
  if (drawing_) shake_.kick(strength, seconds);
}

float Effects::fadeOpacity() const { return drawing_ ? fade_.opacity(world_.time().realtime()) : 0; }

void Effects::appendParticles(std::vector<ParticleSprite>& sprites) const {
  for (const ParticleEmitter* e : emitters()) e->appendParticles(sprites);
}

void Effects::animate() {
  if (!drawing_) return;
  const float dt = world_.time().delta();
  const float share = density();
  emitters_.forEach([&](ParticleEmitter& e) { e.simulate(dt, share); });
  shake_.advance(dt);
}

void Effects::sceneStarted() {
  // A shake left over from the previous scene must not carry into this one.
  shake_ = {};
  fade_.start(world_.time().realtime());
}

}  // namespace platform
