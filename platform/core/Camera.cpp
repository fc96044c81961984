/*
 * Keeps the camera's place in the world's Graphics in step with its enable and disable hooks.
 */
#include "platform/core/Camera.h"

#include "platform/core/Graphics.h"
#include "platform/core/World.h"

namespace platform {

void Camera::onEnabled() { world().get<Graphics>().add(*this); }

void Camera::onDisabled() { world().get<Graphics>().remove(*this); }

}  // namespace platform
