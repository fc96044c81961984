/*
 * Registers each renderer by reference with its world's Graphics, and withdraws it when disabled.
 */
#include "platform/core/Renderer.h"

#include "platform/core/Graphics.h"
#include "platform/core/World.h"

namespace platform {

void Renderer::onEnabled() { world().get<Graphics>().add(*this); }

void Renderer::onDisabled() { world().get<Graphics>().remove(*this); }

}  // namespace platform
