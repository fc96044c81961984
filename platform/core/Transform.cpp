/*
 * Keeps an object's pose in local values and derives the world values only when they are read. A
 * setter goes through invalidate, which marks this transform and its descendants stale and tells
 * the watchers; the next read goes through refresh, which brings the ancestors up to date first.
 * The parent chain itself lives in the game objects, so parent, child and find go through the
 * owner.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

namespace platform {

std::weak_ptr<const void> Transform::liveToken() const { return owner_.liveToken(); }

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::refresh() const {
  if (!stale_) return;
  if (Transform* p = parent()) {
    p->refresh();
    position_ = p->transformPoint(localPosition_);
    rotation_ = p->rotation_ * localRotation_;
    scale_ = p->scale_ * localScale_;
  } else {
    position_ = localPosition_;
    rotation_ = localRotation_;
    scale_ = localScale_;
  }
  stale_ = false;
}

void Transform::invalidate() {
  // Stopping here is right because a fresh transform has fresh ancestors: refresh updates the
  // parent before clearing the flag, so below a stale transform everything is stale already.
  if (stale_) return;
  stale_ = true;
  for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->transformMoved();
  for (const auto& child : owner_.children()) child->transform().invalidate();
}

void Transform::watch(TransformWatcher& watcher) {
  refresh();
  watcher.nextWatcher_ = watchers_;
  watchers_ = &watcher;
}

void Transform::unwatch(TransformWatcher& watcher) {
  for (TransformWatcher** w = &watchers_; *w; w = &(*w)->nextWatcher_) {
    if (*w == &watcher) {
      *w = watcher.nextWatcher_;
      watcher.nextWatcher_ = nullptr;
      return;
    }
  }
}

void Transform::setPosition(const Vec3& p) {
  Transform* up = parent();
  // With a parent at (10,0,0), unrotated and scaled by 2, world (12,0,0) becomes local (1,0,0).
  setLocalPosition(up ? up->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& r) {
  Transform* up = parent();
  setLocalRotation(up ? glm::inverse(up->rotation()) * r : r);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  Vec3 p = localRotation_ * (localScale_ * local) + localPosition_;
  Transform* up = parent();
  return up ? up->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  Transform* up = parent();
  Vec3 inParent = up ? up->inverseTransformPoint(world) : world;
  Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // An axis scaled to zero has no inverse; it yields 0 instead of an infinity that would spread
  // into positions.
  auto safe = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return unrotated * Vec3{safe(localScale_.x), safe(localScale_.y), safe(localScale_.z)};
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  Vec3 right = glm::cross(worldUp, dir);
  // The cross product vanishes when the view direction is parallel to the up vector, so other axes
  // stand in before normalizing.
  if (glm::length(right) < 1e-6f) right = glm::cross(kUp, dir);
  if (glm::length(right) < 1e-6f) right = kRight;
  right = glm::normalize(right);
  Vec3 up = glm::cross(dir, right);
  setRotation(glm::quat_cast(glm::mat3(right, up, dir)));
}

std::size_t Transform::childCount() const { return owner_.childCount(); }

Transform& Transform::child(std::size_t index) const { return owner_.child(index).transform(); }

Transform* Transform::find(std::string_view path) const {
  GameObject* found = owner_.findChild(path);
  return found ? &found->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  owner_.setParent(parent ? &parent->gameObject() : nullptr, keepWorldPose);
}

}  // namespace platform
