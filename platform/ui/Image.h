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

// Where an image's icon sits: in its middle, at its left end (before a label), or in its upper
// part (above a label).
enum class IconPlacement { Center, Left, Top };
template <>
struct EnumNames<IconPlacement> {
  static constexpr std::array names{"Center", "Left", "Top"};
};

// A picture (or a plain colour without one) filling its object's rectangle. The fill amount
// shows a part of it, for bars and timers. As a raycast target it takes the pointer and blocks
// what lies under it. How it is drawn: its corner radius (negative: the theme's for what it is;
// half its shorter side or more: a circle or pill) and an icon drawn over it in white.
class Image : public UiElement {
public:
  std::shared_ptr<const Sprite> sprite;
  Color color = kWhite;
  FillMethod fillMethod = FillMethod::Horizontal;
  bool raycastTarget = true;
  float cornerRadius = -1;
  std::shared_ptr<const Sprite> icon;
  IconPlacement iconPlacement = IconPlacement::Center;

  // 0..1, whatever a scene file or a setter wrote.
  float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
  void setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

  static void describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget)
        .field("cornerRadius", &Image::cornerRadius)
        .field("icon", &Image::icon)
        .field("iconPlacement", &Image::iconPlacement);
    t.method("setFillAmount", &Image::setFillAmount);
  }

private:
  float fillAmount_ = 1;
};

}  // namespace platform
