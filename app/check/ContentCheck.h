#pragma once
#include <filesystem>
#include <ostream>

namespace app {

// Loads every scene and level file below `assets`, instantiates everything and verifies the
// contracts the game's code relies on, and that every animator controller's states have clips
// that play on its skeleton; writes one line per violation to `out`. Returns the number
// of violations.
int checkContent(const std::filesystem::path& assets, std::ostream& out);

}  // namespace app
