#include "platform/core/EventList.h"

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace platform {

void EventList::addListener(std::function<void()> fn) {
  Listener l;
  l.fn = std::move(fn);
  listeners_.push_back(std::move(l));
}

void EventList::addListener(Component& target, const MethodInfo& method, Arg arg) {
  world_ = &target.world();
  listeners_.push_back(Listener{Ref<Component>(&target), &method, std::move(arg), nullptr});
}

void EventList::invoke() const {
  if (owner_ && traced_)
    owner_->world().trace().emit("event", fmt::format("{} {} {}", owner_->gameObject().path(), owner_->typeName(), field_));
  const std::vector<Listener> now = listeners_;  // a listener may change the list
  for (const Listener& l : now) {
    if (l.fn) {
      l.fn();
      continue;
    }
    Component* target = l.target.get();
    if (!target) {
      if (world_) world_->reportFault(std::string("event ") + l.method->name, "listener's object is gone");
      continue;
    }
    target->world().guard(*target, l.method->name, [&] { l.method->call(*target, l.arg); });
  }
}

}  // namespace platform
