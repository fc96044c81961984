/*
 * Formats events into text lines for the sink, stamped with the frame, scaled time and real time.
 */
#include "platform/core/Trace.h"

#include <fmt/format.h>

#include "platform/core/Time.h"

namespace platform {

void Trace::emit(std::string_view kind, std::string_view details) const {
  // Comes before the sink check, so errors are reported even without a sink.
  if (errors_ && (kind == "error" || kind == "fault")) errors_(kind, details);
  if (!sink_) return;
  std::string line = fmt::format("{} {:.3f} {:.3f} {}", time_.frameCount(), time_.time(), time_.realtime(), kind);
  if (!details.empty()) {
    line += ' ';
    line += details;
  }
  sink_(line);
}

}  // namespace platform
