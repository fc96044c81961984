#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/ui/Rect.h"

namespace platform {

// The UI rectangle of an object, laid out in the rectangle of its nearest ancestor that has one
// (in the screen for a canvas's own object, or when no ancestor has one). The anchors pick a box of
// the parent rectangle as fractions of it; sizeDelta adds to the box's size; the pivot (a fraction
// of the rectangle) sits at anchoredPosition pixels from the box's matching point. The object's
// local scale (x, y) then scales the rectangle about its pivot, and everything inside it with it.
// The defaults fill the parent rectangle.
class RectTransform : public Component {
public:
  Vec2 anchorMin{0, 0};
  Vec2 anchorMax{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{0, 0};

  // This rectangle on the screen, in pixels, origin bottom left.
  Rect screenRect() const;

  static void describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
  }

private:
  struct Placement;
  Placement place() const;
  const RectTransform* parentRect() const;
};

}  // namespace platform
