#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class World;

// A scene object: name, tag, layer, own active flag, an ordered list of children it owns, a
// transform and ordered components. It is active in the hierarchy when it and every ancestor are.
class GameObject : public Object {
public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  // The child at `index`; a Fault when there is none.
  GameObject& child(std::size_t index) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // A descendant by "name/name" path, inactive ones included; first match in child order.
  GameObject* findChild(std::string_view path) const;
  // Moves under `parent` (null: to the scene root), last in its child order.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  // Names from the scene root joined by "/".
  std::string path() const;
  // The path this object had in its scene before it was kept across scene loads.
  const std::string& scenePath() const { return scenePath_; }
  // The scene or included level file this object was read from; empty when made in code.
  const std::string& sourceFile() const { return sourceFile_; }
  // Where this object stands in the world's hierarchy order: its root list (0 the scene's, 1 the
  // kept roots), its root's index there, then the child index at each level down to it.
  const std::vector<std::uint32_t>& orderKey() const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  Component& attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The first T (or subclass of T) in component order, skipping those being destroyed.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (isA<T>(*c)) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (isA<T>(*c)) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  // This object's first T, else the first in its descendants (depth first).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }

private:
  friend class World;
  friend class SceneBuilder;

  template <class T>
  static bool isA(const Component& c) {
    static_assert(std::is_base_of_v<Component, T>, "components are looked up by a Component type");
    return !c.destroying_ && c.kind_->template is<T>(c);
  }
  friend class Registry;
  friend class Component;

  void announceActivity();
  void announceDisabled();
  void collectComponents(std::vector<Component*>& out);
  std::unique_ptr<GameObject> detach(GameObject& child);
  std::uint32_t indexInParent() const;

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  bool installed_ = false;  // a root of the running world (not of a scene being built)
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
  std::string scenePath_;
  std::string sourceFile_;
  // Caches for orderKey, valid while the world's layout count is the one they were made at.
  mutable std::vector<std::uint32_t> orderKey_;
  mutable std::uint64_t orderKeyAt_ = 0;
  mutable std::uint32_t siblingIndex_ = 0;
  mutable std::uint64_t childrenNumberedAt_ = 0;
};

}  // namespace platform
