#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/HierarchyList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiElement.h"

namespace platform {

class Button;
class Canvas;
class Component;
class GameObject;
class Input;
class World;
struct PointerEvent;

struct ScreenSize {
  int width = 1280;
  int height = 720;
  bool operator==(const ScreenSize&) const = default;
};

// What a tap did: clicked the target's button, or why not.
struct TapResult {
  bool clicked = false;
  std::string refusal;
};

// The UI system: routes the pointer to the UI rectangles and keeps the frame's immediate labels.
//
// A rectangle receives the pointer when its object is active, lies under an enabled canvas, has a
// rectangle of non-zero size holding the point, and carries an enabled Image or Text that is a
// raycast target, or an enabled Button or Slider. The top-most receiver wins: the highest
// sortingOrder of the nearest canvas, then the latest in hierarchy order (children above their
// parents, later siblings above earlier ones and their children).
//
// A press goes to the receiver under the point; the drags and the release that follow go to that
// same receiver, so whatever a finger started on follows it to the end. Each event goes to the
// enabled components of the receiver and, when it has no Button or Slider, also to those of its
// nearest ancestor that has one, so a label inside a button presses the button. A release clicks a
// button when the receivers at the press and at the release both lead to it and it is
// interactable, active and enabled.
class Ui : public Subsystem {
public:
  explicit Ui(World& world) : world_(world), elements_(world) {}

  // Positive pixel sizes; std::invalid_argument otherwise.
  void setScreenSize(int width, int height);
  ScreenSize screenSize() const { return screen_; }

  // What the pointer reaches when no UI rectangle takes it (the 3D scene, through picking). A press
  // it takes keeps its drags and release.
  enum class PointerPhase { Down, Drag, Up };
  using PointerFallback = std::function<void(PointerPhase, Vec2)>;
  void setPointerFallback(PointerFallback fallback) { fallback_ = std::move(fallback); }

  // The pointer, in screen pixels with the origin bottom left. Each also updates Input's pointer.
  void pointerDown(Vec2 position);
  void pointerDrag(Vec2 position);
  void pointerUp(Vec2 position);
  // For the headless runner: presses and releases at the centre of the target's rectangle, as a
  // finger would, when the target is a button that can be clicked there. A refusal is traced as
  // "input refused <path> <reason>"; when the button is covered, what covers it takes the tap.
  TapResult tap(GameObject& target);

  // The top-most receiver at `point`, or null.
  GameObject* receiverAt(Vec2 point) const;
  // Whether a finger at the centre of `target`'s rectangle reaches it: the target is active, its
  // rectangle's centre is on the screen, and the top-most receiver there is the target, lies inside
  // it, or leads to it as its Button or Slider.
  bool reaches(GameObject& target) const;
  // Whether `target` is a button a tap at its centre would click: clickable, reached, not covered.
  bool pressable(GameObject& target) const;

  // A finger on `control` at `at`, for key bindings and keyboard focus: the press, drags and
  // release go to it (and to the object with the Button or Slider it leads to) as a finger's would,
  // leaving Input's pointer alone. The release clicks that Button when it is clickable.
  void fingerDown(GameObject& control, Vec2 at);
  void fingerDrag(GameObject& control, Vec2 at, Vec2 delta);
  void fingerUp(GameObject& control, Vec2 at);

  // An immediate label, for a component's onGuiPass. The frame's labels stay until the next frame
  // begins.
  void label(Rect rect, std::string text, LabelStyle style);
  const std::vector<Label>& labels() const { return labels_; }

  void beginFrame() override { labels_.clear(); }

  // Images, texts, buttons and sliders join while enabled on active objects: provide the Ui before
  // objects become active.
  void add(UiElement& element) { elements_.insert(element); }
  void remove(const UiElement& element) { elements_.erase(element); }
  // The objects that carry a joined element, each once, in hierarchy order: what can be drawn,
  // take the pointer or hold the focus.
  std::vector<GameObject*> elementObjects() const;

private:
  struct Hit;
  using PointerHook = void (Component::*)(const PointerEvent&);

  void deliver(GameObject& receiver, const char* step, PointerHook hook, const PointerEvent& event);
  // Ends the press at `position`; the button it clicked, or null.
  Button* release(Vec2 position);
  std::string tapRefusal(GameObject& target) const;
  TapResult refuse(GameObject& target, const std::string& reason);
  Input& input() const;

  World& world_;
  ScreenSize screen_;
  Ref<GameObject> pressed_;  // the receiver of the press under way
  Ref<GameObject> pressedControl_;  // the object with the Button or Slider it leads to, if any
  std::vector<Label> labels_;
  PointerFallback fallback_;
  bool fallbackPressed_ = false;  // the press under way went to the fallback
  HierarchyList<UiElement> elements_;
};

}  // namespace platform
