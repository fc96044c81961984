/*
 * Routes pointer input to interface objects and decides when a button is clicked. A press finds
 * the topmost receiver under the point and remembers it with its control; drags and the release go
 * to that receiver wherever the pointer is by then, and a click also needs the release to land on
 * the same control. A press that finds no receiver goes to the fallback, if one is set. tap checks
 * a button and then runs the same press and release at its centre, while the finger methods
 * address a given object without a hit test.
 */
#include "platform/ui/Ui.h"

#include <utility>

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Pointer.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

template <class T>
bool hasEnabled(const GameObject& o) {
  const T* c = o.getComponent<T>();
  return c && c->enabled();
}

bool isControl(const GameObject& o) { return hasEnabled<Button>(o) || hasEnabled<Slider>(o); }

template <class Graphic>
bool isRaycastGraphic(const GameObject& o) {
  const Graphic* g = o.getComponent<Graphic>();
  return g && g->enabled() && g->raycastTarget;
}

// An enabled Button or Slider takes the pointer by itself, without an Image or Text on its object.
bool takesPointer(const GameObject& o) { return isRaycastGraphic<Image>(o) || isRaycastGraphic<Text>(o) || isControl(o); }

// The object with the Button or Slider that a receiver's events lead to: itself or its nearest
// ancestor with one; null when there is none.
GameObject* controlOf(GameObject& receiver) {
  for (GameObject* o = &receiver; o; o = o->parent())
    if (isControl(*o)) return o;
  return nullptr;
}

}  // namespace

struct Ui::Hit {
  GameObject* object = nullptr;
  int sortingOrder = 0;
};

void Ui::setScreenSize(int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
  screen_ = {width, height};
}

Input& Ui::input() const { return world_.get<Input>(); }

std::vector<GameObject*> Ui::elementObjects() const {
  std::vector<GameObject*> out;
  // An object's components lie together in hierarchy order.
  for (UiElement* e : elements_.ordered())
    if (out.empty() || out.back() != &e->gameObject()) out.push_back(&e->gameObject());
  return out;
}

// In hierarchy order, so a later receiver of the same sorting order lies on top.
GameObject* Ui::receiverAt(Vec2 point) const {
  Hit best;
  for (GameObject* o : elementObjects()) {
    const Canvas* canvas = nearestCanvas(*o);
    // The >= lets a later object of equal order win: orders 0, 5, 5, 0 that all hold the point
    // yield the third.
    if (canvas && canvas->enabled() && (!best.object || canvas->sortingOrder >= best.sortingOrder) && takesPointer(*o))
      if (const auto* rect = o->getComponent<RectTransform>(); rect && rect->screenRect().contains(point))
        best = {o, canvas->sortingOrder};
  }
  return best.object;
}

