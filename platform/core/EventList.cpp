/*
 * Stores callbacks with the component each belongs to and runs them in order, each inside the
 * guard of its target's world.
 */
#include "platform/core/EventList.h"

#include <fmt/format.h>

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace platform {

void EventList::addListener(Component& owner, std::function<void()> fn) {
  world_ = &owner.world();
  listeners_.push_back(Listener{Ref<Component>(&owner), nullptr, {}, std::move(fn)});
}

void EventList::addListener(Component& target, const MethodInfo& method, Arg arg) {
  world_ = &target.world();
  // Only the address of `method` is kept, so the MethodInfo must outlive this list and its copies.
  listeners_.push_back(Listener{Ref<Component>(&target), &method, std::move(arg), nullptr});
}

void EventList::invoke() const {
  // Without a bindTo() call there is no owner to name, so the list is raised untraced.
  if (owner_ && traced_)
    owner_->world().trace().emit("event", fmt::format("{} {} {}", owner_->gameObject().path(), owner_->typeName(), field_));
  const std::vector<Listener> now = listeners_;  // a listener may change the list
  for (const Listener& l : now) {
    const char* step = l.fn ? "listener" : l.method->name;
    Component* target = l.target.get();
    if (!target) {
      // A vanished target can't supply its world, so the one remembered by the latest
      // addListener() takes the report.
      if (world_) world_->reportFault(std::string("event ") + step, "listener's object is gone");
      continue;
    }
    target->world().guard(*target, step, [&] {
      if (l.fn)
        l.fn();
      else
        l.method->call(*target, l.arg);
    });
  }
}

}  // namespace platform
