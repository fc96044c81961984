/*
 * Draws the rating dialog and closes it on Escape or a click on a button. draw() stores the button
 * rectangles that handle() later tests clicks against, so clicks match the layout last drawn.
 */
#include "app/window/RateDialog.h"

#include <algorithm>

#include "app/window/OverlayStyle.h"

namespace app {

namespace {

constexpr const char* kLabels[] = {"Rate", "Later", "Never"};

}  // namespace

void RateDialog::handle(const SDL_Event& e, const UiPlacement& box) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) open_ = false;
  if (e.type != SDL_MOUSEBUTTONDOWN || e.button.button != SDL_BUTTON_LEFT) return;
  const platform::Vec2 at = box.toUi(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  // All three buttons have the same effect; a click elsewhere leaves the dialog open.
  if (std::any_of(buttons_.begin(), buttons_.end(), [&](const platform::Rect& r) { return r.contains(at); })) open_ = false;
}

void RateDialog::draw(platform::UiFrame& f) {
  if (!open_) return;
  using namespace overlay;
  const float w = 560, h = 260, x = (f.referenceWidth - w) / 2, y = (f.referenceHeight - h) / 2;
  panel(f, {0, 0, f.referenceWidth, f.referenceHeight}, {0, 0, 0, 0.5f});
  panel(f, {x, y, w, h}, kDark);
  text(f, {x, y + 150, w, 80}, "Enjoying Schoolyard? Rate it!", 34, kLight);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    // On a 1280 x 720 frame the dialog starts at x 360, y 230, so the buttons start at x 390, 560
    // and 730, with gaps of 20.
    buttons_[i] = {x + 30 + static_cast<float>(i) * 170, y + 40, 150, 64};
    button(f, buttons_[i], kLabels[i]);
  }
}

}  // namespace app
