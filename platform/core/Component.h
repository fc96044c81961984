#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string_view>

#include "platform/core/ComponentKind.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"

namespace platform {

class GameObject;
class Transform;
class World;
class Time;
class Log;
class Collider;
struct Collision;
struct PointerEvent;

// The per-frame hooks the frame loop keeps lists for, as bits of a type's mask. A registered type
// has the bits of the hooks it overrides; a type the registry does not know has them all.
enum FrameHook : std::uint8_t {
  kPhysicsStepHook = 1,
  kFrameHook = 2,
  kLateFrameHook = 4,
  kGuiPassHook = 8,
  kAllFrameHooks = 15,
};

// Behaviour attached to a game object. The frame loop calls the hooks; all are empty by default.
class Component : public Object {
public:
  Component() = default;

  // Components come from slabs of blocks of their size, handed out in the order they are made:
  // components made one after another lie side by side, so the frame loop's passes over many of
  // them read memory in sequence rather than a cache miss a component.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) {
    ::operator delete(block, size, align);
  }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  Time& time() const;
  const Log& log() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled, on an object active in the hierarchy.
  bool isActiveAndEnabled() const;
  // The registered type name, or the C++ name of an unregistered type.
  std::string_view typeName() const;

  // Starts a sequence owned by this component: it runs at once up to its first wait, and ends
  // when this component's object is destroyed. `name` is the step named in fault reports.
  SequenceHandle startSequence(Sequence sequence, std::string_view name = "sequence");
  void stopSequence(SequenceHandle handle);
  void stopAllSequences();
  // Calls `fn` once after `seconds` of scaled time.
  SequenceHandle callAfter(double seconds, std::function<void()> fn);

  virtual void onAwake() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onLateFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onTriggerEntered(Collider&) {}
  virtual void onTriggerExited(Collider&) {}
  virtual void onCollisionStarted(const Collision&) {}
  virtual void onCollisionEnded(const Collision&) {}
  virtual void onIkPass(int /*layer*/) {}
  virtual void onGuiPass() {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onDestroyed() {}
  // After something outside the game's code (a script's `set`) wrote this component's fields: a
  // component that keeps what its fields gave reacts here.
  virtual void onFieldsWritten() {}

private:
  friend class GameObject;
  friend class World;
  friend class Registry;
  friend class SceneBuilder;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool active_ = false;  // the last activity announced through onEnabled / onDisabled
  bool destroying_ = false;
  std::uint8_t frameHooks_ = kAllFrameHooks;
  std::uint64_t attachedAt_ = 0;  // the world's attach count when it joined its object
  ComponentKind* kind_ = nullptr;  // set when it joins its object
};

}  // namespace platform
