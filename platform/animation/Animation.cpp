#include "platform/animation/Animation.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace platform {

namespace {
void collect(const GameObject& object, std::vector<Animator*>& out) {
  for (Animator* a : object.getComponents<Animator>()) out.push_back(a);
  for (const auto& child : object.children()) collect(*child, out);
}
}  // namespace

// Destroys wait for the end of the frame, so the animators gathered first outlive the pass; one
// disabled by an earlier animator's IK hook is skipped.
void Animation::animate() {
  const float delta = world_.time().delta();
  for (Animator* animator : animators()) {
    if (!animator->isActiveAndEnabled()) continue;
    animator->advance(delta);
    ikPass(*animator);
  }
}

std::vector<Animator*> Animation::animators() const {
  std::vector<Animator*> out;
  for (const auto* roots : {&world_.roots(), &world_.keptRoots()})
    for (const auto& root : *roots) collect(*root, out);
  return out;
}

void Animation::ikPass(Animator& animator) {
  const int layers = animator.layerCount();
  if (layers == 0) return;
  GameObject& object = animator.gameObject();
  animator.beginIkPass();
  for (int layer = 0; layer < layers; ++layer)
    world_.notifyStarted(object, "onIkPass", [layer](Component& c) { c.onIkPass(layer); });
  animator.endIkPass();
}

}  // namespace platform
