/*
 * Adds a strip and a line of text to the UI frame for each shown banner of both ad networks. For
 * each view, sizeOf() turns its size kind into UI pixels, placed() turns size and position into a
 * rectangle, and the overlay helpers append the items. Nothing is kept between calls, so it has to
 * run for every frame that should show banners.
 */
#include "app/window/HouseBanners.h"

#include "app/window/OverlayStyle.h"
#include "platform/services/HeadlessAdNetworks.h"

namespace app {

namespace {

using platform::AdPosition;
using platform::BannerSize;

constexpr platform::Color kStrip{0.98f, 0.78f, 0.18f, 1};
constexpr platform::Color kInk{0.1f, 0.1f, 0.12f, 1};

// The view's size in UI pixels: the networks' sizes, the smart and adaptive ones across the screen.
platform::Vec2 sizeOf(BannerSize size, float screenWidth) {
  switch (size) {
    case BannerSize::Banner: return {320, 50};
    case BannerSize::SmartBanner: return {screenWidth, 50};
    case BannerSize::AdaptiveBanner: return {screenWidth, 60};
    case BannerSize::MediumRectangle: return {300, 250};
  }
  // Reached only by a value outside the cases above, which gets the standard banner's size.
  return {320, 50};
}

platform::Rect placed(platform::Vec2 size, AdPosition position, float w, float h) {
  // The origin is bottom left, so the top edge is the larger y. For 320 x 50 on a 1280 x 720
  // screen, centre is 480, right 960, top 670 and middle 335. A banner as wide as the screen has
  // all three x values at 0.
  const float left = 0, centre = (w - size.x) / 2, right = w - size.x;
  const float top = h - size.y, middle = (h - size.y) / 2, bottom = 0;
  switch (position) {
    case AdPosition::Top: return {centre, top, size.x, size.y};
    case AdPosition::Bottom: return {centre, bottom, size.x, size.y};
    case AdPosition::TopLeft: return {left, top, size.x, size.y};
    case AdPosition::TopRight: return {right, top, size.x, size.y};
    case AdPosition::BottomLeft: return {left, bottom, size.x, size.y};
    case AdPosition::BottomRight: return {right, bottom, size.x, size.y};
    case AdPosition::Center: return {centre, middle, size.x, size.y};
  }
  return {centre, bottom, size.x, size.y};
}

void addNetwork(const platform::HeadlessAdNetwork& network, platform::UiFrame& f) {
  for (const auto& [unit, view] : network.banners()) {
    if (!view.shown) continue;
    const platform::Rect at = placed(sizeOf(view.size, f.referenceWidth), view.position, f.referenceWidth, f.referenceHeight);
    overlay::panel(f, at, kStrip);
    overlay::text(f, at, "Schoolyard - more games from our team!", 18, kInk);
  }
}

}  // namespace

void addHouseBanners(const platform::HeadlessAdNetworks& networks, platform::UiFrame& frame) {
  addNetwork(networks.primaryNetwork(), frame);
  addNetwork(networks.secondaryNetwork(), frame);
}

}  // namespace app
