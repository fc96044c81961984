#pragma once
#include <set>
#include <string>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app::autoplayer {

class Driver;

// The built-in player's hands on a keyboard alone: the taps, virtual keys, stick pushes and
// pointer drags a strategy asks for become presses of bound keys, through the game's bindings.
// A tap on an on-screen control presses its binding's key; a tap on any other button walks the
// focus there with the arrows and presses Enter. A stick push becomes the direction keys held for
// a share of the time equal to the push (a thumb tapping the keys), so the axes average out to it.
class KeyboardHands {
public:
  KeyboardHands(Driver& driver, const platform::World& world) : d_(driver), world_(world) {}

  void tap(const std::string& path);
  void virtualKey(const std::string& control, bool down);
  // A push of the shown stick, each axis -1..1; {0, 0} lets go.
  void stick(platform::Vec2 push);
  // A finger on the shown stick control: its offset from the stick's centre, over the stick's
  // half size, is the push; other pointer input has no keyboard counterpart and is dropped.
  void pointer(const std::string& phase, platform::Vec2 at);
  // Holds or lets go of the direction keys at the start of each span of frames they are held for.
  void beforeFrame();

private:
  // The first key bound to `control`; for a direction, the first that is not an arrow, so the
  // push never moves the focus.
  std::string keyFor(const std::string& control) const;
  void hold(const std::string& key, bool down);
  void press(const std::string& key);
  bool walkFocusTo(const platform::GameObject& target);

  Driver& d_;
  const platform::World& world_;
  std::set<std::string> held_;
  platform::Vec2 push_{0, 0};  // the stick push asked for, x right, y up
  platform::Vec2 owed_{0, 0};  // how far the keys held so far fall short of it
  long frames_ = 0;
};

}  // namespace app::autoplayer
