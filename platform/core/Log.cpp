/*
 * Passes texts to the trace as "log" or "error" lines while the switch is on.
 */
#include "platform/core/Log.h"

#include "platform/core/Trace.h"

namespace platform {

void Log::info(std::string_view text) const {
  if (enabled_) trace_.emit("log", text);
}

void Log::error(std::string_view text) const {
  if (enabled_) trace_.emit("error", text);
}

}  // namespace platform
