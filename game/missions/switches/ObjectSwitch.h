#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The one thing the scene switches do: show or hide other objects when their own object is
// activated or deactivated. An empty reference is the engine's fault naming its field, and the
// objects after it are left as they are.
namespace object_switch {

using Object = platform::Ref<platform::GameObject>;
using Objects = std::vector<Object>;

template <class... Refs>
void set(bool on, const Refs&... objects) {
  (objects->setActive(on), ...);
}

// Every element, in order.
void set(bool on, const Objects& objects);

// For switches that also run while their scene unloads: any failure (an object already gone) is
// dropped without a message.
void setIgnoringErrors(bool on, const Object& object);

}  // namespace object_switch
