/*
 * Shows nothing itself; a request leaves only a trace entry.
 */
#include "platform/services/HeadlessRatePopup.h"

#include "platform/core/Trace.h"

namespace platform {

void HeadlessRatePopup::show() { trace_.emit("ad", "rate popup"); }

}  // namespace platform
