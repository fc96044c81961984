#pragma once

namespace platform {

// A platform service with work of its own in the frame loop (input, physics, animation, UI).
// The world calls each phase on every registered subsystem in registration order.
class Subsystem {
public:
  virtual ~Subsystem() = default;
  // Start of the frame, before the frame's scripted input: clear per-frame state.
  virtual void beginFrame() {}
  // One fixed step, after the components' onPhysicsStep: simulate and deliver contacts.
  virtual void physicsStep(float /*dt*/) {}
  // Animation and the inverse-kinematics pass.
  virtual void animate() {}
  // After the components' GUI pass: lay out and draw.
  virtual void guiPass() {}
  // A new scene has been installed (its objects have woken).
  virtual void sceneStarted() {}
};

}  // namespace platform
