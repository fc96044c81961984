/*
 * Loads the animator controllers found directly in the asset folder's `animators` directory and
 * appends what is wrong with them to the caller's list. One asset store rooted at that folder
 * serves the whole pass. Problems come from the load, from the states, and from a pose rig built
 * on the controller.
 */
#include "app/check/ControllerClips.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/PoseRig.h"

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kControllerSuffix = ".controller.json";

// The result is sorted because directory iteration has no fixed order. With the error code passed
// in, a folder that cannot be opened gives an empty list instead of an exception.
std::vector<std::string> controllersIn(const fs::path& assets) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(assets / "animators", ec)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.size() > kControllerSuffix.size() && name.ends_with(kControllerSuffix))
      out.push_back("animators/" + name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void checkController(platform::Assets& assets, const std::string& file, std::vector<Violation>& out) {
  std::shared_ptr<const platform::AnimatorController> controller;
  try {
    controller = assets.load<platform::AnimatorController>(file);
  } catch (const platform::AssetError& e) {
    // Without a controller there is nothing further to test, so a failed load gives this one
    // violation.
    out.push_back({file, "", "", "", e.what()});
    return;
  }
  for (const platform::AnimatorLayer& layer : controller->layers)
    for (const platform::AnimatorState& state : layer.states)
      if (state.motions.empty())
        out.push_back({file, "", "", "", fmt::format("layer '{}': state '{}' names no clip", layer.name, state.name)});
  const platform::PoseRig rig(*controller, assets);
  for (const std::string& problem : rig.problems()) out.push_back({file, "", "", "", problem});
}

}  // namespace

void checkControllerClips(const fs::path& assets, std::vector<Violation>& out) {
  platform::Assets loaded;
  loaded.setRoot(assets);
  for (const std::string& file : controllersIn(assets)) checkController(loaded, file, out);
}

}  // namespace app
