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
// knowing its listeners.
class EventList {
public:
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

private:
  std::vector<Listener> listeners_;
  World* world_ = nullptr;
};

}  // namespace platform
