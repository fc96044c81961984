/*
 * Breaks an image or a text into the items that draw it and appends them to the caller's list from
 * back to front. An image can yield a shadow, a track, its fill and an icon; they share one
 * `order`, so their place in the list is what stacks them. Nothing is kept between calls: the look
 * follows from the rectangle, the tinted colour and the image's own settings.
 */
#include "platform/render/UiTheme.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"

namespace platform::uiTheme {

namespace {

bool fillsScreen(Rect r, ScreenSize screen) {
  return r.x <= 0 && r.y <= 0 && r.x + r.width >= static_cast<float>(screen.width) &&
         r.y + r.height >= static_cast<float>(screen.height);
}

bool isRing(const Image& image) { return image.fillMethod == FillMethod::Radial; }

float luminance(Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

// The first case that fits wins: a ring, a radius set on the image (negative leaves it to the
// theme), the whole screen, then the theme's own. A 200 x 40 image gets min(16, 0.3 * 40) = 12.
float cornerRadius(const Image& image, Rect rect, ScreenSize screen) {
  const float shorter = std::min(rect.width, rect.height);
  if (isRing(image)) return shorter / 2;
  if (image.cornerRadius >= 0) return image.cornerRadius;
  if (fillsScreen(rect, screen)) return 0;
  return std::min(kRadius, kRadiusShare * shorter);
}

Rect iconRect(Rect r, IconPlacement placement) {
  const float shorter = std::min(r.width, r.height);
  switch (placement) {
    case IconPlacement::Left: {
      const float side = 0.5f * r.height;
      return {r.x + 0.18f * r.height, r.y + (r.height - side) / 2, side, side};
    }
    // The icon's centre sits at 66% of the height, y growing upwards: in a 100 x 100 rectangle it
    // spans y 45 to 87.
    case IconPlacement::Top: {
      const float side = 0.42f * shorter;
      return {r.x + (r.width - side) / 2, r.y + 0.66f * r.height - side / 2, side, side};
    }
    case IconPlacement::Center: break;
  }
  const float side = 0.6f * shorter;
  return {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
}

void addImage(const GameObject& o, const Image& image, Rect rect, ScreenSize screen, Color color, const std::string& sprite,
              const std::string& icon, int order, std::vector<UiItem>& items) {
  const bool whole = fillsScreen(rect, screen);
  UiShape shape{cornerRadius(image, rect, screen)};
  if (isRing(image))
    shape.ring = kRingShare * std::min(rect.width, rect.height);
  else if (!whole)
    shape.border = kBorder;
  // The tinted alpha counts, so a button faded below 0.95 loses its gloss and shadow together.
  if (o.getComponent<Button>() && !whole && color.a >= 0.95f) {
    shape.gloss = kButtonGloss;
    Rect shadow{rect.x + kShadowOffset.x, rect.y + kShadowOffset.y, rect.width, rect.height};
    UiShape soft{shape.radius, 0, 0, kShadowBlur};
    items.push_back({order, UiImage{shadow, {0, 0, 0, kShadowAlpha * color.a}, "", 1, FillMethod::Horizontal, soft}});
  }
  // A ring gets its track even when full. The track has fill 1 and goes in first, so a bar at 0.4
  // covers only its own 40% of it.
  if (isRing(image) || image.fillAmount() < 1) {  // a track: the part still to fill shows faintly
    Color track = color;
    track.a *= kTrackAlpha;
    items.push_back({order, UiImage{rect, track, sprite, 1, image.fillMethod, shape}});
  }
  items.push_back({order, UiImage{rect, color, sprite, image.fillAmount(), image.fillMethod, shape}});
  // The icon stays white whatever the tint and fades later than its image: alpha 0.3 gives 0.6,
  // and from 0.5 up it is opaque.
  if (!icon.empty())
    items.push_back({order, UiImage{iconRect(rect, image.iconPlacement), {1, 1, 1, std::min(1.0f, color.a * 2)}, icon}});
}

void addText(const UiText& text, int order, std::vector<UiItem>& items) {
  // White (1.0) and yellow (0.89) get a shadow, pure green (0.59) does not.
  if (luminance(text.color) > 0.7f) {
    UiText shadow = text;
    shadow.rect.x += kTextShadowOffset.x;
    shadow.rect.y += kTextShadowOffset.y;
    shadow.color = {0, 0, 0, kTextShadowAlpha * text.color.a};
    items.push_back({order, shadow});
  }
  items.push_back({order, text});
}

}  // namespace platform::uiTheme
