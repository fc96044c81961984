#include "app/check/ContentCheck.h"

#include <stdexcept>

namespace app {

int checkContent(const std::filesystem::path&, std::ostream&) { throw std::runtime_error("check: not built yet"); }

}  // namespace app
