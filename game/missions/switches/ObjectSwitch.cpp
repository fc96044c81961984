#include "game/missions/switches/ObjectSwitch.h"

#include <exception>

namespace object_switch {

void set(bool on, const Objects& objects) {
  for (const Object& object : objects) object->setActive(on);
}

void setIgnoringErrors(bool on, const Object& object) {
  try {
    object->setActive(on);
  } catch (const std::exception&) {
    // Dropped on purpose: see the header.
  }
}

}  // namespace object_switch
