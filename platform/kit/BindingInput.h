#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/kit/KeyBindings.h"

namespace platform {

class BoundControl;
class GameObject;
class World;

// Where a front end hands the keyboard and the gamepad: physical keys and pad buttons by name,
// and the pad's left stick. Through the binding table a key presses its controls:
// - a virtual key presses the shown on-screen control bound to it as a finger would, or, with
//   none shown, the touch-controls layer's virtual key itself;
// - the four directions drive the virtual axes "Horizontal" and "Vertical", or drag a finger on a
//   shown stick control that does not set the axes itself (a pointer-driven joystick);
// - "Back" presses the back key (Escape).
// Each press and release of a control is traced as "input vkey <control> press|release", so a
// recorded play replays through pressControl.
//
// Focus: while no stick control is shown (within a finger's reach), the arrows and the D-pad move
// the focus and Enter and the pad's A press the focused button; while one is, the arrows drive
// the stick and only Enter still presses the focused button. A key or button whose bound
// on-screen control is shown presses that control either way (the pad's A on a swim button). Keys that do neither are traced as
// "input key <name> ..." ("input pad <name> ..." for pad buttons) and, when they are keys of
// Input, pressed there.
//
// Rebinding: while a capture waits, the next key or pad button pressed goes to it alone (traced as
// a plain key), and its release does nothing.
class BindingInput : public Subsystem {
public:
  BindingInput(World& world, KeyBindings bindings) : world_(world), bindings_(std::move(bindings)) {}

  const KeyBindings& bindings() const { return bindings_; }
  // Its keys and pad button press `binding.control` from the next press on.
  void rebind(KeyBinding binding) { bindings_.set(std::move(binding)); }

  // Whether the key came from the pad, and its name.
  using Capture = std::function<void(bool pad, const std::string& name)>;
  // The next key or pad button pressed goes to `capture` instead; a later call replaces it.
  void captureNext(Capture capture) { capture_ = std::move(capture); }
  void cancelCapture() { capture_ = nullptr; }

  // std::invalid_argument for a name that is no key (KeyBindings::isKey or Input's keys) or no
  // pad button. Pressing a held key or releasing a free one does nothing.
  void pressKey(std::string_view name) { physical(Source::Key, name, true); }
  void releaseKey(std::string_view name) { physical(Source::Key, name, false); }
  void pressPad(std::string_view button) { physical(Source::Pad, button, true); }
  void releasePad(std::string_view button) { physical(Source::Pad, button, false); }
  // The pad's left stick, each axis -1..1 (x right, y up); added to the direction keys.
  void movePadStick(Vec2 deflection);

  // A control of the binding table pressed or let go, as its keys would; std::invalid_argument for
  // a name that is no control.
  void pressControl(std::string_view control, bool down);

  // Whether the arrows and the D-pad move the focus now.
  bool arrowsMoveFocus() const;
  // The first shown control bound to `binding` that a finger could reach, or null.
  BoundControl* shownControl(std::string_view binding) const;

  void join(BoundControl& control);
  void leave(BoundControl& control);

private:
  enum class Source { Key, Pad };
  enum class Route { Focus, Bindings, Plain, Captured };

  void physical(Source source, std::string_view name, bool down);
  Route routeFor(Source source, std::string_view name) const;
  void focusKey(std::string_view name, bool down);
  void pressVirtual(const std::string& control, bool down);
  void driveStick();
  void trace(std::string_view kind, std::string_view name, bool down) const;
  bool stillPressed(const std::string& control) const;

  World& world_;
  KeyBindings bindings_;
  Capture capture_;
  std::vector<BoundControl*> controls_;  // enabled ones, in the order they were enabled
  std::map<std::string, Route> held_;    // held physical keys ("Pad" prefixed for buttons), by route
  std::map<std::string, int> holds_;     // how many held keys hold each control
  std::map<std::string, Ref<GameObject>> fingerOn_;  // the on-screen control each virtual key pressed
  Vec2 padStick_{0, 0};
  Ref<GameObject> stickFinger_;  // the stick control a finger holds, while it does
  Vec2 stickAt_{0, 0};
};

}  // namespace platform
