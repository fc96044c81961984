#pragma once
#include <cstdint>

namespace platform {

class Trace;

// Times are sums of frame times; comparisons allow this much for the rounding of those sums.
inline constexpr double kTimeSlack = 1e-9;

// Frame and physics time. Real time is frames / fps exactly, unless a front end on the real clock
// (or a replay of one) gives each frame's real time step; scaled time advances by the real frame
// time times the time scale. Inside a physics step, `delta` is the fixed step.
class Time {
public:
  float delta() const { return static_cast<float>(inPhysicsStep_ ? fixedDelta_ : delta_); }
  float unscaledDelta() const { return static_cast<float>(realDelta_); }
  float fixedDelta() const { return static_cast<float>(fixedDelta_); }
  float timeScale() const { return static_cast<float>(timeScale_); }
  double time() const { return time_; }
  double realtime() const { return realtime_; }
  double fixedTime() const { return fixedTime_; }
  // Frames from 0 at start; 0 also before the first frame.
  std::int64_t frameCount() const { return frame_ < 0 ? 0 : frame_; }
  double fps() const { return fps_; }
  // The frame under way: -1 before the first frame, so waits begun then end in frame 0.
  std::int64_t currentFrame() const { return frame_; }

  void setTimeScale(float scale);
  void setFixedDelta(float step);
  // The real time step of the next frame instead of 1 / fps (frame 0 stays at time 0). A front end
  // that gives steps gives one every frame.
  void setNextRealDelta(double seconds) { nextRealDelta_ = seconds; }

private:
  friend class World;
  void bindTrace(const Trace* trace) { trace_ = trace; }
  void setFps(double fps) { fps_ = fps; }
  void beginFrame();
  bool physicsStepDue() const;
  void beginPhysicsStep();
  void endPhysicsStep();

  const Trace* trace_ = nullptr;
  double fps_ = 60;
  double delta_ = 0, realDelta_ = 0, fixedDelta_ = 0.02, timeScale_ = 1;
  double time_ = 0, realtime_ = 0, fixedTime_ = 0;
  std::int64_t frame_ = -1;
  bool inPhysicsStep_ = false;
  double nextRealDelta_ = -1;  // < 0: none given
};

}  // namespace platform
