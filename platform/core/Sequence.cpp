/*
 * Fills in a sequence's wake record as it suspends, so that the wait counts from the frame and
 * clock of that moment.
 */
#include "platform/core/Sequence.h"

#include "platform/core/Time.h"

namespace platform::detail {

void setWake(Sequence::promise_type& promise, Wake::Kind kind, double seconds) {
  const Time& t = *promise.time;
  promise.wake.kind = kind;
  promise.wake.sinceFrame = t.currentFrame();
  // The end is an absolute time: 2 seconds asked for at 5 gives 7.
  promise.wake.until = (kind == Wake::Kind::Real ? t.realtime() : t.time()) + seconds;
  promise.wake.condition = nullptr;
}

void setWakeUntil(Sequence::promise_type& promise, std::function<bool()> condition) {
  promise.wake.kind = Wake::Kind::Until;
  promise.wake.sinceFrame = promise.time->currentFrame();
  promise.wake.condition = std::move(condition);
}

}  // namespace platform::detail
