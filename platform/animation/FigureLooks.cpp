/*
 * Keeps one list of enabled figure looks per world, created on first use.
 */
#include "platform/animation/FigureLooks.h"

#include <memory>

#include "platform/animation/FigureLook.h"
#include "platform/core/World.h"

namespace platform {

FigureLooks& FigureLooks::of(World& world) {
  // Looking for an existing list first makes every look in a world share the same one.
  if (FigureLooks* looks = world.find<FigureLooks>()) return *looks;
  return world.provide(std::make_unique<FigureLooks>(world));
}

void FigureLooks::add(FigureLook& look) { looks_.insert(look); }

void FigureLooks::remove(const FigureLook& look) { looks_.erase(look); }

const std::vector<FigureLook*>& FigureLooks::looks() const { return looks_.ordered(); }

}  // namespace platform
