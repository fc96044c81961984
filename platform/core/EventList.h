#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Component;
class GameObject;
class World;

// The argument kinds a bound method takes: none, or one int / float / bool / string / object.
enum class ArgKind { None, Int, Float, Bool, String, Object };
using Arg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

// A method of a component type that scene events and buttons can call by name.
struct MethodInfo {
  const char* name;
  ArgKind arg;
  std::function<void(Component&, const Arg&)> call;
};

// A list of callbacks configured in the scene (or added in code) that code raises without
// knowing its listeners. A list bound to the field of its component traces each raising as
// "event <object path> <component> <field>".
class EventList {
public:
  EventList() = default;
  // Copies take the listeners only: a copy belongs to the field it is copied into.
  EventList(const EventList& other) : listeners_(other.listeners_), world_(other.world_) {}
  EventList& operator=(const EventList& other) {
    listeners_ = other.listeners_;
    world_ = other.world_;
    return *this;
  }

  struct Listener {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    Arg arg;
    std::function<void()> fn;
  };

  // Calls every listener in order. A listener whose target is gone, or that faults, is reported
  // and the rest still run.
  void invoke() const;
  // A listener added in code runs as a step of `owner`: its faults are reported as the owner's.
  void addListener(Component& owner, std::function<void()> fn);
  void addListener(Component& target, const MethodInfo& method, Arg arg = {});
  void clear() { listeners_.clear(); }
  const std::vector<Listener>& listeners() const { return listeners_; }
  bool empty() const { return listeners_.empty(); }
  // Names the component field that holds this list, for the trace.
  void bindTo(const Component& owner, const char* field) {
    owner_ = &owner;
    field_ = field;
  }
  // For lists raised at every small change (a slider's value), which the trace leaves out.
  void leaveUntraced() { traced_ = false; }

private:
  std::vector<Listener> listeners_;
  World* world_ = nullptr;
  const Component* owner_ = nullptr;
  const char* field_ = nullptr;
  bool traced_ = true;
};

}  // namespace platform
