#pragma once
#include <string>
#include <string_view>

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

// Finds an object by name or a component on an object, for components that find each other when
// the scene starts. A missing object or component is a fault naming it, not a null dereference.
namespace platform::findOrFault {

inline GameObject& object(const World& world, std::string_view name) {
  GameObject* found = world.find(name);
  if (!found) throw Fault("", "no active object named " + std::string(name));
  return *found;
}

template <class T>
T& component(const GameObject& owner, std::string_view type) {
  T* found = owner.getComponent<T>();
  if (!found) throw Fault("", owner.path() + " has no " + std::string(type));
  return *found;
}

template <class T>
T& component(const World& world, std::string_view name, std::string_view type) {
  return component<T>(object(world, name), type);
}

}  // namespace platform::findOrFault
