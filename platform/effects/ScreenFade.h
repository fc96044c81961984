#pragma once

namespace platform {

// Black over the whole screen when a scene starts, clearing over `kSeconds` of real time.
class ScreenFade {
public:
  static constexpr double kSeconds = 0.45;

  void start(double now) { startedAt_ = now; }
  // 1 at the start, falling to 0; 0 before any start.
  float opacity(double now) const;

private:
  double startedAt_ = -1;
};

}  // namespace platform
