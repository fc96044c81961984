#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Ui.h"

namespace platform {

// A rectangle before its own scale, and the mapping from that unscaled space to the screen:
// screen = origin + scale * point. Children lay out in the unscaled space, so the scales of
// their ancestors apply to them too.
struct RectTransform::Placement {
  Rect local;
  Vec2 origin{0, 0};
  Vec2 scale{1, 1};

  Vec2 toScreen(Vec2 p) const { return origin + scale * p; }
};

const RectTransform* RectTransform::parentRect() const {
  if (gameObject().getComponent<Canvas>()) return nullptr;
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (const RectTransform* r = o->getComponent<RectTransform>()) return r;
  return nullptr;
}

RectTransform::Placement RectTransform::place() const {
  Placement parent;
  if (const RectTransform* up = parentRect()) {
    parent = up->place();
  } else {
    ScreenSize screen = world().get<Ui>().screenSize();
    parent.local = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  }
  const Rect& p = parent.local;
  Vec2 boxMin{p.x + anchorMin.x * p.width, p.y + anchorMin.y * p.height};
  Vec2 boxSize{(anchorMax.x - anchorMin.x) * p.width, (anchorMax.y - anchorMin.y) * p.height};
  Vec2 size = boxSize + sizeDelta;
  Vec2 pivotAt = boxMin + pivot * boxSize + anchoredPosition;
  Vec2 corner = pivotAt - pivot * size;

  Vec2 s{transform().localScale().x, transform().localScale().y};
  Placement out;
  out.local = {corner.x, corner.y, size.x, size.y};
  // Scaling by s about the pivot, then mapping through the parent's placement.
  out.origin = parent.toScreen(pivotAt - s * pivotAt);
  out.scale = parent.scale * s;
  return out;
}

Rect RectTransform::screenRect() const {
  Placement pl = place();
  Vec2 a = pl.toScreen({pl.local.x, pl.local.y});
  Vec2 b = pl.toScreen({pl.local.x + pl.local.width, pl.local.y + pl.local.height});
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace platform
