/*
 * Builds the whole file before adopting its first root, so a failing build adds no objects.
 */
#include "platform/core/IncludeWhenActive.h"

#include "platform/core/SceneFile.h"
#include "platform/core/World.h"

namespace platform {

void IncludeWhenActive::onAwake() {
  for (auto& root : buildScene(world(), file)) world().adopt(std::move(root), &gameObject());
}

}  // namespace platform
