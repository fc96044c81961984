#pragma once
#include <array>
#include <string_view>

// The fuzz targets: each feeds one input to a reader of outside data. An input may be refused with
// the reader's own error; anything else that escapes (another exception, a crash, a broken promise
// such as a kept-aside file that lost bytes) is a fault. libFuzzer drives them in the clang build
// (FuzzMain.cpp); a GoogleTest replays the kept corpus in every build.
namespace fuzz {

// A scene file's text, built against every registered component type and the shipped assets.
void scene(std::string_view input);
// An animator controller file.
void controller(std::string_view input);
// An animation clip file, sampled on every track once loaded.
void clip(std::string_view input);
// A profile's device.json.
void device(std::string_view input);
// The build's settings.json.
void settings(std::string_view input);
// The bytes of a profile's prefs.sqlite, opened, written once and closed.
void store(std::string_view input);
// An input script for the headless runner.
void inputScript(std::string_view input);

struct Target {
  std::string_view name;  // also the folder of its corpus under tools/fuzz/corpus
  void (*run)(std::string_view input);
};

inline constexpr std::array kTargets{Target{"scene", scene}, Target{"controller", controller}, Target{"clip", clip},
                              Target{"device", device},
                              Target{"settings", settings}, Target{"store", store}, Target{"input", inputScript}};

}  // namespace fuzz
