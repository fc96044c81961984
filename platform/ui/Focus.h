#pragma once
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/ui/Rect.h"

namespace platform {

class GameObject;
class World;

enum class FocusDirection { Up, Down, Left, Right };

// The keyboard and gamepad focus: one of the buttons a tap could click (shown, interactable and
// not covered) holds it, so menus and dialogs work without a pointer. The focus stays on its
// button while that can be clicked; otherwise the button nearest the screen's centre holds it,
// which is where a dialog's own buttons sit. A renderer draws a highlight on `focusedRect()`.
class Focus : public Subsystem {
public:
  explicit Focus(World& world) : world_(world) {}

  // The focused button's object; null when no button can be clicked.
  GameObject* focused() const;
  std::optional<Rect> focusedRect() const;
  // Moves the focus to the nearest button whose centre lies that way from the focused one's: within
  // 45 degrees of the direction if any does, else anywhere on that side; nearness counts a step
  // across the direction twice as far as a step along it. Stays put when there is none.
  void move(FocusDirection direction);
  // Presses and releases the focused button as a finger would; the release clicks it.
  void pressDown();
  void pressUp();

private:
  std::vector<GameObject*> candidates() const;

  World& world_;
  Ref<GameObject> focus_;
  Ref<GameObject> pressed_;
};

}  // namespace platform
