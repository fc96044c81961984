#pragma once
#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/device/Settings.h"

// A text field as the scene set it, or the build's setting `key` when the scene left it empty.
inline void takeSettingIfEmpty(const platform::World& world, std::string& field, std::string_view key) {
  if (field.empty()) field = world.get<platform::Settings>().get(key);
}
