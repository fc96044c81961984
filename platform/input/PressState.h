#pragma once

namespace platform {

// One key or button: whether it is held, and whether it went down or up this frame. A press and a
// release within one frame both show as edges.
class PressState {
public:
  bool held() const { return held_; }
  bool wentDown() const { return wentDown_; }
  bool wentUp() const { return wentUp_; }

  // Pressing a held key or releasing a free one changes nothing.
  void press() {
    if (held_) return;
    held_ = true;
    wentDown_ = true;
  }
  void release() {
    if (!held_) return;
    held_ = false;
    wentUp_ = true;
  }
  void clearEdges() { wentDown_ = wentUp_ = false; }

private:
  bool held_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
};

}  // namespace platform
