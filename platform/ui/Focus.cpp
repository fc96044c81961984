/*
 * Chooses the button that keys act on and turns a key press into finger events for it. Each query
 * rebuilds the candidates from Ui, so focus_ is only a preference: it counts while its object is
 * still a candidate. move and pressDown store the outcome of a query in it, and pressUp completes
 * the press that pressDown began.
 */
#include "platform/ui/Focus.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

// A button more than 45 degrees off the direction counts only when none lies within them.
constexpr float kOutsideCone = 1e6f;

// The object must have a RectTransform; candidates() lets through no other.
Vec2 centreOf(const GameObject& o) { return o.getComponent<RectTransform>()->screenRect().center(); }

Vec2 unit(FocusDirection d) {
  switch (d) {
    case FocusDirection::Up: return {0, 1};
    case FocusDirection::Down: return {0, -1};
    case FocusDirection::Left: return {-1, 0};
    case FocusDirection::Right: return {1, 0};
  }
  return {0, 0};
}

}  // namespace

std::vector<GameObject*> Focus::candidates() const {
  const Ui& ui = world_.get<Ui>();
  std::vector<GameObject*> out = ui.elementObjects();
  std::erase_if(out, [&ui](GameObject* o) { return !o->getComponent<Button>() || !ui.pressable(*o); });
  return out;
}

GameObject* Focus::focused() const {
  std::vector<GameObject*> all = candidates();
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  ScreenSize screen = world_.get<Ui>().screenSize();
  Vec2 middle = Vec2(static_cast<float>(screen.width), static_cast<float>(screen.height)) * 0.5f;
  for (GameObject* o : all) {
    if (o == focus_.get()) return o;
    float distance = glm::length(centreOf(*o) - middle);
    if (distance < bestDistance) {
      best = o;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<Rect> Focus::focusedRect() const {
  GameObject* o = focused();
  if (!o) return std::nullopt;
  return o->getComponent<RectTransform>()->screenRect();
}

void Focus::move(FocusDirection direction) {
  GameObject* from = focused();
  if (!from) return;
  const Vec2 way = unit(direction), start = centreOf(*from);
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* o : candidates()) {
    Vec2 offset = centreOf(*o) - start;
    float along = glm::dot(offset, way);
    if (o == from || along <= 0) continue;
    float across = std::abs(offset.x * way.y - offset.y * way.x);
    // Going Right, an offset of (100, 20) scores 100 + 40 = 140, while (30, 40) is steeper than 45
    // degrees and scores 110 + 1000000. An offset at exactly 45 degrees takes no penalty.
    float score = along + 2 * across + (across > along ? kOutsideCone : 0);
    if (score < bestScore) {
      best = o;
      bestScore = score;
    }
  }
  focus_ = best ? best : from;
}

void Focus::pressDown() {
  GameObject* o = focused();
  if (!o) return;
  focus_ = o;
  pressed_ = o;
  world_.get<Ui>().fingerDown(*o, centreOf(*o));
}

// Releases the object that took the press, even if the focus has moved since; pressed_ is emptied
// first, so listeners run by the release find no press pending.
void Focus::pressUp() {
  GameObject* o = pressed_.get();
  pressed_ = nullptr;
  if (o) world_.get<Ui>().fingerUp(*o, centreOf(*o));
}

}  // namespace platform
