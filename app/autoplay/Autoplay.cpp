#include "app/autoplay/Autoplay.h"

#include <stdexcept>

namespace app {

int autoplay(const AutoplayOptions&, std::ostream&) { throw std::runtime_error("autoplay: not built yet"); }

}  // namespace app
