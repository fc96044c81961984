#pragma once
#include <string>
#include <string_view>

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

// The bicycle's components find each other by object name when the scene starts. A missing
// object or component is a fault naming it, not a null dereference.
namespace bicycle_lookup {

inline platform::GameObject& object(const platform::World& world, std::string_view name) {
  platform::GameObject* found = world.find(name);
  if (!found) throw platform::Fault("", "no active object named " + std::string(name));
  return *found;
}

template <class T>
T& component(const platform::GameObject& owner, std::string_view type) {
  T* found = owner.getComponent<T>();
  if (!found) throw platform::Fault("", owner.path() + " has no " + std::string(type));
  return *found;
}

template <class T>
T& component(const platform::World& world, std::string_view name, std::string_view type) {
  return component<T>(object(world, name), type);
}

}  // namespace bicycle_lookup
