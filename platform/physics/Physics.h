#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class BodySim;
class Camera;
class Collider;
class ColliderSim;
class Component;
class GameObject;
class Rigidbody;
class SimWorld;
class WheelCollider;
class World;
struct PointerEvent;

// The physics service: a Bullet world (gravity -9.81 m/s²) stepped once per fixed step by the
// step's length. Rigidbodies, colliders and wheels join it while they are enabled on active
// objects, so unloading a scene empties it; provide it before objects become active.
//
// Before each step (and each query) it brings Bullet in line with the objects: bodies' fields
// changed since, kinematic bodies and static colliders where their transforms are, dynamic bodies
// whose transforms were set by code moved there. It visits only the colliders that joined or whose
// transforms moved since (and every one after a layer changed): a collider's fields take effect
// at the first step or query after it joins, whenever it moves, and at once when a script writes
// them (`onFieldsWritten`). Then the wheels act, Bullet
// steps, and the dynamic bodies' poses go to their transforms.
//
// Contacts are found by Bullet's collision pass at the start of a step, so a contact that begins
// while a step moves the bodies is reported after the next step. After each step it delivers what
// began and ended: onTriggerEntered / onTriggerExited when either side is a trigger,
// onCollisionStarted / onCollisionEnded for solid pairs with a dynamic body. Each side's
// started components hear it with the other side's collider, those of the collider's object and,
// when different, of its body's object. A collider that leaves the world ends its contacts silently.
// Objects on layers outside 0..31 collide as layer 0.
class Physics : public Subsystem {
public:
  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // All layer pairs collide until switched off; an invalid_argument for layers outside 0..31.
  void setLayersCollide(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // Every layer but "Ignore Raycast".
  static unsigned defaultRaycastLayers();
  // The closest collider on `layerMask` along the ray within maxDistance. A ray that starts
  // inside a collider does not hit that collider.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    unsigned layerMask = defaultRaycastLayers(), bool includeTriggers = false);

  // The collider under a screen point (pixels from the bottom left of a width × height screen),
  // seen from the first enabled Camera on an active object; null when there is none or nothing
  // solid is there. An invalid_argument for a screen without area.
  Collider* pick(Vec2 screen, int width, int height);
  // The pointer over the scene: a press goes to the components of the picked collider's object,
  // and the drags and the release that follow go to that same object, wherever the pointer is.
  void pointerDown(Vec2 screen, int width, int height);
  void pointerDrag(Vec2 screen, int width, int height);
  void pointerUp(Vec2 screen, int width, int height);

  // The solid colliders that belong to no body, in the order they joined: the still world.
  std::vector<const Collider*> staticColliders() const;

  void physicsStep(float dt) override;

private:
  friend class Collider;
  friend class Rigidbody;
  friend class WheelCollider;

  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(WheelCollider& wheel);
  void remove(WheelCollider& wheel);
  Rigidbody* bodyOf(const Collider& collider) const;
  BodySim* ownerOf(const GameObject& object) const;
  void reattach();

  void sync(float dt);
  void writeBack();
  void deliver(const ContactChange& change);
  template <class Hook>
  void notify(Collider& side, const char* step, Hook hook);
  Vec3 velocityBefore(const Collider& collider, const Vec3& at) const;
  Collision collisionFor(const Collider& self, Collider& other, const ContactChange& change, float turn) const;
  const Camera* activeCamera() const;
  void sendPointer(const char* step, void (Component::*hook)(const PointerEvent&), Vec2 screen);

  World& world_;
  std::unique_ptr<SimWorld> sim_;
  std::vector<ColliderSim*> movedColliders_;  // to sync, each once, in any order
  std::vector<std::unique_ptr<ColliderSim>> colliders_;
  std::uint64_t nextColliderOrder_ = 0;
  std::uint64_t layersSeen_ = 0;  // the world's layer changes as of the last sync
  std::vector<std::unique_ptr<BodySim>> bodies_;  // parents before children
  std::vector<WheelCollider*> wheels_;
  std::vector<ContactChange> changes_;
  Ref<GameObject> pressed_;
  Vec2 pointer_{0, 0};
};

}  // namespace platform
