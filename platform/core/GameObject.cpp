/*
 * Keeps the scene tree: objects own their children and components, and a change of activity,
 * parent or component list ends in announceActivity, which walks the subtree and runs the hooks
 * that are due. Hooks run in the middle of that walk and may change the tree again, so the walk
 * reads the state anew as it goes. Cached order keys hold only while the world's layout count
 * stays the same.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// False below a root that the world has not installed, so a scene still being built runs no hooks.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
    if (!o->parent_) return o->world_.isInstalledRoot(*o);
  }
  return false;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  world_.traceActive(*this);
  announceActivity();
}

GameObject& GameObject::child(std::size_t index) const {
  if (index >= children_.size())
    throw Fault("", fmt::format("child index {} out of range ({} children of {})", index, children_.size(), name_));
  return *children_[index];
}

// Takes one name per round: for "a/b" the head is "a" and "b" remains. It stays with the first
// live match at each level and does not go back to a later sibling of the same name. An empty path
// gives null.
GameObject* GameObject::findChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (auto& c : at->children_)
      if (c->name_ == head && !c->destroying_) {
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

std::string GameObject::path() const {
  std::string out = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) out = o->name_ + "/" + out;
  return out;
}

const std::vector<std::uint32_t>& GameObject::orderKey() const {
  if (orderKeyAt_ == world_.layoutCount()) return orderKey_;
  // A child's key is its parent's key plus its own index: the second child of the scene root at
  // index 3 has {0, 3, 1}.
  if (parent_) {
    orderKey_ = parent_->orderKey();
    orderKey_.push_back(indexInParent());
  } else {
    orderKey_ = {world_.isKeptRoot(*this) ? 1u : 0u, indexInParent()};
  }
  orderKeyAt_ = world_.layoutCount();
  return orderKey_;
}

std::uint32_t GameObject::indexInParent() const {
  if (!parent_) return world_.rootIndex(*this);
  // One pass numbers all the siblings, which saves a search for each of them after a layout
  // change.
  if (parent_->childrenNumberedAt_ != world_.layoutCount()) {
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
      parent_->children_[i]->siblingIndex_ = static_cast<std::uint32_t>(i);
    parent_->childrenNumberedAt_ = world_.layoutCount();
  }
  return siblingIndex_;
}

// Owner, hooks and kind are set before the component joins the list, because lookups read kind_
// and announceActivity can run onAwake at once. On an active object that happens before the caller
// gets the reference back.
Component& GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  world_.registry().prepare(c);
  if (const TypeInfo* type = world_.registry().find(typeid(c))) c.frameHooks_ = type->frameHooks;
  c.attachedAt_ = world_.countAttach();
  c.kind_ = &ComponentKind::of(c);
  components_.push_back(std::move(component));
  announceActivity();
  return c;
}

std::unique_ptr<GameObject> GameObject::detach(GameObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  std::unique_ptr<GameObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  world_.markLayoutChanged();
  return out;
}

void GameObject::setLayer(int layer) {
  layer_ = layer;
  world_.markLayerChanged();
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so an object is also refused as its own parent.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) throw Fault("", fmt::format("cannot parent {} under its own descendant", name_));
  // Read before the move, while the old parent still defines the world pose.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 scale = transform_.lossyScale();
  std::unique_ptr<GameObject> self = parent_ ? parent_->detach(*this) : world_.takeRoot(*this);
  if (parent) {
    self->parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    world_.adoptRoot(std::move(self));
  }
  world_.markMoved();
  transform_.invalidate();
  if (keepWorldPose) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // World scale 2 under a parent of scale 4 becomes local scale 0.5. An axis on which the
    // parent's scale is 0 keeps the world value, to avoid dividing by zero.
    Vec3 up = parent ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    transform_.setLocalScale({div(scale.x, up.x), div(scale.y, up.y), div(scale.z, up.z)});
  }
  announceActivity();
}

// Brings every component of this subtree in line with its effective activity: onAwake the first
// time its object is active, then onEnabled / onDisabled on each change.
void GameObject::announceActivity() {
  bool active = activeInHierarchy();
  // Indexed, since a hook may add components and so invalidate iterators.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroying_) continue;
    if (active && !c->awoken_) {
      // Set before the hook, so that a nested announcement does not awaken the component twice.
      c->awoken_ = true;
      world_.guard(*c, "onAwake", [c] { c->onAwake(); });
    }
    // onAwake may have disabled or destroyed the component, so its flags are read again. If a hook
    // changed the object's own activity, the nested announcement has dealt with it and the
    // outdated value must not be applied.
    bool should = active && c->enabled_ && !c->destroying_;
    if (should != c->active_ && activeInHierarchy() == active) {
      world_.setComponentActive(*c, should);
      if (should)
        world_.guard(*c, "onEnabled", [c] { c->onEnabled(); });
      else
        world_.guard(*c, "onDisabled", [c] { c->onDisabled(); });
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->announceActivity();
}

void GameObject::announceDisabled() {
  for (auto& c : components_)
    if (c->active_) {
      world_.setComponentActive(*c, false);
      Component* p = c.get();
      world_.guard(*p, "onDisabled", [p] { p->onDisabled(); });
    }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->announceDisabled();
}

void GameObject::collectComponents(std::vector<Component*>& out) {
  for (auto& c : components_) out.push_back(c.get());
  for (auto& child : children_) child->collectComponents(out);
}

}  // namespace platform
