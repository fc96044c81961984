/*
 * Keeps one program-wide ComponentKind per concrete component type and hands out the ids that
 * index its answers.
 */
#include "platform/core/ComponentKind.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"

namespace platform {

ComponentKind& ComponentKind::of(const Component& component) {
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentKind>> kinds;
  // typeid on a polymorphic reference yields the dynamic type, so a Component& finds its concrete
  // class's entry.
  std::unique_ptr<ComponentKind>& kind = kinds[typeid(component)];
  if (!kind) kind = std::make_unique<ComponentKind>();
  return *kind;
}

std::uint32_t ComponentKind::nextId() {
  static std::uint32_t next = 0;
  return next++;
}

}  // namespace platform
