#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"

namespace platform {

class Effects;

// A particle as drawn: a ball `size` metres across or, not `round`, a square of that side facing the
// view (a scrap of confetti), at `position` in the world or, `inView`, in the frame of the view drawn.
struct ParticleSprite {
  Vec3 position{0};
  float size = 0;
  Color color = kWhite;
  bool inView = false;
  bool round = true;
};

// One particle: where it is and how it moves (in the world, or in the view's frame for an emitter
// in view), how long it has lived and will live, and the colour offset it was born with.
struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float age = 0;
  float life = 1;
  Vec3 tint{0};
};

// Throws particles from its object along the object's up axis, in a cone of `spread` degrees
// about it: `rate` a second while `emitting` (and, with `minSpeed`, only while the object moves at
// least that fast), and `burstCount` at once on burst() or, with `burstOnEnable`, each time it
// becomes enabled. Each particle lives `lifetime` seconds (three quarters of it to all of it),
// falls by `gravity` (negative rises), slows by `drag` a second, and grows from `startSize` to
// `endSize` metres while its colour goes from `color` to `endColor`, both shifted by its own tint
// of up to `colorJitter` a channel. An emitter `inView` stands at `viewOffset` in the frame of the
// view drawn (x right, y up, z ahead) and its particles move in that frame.
//
// It runs only while the world's Effects draw (a window front end); headless it does nothing.
// Its random numbers come from its own generator, seeded from `seed` and the order in which
// emitters first emit, so the same run throws the same particles. Disabling it or destroying its
// object ends its particles with it.
class ParticleEmitter : public Component {
public:
  float rate = 0;
  bool emitting = true;
  float minSpeed = 0;
  int burstCount = 0;
  bool burstOnEnable = false;
  float lifetime = 1;
  float speed = 1;
  float spread = 30;
  float gravity = 0;
  float drag = 0;
  float startSize = 0.2f;
  float endSize = 0.2f;
  Color color = kWhite;
  Color endColor{1, 1, 1, 0};
  float colorJitter = 0;
  bool inView = false;
  bool round = true;  // puffs and drops; confetti is flat
  Vec3 viewOffset{0, 0, 4};
  int seed = 1;
  int maxParticles = 200;

  // Throws `burstCount` particles in the next animation phase, while the Effects draw.
  void burst();
  // Moves the particles on by `dt` seconds, ends those past their life and throws the ones due,
  // `density` times as many as the fields ask (quality levels thin them).
  void simulate(float dt, float density);
  void appendParticles(std::vector<ParticleSprite>& sprites) const;
  const std::vector<Particle>& particles() const { return particles_; }

  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<ParticleEmitter>& t);

private:
  Effects* effects() const;
  Vec3 origin() const;
  Vec3 axis() const;
  void moveOn(float dt);
  bool movingFastEnough(float dt);
  void spawn(int count);
  Random& random();

  std::vector<Particle> particles_;
  std::optional<Random> random_;  // seeded at the first particle, so a headless run makes none
  float owed_ = 0;                // a share of a particle carried to the next frame
  std::optional<Vec3> lastPosition_;
  float speed_ = 0;  // the object's, smoothed
  int pending_ = 0;                // particles of bursts asked for
};

}  // namespace platform
