/*
 * Names the nine places text can take in its rectangle, and gives their spelling as strings.
 */
#pragma once
#include <array>

#include "platform/core/Registry.h"

namespace platform {

// Where text sits in its rectangle.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The names stand in the enumerators' order, so MiddleCenter is entry 4 in both.
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
};

}  // namespace platform
