/*
 * Shared building blocks for overlays: each helper appends items to the frame's list, all with the
 * same order value, kOrder. The order of calls is therefore what tells a background from its
 * content, and callers add the background first.
 */
#pragma once
#include <string>

#include "platform/render/UiFrame.h"

namespace app::overlay {

// What the window draws over the game's own UI (ads, dialogs): above every canvas, in one style.
inline constexpr int kOrder = 1 << 20;
inline constexpr platform::Color kDark{0.05f, 0.06f, 0.09f, 0.94f};
inline constexpr platform::Color kLight{0.95f, 0.95f, 0.95f, 1};
inline constexpr platform::Color kButton{0.22f, 0.45f, 0.85f, 1};

inline void panel(platform::UiFrame& f, platform::Rect rect, platform::Color color) {
  platform::UiImage image;
  image.rect = rect;
  image.color = color;
  f.items.push_back({kOrder, image});
}

inline void text(platform::UiFrame& f, platform::Rect rect, std::string words, float size, platform::Color color) {
  platform::UiText t;
  t.rect = rect;
  t.text = std::move(words);
  t.size = size;
  t.color = color;
  t.alignment = platform::TextAlignment::MiddleCenter;
  f.items.push_back({kOrder, t});
}

// The label goes in after its panel and over the same rectangle, where text() centres it.
inline void button(platform::UiFrame& f, platform::Rect rect, std::string label) {
  panel(f, rect, kButton);
  text(f, rect, std::move(label), 28, kLight);
}

}  // namespace app::overlay
