#pragma once
#include <filesystem>
#include <vector>

#include "app/check/Violation.h"

namespace app {

// Verifies every animator controller under `assets`/animators: that each state names a clip (or
// a blend of clips) of the state's length, and that every bone its clips and layer masks name is
// on the skeleton the controller plays them on.
void checkControllerClips(const std::filesystem::path& assets, std::vector<Violation>& out);

}  // namespace app