bool Ui::reaches(GameObject& target) const {
  const auto* rect = target.getComponent<RectTransform>();
  if (!target.activeInHierarchy() || !rect) return false;
  Rect r = rect->screenRect();
  Rect screen{0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
  if (r.width <= 0 || r.height <= 0 || !screen.contains(r.center())) return false;
  GameObject* top = receiverAt(r.center());
  if (!top) return false;
  if (controlOf(*top) == &target) return true;
  // A target without a control of its own, such as a panel, also counts as reached when the
  // topmost receiver lies somewhere inside it.
  for (GameObject* o = top; o; o = o->parent())
    if (o == &target) return true;
  return false;
}

bool Ui::pressable(GameObject& target) const {
  if (!tapRefusal(target).empty()) return false;
  // An empty refusal guarantees the RectTransform that is dereferenced here.
  GameObject* top = receiverAt(target.getComponent<RectTransform>()->screenRect().center());
  return top && controlOf(*top) == &target;
}

void Ui::fingerDown(GameObject& control, Vec2 at) {
  deliver(control, "onPointerDown", &Component::onPointerDown, {at, {0, 0}});
}

void Ui::fingerDrag(GameObject& control, Vec2 at, Vec2 delta) {
  deliver(control, "onPointerDrag", &Component::onPointerDrag, {at, delta});
}

void Ui::fingerUp(GameObject& control, Vec2 at) {
  deliver(control, "onPointerUp", &Component::onPointerUp, {at, {0, 0}});
  // Looked up after the delivery, so a button that an onPointerUp handler has just made
  // unclickable is not clicked.
  GameObject* owner = controlOf(control);
  Button* button = owner ? owner->getComponent<Button>() : nullptr;
  if (button && button->clickable()) world_.guard(*button, "onClick", [button] { button->onClick.invoke(); });
}

// Runs the hook on the receiver and then on the control it leads to, if that is another object:
// pressing a raycast label inside a button notifies the label first, then the button.
void Ui::deliver(GameObject& receiver, const char* step, PointerHook hook, const PointerEvent& event) {
  auto send = [&](Component& c) { (c.*hook)(event); };
  world_.notify(receiver, step, send);
  GameObject* control = controlOf(receiver);
  if (control && control != &receiver) world_.notify(*control, step, send);
}

void Ui::pointerDown(Vec2 position) {
  input().pointerDown(position);
  GameObject* receiver = receiverAt(position);
  pressed_ = receiver;
  pressedControl_ = receiver ? controlOf(*receiver) : nullptr;
  if (receiver) deliver(*receiver, "onPointerDown", &Component::onPointerDown, {position, {0, 0}});
  // Decided once per press and kept until the release, so a press that began off the interface
  // stays with the fallback even when dragged over a button.
  fallbackPressed_ = !receiver && fallback_;
  if (fallbackPressed_) fallback_(PointerPhase::Down, position);
}

void Ui::pointerDrag(Vec2 position) {
  // Read before the input learns the new position, because the delta is measured from the last
  // one: (10, 10) to (14, 9) gives (4, -1).
  Vec2 from = input().pointerPosition();
  input().pointerMove(position);
  if (GameObject* receiver = pressed_.get())
    deliver(*receiver, "onPointerDrag", &Component::onPointerDrag, {position, position - from});
  if (fallbackPressed_) fallback_(PointerPhase::Drag, position);
}

void Ui::pointerUp(Vec2 position) { release(position); }

// Returns the button whose onClick it ran, or null when the release made no click; tap relies on
// this to tell whether its press worked.
Button* Ui::release(Vec2 position) {
  Vec2 from = input().pointerPosition();
  input().pointerUp(position);
  GameObject* receiver = pressed_.get();
  GameObject* control = pressedControl_.get();
  // Emptied before any handler runs, so a handler that starts a new press does not have it wiped
  // out here.
  pressed_ = nullptr;
  pressedControl_ = nullptr;
  if (std::exchange(fallbackPressed_, false)) fallback_(PointerPhase::Up, position);
  if (!receiver) return nullptr;
  deliver(*receiver, "onPointerUp", &Component::onPointerUp, {position, position - from});

  GameObject* under = receiverAt(position);
  // Controls are compared, not receivers, so pressing a button's label and releasing on its
  // background still clicks. The hit test comes after onPointerUp and thus sees what the handlers
  // changed.
  if (!control || !under || controlOf(*under) != control) return nullptr;
  Button* button = control->getComponent<Button>();
  if (!button || !button->clickable()) return nullptr;
  world_.guard(*button, "onClick", [button] { button->onClick.invoke(); });
  return button;
}

// Gives the first reason found, or an empty string. It looks only at the target itself; whether
// something covers it is left to the callers.
std::string Ui::tapRefusal(GameObject& target) const {
  if (!target.activeInHierarchy()) return "not active";
  const Button* button = target.getComponent<Button>();
  if (!button) return "no button";
  if (!button->enabled()) return "not enabled";
  if (!button->interactable) return "not interactable";
  const auto* rect = target.getComponent<RectTransform>();
  if (!rect) return "no rect transform";
  Rect r = rect->screenRect();
  if (r.width <= 0 || r.height <= 0) return "zero size";
  Rect screen{0, 0, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
  if (!screen.contains(r.center())) return "off screen";
  return "";
}

TapResult Ui::refuse(GameObject& target, const std::string& reason) {
  world_.trace().emit("input", "refused " + target.path() + " " + reason);
  return {false, reason};
}

TapResult Ui::tap(GameObject& target) {
  if (std::string why = tapRefusal(target); !why.empty()) return refuse(target, why);
  Vec2 at = target.getComponent<RectTransform>()->screenRect().center();
  GameObject* top = receiverAt(at);
  if (!top) return refuse(target, "not on a canvas");
  if (controlOf(*top) != &target) {
    // The press is still made, so whatever covers the target receives it and may be clicked,
    // though the result stays a refusal. The reason is recorded first, while the covering object
    // is as the hit test found it.
    TapResult covered = refuse(target, "covered by " + top->path());
    pointerDown(at);
    release(at);
    return covered;
  }
  pointerDown(at);
  // Handlers run during the press can disable, move or cover the button, so only the button that
  // release reports as clicked counts as success.
  if (release(at) == target.getComponent<Button>()) return {true, ""};
  return refuse(target, "changed during the press");
}

void Ui::label(Rect rect, std::string text, LabelStyle style) { labels_.push_back({rect, std::move(text), style}); }

}  // namespace platform
