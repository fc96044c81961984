#pragma once
#include <optional>
#include <string>

#include "platform/core/Renderer.h"
#include "platform/physics/Collider.h"

namespace app {

// What keeps a solid collider from fitting the primitive drawn on its object, or nothing when it
// fits. Both are in the object's local space and scaled alike by its transform, so the collider
// must be centred on the origin and as tall as the unit shape (box 1 m cube, sphere 1 m across,
// capsule and cylinder 2 m tall and 1 m across, plane 1 m square); under a box or a plane it must
// be as wide and deep too, under a round shape it may be slimmer.
std::optional<std::string> shapeMismatch(platform::Shape shape, const platform::Collider& collider);

}  // namespace app
