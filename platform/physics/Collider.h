#pragma once
#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

class btCollisionShape;

namespace platform {

class ColliderSim;
class Physics;
class Rigidbody;

// What a collider's Bullet shape is built from. The physics rebuilds the shape when it changes.
struct ShapeKey {
  std::array<float, 3> dimensions{};
  const void* mesh = nullptr;
  bool convex = false;
  bool operator==(const ShapeKey&) const = default;
};

// A collision shape on a game object. Without a Rigidbody on its object or an ancestor it is
// static; otherwise it is part of the nearest such body. A trigger reports overlaps and stops
// nothing. `friction` and `bounciness` are this collider's coefficients: a touching pair uses the
// mean of the two.
class Collider : public Component {
public:
  bool isTrigger = false;
  Vec3 center{0, 0, 0};  // in the object's local space
  float friction = 0.6f;
  float bounciness = 0;

  // Switches between trigger and solid; takes effect at once, also between steps.
  void setTrigger(bool on);
  // The body this collider belongs to, or null when it is static or not simulated.
  Rigidbody* attachedRigidbody() const;

  virtual ShapeKey shapeKey() const = 0;
  // A Bullet shape at the object's absolute scale; `convex` asks a mesh for its hull. Null when
  // the collider has nothing to build from.
  virtual std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convex) const = 0;

  void onEnabled() override;
  void onDisabled() override;
  // Written fields take effect at once, as a trigger switch does.
  void onFieldsWritten() override;

protected:
  template <class T>
  static void describeCollider(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .field("friction", &Collider::friction)
        .field("bounciness", &Collider::bounciness);
  }

private:
  friend class Physics;
  Physics* physics_ = nullptr;
  ColliderSim* sim_ = nullptr;
};

}  // namespace platform
