/*
 * Latches show calls in a flag, so several before one takeRequest count once.
 */
#include "platform/services/WindowRatePopup.h"

#include <utility>

namespace platform {

void WindowRatePopup::show() {
  HeadlessRatePopup::show();
  requested_ = true;
}

bool WindowRatePopup::takeRequest() { return std::exchange(requested_, false); }

}  // namespace platform
