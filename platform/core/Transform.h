#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// Something that follows a transform's world pose. It hears when the pose may have changed (the
// transform, an ancestor or its parent changed), once: then nothing more until the pose is read
// again, through the transform or a descendant.
class TransformWatcher {
public:
  virtual void transformMoved() = 0;

protected:
  TransformWatcher() = default;
  virtual ~TransformWatcher() = default;

private:
  friend class Transform;
  TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation and scale of a game object relative to its parent. World values are derived
// through the parent chain and kept until this transform, an ancestor's or the parent changes.
class Transform {
public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  std::weak_ptr<const void> liveToken() const;

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    invalidate();
  }
  void setLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    invalidate();
  }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    invalidate();
  }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    invalidate();
  }

  Vec3 position() const {
    refresh();
    return position_;
  }
  Quat rotation() const {
    refresh();
    return rotation_;
  }
  Vec3 lossyScale() const {
    refresh();
    return scale_;
  }
  void setPosition(const Vec3& p);
  void setRotation(const Quat& r);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
  // Turns by Euler angles about the object's own axes.
  void rotate(const Vec3& degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }
  // Turns forward toward `target`, keeping `worldUp` up as far as possible.
  void lookAt(const Vec3& target, const Vec3& worldUp = kUp);

  Transform* parent() const;
  std::size_t childCount() const;
  // The child at `index`; a Fault when there is none.
  Transform& child(std::size_t index) const;
  // A descendant by "name/name" path, inactive ones included; null when absent.
  Transform* find(std::string_view path) const;
  void setParent(Transform* parent, bool keepWorldPose = true);
  // Forgets the world values of this transform and its descendants (a change of parent).
  void invalidate();

  // Tells `watcher` of moves from now on (reading the pose at once, so the first move is heard);
  // a watcher unwatches before it goes.
  void watch(TransformWatcher& watcher);
  void unwatch(TransformWatcher& watcher);

private:
  void refresh() const;

  GameObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // World values; while stale, every descendant's are stale too.
  mutable bool stale_ = true;
  mutable Vec3 position_{0, 0, 0};
  mutable Quat rotation_{1, 0, 0, 0};
  mutable Vec3 scale_{1, 1, 1};
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace platform
