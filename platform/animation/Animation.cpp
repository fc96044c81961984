/*
 * Runs the animation step of a frame. Each listed animator is advanced, given its IK callbacks
 * and, if a Poser exists, posed before the next one has its turn. Spins and idle looks come after
 * all the animators, and only with a Poser, so its presence is the single switch for posing.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/Animator.h"
#include "platform/animation/FigureLook.h"
#include "platform/animation/FigureLooks.h"
#include "platform/animation/Poser.h"
#include "platform/animation/TravelSpin.h"
#include "platform/core/World.h"

namespace platform {

Animation::Animation(World& world) : world_(world), animators_(world), spins_(world) {}

Animation::~Animation() = default;

void Animation::setPosing(bool on) {
  // Asking for posing again keeps the existing Poser; turning it off destroys it.
  if (on && !poser_) poser_ = std::make_unique<Poser>(world_);
  if (!on) poser_.reset();
}

// An animator disabled by an earlier animator's IK hook leaves the list before its turn.
void Animation::animate() {
  const float delta = world_.time().delta();
  animators_.forEach([&](Animator& animator) {
    animator.advance(delta);
    // Must stay between advancing and posing: the hooks see the new state, and the pose uses the
    // goals they set.
    ikPass(animator);
    if (poser_) poser_->pose(animator);
  });
  if (!poser_) return;
  spins_.forEach([&](TravelSpin& spin) { world_.guard(spin, "spin", [&] { spin.spin(); }); });
  // An object with an Animator is left out, so the idle pose does not overwrite the animated one.
  if (const FigureLooks* looks = world_.find<FigureLooks>())
    for (FigureLook* look : looks->looks())
      if (!look->gameObject().getComponent<Animator>()) poser_->poseIdle(*look);
}

void Animation::add(Animator& animator) { animators_.insert(animator); }

void Animation::remove(const Animator& animator) { animators_.erase(animator); }

void Animation::add(TravelSpin& spin) { spins_.insert(spin); }

void Animation::remove(const TravelSpin& spin) { spins_.erase(spin); }

void Animation::ikPass(Animator& animator) {
  const int layers = animator.layerCount();
  // Without layers the IK pass is not even opened.
  if (layers == 0) return;
  GameObject& object = animator.gameObject();
  animator.beginIkPass();
  for (int layer = 0; layer < layers; ++layer)
    world_.notifyStarted(object, "onIkPass", [layer](Component& c) { c.onIkPass(layer); });
  animator.endIkPass();
}

}  // namespace platform
