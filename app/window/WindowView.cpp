/*
 * Connects one window to a game world in both directions. poll() drains SDL's queue, sending each
 * event to the ad screens or to the event mapper, with pointer positions converted through
 * placement(). render() captures the world, draws the scene, then draws a UI list to which the
 * highlight, banners and ad screens have been added. The highlight flag and the controller that
 * poll() sets last between frames.
 */
#include "app/window/WindowView.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "app/window/AdScreens.h"
#include "app/window/HouseBanners.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "app/window/OverlayStyle.h"
#include "platform/render/UiTheme.h"
#include "platform/services/HeadlessAdNetworks.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"

namespace app {

namespace {

// What an open ad screen takes: the player's presses and moves. Releases still reach the game, so
// nothing it held stays held behind the screen.
bool pressOrMove(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN: case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

// Keys and pad buttons show the focus highlight; a pointer press hides it again.
std::optional<bool> focusShownAfter(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: case SDL_CONTROLLERBUTTONDOWN:
      return true;
    case SDL_MOUSEBUTTONDOWN: case SDL_FINGERDOWN:
      return false;
    // Releases, motion and the rest leave the highlight as it was.
    default:
      return std::nullopt;
  }
}

// The highlight around the focused control, its corners rounded as the control's are.
platform::UiOutline focusOutline(const platform::GameObject& focused, platform::Rect rect, const platform::World& world) {
  platform::UiOutline outline{rect};
  // A focused control without an Image keeps the outline's default radius.
  if (const auto* image = focused.getComponent<platform::Image>())
    outline.radius = platform::uiTheme::cornerRadius(*image, rect, world.get<platform::Ui>().screenSize());
  return outline;
}

}  // namespace

WindowView::WindowView(const WindowOptions& options) : window_(options) {}

WindowView::~WindowView() {
  // This body runs before window_ is destroyed, so the controller is closed while SDL is still
  // running.
  if (controller_) SDL_GameControllerClose(controller_);
}

UiPlacement WindowView::placement(const platform::World& world) const {
  auto ui = world.get<platform::Ui>().screenSize();
  return UiPlacement::fit(ui.width, ui.height, window_.width(), window_.height());
}

bool WindowView::poll(const platform::World& world, std::vector<InputAction>& out, AdScreens* screens) {
  WindowRequests requests;
  const UiPlacement box = placement(world);
  for (SDL_Event e; SDL_PollEvent(&e);) {
    // For this event `which` is a device index, the form the open call takes. Further controllers
    // are ignored while one is held; after a failed open the pointer stays null and the next one
    // added is tried.
    if (e.type == SDL_CONTROLLERDEVICEADDED && !controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
    if (auto shown = focusShownAfter(e)) highlightFocus_ = *shown;
    // Asked again for each event, not once a batch. Without screens, as in a watched run,
    // everything goes to the mapper.
    if (screens && screens->takesInput() && pressOrMove(e))
      screens->handle(e, box, out);
    else
      events_.map(e, box, out, requests);
  }
  // Waits until the queue is empty, because `box` was worked out once for the window size before
  // the events.
  if (requests.toggleFullscreen) window_.setFullscreen(!window_.fullscreen());
  return !requests.quit;
}

void WindowView::render(platform::World& world, AdScreens* screens) {
  // A capture belongs to one world, so it is kept from frame to frame and rebuilt only when a
  // different one is passed.
  if (captured_ != &world) {
    capture_ = std::make_unique<platform::SceneCapture>(world);
    captured_ = &world;
  }
  if (const auto* device = world.find<platform::Device>()) {
    // A level the facts set outside the table draws at the nearest one.
    const int last = static_cast<int>(platform::kQualityTable.size()) - 1;
    scene_.setQuality(platform::qualityLevelOf(std::clamp(device->qualityLevel(), 0, last)));
  }
  // Drawing uses drawable pixels, events use window coordinates. On a dense display a 1280 by 720
  // window may have 2560 by 1440 pixels to draw.
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  scene_.draw(capture_->scene(w, h));
  platform::UiFrame ui = capture_->ui();
  if (const auto* focus = world.find<platform::Focus>(); focus && highlightFocus_) {
    // One below the overlay's order, to keep the highlight beneath the overlay panels.
    if (auto rect = focus->focusedRect()) ui.items.push_back({overlay::kOrder - 1, focusOutline(*focus->focused(), *rect, world)});
  }
  if (const auto* networks = world.find<platform::HeadlessAdNetworks>()) addHouseBanners(*networks, ui);
  if (screens) screens->draw(ui);
  ui_.draw(ui, w, h);
  const auto& input = world.get<platform::Input>();
  window_.setCursor(input.cursorLocked(), input.cursorVisible());
}

}  // namespace app
