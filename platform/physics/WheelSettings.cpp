/*
 * Reads and writes suspension and tyre settings as JSON objects of named numbers. Each read gives
 * readNamed a table pairing keys with pointers into the settings, so a key found in the JSON
 * overwrites its field in place.
 */
#include "platform/physics/WheelSettings.h"

#include <initializer_list>
#include <utility>

namespace platform {

namespace {

using Named = std::initializer_list<std::pair<const char*, float*>>;

void readNamed(const Json& j, Named fields) {
  codec::expect(j.is_object(), "an object");
  for (auto& [key, value] : j.items()) {
    float* target = nullptr;
    for (auto& [name, field] : fields)
      if (key == name) target = field;
    // A misspelt name is reported instead of being dropped silently. Fields set by keys before the
    // unknown one keep their new values when this throws.
    if (!target) throw FieldError("unknown key '" + key + "'");
    *target = codec::number(value);
  }
}

}  // namespace

void Codec<SuspensionSpring>::read(SuspensionSpring& v, const Json& j, FieldReader&) {
  readNamed(j, {{"spring", &v.spring}, {"damper", &v.damper}, {"targetPosition", &v.targetPosition}});
}

Json Codec<SuspensionSpring>::write(const SuspensionSpring& v) {
  return {{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
}

void Codec<WheelFriction>::read(WheelFriction& v, const Json& j, FieldReader&) {
  readNamed(j, {{"grip", &v.grip}, {"slideGrip", &v.slideGrip}, {"stiffness", &v.stiffness}});
}

Json Codec<WheelFriction>::write(const WheelFriction& v) {
  return {{"grip", v.grip}, {"slideGrip", v.slideGrip}, {"stiffness", v.stiffness}};
}

}  // namespace platform
