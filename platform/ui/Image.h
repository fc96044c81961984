#pragma once
#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiElement.h"

namespace platform {

// How a fill amount below 1 shows a part of an image: from the left, from the bottom, or
// clockwise from the top around the centre (a spinner).
enum class FillMethod { Horizontal, Vertical, Radial };
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array names{"Horizontal", "Vertical", "Radial"};
};

// A picture (or a plain colour without one) filling its object's rectangle. The fill amount
// shows a part of it, for bars and timers. As a raycast target it takes the pointer and blocks
// what lies under it.
class Image : public UiElement {
public:
  std::shared_ptr<const Sprite> sprite;
  Color color = kWhite;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;

  // 0..1, whatever a scene file or a setter wrote.
  float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
  void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

  static void describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget);
    t.method("setFillAmount", &Image::setFillAmount);
  }

private:
  float fillAmount_ = 1;
};

}  // namespace platform
