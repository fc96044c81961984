#include "platform/animation/FigureLook.h"

#include "platform/animation/FigureLooks.h"
#include "platform/core/World.h"

namespace platform {

void FigureLook::onEnabled() { FigureLooks::of(world()).add(*this); }

void FigureLook::onDisabled() { FigureLooks::of(world()).remove(*this); }

}  // namespace platform
