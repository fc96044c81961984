/*
 * Looks up a message by each component's runtime type and calls the match through the world's
 * guard.
 */
#include "platform/services/SendMessage.h"

#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace platform {

void sendMessage(GameObject& receiver, std::string_view message) {
  World& world = receiver.world();
  world.trace().emit("message", message);
  std::vector<Ref<Component>> components;  // a receiver may add or remove components
  for (auto& c : receiver.components()) components.emplace_back(c.get());
  for (Ref<Component>& ref : components) {
    Component* c = ref.get();
    // A component that is gone by its turn yields null and is skipped; one added during the loop
    // is not in the list.
    if (!c) continue;
    const TypeInfo* type = world.registry().find(typeid(*c));
    const MethodInfo* method = type ? type->method(message) : nullptr;
    if (method && method->arg == ArgKind::None) world.guard(*c, message, [&] { method->call(*c, Arg{}); });
  }
}

}  // namespace platform
