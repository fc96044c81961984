#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Subsystem.h"
#include "platform/input/PressState.h"

namespace platform {

// What the player does: keys by name, the touch-controls layer (virtual axes and virtual keys) and
// one pointer. The window front end or the headless runner feeds it; game code reads it. Edges
// ("went down", "went up") and the drag axis last for the frame they happen in.
class Input : public Subsystem {
public:
  // "Escape" (the back key), "Space", "Slash", "RightShift", "A".."Z", "0".."9".
  static constexpr std::size_t kKeyCount = 40;
  static bool isKeyName(std::string_view name);
  // "Vertical", "Horizontal".
  static bool isAxisName(std::string_view name);

  // Keys. For an unknown name the queries read false and press / release throw
  // std::invalid_argument.
  bool held(std::string_view key) const { return query(keys_, key, &PressState::held); }
  bool wentDown(std::string_view key) const { return query(keys_, key, &PressState::wentDown); }
  bool wentUp(std::string_view key) const { return query(keys_, key, &PressState::wentUp); }
  void press(std::string_view key) { slot(keys_, key).press(); }
  void release(std::string_view key) { slot(keys_, key).release(); }

  // The touch-controls layer's axes, each in -1..1; they hold their value until set again.
  float axis(std::string_view name) const;
  // Clamps to -1..1; an unknown name or a NaN value throws std::invalid_argument.
  void setAxis(std::string_view name, float value);

  // The touch-controls layer's keys: the names and rules of the keys above, held apart from them.
  bool virtualHeld(std::string_view key) const { return query(virtualKeys_, key, &PressState::held); }
  bool virtualWentDown(std::string_view key) const { return query(virtualKeys_, key, &PressState::wentDown); }
  bool virtualWentUp(std::string_view key) const { return query(virtualKeys_, key, &PressState::wentUp); }
  void pressVirtual(std::string_view key) { slot(virtualKeys_, key).press(); }
  void releaseVirtual(std::string_view key) { slot(virtualKeys_, key).release(); }

  // The pointer, in screen pixels with the origin bottom left. Moving while held adds to the drag
  // axis; an up moves to its position first.
  void pointerDown(Vec2 position);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position);
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerHeld() const { return pointer_.held(); }
  bool pointerWentDown() const { return pointer_.wentDown(); }
  bool pointerWentUp() const { return pointer_.wentUp(); }
  // Pixels the pointer moved to the right this frame while held (negative: to the left).
  float pointerAxisX() const { return pointerAxisX_; }

  // The pointer cursor of a desktop window: locked to the window's centre or free, shown or hidden.
  void setCursor(bool locked, bool visible) {
    cursorLocked_ = locked;
    cursorVisible_ = visible;
  }
  bool cursorLocked() const { return cursorLocked_; }
  bool cursorVisible() const { return cursorVisible_; }

  void beginFrame() override;

private:
  using Keys = std::array<PressState, kKeyCount>;
  static bool query(const Keys& keys, std::string_view name, bool (PressState::*what)() const);
  static PressState& slot(Keys& keys, std::string_view name);

  Keys keys_{};
  Keys virtualKeys_{};
  std::array<float, 2> axes_{};
  PressState pointer_;
  Vec2 pointerPosition_{0, 0};
  float pointerAxisX_ = 0;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
};

}  // namespace platform
