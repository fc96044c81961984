#include "platform/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/effects/Effects.h"

namespace platform {

namespace {

// A lifetime of 0 or less still shows a particle for a frame, and never divides by zero.
constexpr float kShortestLife = 1e-3f;

float mixed(float a, float b, float t) { return a + (b - a) * t; }

// A unit vector perpendicular to `v`.
Vec3 perpendicular(const Vec3& v) {
  Vec3 other = std::abs(v.x) < 0.9f ? kRight : kUp;
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

Effects* ParticleEmitter::effects() const { return world().find<Effects>(); }

void ParticleEmitter::burst() {
  if (Effects* fx = effects(); fx && fx->drawing()) pending_ += burstCount;
}

void ParticleEmitter::onEnabled() {
  if (Effects* fx = effects()) fx->add(*this);
  if (burstOnEnable) burst();
}

void ParticleEmitter::onDisabled() {
  if (Effects* fx = effects()) fx->remove(*this);
  particles_.clear();
  pending_ = 0;
  owed_ = 0;
  lastPosition_.reset();
  speed_ = 0;
}

Vec3 ParticleEmitter::origin() const { return inView ? viewOffset : transform().position(); }

Vec3 ParticleEmitter::axis() const { return inView ? kUp : transform().rotation() * kUp; }

Random& ParticleEmitter::random() {
  if (!random_) random_.emplace(static_cast<std::uint32_t>(seed) * 2654435761u + effects()->nextSerial());
  return *random_;
}

// While time stands still the particles do too, and only bursts are thrown.
void ParticleEmitter::simulate(float dt, float density) {
  if (dt > 0) moveOn(dt);
  // A burst thins too, but never to nothing.
  if (pending_ > 0) spawn(std::max(1, static_cast<int>(std::lround(static_cast<float>(pending_) * density))));
  pending_ = 0;
  if (dt <= 0) return;
  if (!movingFastEnough(dt) || !emitting || rate <= 0) {
    owed_ = 0;
    return;
  }
  owed_ += rate * density * dt;
  const int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  spawn(due);
}

void ParticleEmitter::moveOn(float dt) {
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

// Measured each frame, so an emitter without a minimum speed still knows where it was, and
// smoothed over about a tenth of a second: a body moved by the physics steps moves only in the
// frames that have one.
bool ParticleEmitter::movingFastEnough(float dt) {
  constexpr float kSmoothing = 0.1f;
  const Vec3 at = transform().position();
  const float frameSpeed = lastPosition_ ? glm::length(at - *lastPosition_) / dt : 0;
  lastPosition_ = at;
  speed_ += (frameSpeed - speed_) * std::min(1.0f, dt / kSmoothing);
  return minSpeed <= 0 || speed_ >= minSpeed;
}

// Directions spread evenly over the cap of the cone around the axis.
void ParticleEmitter::spawn(int count) {
  const Vec3 up = glm::normalize(axis());
  const Vec3 side = perpendicular(up), front = glm::cross(up, side);
  const float lowestCos = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
  Random& r = random();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float cosAngle = r.range(lowestCos, 1.0f), sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
    const float around = r.range(0.0f, glm::two_pi<float>());
    const Vec3 direction = up * cosAngle + (side * std::cos(around) + front * std::sin(around)) * sinAngle;
    Particle p;
    p.position = origin();
    p.velocity = direction * speed * r.range(0.7f, 1.0f);
    p.life = std::max(kShortestLife, lifetime * r.range(0.75f, 1.0f));
    p.tint = {r.range(-colorJitter, colorJitter), r.range(-colorJitter, colorJitter), r.range(-colorJitter, colorJitter)};
    particles_.push_back(p);
  }
}

void ParticleEmitter::appendParticles(std::vector<ParticleSprite>& sprites) const {
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    auto channel = [t](float a, float b, float tint) { return std::clamp(mixed(a, b, t) + tint, 0.0f, 1.0f); };
    const Color c{channel(color.r, endColor.r, p.tint.x), channel(color.g, endColor.g, p.tint.y),
                  channel(color.b, endColor.b, p.tint.z), channel(color.a, endColor.a, 0)};
    sprites.push_back({p.position, mixed(startSize, endSize, t), c, inView, round});
  }
}

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
  using E = ParticleEmitter;
  t.field("rate", &E::rate)
      .field("emitting", &E::emitting)
      .field("minSpeed", &E::minSpeed)
      .field("burstCount", &E::burstCount)
      .field("burstOnEnable", &E::burstOnEnable)
      .field("lifetime", &E::lifetime)
      .field("speed", &E::speed)
      .field("spread", &E::spread)
      .field("gravity", &E::gravity)
      .field("drag", &E::drag)
      .field("startSize", &E::startSize)
      .field("endSize", &E::endSize)
      .field("color", &E::color)
      .field("endColor", &E::endColor)
      .field("colorJitter", &E::colorJitter)
      .field("inView", &E::inView)
      .field("round", &E::round)
      .field("viewOffset", &E::viewOffset)
      .field("seed", &E::seed)
      .field("maxParticles", &E::maxParticles)
      .method("burst", &E::burst);
}

}  // namespace platform
