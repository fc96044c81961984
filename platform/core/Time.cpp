/*
 * Advances the clocks from the frame counter: beginFrame moves real and scaled time, then physics
 * steps are due while fixed time lags a whole step behind scaled time.
 */
#include "platform/core/Time.h"

#include <cmath>
#include <utility>

#include "platform/core/Format.h"
#include "platform/core/Trace.h"

namespace platform {

void Time::setTimeScale(float scale) {
  timeScale_ = scale < 0 ? 0 : scale;
  if (trace_) trace_->emit("timescale", formatNumber(scale));
}

void Time::setFixedDelta(float step) {
  if (step > 0) fixedDelta_ = step;
  if (trace_) trace_->emit("fixedstep", formatNumber(step));
}

void Time::beginFrame() {
  ++frame_;
  // Dividing the count keeps rounding from adding up: frame 90 at 60 fps is 1.5.
  double now = static_cast<double>(frame_) / fps_;
  // Putting back -1 makes a given step count for one frame only.
  if (double step = std::exchange(nextRealDelta_, -1); step >= 0) now = frame_ == 0 ? 0 : realtime_ + step;
  realDelta_ = frame_ == 0 ? 0 : now - realtime_;
  realtime_ = now;
  delta_ = realDelta_ * timeScale_;
  time_ += delta_;
}

bool Time::physicsStepDue() const { return fixedTime_ + fixedDelta_ <= time_ + kTimeSlack; }

void Time::beginPhysicsStep() { inPhysicsStep_ = true; }

void Time::endPhysicsStep() {
  inPhysicsStep_ = false;
  fixedTime_ += fixedDelta_;
}

}  // namespace platform
