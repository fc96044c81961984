/*
 * Keeps a Bullet simulation and the scene's components in step, in both directions. Rigidbodies
 * and colliders each get a simulation object held here, wheels are kept as plain pointers, and
 * each collider or wheel is tied to the nearest simulated body up its hierarchy. A step syncs the
 * scene into Bullet, lets the wheels act, simulates, writes poses back and then delivers contact
 * changes. Raycasts run the same sync first, and pointer presses build on them through the active
 * camera.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Graphics.h"
#include "platform/core/Layers.h"
#include "platform/core/Pointer.h"
#include "platform/core/World.h"
#include "platform/physics/BodySim.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CameraRay.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderSim.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SimWorld.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

namespace {

// Longer rays lose Bullet's float precision.
constexpr float kLongestRay = 1e5f;

}  // namespace

Physics::Physics(World& world) : world_(world), sim_(std::make_unique<SimWorld>()) {}

Physics::~Physics() = default;

// ---------------------------------------------------------------- membership

void Physics::add(Rigidbody& body) {
  auto sim = std::make_unique<BodySim>(body, *sim_);
  // Must be set before reattach, because ownerOf passes over bodies whose sim_ is null.
  body.sim_ = sim.get();
  // Keeps the list sorted by depth, with equal depths in joining order: a new body of depth 1
  // among depths 0, 1, 1, 2 goes in just before the 2.
  auto at = std::upper_bound(bodies_.begin(), bodies_.end(), sim->depth(),
                             [](int depth, const auto& b) { return depth < b->depth(); });
  bodies_.insert(at, std::move(sim));
  reattach();
}

void Physics::remove(Rigidbody& body) {
  BodySim* sim = body.sim_;
  // Cleared first so that reattach no longer finds this body and its colliders move to one further
  // up, or to none. The BodySim itself is destroyed last, after the colliders have been attached
  // elsewhere.
  body.sim_ = nullptr;
  if (sim) sim->leave();  // null when its joining failed
  reattach();
  std::erase_if(bodies_, [sim](const auto& b) { return b.get() == sim; });
}

void Physics::add(Collider& collider) {
  // The running number gives each collider its place in joining order, by which sync later sorts
  // the moved ones.
  auto sim = std::make_unique<ColliderSim>(collider, *sim_, ownerOf(collider.gameObject()), movedColliders_,
                                           nextColliderOrder_++);
  collider.sim_ = sim.get();
  colliders_.push_back(std::move(sim));
}

void Physics::remove(Collider& collider) {
  ColliderSim* sim = collider.sim_;
  if (!sim) return;  // its joining failed
  collider.sim_ = nullptr;
  sim->leave();
  // The owning body has to drop its pointer to this collider before the erase below destroys it.
  if (sim->owner()) sim->owner()->removeMember(*sim);
  std::erase_if(colliders_, [sim](const auto& c) { return c.get() == sim; });
}

void Physics::add(WheelCollider& wheel) {
  wheel.body_ = ownerOf(wheel.gameObject());
  wheels_.push_back(&wheel);
}

void Physics::remove(WheelCollider& wheel) {
  wheel.body_ = nullptr;
  std::erase(wheels_, &wheel);
}

Rigidbody* Physics::bodyOf(const Collider& collider) const {
  BodySim* owner = collider.sim_ ? collider.sim_->owner() : nullptr;
  return owner ? &owner->component() : nullptr;
}

// The simulated Rigidbody nearest up the hierarchy from `object`, itself included.
BodySim* Physics::ownerOf(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent())
    for (Rigidbody* body : o->getComponents<Rigidbody>())
      if (body->sim_) return body->sim_;
  return nullptr;
}

// After a body joins or leaves, each collider and wheel finds its body again.
void Physics::reattach() {
  for (auto& c : colliders_) c->attach(ownerOf(c->collider().gameObject()));
  for (WheelCollider* w : wheels_) w->body_ = ownerOf(w->gameObject());
}

// ---------------------------------------------------------------- layers and queries

void Physics::setLayersCollide(int a, int b, bool collide) { sim_->setLayersCollide(a, b, collide); }

bool Physics::layersCollide(int a, int b) const { return sim_->layers().collide(a, b); }

unsigned Physics::defaultRaycastLayers() { return ~layerMask({"Ignore Raycast"}); }

std::vector<const Collider*> Physics::staticColliders() const {
  std::vector<const Collider*> out;
  for (const auto& c : colliders_)
    if (!c->owner() && !c->collider().isTrigger) out.push_back(&c->collider());
  return out;
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           unsigned layerMask, bool includeTriggers) {
  float length = glm::length(direction);
  // Written as a negated comparison so that a NaN distance is turned away as well as zero and
  // negative ones.
  if (length <= 0 || !(maxDistance > 0)) return std::nullopt;
  sync(world_.time().fixedDelta());
  float reach = std::min(maxDistance, kLongestRay);
  // The direction is normalised, so the hit fraction times reach is a distance: with direction (0,
  // 0, 2) and maxDistance 10 the ray ends 10 units away, and a fraction of 0.25 means 2.5.
  Vec3 to = origin + direction / length * reach;
  std::optional<RayResult> r = sim_->castRay(toBt(origin), toBt(to), layerMask, includeTriggers);
  if (!r) return std::nullopt;
  const SimObject* owner = SimObject::of(*r->object);
  return RaycastHit{toGlm(r->point), toGlm(r->normal), r->fraction * reach, owner->colliderAt(r->child),
                    owner->body ? &owner->body->component() : nullptr};
}

const Camera* Physics::activeCamera() const {
  const std::vector<Camera*>& cameras = world_.get<Graphics>().cameras();
  return cameras.empty() ? nullptr : cameras.front();
}

Collider* Physics::pick(Vec2 screen, int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
  const Camera* camera = activeCamera();
  if (!camera) return nullptr;
  Ray ray = cameraRay(*camera, screen, width, height);
  std::optional<RaycastHit> hit = raycast(ray.origin, ray.direction, camera->farClipPlane);
  return hit ? hit->collider : nullptr;
}

void Physics::pointerDown(Vec2 screen, int width, int height) {
  Collider* picked = pick(screen, width, height);
  // A press that hits nothing clears the target, so the drags and release after it reach no
  // object.
  pressed_ = picked ? &picked->gameObject() : nullptr;
  // Set before sending so that the press itself reports no movement. After a press at (100, 50), a
  // drag to (110, 50) reports (10, 0).
  pointer_ = screen;
  sendPointer("onPointerDown", &Component::onPointerDown, screen);
}

void Physics::pointerDrag(Vec2 screen, int, int) { sendPointer("onPointerDrag", &Component::onPointerDrag, screen); }

void Physics::pointerUp(Vec2 screen, int, int) {
  // The release is sent before the target is forgotten, as sendPointer reads it from pressed_.
  sendPointer("onPointerUp", &Component::onPointerUp, screen);
  pressed_ = nullptr;
}

void Physics::sendPointer(const char* step, void (Component::*hook)(const PointerEvent&), Vec2 screen) {
  PointerEvent event{screen, screen - pointer_};
  pointer_ = screen;
  // The pointer position above is updated even without a target; only the notification depends on
  // the object still being there.
  if (GameObject* target = pressed_.get()) world_.notify(*target, step, [&](Component& c) { (c.*hook)(event); });
}

// ---------------------------------------------------------------- the step

// Colliders sync in the order they joined, as a visit of all of them would.
void Physics::sync(float dt) {
  // A layer change is only counted, not tied to an object, so after one all colliders are synced
  // instead of just the queued ones.
  if (world_.layerChanges() != layersSeen_) {
    layersSeen_ = world_.layerChanges();
    for (auto& c : colliders_) c->sync();
  } else {
    // The queue fills in any order; sorting makes the result independent of which transform
    // happened to move first.
    std::sort(movedColliders_.begin(), movedColliders_.end(),
              [](const ColliderSim* a, const ColliderSim* b) { return a->order() < b->order(); });
    for (ColliderSim* c : movedColliders_) c->sync();
  }
  // Both branches come through here, so the queued colliders are marked as synced before the queue
  // is emptied for the next round.
  for (ColliderSim* c : movedColliders_) c->synced();
  movedColliders_.clear();
  for (auto& b : bodies_) b->sync(dt);
}

void Physics::physicsStep(float dt) {
  sync(dt);
  // All wheels finish their suspension before the first one grips, so grip does not depend on a
  // wheel's place in the list. Wheels without a body are skipped in both passes.
  for (WheelCollider* w : wheels_)
    if (w->body_) w->suspend(*w->body_, *sim_, dt);
  for (WheelCollider* w : wheels_)
    if (w->body_) w->grip(*w->body_, dt);
  // Taken after the wheels have acted and before Bullet resolves collisions, because a collision
  // reports the speed at which its sides met and not the one left afterwards.
  for (auto& b : bodies_) b->recordVelocity();
  sim_->step(dt);
  // Poses reach the transforms before contacts are delivered, so handlers see the objects where
  // the step left them.
  writeBack();
  changes_.clear();
  sim_->contacts().update(sim_->dispatcher(), changes_);
  for (const ContactChange& change : changes_) deliver(change);
}

void Physics::writeBack() {
  // Two passes, because writing a parent's transform also moves its children; poses are remembered
  // once all of them are final.
  for (auto& b : bodies_) b->writeBack();
  for (auto& b : bodies_) b->rememberPose();
}

// ---------------------------------------------------------------- contact events

template <class Hook>
void Physics::notify(Collider& side, const char* step, Hook hook) {
  GameObject& own = side.gameObject();
  Rigidbody* body = bodyOf(side);
  world_.notifyStarted(own, step, hook);
  // When the body sits on the collider's own object, the second call is left out, or its
  // components would hear the event twice.
  if (body && &body->gameObject() != &own) world_.notifyStarted(body->gameObject(), step, hook);
}

Vec3 Physics::velocityBefore(const Collider& collider, const Vec3& at) const {
  BodySim* owner = collider.sim_ ? collider.sim_->owner() : nullptr;
  // A collider without a body counts as standing still.
  return owner ? owner->velocityBeforeAt(at) : Vec3(0, 0, 0);
}

// Side 0's view of a solid contact; side 1 sees the normals turned round (turn = -1).
Collision Physics::collisionFor(const Collider& self, Collider& other, const ContactChange& change, float turn) const {
  Collision c{&other, bodyOf(other), {}, {0, 0, 0}, {0, 0, 0}};
  for (const ContactPoint& p : change.contacts) {
    c.contacts.push_back({p.point, p.normal * turn, p.separation});
    c.normal += p.normal * turn;
  }
  // The overall normal is the normalised sum: (1, 0, 0) and (0, 1, 0) give about (0.71, 0.71, 0).
  // With no contacts, or normals that cancel out, it stays as summed, since a zero vector can't be
  // normalised.
  if (glm::length(c.normal) > 0) c.normal = glm::normalize(c.normal);
  // Without contact points, the collider's own position stands in as the place to measure
  // velocities.
  Vec3 at = c.contacts.empty() ? self.transform().position() : c.contacts.front().point;
  c.relativeVelocity = velocityBefore(self, at) - velocityBefore(other, at);
  return c;
}

void Physics::deliver(const ContactChange& change) {
  Collider* a = change.colliders[0].get();
  Collider* b = change.colliders[1].get();
  // Handlers run between deliveries, so a collider may be gone by the time its change comes up;
  // the change is then dropped for both sides.
  if (!a || !b) return;
  if (change.trigger) {
    const char* step = change.started ? "onTriggerEntered" : "onTriggerExited";
    auto hook = change.started ? &Component::onTriggerEntered : &Component::onTriggerExited;
    notify(*a, step, [&](Component& c) { (c.*hook)(*b); });
    notify(*b, step, [&](Component& c) { (c.*hook)(*a); });
    return;
  }
  const char* step = change.started ? "onCollisionStarted" : "onCollisionEnded";
  auto hook = change.started ? &Component::onCollisionStarted : &Component::onCollisionEnded;
  // Both views are built before the first handler runs, so what side a's components do can't alter
  // what side b is told. If a moves at 5 toward a still b, a is given 5 and b is given -5 along
  // that direction.
  Collision forA = collisionFor(*a, *b, change, 1), forB = collisionFor(*b, *a, change, -1);
  notify(*a, step, [&](Component& c) { (c.*hook)(forA); });
  notify(*b, step, [&](Component& c) { (c.*hook)(forB); });
}

}  // namespace platform
